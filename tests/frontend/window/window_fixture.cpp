// The game's window on stand-in services, in a folder of its own, for the window tests.
#include "tests/frontend/window/window_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "engine/opponents.h"
#include "frontend/window/asset_names.h"
#include "frontend/window/court_view.h"

namespace korvane::testing {

namespace {

// Every picture the window loads, all black, at its size (PNG data: the loader goes by content).
void WriteBlackPictures(const std::filesystem::path& folder) {
  // Saves PNG data whatever the name, at the size each picture is used at.
  const auto write = [&folder](const QString& name, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.save(QString::fromStdString((folder / name.toStdString()).string()), "PNG");
  };
  write(asset::kCourt, 640, 480);
  write(asset::kTitleBanner, 620, 148);
  write(asset::kPauseBanner, 320, 64);
  write(asset::kIcon, 32, 32);
  // One ball sheet per size from the smallest to the largest, each twice as wide as it is high.
  for (int size = kSmallestBallSheet; size <= kLargestBallSheet; ++size) {
    write(asset::BallSheet(size), 2 * size, size);
  }
  for (int number = 1; number <= kOpponentCount; ++number) write(asset::TourCard(number), 400, 240);
}

}  // namespace

// The pictures are written here, before Open, so start-up finds them; create_directories also
// makes any missing parent folders.
WindowFixture::WindowFixture(const QString& folderName) {
  folder = std::filesystem::path(temporary.path().toStdString()) / folderName.toStdString();
  std::filesystem::create_directories(folder);
  WriteBlackPictures(folder);
}

GameWindow& WindowFixture::Open(const std::string& commandLine) {
  // With pads, each player's keys are combined with that player's pad; without them, the plain key
  // states are used.
  if (pads != nullptr) {
    keysAndPads = std::make_unique<CombinedKeyboardState>(keys, *pads);
    secondKeysAndPad = std::make_unique<CombinedKeyboardState>(secondKeys, pads->SecondPlayer());
  }
  // Wraps the keyboard state chosen above together with the pointer and the player's paddle in the
  // game state.
  keysWithPointer = std::make_unique<KeysWithPointer>(
      keysAndPads ? static_cast<KeyboardState&>(*keysAndPads) : keys, pointer, state.player);
  // Filled by position, so the order must match WindowServices; the folder goes in two slots,
  // waits are recorded instead of slept, and the effect loader counts each call before running any
  // hook.
  WindowServices services{
      random,
      *keysWithPointer,
      effects,
      clock,
      music,
      desktop,
      messages,
      files,
      [this](int ms) { waits.push_back(ms); },
      folder,
      folder,
      commandLine,
      [this] {
        ++effectLoads;
        if (onLoadEffects) onLoadEffects();
      },
      [this](std::string_view purpose, std::function<void()> callback) {
        // Each timer is handed back to the window; the map keeps only a pointer by purpose, and a
        // second timer with the same purpose replaces the entry.
        auto timer = std::make_unique<ManualTimer>(std::move(callback));
        timers[std::string(purpose)] = timer.get();
        return timer;
      },
      folder / "view.conf",
      nullptr,
      {folder / "state" / "history.jsonl", folder / "replays", folder / "tour-progress.txt"},
      pads,
      &pointer,
      secondKeysAndPad ? static_cast<KeyboardState*>(secondKeysAndPad.get()) : &secondKeys,
      network};
  window = std::make_unique<GameWindow>(state, std::move(services));
  return *window;
}

void WindowFixture::Click(const char* button) const {
  Find<QAbstractButton>(button)->click();
}

void WindowFixture::Tick(const char* timer) const {
  // Emits the timer's timeout at once, on this thread, without waiting for its interval.
  QMetaObject::invokeMethod(Find<QTimer>(timer), "timeout", Qt::DirectConnection);
}

const QImage& WindowFixture::CourtImage() const {
  return Find<CourtView>("courtView")->Surface().Image();
}

void WindowFixture::WriteFile(const std::string& name, const std::string& content) const {
  // Binary, so CR LF line ends stay as written; the stream closes at the end of the statement, so
  // the file is complete before the next call.
  std::ofstream(folder / name, std::ios::binary) << content;
}

std::optional<std::string> WindowFixture::ReadFile(const std::string& name) const {
  std::ifstream in(folder / name, std::ios::binary);
  // A file that cannot be opened gives no value; an empty file gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WindowFixture::RunMatchToEnd(int limit) {
  for (int pass = 0; pass < limit && window->MatchRunning(); ++pass) {
    // A running match whose pass timer is stopped cannot end by passes, so this fails at once.
    if (!PassTimer().active) return false;
    PassTimer().Fire();
  }
  return !window->MatchRunning();
}

QAction* WindowFixture::Numbered(const char* menu, int value) const {
  return Item(QStringLiteral("%1Item%2").arg(menu).arg(value).toLatin1().constData());
}

QString WindowFixture::LabelText(const char* label) const {
  return Find<QLabel>(label)->text();
}

void WindowFixture::ChooseLoopGame(int loops) const {
  Find<QRadioButton>("loopGameButton")->setChecked(true);
  Find<QScrollBar>("loopLimitBar")->setValue(loops);
}

bool WindowFixture::Quit() {
  Item("quitItem")->trigger();
  // A pending title start timer is fired first; then up to three title frames are run until
  // shutdown is done.
  if (TitleStartTimer().active) TitleStartTimer().Fire();
  for (int frame = 0; frame < 3 && !window->ShutDownDone(); ++frame) TitleTimer().Fire();
  return window->ShutDownDone();
}

}  // namespace korvane::testing
