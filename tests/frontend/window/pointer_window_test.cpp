// Steering a window match with the mouse and with fingers, offscreen: the paddle goes to the court
// pixel under the pointer at any scale, the buttons and the wheel hold their keys, a resting mouse
// never steers a keyboard player, and the right button opens no menu over the court.
#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <memory>

#include "frontend/window/court_view.h"
#include "frontend/window/scaled_stage.h"
#include "tests/frontend/window/window_fixture.h"

namespace korvane::testing {

class PointerWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void mouseSteersThePaddleToTheCourtPixelUnderItAtAnyScale();
  void buttonsAndWheelHoldTheirKeys();
  void aRestingMouseNeverSteersAKeyboardPlayer();
  void rightButtonOpensNoMenuOverTheCourt();
  void aFingerSteersAndASecondFingerSmashes();
  void losingTheFocusLetsThePointerGo();
};

namespace {

// The window shown, active, at `stageArea` (the game area's size), scaled as `mode` says, with a
// loop game of 1000 frames running.
class SteeringFixture : public WindowFixture {
 public:
  explicit SteeringFixture(QSize stageArea = {640, 500}, ScaleMode mode = ScaleMode::WholeFactor) {
    GameWindow& shown = Open();
    shown.ShowAsRemembered();
    if (mode == ScaleMode::Fit) Item("fitItem")->trigger();
    auto* area = Find<ScaledStage>("gameArea");
    shown.resize(shown.size() + stageArea - area->size());
    QApplication::setActiveWindow(&shown);
    active = QTest::qWaitForWindowActive(&shown);
    ready = QTest::qWaitFor([area, stageArea] { return area->size() == stageArea; });
    ChooseLoopGame(1000);
    Click("playButton");
  }

  CourtView* Court() const { return Find<CourtView>("courtView"); }
  // The mouse moves over the court view to `onView`, in the view's own pixels.
  void MoveMouse(QPoint onView) const { QTest::mouseMove(Court(), onView); }
  void Passes(int count) {
    for (int pass = 0; pass < count; ++pass) PassTimer().Fire();
  }
  bool CursorHidden() const { return Court()->cursor().shape() == Qt::BlankCursor; }

  bool active = false;
  bool ready = false;
};

}  // namespace

void PointerWindowTest::mouseSteersThePaddleToTheCourtPixelUnderItAtAnyScale() {
  const struct {
    const char* scale;
    QSize stageArea;
    ScaleMode mode;
    QPoint onView;
    QPoint onCourt;
  } cases[] = {
      {"1x", {640, 500}, ScaleMode::WholeFactor, {100, 380}, {100, 380}},
      {"2x", {1280, 1000}, ScaleMode::WholeFactor, {1001, 201}, {500, 100}},
      {"1x in a larger window, centred",
       {1000, 700},
       ScaleMode::WholeFactor,
       {450, 150},
       {450, 150}},
      {"fit at 1.5x", {960, 750}, ScaleMode::Fit, {150, 600}, {100, 400}},
  };
  for (const auto& c : cases) {
    SteeringFixture fixture(c.stageArea, c.mode);
    QVERIFY2(fixture.active && fixture.ready, c.scale);
    fixture.MoveMouse(c.onView + QPoint(7, 7));
    fixture.MoveMouse(c.onView);
    QVERIFY2(fixture.CursorHidden(), c.scale);
    fixture.Passes(150);
    const Paddle& player = fixture.state.player;
    QVERIFY2(std::abs(player.centerX - c.onCourt.x()) < 4, c.scale);
    QVERIFY2(std::abs(player.centerY - c.onCourt.y()) < 4, c.scale);
    QCOMPARE(player.velX, 0);
    QCOMPARE(player.velY, 0);
  }
}

void PointerWindowTest::buttonsAndWheelHoldTheirKeys() {
  const QPoint middle(320, 240);
  const auto wheel = [middle](QWidget* court, int eighths) {
    QWheelEvent turn(middle, court->mapToGlobal(QPointF(middle)), {}, {0, eighths}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(court, &turn);
  };
  const struct {
    const char* what;
    std::function<void(QWidget*)> act;
    uint8_t Paddle::*flag;
    std::function<void(QWidget*)> undo;
  } cases[] = {
      {"the left button charges the smash",
       [middle](QWidget* court) { QTest::mousePress(court, Qt::LeftButton, {}, middle); },
       &Paddle::keySmash,
       [middle](QWidget* court) { QTest::mouseRelease(court, Qt::LeftButton, {}, middle); }},
      {"the right button boosts",
       [middle](QWidget* court) { QTest::mousePress(court, Qt::RightButton, {}, middle); },
       &Paddle::keyBoost,
       [middle](QWidget* court) { QTest::mouseRelease(court, Qt::RightButton, {}, middle); }},
      {"the wheel turned away narrows", [wheel](QWidget* court) { wheel(court, 120); },
       &Paddle::keyNarrow, [](QWidget*) {}},
      {"the wheel turned towards the player widens",
       [wheel](QWidget* court) { wheel(court, -120); }, &Paddle::keyWiden, [](QWidget*) {}},
  };
  for (const auto& c : cases) {
    SteeringFixture fixture;
    QVERIFY2(fixture.active && fixture.ready, c.what);
    c.act(fixture.Court());
    fixture.Passes(1);
    QVERIFY2(fixture.state.player.*c.flag == 1, c.what);
    c.undo(fixture.Court());
    fixture.Passes(2);  // a notch of the wheel is two frames
    QVERIFY2(fixture.state.player.*c.flag == 0, c.what);
  }
}

// The mouse rests over the court when the match starts: the paddle stays until the keyboard
// player's Right moves it. Once the mouse moves, the paddle follows it left although Right is still
// held; a newly held arrow (Down) gives way at once, and the paddle stays the keyboard's while the
// mouse rests.
void PointerWindowTest::aRestingMouseNeverSteersAKeyboardPlayer() {
  WindowFixture fixture;
  GameWindow& window = fixture.Open();
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* court = fixture.Find<CourtView>("courtView");
  QTest::mouseMove(court, {100, 100});  // over the setup panel, which covers the court
  fixture.ChooseLoopGame(1000);
  fixture.Click("playButton");
  // The court appears under the resting mouse, as a display server tells it.
  QEnterEvent appeared(QPointF(100, 100), QPointF(100, 100), court->mapToGlobal(QPointF(100, 100)));
  QApplication::sendEvent(court, &appeared);
  const auto cursorHidden = [court] { return court->cursor().shape() == Qt::BlankCursor; };
  for (int pass = 0; pass < 10; ++pass) fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.centerX, 320);
  QVERIFY(!cursorHidden());
  fixture.keys.held = {PlayKey::Right};
  for (int pass = 0; pass < 10; ++pass) fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.centerX, 320 + 10 * 4);

  QTest::mouseMove(court, {101, 100});
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, -4);
  QVERIFY(cursorHidden());

  fixture.keys.held = {PlayKey::Right, PlayKey::Down};
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, 4);
  QCOMPARE(fixture.state.player.velY, 4);
  QVERIFY(!cursorHidden());
  fixture.keys.held = {PlayKey::Right};
  for (int pass = 0; pass < 5; ++pass) fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, 4);

  QTest::mouseMove(court, {102, 100});
  fixture.PassTimer().Fire();
  QCOMPARE(fixture.state.player.velX, -4);
  fixture.Item("stopItem")->trigger();
  QVERIFY(fixture.RunMatchToEnd());
  QVERIFY(!cursorHidden());
}

// No context menu request leaves the court view: the right button boosts there. The click comes
// through the window system, as the display server's would, so that Qt asks for a menu.
void PointerWindowTest::rightButtonOpensNoMenuOverTheCourt() {
  class ContextMenuCounter : public QObject {
   public:
    int seen = 0;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::ContextMenu) ++seen;
      return QObject::eventFilter(watched, event);
    }
  } counter;
  SteeringFixture fixture;
  QVERIFY(fixture.active && fixture.ready);
  for (QWidget* above = fixture.Court()->parentWidget(); above != nullptr;
       above = above->parentWidget()) {
    above->installEventFilter(&counter);
  }
  QWindow* shown = fixture.window->windowHandle();
  const QPoint onWindow = fixture.Court()->mapTo(fixture.window.get(), QPoint(300, 300));
  QTest::mouseClick(shown, Qt::RightButton, {}, onWindow);
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keyBoost, uint8_t{0});  // pressed and let go before the pass
  QTest::mousePress(shown, Qt::RightButton, {}, onWindow);
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keyBoost, uint8_t{1});
  QTest::mouseRelease(shown, Qt::RightButton, {}, onWindow);
  QCOMPARE(counter.seen, 0);
  QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void PointerWindowTest::aFingerSteersAndASecondFingerSmashes() {
  std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
  SteeringFixture fixture;
  QVERIFY(fixture.active && fixture.ready);
  QTest::touchEvent(fixture.Court(), screen.get()).press(0, {600, 100});
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.velX, 4);
  QCOMPARE(fixture.state.player.velY, -4);
  QTest::touchEvent(fixture.Court(), screen.get()).stationary(0).press(1, {100, 400});
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keySmash, uint8_t{1});
  QCOMPARE(fixture.state.player.velX, 4);  // the second finger does not steer
  QTest::touchEvent(fixture.Court(), screen.get()).stationary(0).release(1, {100, 400});
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keySmash, uint8_t{0});
  QTest::touchEvent(fixture.Court(), screen.get()).release(0, {600, 100});
  fixture.Passes(100);
  QCOMPARE(fixture.state.player.centerX, 576);  // on to the wall under the lifted finger
  QVERIFY(std::abs(fixture.state.player.centerY - 100) < 4);
}

// Another window taking the focus lets the buttons go and stops the steering.
void PointerWindowTest::losingTheFocusLetsThePointerGo() {
  SteeringFixture fixture;
  QVERIFY(fixture.active && fixture.ready);
  fixture.MoveMouse({100, 100});
  fixture.MoveMouse({101, 100});
  QTest::mousePress(fixture.Court(), Qt::LeftButton, {}, {101, 100});
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keySmash, uint8_t{1});
  QVERIFY(fixture.CursorHidden());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QVERIFY(QTest::qWaitForWindowActive(&other));
  fixture.Passes(1);
  QCOMPARE(fixture.state.player.keySmash, uint8_t{0});
  QCOMPARE(fixture.state.player.velX, 0);
  QVERIFY(!fixture.CursorHidden());
}

}  // namespace korvane::testing

QTEST_MAIN(korvane::testing::PointerWindowTest)
#include "pointer_window_test.moc"
