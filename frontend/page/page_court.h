// The court as the page shows it: the back buffer, the court view and the ball sheets as pixel
// surfaces, and what changed on the view since the canvas was last given it, as RGBA boxes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/court_rendering.h"
#include "engine/court_repaints.h"
#include "engine/match_state.h"
#include "platform/web/pixel_surface.h"

namespace korvane {

struct CourtPictures {
  Picture court;                                    // 640 x 480; empty: a black court
  std::array<Picture, kBallSheetCount> ballSheets;  // sheet n at n - 12; empty: no ball drawn
};

class PageCourt {
 public:
  // The view starts with the bare court.
  explicit PageCourt(CourtPictures pictures);

  // DrawCourt's frame: only what this frame and the last one drew over the court picture changes
  // on the view, but the first frame after a flash, a pause or a Show of the whole court.
  void DrawFrame(const MatchState& state);
  // One stage of the point flash, straight onto the view.
  void DrawFlashStage(const DepthFrame& frame, int stage, bool playerWon);
  // Paused: the bare court picture; resumed: the frame is drawn again at the next pass.
  void ShowPaused(bool paused);
  // The view as it stands, whole, at the next TakeChanges; the next frame is drawn whole.
  void ShowWhole() {
    NoteChanged(WholeCourt());
    repaints_.WholeNext();
  }
  // The court picture alone on the view.
  void ShowBareCourt();

  // The view's RGBA bytes, brought up to date where it changed since the last call; the boxes
  // returned (left, top, right, bottom, right and bottom excluded) are where the canvas must be
  // repainted. Empty when nothing changed.
  std::span<const Box> TakeChanges();
  // The view as RGBA, 640 x 480 x 4 bytes.
  std::span<const uint8_t> Rgba() const { return rgba_; }

  const PixelSurface& View() const { return view_; }

 private:
  static Box WholeCourt();
  void NoteChanged(const Box& box) { changed_.push_back(box); }

  PixelSurface buffer_;
  PixelSurface view_;
  std::array<std::unique_ptr<PixelSurface>, kBallSheetCount> sheets_;  // null: no sheet
  CourtSurfaces surfaces_;
  CourtRepaints repaints_;
  std::vector<Box> repainted_;  // this frame's repaint boxes, those that overlap much made one
  std::vector<Box> changed_;
  std::vector<Box> taken_;
  std::vector<uint8_t> rgba_;
};

}  // namespace korvane
