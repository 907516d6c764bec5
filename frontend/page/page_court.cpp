// The court as the page shows it.
#include "frontend/page/page_court.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/court_geometry.h"
#include "engine/point_flash.h"

namespace korvane {

namespace {

// The point flash is outlined with the view's own pen: black, 1 pixel, as the window's text.
constexpr Colour kViewPen = RGB(0, 0, 0);

int64_t AreaOf(const Box& box) {
  return int64_t{box.right - box.left} * (box.bottom - box.top);
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The boxes (ordered), with any two whose union is no larger than the two together made one until
// none are left: a figure that moved a little is copied once, not twice over where its two places
// overlap. What the boxes cover can only grow, and outside the figures the view and the back buffer
// both hold the bare court, so the copies give the same view.
void MergeOverlapping(std::span<const Box> boxes, std::vector<Box>& merged) {
  merged.assign(boxes.begin(), boxes.end());
  for (bool grown = true; grown;) {
    grown = false;
    for (size_t i = 0; i < merged.size(); ++i) {
      for (size_t j = i + 1; j < merged.size();) {
        const Box both = Union(merged[i], merged[j]);
        if (AreaOf(both) > AreaOf(merged[i]) + AreaOf(merged[j])) {
          ++j;
          continue;
        }
        merged[i] = both;
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
        grown = true;
      }
    }
  }
}

PixelSurface SurfaceFor(Picture picture, int width, int height) {
  if (picture.Empty()) return PixelSurface(width, height);
  return PixelSurface(std::move(picture));
}

}  // namespace

PageCourt::PageCourt(CourtPictures pictures)
    : buffer_(SurfaceFor(std::move(pictures.court), kCourtWidth, kCourtHeight)),
      view_(kCourtWidth, kCourtHeight, RGB(0, 0, 0)),
      rgba_(static_cast<size_t>(kCourtWidth) * kCourtHeight * 4) {
  view_.SetPen(kViewPen, 1);
  surfaces_.buffer = &buffer_;
  surfaces_.view = &view_;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (pictures.ballSheets[i].Empty()) continue;
    sheets_[i] = std::make_unique<PixelSurface>(std::move(pictures.ballSheets[i]));
    surfaces_.ballSheets[i] = sheets_[i].get();
  }
  ShowBareCourt();
}

Box PageCourt::WholeCourt() {
  return {0, 0, kCourtWidth, kCourtHeight};
}

// Outside the boxes of this frame's figures and the last one's, the back buffer and the view
// hold the bare court picture already: the frame's clear and copy touch only those boxes.
void PageCourt::DrawFrame(const MatchState& state) {
  const CourtRepaints::Repaint repaint = repaints_.AfterFrame(state);
  if (repaint.whole) {
    DrawCourt(state, surfaces_);
    NoteChanged(WholeCourt());
    return;
  }
  MergeOverlapping(repaint.boxes, repainted_);
  buffer_.LimitWholeWorkTo(repainted_);
  view_.LimitWholeWorkTo(repainted_);
  DrawCourt(state, surfaces_);
  buffer_.LimitWholeWorkTo({});
  view_.LimitWholeWorkTo({});
  for (const Box& box : repainted_) NoteChanged(box);
}

void PageCourt::DrawFlashStage(const DepthFrame& frame, int stage, bool playerWon) {
  DrawPointFlashStage(view_, frame, stage, playerWon);
  const Box box = frame.AsBox();
  // The outline may lie one pixel outside an unordered box: note the box with a margin.
  NoteChanged({std::min(box.left, box.right) - 1, std::min(box.top, box.bottom) - 1,
               std::max(box.left, box.right) + 1, std::max(box.top, box.bottom) + 1});
  repaints_.WholeNext();
}

// The back buffer's background picture, not the frame drawn into it (the next frame clears the
// buffer anyway).
void PageCourt::ShowBareCourt() {
  buffer_.ClearToBackground();
  view_.BitBlt(0, 0, kCourtWidth, kCourtHeight, buffer_, 0, 0, RasterOp::SrcCopy);
  NoteChanged(WholeCourt());
  repaints_.WholeNext();
}

void PageCourt::ShowPaused(bool paused) {
  if (paused) ShowBareCourt();
  repaints_.WholeNext();
}

std::span<const Box> PageCourt::TakeChanges() {
  taken_.swap(changed_);
  changed_.clear();
  for (const Box& box : taken_) view_.CopyToRgba(box, rgba_);
  return taken_;
}

}  // namespace korvane
