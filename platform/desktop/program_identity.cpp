// The names the build gives the program: its version and the application id the desktop knows it
// by.
#include "platform/desktop/program_identity.h"

namespace korvane {

std::string_view ProgramVersion() {
  return KORVANE_VERSION;
}

std::string_view ApplicationId() {
  return KORVANE_APPLICATION_ID;
}

}  // namespace korvane
