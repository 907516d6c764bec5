// What the mouse and the fingers do over the court view, passed on to the pointer steering.
#include "frontend/window/court_pointer_input.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

namespace korvane {

namespace {

// buttons() is the state after the event, so on a release the released button already reads as up.
PointerButtons ButtonsOf(const QMouseEvent& event) {
  return {(event.buttons() & Qt::LeftButton) != 0, (event.buttons() & Qt::RightButton) != 0};
}

}  // namespace

ScreenSpot CursorSpot() {
  // QCursor::pos is in global screen coordinates, the same space as the events' globalPosition.
  const QPoint at = QCursor::pos();
  return {static_cast<double>(at.x()), static_cast<double>(at.y())};
}

CourtPointerInput::CourtPointerInput(QWidget& courtView, PointerSteering& pointer)
    : QObject(&courtView), view_(courtView), pointer_(pointer) {
  setObjectName(QStringLiteral("courtPointerInput"));
  // Mouse tracking delivers moves with no button held, so steering follows the bare cursor.
  view_.setMouseTracking(true);
  view_.setAttribute(Qt::WA_AcceptTouchEvents);
  view_.setContextMenuPolicy(Qt::PreventContextMenu);
  view_.installEventFilter(this);
  // The lambda captures this, which is why the destructor replaces it with an empty function.
  pointer_.OnSteeringChanged([this](bool steering) {
    if (steering) {
      view_.setCursor(Qt::BlankCursor);
    } else {
      view_.unsetCursor();
    }
  });
}

CourtPointerInput::~CourtPointerInput() {
  pointer_.OnSteeringChanged({});
}

CourtPoint CourtPointerInput::OnCourt(QPointF onView) const {
  // Uses the view's current size, so the mapping follows any resizing of the window.
  return CourtPointOnView(onView.x(), onView.y(), view_.width(), view_.height());
}

void CourtPointerInput::PointerAt(QPointF onView, QPointF onScreen) {
  pointer_.PointerAt(OnCourt(onView), {onScreen.x(), onScreen.y()});
}

bool CourtPointerInput::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other watched object pass through untouched.
  if (watched != &view_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter: {
      const auto* enter = static_cast<QEnterEvent*>(event);
      // Arrival over the view reports the position at once, before any move.
      PointerAt(enter->position(), enter->globalPosition());
      break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      PointerAt(mouse->position(), mouse->globalPosition());
      pointer_.SetButtons(ButtonsOf(*mouse));
      // Mouse events are taken only while a match runs; otherwise the view receives them as well.
      return pointer_.MatchRunning();
    }
    case QEvent::Wheel:
      if (!pointer_.MatchRunning()) break;
      // Only the vertical turn counts; angleDelta is in eighths of a degree.
      pointer_.WheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return Touched(event);
    case QEvent::WindowDeactivate:
      // Losing window activation releases everything, so no button or touch stays held after
      // switching away.
      pointer_.ReleaseAll();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// Every touch is taken, so that the system makes no mouse events of it.
bool CourtPointerInput::Touched(QEvent* event) {
  auto* touch = static_cast<QTouchEvent*>(event);
  touch->accept();
  // A cancelled touch sequence releases all pointers rather than ending the touches one at a time.
  if (event->type() == QEvent::TouchCancel) {
    pointer_.ReleaseAll();
    return true;
  }
  for (const QEventPoint& point : touch->points()) {
    switch (point.state()) {
      case QEventPoint::State::Pressed:
        pointer_.TouchDown(point.id(), OnCourt(point.position()));
        break;
      case QEventPoint::State::Updated:
        pointer_.TouchMoved(point.id(), OnCourt(point.position()));
        break;
      case QEventPoint::State::Released:
        pointer_.TouchUp(point.id());
        break;
      // Points that did not move are ignored, and so is any other state.
      default:
        break;
    }
  }
  // Always true, so the view itself never handles a touch.
  return true;
}

}  // namespace korvane
