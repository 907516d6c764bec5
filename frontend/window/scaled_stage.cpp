// The window's game area, with the stage centred and scaled in it.
#include "frontend/window/scaled_stage.h"

#include <QFrame>
#include <QPainter>
#include <QRegion>
#include <QVariant>
#include <cmath>

namespace korvane {

namespace {

// Property names under which each control keeps its geometry, font pixel size and frame line width
// as they were at scale 1.
constexpr const char* kBaseGeometry = "korvaneBaseGeometry";
constexpr const char* kBasePixelSize = "korvaneBasePixelSize";
constexpr const char* kBaseLineWidth = "korvaneBaseLineWidth";

// Rounds to the nearest pixel but never below 1, so a font or border cannot vanish at small
// scales. For example, 1 at 0.4 rounds to 0 and becomes 1.
int Scaled(int value, double scale) {
  return std::max(1, static_cast<int>(std::lround(value * scale)));
}

// The first time a control is scaled, what it has is its size at scale 1.
void RememberBase(QWidget* control) {
  // The base is recorded only once. Recording it again would capture values that are already
  // scaled, and the scaling would compound.
  if (control->property(kBaseGeometry).isValid()) return;
  control->setProperty(kBaseGeometry, control->geometry());
  // pixelSize is -1 for a font sized in points, and ScaleControl then leaves such a font alone.
  control->setProperty(kBasePixelSize, control->font().pixelSize());
  if (auto* frame = qobject_cast<QFrame*>(control)) {
    control->setProperty(kBaseLineWidth, frame->lineWidth());
  }
}

void ScaleControl(QWidget* control, double scale) {
  RememberBase(control);
  control->setGeometry(ScaleRect(control->property(kBaseGeometry).toRect(), scale));
  const int pixelSize = control->property(kBasePixelSize).toInt();
  if (pixelSize > 0) {
    QFont font = control->font();
    font.setPixelSize(Scaled(pixelSize, scale));
    control->setFont(font);
  }
  if (auto* frame = qobject_cast<QFrame*>(control)) {
    const int lineWidth = control->property(kBaseLineWidth).toInt();
    if (lineWidth > 0) frame->setLineWidth(Scaled(lineWidth, scale));
  }
}

}  // namespace

void ScaleControls(QWidget* root, double scale) {
  // findChildren searches recursively, so nested controls are scaled too. Each geometry is
  // relative to its parent, which is scaled as well.
  for (QWidget* control : root->findChildren<QWidget*>()) ScaleControl(control, scale);
}

ScaledStage::ScaledStage(QWidget* parent) : QWidget(parent), stage_(new QWidget(this)) {
  setObjectName(QStringLiteral("gameArea"));
  stage_->setObjectName(QStringLiteral("stage"));
  stage_->setGeometry(0, 0, kStageWidth, kStageHeight);
  setMinimumSize(kStageWidth, kStageHeight);
  // The stage fills its own background, and paintEvent paints the area around it black.
  stage_->setAutoFillBackground(true);
}

// Black around the stage.
void ScaledStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The widget's rectangle minus the stage's geometry. Each rectangle of that region is filled.
  const QRegion around = QRegion(rect()).subtracted(stage_->geometry());
  for (const QRect& part : around) painter.fillRect(part, Qt::black);
}

void ScaledStage::SetMode(ScaleMode mode) {
  mode_ = mode;
  PlaceStage();
}

void ScaledStage::resizeEvent(QResizeEvent*) {
  PlaceStage();
}

void ScaledStage::PlaceStage() {
  const StagePlacement placement = korvane::PlaceStage(size(), mode_);
  stage_->setGeometry(placement.rect);
  // Controls are rescaled only when the scale changes. A resize at the same scale only re-centres
  // the stage.
  if (placement.scale == scale_) return;
  scale_ = placement.scale;
  ScaleControls(stage_, scale_);
}

}  // namespace korvane
