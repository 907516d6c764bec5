// The scrolling status line under the court.
#include "frontend/window/status_line.h"

#include <QTimer>

#include "frontend/status_text.h"
#include "frontend/window/controls.h"

namespace korvane {

namespace {

// Each tick rotates the text by one step, so this interval sets the scroll speed at ten steps a
// second.
constexpr int kScrollIntervalMs = 100;

}  // namespace

StatusLine::StatusLine(std::string& statusText, QWidget* parent)
    : QLabel(parent), statusText_(statusText), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("statusLine"));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFont(StatusFont());
  GiveSingleBorder(this);
  timer_->setObjectName(QStringLiteral("statusTimer"));
  timer_->setInterval(kScrollIntervalMs);
  // The constructor only configures the timer, so the text stays still until Start is called.
  connect(timer_, &QTimer::timeout, this, &StatusLine::Scroll);
}

void StatusLine::Start() {
  timer_->start();
}

void StatusLine::Stop() {
  timer_->stop();
}

// Rotates the match state's own string through the reference, so a rebuild of that text by other
// code shows on the next tick.
void StatusLine::Scroll() {
  RotateStatusText(statusText_);
  setText(QString::fromStdString(statusText_));
}

}  // namespace korvane
