// The names the build gives the program: its version and the application id the desktop knows it
// by.
#pragma once

#include <string_view>

namespace korvane {

// The release number, as the package and the software centre give it ("1.1").
std::string_view ProgramVersion();

// The reverse-DNS id shared by the menu entry, the icons and the software-centre listing.
std::string_view ApplicationId();

}  // namespace korvane
