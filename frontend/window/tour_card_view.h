// The tour's card over the court between two levels: the opponent's picture, its name and
// character, where the tour stands and how the last level went, with buttons that play the level
// or end the tour.
#pragma once

#include <QFrame>
#include <QImage>
#include <array>

#include "engine/opponents.h"
#include "frontend/tour/tour_texts.h"

class QLabel;
class QPushButton;

namespace korvane {

class TourCardView final : public QFrame {
  Q_OBJECT

 public:
  // `pictures` holds each opponent's card picture (a null one shows the texts alone).
  TourCardView(const std::array<QImage, kOpponentCount>& pictures, QWidget* parent);

  void Show(const TourCard& card);
  // Enter plays the level while the card shows; false when it does not show.
  bool PressPlay();

 signals:
  void playClicked();
  void endClicked();

 private:
  const std::array<QImage, kOpponentCount>& pictures_;
  QLabel* picture_;
  QLabel* title_;
  QLabel* character_;
  QLabel* standing_;
  QLabel* result_;
  QLabel* prompt_;
  QPushButton* play_;
  QPushButton* end_;
};

}  // namespace korvane
