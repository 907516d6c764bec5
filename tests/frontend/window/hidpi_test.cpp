// On a screen of two device pixels per pixel (run with QT_SCALE_FACTOR=2), the court at 1x covers
// 1280 x 960 device pixels, each court pixel a sharp 2 x 2 square.
#include <QTest>

#include "frontend/window/court_view.h"
#include "tests/frontend/window/window_fixture.h"

namespace korvane::testing {

class HiDpiTest : public QObject {
  Q_OBJECT
 private slots:
  void courtIsSharpAtTwiceThePixels();
};

void HiDpiTest::courtIsSharpAtTwiceThePixels() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.ShowAsRemembered();
  QCOMPARE(window.devicePixelRatio(), 2.0);
  auto* court = fixture.Find<CourtView>("courtView");
  QCOMPARE(court->size(), QSize(640, 480));
  QImage& image = court->Surface().Image();
  image.fill(Qt::black);
  image.setPixel(100, 50, qRgb(255, 255, 255));
  const QImage shown = court->grab().toImage();
  QCOMPARE(shown.size(), QSize(1280, 960));
  for (const QPoint at : {QPoint(200, 100), QPoint(201, 101)}) {
    QCOMPARE(QColor(shown.pixel(at)), QColor(Qt::white));
  }
  for (const QPoint at : {QPoint(199, 100), QPoint(202, 101), QPoint(200, 102)}) {
    QCOMPARE(QColor(shown.pixel(at)), QColor(Qt::black));
  }
}

}  // namespace korvane::testing

QTEST_MAIN(korvane::testing::HiDpiTest)
#include "hidpi_test.moc"
