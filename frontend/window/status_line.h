// The scrolling status line under the court: the status text moves on by one character every
// 100 ms for as long as the program runs.
#pragma once

#include <QLabel>
#include <string>

class QTimer;

namespace korvane {

class StatusLine final : public QLabel {
 public:
  // `statusText` is the match state's text, which the options and the music rebuild.
  StatusLine(std::string& statusText, QWidget* parent);

  void Start();
  void Stop();

 private:
  void Scroll();

  std::string& statusText_;
  QTimer* timer_;
};

}  // namespace korvane
