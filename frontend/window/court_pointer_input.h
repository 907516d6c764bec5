// What the mouse and the fingers do over the court view, passed on in court pixels to the pointer
// steering; the cursor hides over the court while the pointer steers.
#pragma once

#include <QObject>

#include "frontend/pointer/pointer_steering.h"

class QWidget;

namespace korvane {

// Where the mouse cursor is on the screen now, in the unit of the mouse events' global positions.
ScreenSpot CursorSpot();

// Watches the court view's events as a filter of its own (the view itself only paints): mouse
// moves, its arrival over the view, the buttons, the wheel and touches. The view gets mouse
// tracking and touch events, and no context menu: the right button boosts there.
class CourtPointerInput final : public QObject {
 public:
  CourtPointerInput(QWidget& courtView, PointerSteering& pointer);
  ~CourtPointerInput() override;
  CourtPointerInput(const CourtPointerInput&) = delete;
  CourtPointerInput& operator=(const CourtPointerInput&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CourtPoint OnCourt(QPointF onView) const;
  void PointerAt(QPointF onView, QPointF onScreen);
  bool Touched(QEvent* event);

  QWidget& view_;
  PointerSteering& pointer_;
};

}  // namespace korvane
