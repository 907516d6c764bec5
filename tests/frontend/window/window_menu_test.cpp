// The Options, Help and Tour menus: check marks, the music volume, the status text, the help
// commands and the tour's opponents.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "tests/frontend/window/window_tests.h"

namespace korvane::testing {

namespace {}  // namespace

void WindowMenuTest::speedItemsKeepOneCheckMark() {
  WindowFixture fixture;
  fixture.Open();
  fixture.Numbered("speed", 9)->trigger();
  for (int i = 1; i <= 9; ++i) QCOMPARE(fixture.Numbered("speed", i)->isChecked(), i == 9);
  QCOMPARE(fixture.state.options.speed, int16_t{9});
  QVERIFY(fixture.state.statusText.starts_with("Korvane 1.1 :: Speed 9 :: "));
  fixture.Numbered("speed", 9)->trigger();  // choosing the checked item keeps it checked
  QVERIFY(fixture.Numbered("speed", 9)->isChecked());
}

// Volume 8 sends 256 to the library; without music only the check marks and text change.
void WindowMenuTest::volumeReachesTheMusicOnlyWhenAvailable() {
  WindowFixture withMusic;
  std::filesystem::create_directory(withMusic.Folder() / "Music");
  withMusic.WriteFile("Music/tune.xm", "x");
  withMusic.Open();
  QCOMPARE(withMusic.state.musicAvailable, uint8_t{1});
  QCOMPARE(withMusic.state.songName, std::string("tune.xm"));
  QVERIFY(withMusic.state.statusText.find("Now playing: tune.xm :: ") != std::string::npos);
  withMusic.music.calls.clear();
  withMusic.Numbered("musicVolume", 8)->trigger();
  QCOMPARE(withMusic.music.calls, QStringList{QStringLiteral("Volume 1 256")});
  withMusic.Numbered("musicVolume", 0)->trigger();
  QCOMPARE(withMusic.music.calls.back(), QStringLiteral("Volume 1 0"));

  WindowFixture without;
  without.Open();
  without.music.calls.clear();
  without.Numbered("musicVolume", 7)->trigger();
  QVERIFY(without.music.calls.isEmpty());
  for (int i = 0; i <= 8; ++i) QCOMPARE(without.Numbered("musicVolume", i)->isChecked(), i == 7);
  QVERIFY(without.state.statusText.find("Music volume 7") != std::string::npos);
}

// Toggling twice restores option and check mark; each toggle restarts the scrolling text.
void WindowMenuTest::togglesFlipTheirOptionAndRestartTheStatusText() {
  WindowFixture fixture;
  fixture.Open();
  const std::pair<const char*, uint8_t*> toggles[] = {
      {"soundsOnItem", &fixture.state.options.soundsOn},
      {"assistantsOnItem", &fixture.state.options.assistantsOn},
      {"hardCpuItem", &fixture.state.options.hardCpu}};
  for (const auto& [name, option] : toggles) {
    QAction* item = fixture.Item(name);
    const uint8_t before = *option;
    const bool checkedBefore = item->isChecked();
    fixture.StatusTimer().Fire();
    QVERIFY(!fixture.state.statusText.starts_with("Korvane"));
    item->trigger();
    QCOMPARE(*option, uint8_t(1 - before));
    QCOMPARE(item->isChecked(), !checkedBefore);
    QVERIFY(fixture.state.statusText.starts_with("Korvane"));
    item->trigger();
    QCOMPARE(*option, before);
    QCOMPARE(item->isChecked(), checkedBefore);
  }
}

void WindowMenuTest::statusTimerScrollsTheText() {
  WindowFixture fixture;
  fixture.Open();
  fixture.StatusTimer().Fire();
  auto* statusLine = fixture.Find<QLabel>("statusLine");
  QCOMPARE(statusLine->text(),
           QStringLiteral("orvane 1.1 :: Speed 5 :: Music volume 4 :: Now playing:  :: K"));
  QCOMPARE(fixture.StatusTimer().lastDelayMs, 100);  // and again every 100 ms
  fixture.StatusTimer().Fire();
  QVERIFY(statusLine->text().startsWith(QStringLiteral("rvane")));
}

// The About box: the game and its version, who made it, where to visit and write to them, and the
// copyright, line by line with a blank line after the first and before the last: seven lines.
void WindowMenuTest::aboutBoxNamesTheGameItsMakerAndTheCopyright() {
  WindowFixture fixture;
  fixture.Open();
  fixture.Item("aboutItem")->trigger();
  QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
  const ShownMessage& box = fixture.messages.shown.back();
  QCOMPARE(box.icon, MessageIcon::Information);
  QCOMPARE(box.title, QStringLiteral("About Korvane 1.1"));
  const std::function<bool(const QString&)> lines[] = {
      [](const QString& line) { return line == QStringLiteral("Korvane 1.1"); },
      [](const QString& line) { return line.isEmpty(); },
      [](const QString& line) { return line.contains(QStringLiteral("Brindle")); },
      [](const QString& line) {
        return line.contains(QStringLiteral("https://github.com/brindle/korvane"));
      },
      [](const QString& line) { return line.contains(QStringLiteral("brindle@example.org")); },
      [](const QString& line) { return line.isEmpty(); },
      [](const QString& line) { return line.startsWith(QStringLiteral("Copyright")); },
  };
  QCOMPARE(box.lines.size(), static_cast<qsizetype>(std::size(lines)));
  for (std::size_t at = 0; at < std::size(lines); ++at) {
    QVERIFY2(lines[at](box.lines[static_cast<qsizetype>(at)]), qPrintable(box.lines[at]));
  }
}

// The path goes to the viewer whole, blanks included; the hint shows even if the file is missing.
void WindowMenuTest::manualOpensInAViewerOrShowsTheError() {
  WindowFixture fixture(QStringLiteral("my games/korvane"));
  fixture.Open();
  fixture.Item("manualItem")->trigger();
  QCOMPARE(fixture.desktop.openedFiles,
           QStringList{QString::fromStdString((fixture.Folder() / "Korvane.txt").string())});
  QVERIFY(fixture.desktop.openedFiles[0].contains(QStringLiteral("my games/korvane/Korvane.txt")));
  QCOMPARE(fixture.messages.shown.back().title, QStringLiteral("Hint"));
  QCOMPARE(fixture.messages.shown.back().icon, MessageIcon::Information);
  QCOMPARE(fixture.messages.shown.back().lines,
           QStringList{QStringLiteral("(Check out your taskbar.)")});

  fixture.desktop.viewerFound = false;
  fixture.Item("manualItem")->trigger();
  QCOMPARE(fixture.messages.shown.back().title, QStringLiteral("Error"));
  QCOMPARE(fixture.messages.shown.back().icon, MessageIcon::Warning);
  QCOMPARE(fixture.messages.shown.back().lines,
           (QStringList{QStringLiteral("Notepad.exe not found. Open the file"),
                        QStringLiteral("Korvane.txt manually to RTFM.")}));
}

void WindowMenuTest::mailAndWebGoThroughTheDesktop() {
  WindowFixture fixture;
  fixture.Open();
  fixture.Item("mailItem")->trigger();
  QCOMPARE(fixture.desktop.addresses, QStringList{QStringLiteral("mailto:brindle@example.org")});
  fixture.desktop.online = false;
  fixture.Item("webItem")->trigger();
  QCOMPARE(fixture.desktop.addresses.size(), 1);
  QCOMPARE(fixture.messages.shown.back().lines,
           QStringList{QStringLiteral("Unable to connect to the internet.")});
  QCOMPARE(fixture.messages.shown.back().icon, MessageIcon::Warning);
  fixture.desktop.online = true;
  fixture.Item("webItem")->trigger();
  QCOMPARE(fixture.desktop.addresses.back(), QStringLiteral("https://github.com/brindle/korvane"));
  QCOMPARE(fixture.messages.shown.size(), std::size_t{1});

  // No browser takes the address: a box says so and names it. No mail program: nothing is said.
  fixture.desktop.addressOpens = false;
  fixture.Item("webItem")->trigger();
  QCOMPARE(fixture.messages.shown.size(), std::size_t{2});
  QCOMPARE(fixture.messages.shown.back().icon, MessageIcon::Warning);
  QCOMPARE(fixture.messages.shown.back().lines.value(1),
           QStringLiteral("https://github.com/brindle/korvane"));
  fixture.Item("mailItem")->trigger();
  QCOMPARE(fixture.messages.shown.size(), std::size_t{2});
}

// The Tour menu opens between matches with the opponents reached to choose from (as the tour's
// file says); its card covers the title screen, and its Play! plays the level against that
// opponent, the menu closed meanwhile.
void WindowMenuTest::tourMenuOffersTheOpponentsReachedAndItsCardPlaysTheLevel() {
  WindowFixture fixture;
  fixture.WriteFile("tour-progress.txt", "korvane-tour\nreached 2\n");
  fixture.Open();
  QVERIFY(fixture.Find<QMenu>("tourMenu")->isEnabled());
  for (int level = 1; level <= 10; ++level) {
    QCOMPARE(fixture.Numbered("tour", level)->isEnabled(), level <= 2);
  }
  fixture.Numbered("tour", 2)->trigger();
  auto* card = fixture.Find<QWidget>("tourCard");
  QVERIFY(!card->isHidden());
  fixture.Find<QPushButton>("tourPlayButton")->click();
  QVERIFY(card->isHidden());
  QVERIFY(fixture.window->MatchRunning());
  QCOMPARE(fixture.state.opponent, uint8_t{2});
  QVERIFY(!fixture.Find<QMenu>("tourMenu")->isEnabled());
}

}  // namespace korvane::testing
