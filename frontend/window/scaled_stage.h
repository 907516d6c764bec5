// The window's game area: black, with the stage (the court view, the title screen over it and the
// status bar) centred in it at the scale the mode gives. Every control on the stage keeps its
// place, font and border in game pixels and grows with the stage.
#pragma once

#include <QWidget>

#include "frontend/window/stage_scale.h"

namespace korvane {

class ScaledStage final : public QWidget {
 public:
  explicit ScaledStage(QWidget* parent);

  // Where the game's controls go, laid out in game pixels.
  QWidget* Stage() const { return stage_; }

  ScaleMode Mode() const { return mode_; }
  void SetMode(ScaleMode mode);
  double Scale() const { return scale_; }

  QSize sizeHint() const override { return {kStageWidth, kStageHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceStage();

  QWidget* stage_;
  ScaleMode mode_ = ScaleMode::WholeFactor;
  double scale_ = 1;
};

// Scales every control under `root` from the place, font size and border it had at scale 1.
void ScaleControls(QWidget* root, double scale);

}  // namespace korvane
