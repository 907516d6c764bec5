// A frmMain on stand-in services, in a folder of its own, for the window tests.
#include "tests/frontend/window_fixture.h"

#include <fstream>
#include <sstream>

namespace korvane::testing {

// The folder is a subfolder of the temporary directory, named after folderName, and it is created
// here so that WriteFile works before Open is called.
WindowFixture::WindowFixture(const QString& folderName) {
  folder = std::filesystem::path(temporary.path().toStdString()) / folderName.toStdString();
  std::filesystem::create_directories(folder);
}

frmMain& WindowFixture::Open(const std::string& commandLine) {
  // Both folder arguments get the same folder. The wait callback does not sleep: it records each
  // requested delay in waits, so a test can check a run of waits such as four 75 ms flash stages.
  WindowServices services{random,     keys,    effects,     clock,
                          music,      desktop, messages,    [this](int ms) { waits.push_back(ms); },
                          folder,     folder,  commandLine, &passTimer,
                          &titleTimer};
  window = std::make_unique<frmMain>(state, std::move(services));
  return *window;
}

void WindowFixture::WriteFile(const std::string& name, const std::string& content) const {
  // Binary mode writes the content byte for byte, so "\r\n" line ends stay as given.
  std::ofstream(folder / name, std::ios::binary) << content;
}

std::optional<std::string> WindowFixture::ReadFile(const std::string& name) const {
  std::ifstream in(folder / name, std::ios::binary);
  // A file that cannot be opened gives nullopt, which keeps a missing file apart from an empty
  // one.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WindowFixture::RunMatchToEnd(int limit) {
  for (int pass = 0; pass < limit && window->MatchRunning(); ++pass) {
    // If the window did not rearm the pass timer after the last pass, no further pass would come,
    // so the run reports failure. Clearing active before each pass means only a fresh rearm passes
    // this check.
    if (!passTimer.active) return false;
    passTimer.active = false;
    window->OnPassTimer();
  }
  // This is false when limit passes ran out while the match was still running.
  return !window->MatchRunning();
}

}  // namespace korvane::testing
