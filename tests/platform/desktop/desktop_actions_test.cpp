// The manual and the maker's addresses are opened by programs found on the PATH (here fake ones in
// a folder of the test's own), given the path or address as one argument; a launcher that fails
// is reported, and the next one is tried.
#include "platform/desktop/desktop_actions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

namespace korvane {
namespace {

using std::chrono::milliseconds;

// Long enough that a fake which ends at once always ends within it, however busy the machine.
constexpr milliseconds kPatientGrace{60000};

const QString kManual = QStringLiteral("/tmp/my games/Korvane's \"folder\"/Korvane.txt");

// A folder of fake programs that is the whole PATH while the test runs. Each fake writes its
// arguments, one a line, to <name>.args and then does what its script says.
class FakePrograms : public ::testing::Test {
 protected:
  FakePrograms() : savedPath_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toUtf8()); }
  ~FakePrograms() override { qputenv("PATH", savedPath_); }

  void Add(const QString& name, const QString& then) {
    QFile script(folder_.filePath(name));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral(
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.args'\n%2\n")
                     .arg(folder_.filePath(name), then)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The arguments the fake was given, or nothing when it never ran.
  QStringList ArgumentsOf(const QString& name) const {
    QFile file(folder_.filePath(name + ".args"));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<never ran>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast();
    return lines;
  }

  QString PathOf(const QString& name) const { return folder_.filePath(name); }

  int argc_ = 1;
  char name_[8] = "korvane";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
  QTemporaryDir folder_;
  QByteArray savedPath_;
};

TEST_F(FakePrograms, TheManualsPathIsTheLaunchersOneArgument) {
  Add("xdg-open", "exit 0");
  SystemDesktopActions desktop(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_TRUE(desktop.OpenTextFile(kManual));
  EXPECT_EQ(ArgumentsOf("xdg-open"), QStringList{kManual});
}

// xdg-open ends with status 3 when no program is set up for the file's type, 4 when the action
// failed; a launcher killed by a signal failed too.
TEST_F(FakePrograms, AFailingLauncherIsReportedWhenNoViewerIsLeft) {
  for (const QString& ending :
       {QStringLiteral("exit 3"), QStringLiteral("exit 4"), QStringLiteral("kill -KILL $$")}) {
    Add("xdg-open", ending);
    SystemDesktopActions desktop(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
    EXPECT_FALSE(desktop.OpenTextFile(kManual)) << ending.toStdString();
    EXPECT_EQ(ArgumentsOf("xdg-open"), QStringList{kManual}) << "it was tried";
  }
}

TEST_F(FakePrograms, NoViewerOnThePathIsReported) {
  SystemDesktopActions desktop(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_FALSE(desktop.OpenTextFile(kManual));
}

TEST_F(FakePrograms, WhenTheLauncherFailsTheNextViewerIsTried) {
  Add("xdg-open", "exit 3");
  Add("mousepad", "exit 0");
  SystemDesktopActions desktop(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_TRUE(desktop.OpenTextFile(kManual));
  EXPECT_EQ(ArgumentsOf("mousepad"), QStringList{kManual});
}

// A launcher that runs the viewer itself is still running when the grace time is over: the file
// is open, and the viewer is left to run.
TEST_F(FakePrograms, ALauncherStillRunningAfterTheGraceTimeHasOpenedTheFile) {
  const QString fifo = PathOf("hold");
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  Add("xdg-open", QStringLiteral("read line < '%1'").arg(fifo));
  {
    SystemDesktopActions desktop(DefaultTextViewers(), DefaultAddressOpeners(), milliseconds(0));
    EXPECT_TRUE(desktop.OpenTextFile(kManual));
  }
  // The fake still waits for its line; it is let go here (opening blocks until it reads).
  const int writer = open(fifo.toUtf8().constData(), O_WRONLY);
  ASSERT_GE(writer, 0);
  close(writer);
}

TEST_F(FakePrograms, AnAddressIsReportedOpenedOnlyWhenAnOpenerTookIt) {
  const QString web = QStringLiteral("https://brindle.example.org/");
  SystemDesktopActions none(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_FALSE(none.OpenAddress(web));

  Add("xdg-open", "exit 4");
  SystemDesktopActions failing(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_FALSE(failing.OpenAddress(web));
  EXPECT_EQ(ArgumentsOf("xdg-open"), QStringList{web});

  Add("gio", "exit 0");
  SystemDesktopActions fallback(DefaultTextViewers(), DefaultAddressOpeners(), kPatientGrace);
  EXPECT_TRUE(fallback.OpenAddress(QStringLiteral("mailto:brindle@example.org")));
  EXPECT_EQ(ArgumentsOf("gio"), (QStringList{"open", "mailto:brindle@example.org"}));
}

}  // namespace
}  // namespace korvane
