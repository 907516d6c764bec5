// The window at any size: the stage's scale and place, sharp pixels, full screen, and the view
// choices kept in a file of their own.
#include <QScreen>
#include <QTest>

#include "frontend/window/court_view.h"
#include "frontend/window/scaled_stage.h"
#include "frontend/window/stage_scale.h"
#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

void WindowViewTest::stageTakesTheLargestWholeFactorOrAnyFactorThatFits() {
  const struct {
    QSize area;
    ScaleMode mode;
    double scale;
    QRect rect;
  } cases[] = {
      {{640, 500}, ScaleMode::WholeFactor, 1, {0, 0, 640, 500}},
      {{1279, 999}, ScaleMode::WholeFactor, 1, {319, 249, 640, 500}},
      {{1920, 1080}, ScaleMode::WholeFactor, 2, {320, 40, 1280, 1000}},  // full screen at 1080p
      {{3840, 2160}, ScaleMode::WholeFactor, 4, {640, 80, 2560, 2000}},
      {{2000, 999}, ScaleMode::WholeFactor, 1, {680, 249, 640, 500}},
      {{960, 750}, ScaleMode::Fit, 1.5, {0, 0, 960, 750}},
      {{1920, 1080}, ScaleMode::Fit, 2.16, {269, 0, 1382, 1080}},
      {{1000, 600}, ScaleMode::Fit, 1.2, {116, 0, 768, 600}},
  };
  for (const auto& c : cases) {
    const StagePlacement placement = PlaceStage(c.area, c.mode);
    QCOMPARE(placement.scale, c.scale);
    QCOMPARE(placement.rect, c.rect);
  }
  // Neighbouring controls stay neighbours at any scale.
  QCOMPARE(ScaleRect({352, 480, 152, 20}, 1.5).right() + 1,
           ScaleRect({504, 480, 136, 20}, 1.5).left());
}

// At 2x every pixel of the court is a 2 x 2 square; the controls over it grow with it.
void WindowViewTest::scaledCourtKeepsItsPixelsSquareAndSharp() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.ShowAsRemembered();
  const QRect banner = fixture.Find<QWidget>("titleBanner")->geometry();
  window.resize(window.size() + QSize(640, 500));
  QTRY_COMPARE(fixture.Find<ScaledStage>("gameArea")->Scale(), 2.0);
  auto* court = fixture.Find<CourtView>("courtView");
  QCOMPARE(court->size(), QSize(1280, 960));
  QCOMPARE(fixture.Find<QWidget>("titleBanner")->geometry(),
           QRect(banner.topLeft() * 2, banner.size() * 2));
  QCOMPARE(fixture.Find<QWidget>("playButton")->font().pixelSize(), 22);

  QImage& image = court->Surface().Image();
  image.fill(Qt::black);
  image.setPixel(10, 10, qRgb(255, 255, 255));
  image.setPixel(11, 10, qRgb(0, 0, 255));
  const QImage shown = court->grab().toImage();
  for (const QPoint at : {QPoint(20, 20), QPoint(21, 21)}) {
    QCOMPARE(QColor(shown.pixel(at)), QColor(Qt::white));
  }
  for (const QPoint at : {QPoint(22, 20), QPoint(23, 21)}) {
    QCOMPARE(QColor(shown.pixel(at)), QColor(Qt::blue));
  }
  QCOMPARE(QColor(shown.pixel(19, 20)), QColor(Qt::black));
  QCOMPARE(QColor(shown.pixel(24, 21)), QColor(Qt::black));
}

// F11 fills the screen; F11 again gives back the window as it was, size included.
void WindowViewTest::fullScreenAndBackRestoreTheWindow() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.ShowAsRemembered();
  window.resize(700, 560);
  QTRY_COMPARE(window.size(), QSize(700, 560));
  QAction* item = fixture.Item("fullScreenItem");
  QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F11));
  item->trigger();
  QTRY_VERIFY(window.isFullScreen());
  QVERIFY(item->isChecked());
  QTRY_COMPARE(window.size(), window.screen()->size());
  item->trigger();
  QTRY_VERIFY(!window.isFullScreen());
  QVERIFY(!item->isChecked());
  QTRY_COMPARE(window.size(), QSize(700, 560));
}

// The scale and the window's size come back at the next start; the game's own files never hold
// them.
void WindowViewTest::viewChoicesAreRememberedInTheirOwnFile() {
  {
    WindowFixture fixture;
    GameWindow& window = fixture.Open();
    window.ShowAsRemembered();
    fixture.Item("fitItem")->trigger();
    QCOMPARE(fixture.Find<ScaledStage>("gameArea")->Mode(), ScaleMode::Fit);
    window.resize(900, 720);
    QTRY_COMPARE(window.size(), QSize(900, 720));
    QVERIFY(fixture.Quit());
    const ViewSettings kept = ReadViewSettings(fixture.Folder() / "view.conf");
    QCOMPARE(kept.scaleMode, ScaleMode::Fit);
    QCOMPARE(kept.normalSize, QSize(900, 720));
    QVERIFY(!kept.fullScreen);
    QCOMPARE(fixture.ReadFile("Korvane.cfg"), std::optional<std::string>("5,4,1,1,0\r\n"));

    WindowFixture again;
    std::filesystem::copy_file(fixture.Folder() / "view.conf", again.Folder() / "view.conf");
    GameWindow& next = again.Open();
    next.ShowAsRemembered();
    QCOMPARE(next.size(), QSize(900, 720));
    QVERIFY(again.Item("fitItem")->isChecked());
    QVERIFY(!again.Item("wholeFactorItem")->isChecked());
  }
  {  // an unreadable file gives the defaults
    WindowFixture fixture;
    fixture.WriteFile("view.conf", "\x01\x02 not settings at all [[[");
    GameWindow& window = fixture.Open();
    window.ShowAsRemembered();
    QVERIFY(fixture.Item("wholeFactorItem")->isChecked());
    QCOMPARE(window.centralWidget()->size(), QSize(640, 500));
  }
}

}  // namespace korvane::testing
