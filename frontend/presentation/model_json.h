// What the page shows, as JSON made once by the game core: the menus, every command's caption,
// shortcut and check mark, the texts, the setup panel's captions and limits, the version and the
// keys; and the state of every command, which the page applies as it is told.
#pragma once

#include <string>

#include "frontend/presentation/menu_state.h"

namespace korvane {

// {"title", "version", "texts": {name: text}, "columns": {"bests", "recent"},
//  "commands": {name: {"caption", "shortcut", "check": "none"|"box"|"radio",
//                      "by": "core"|"frontEnd"}},
//  "menus": [{"name", "caption", "command"?, "entries": [{"command"} | {"separator": true} |
//            {"caption", "entries"}]}],
//  "panel": {"scoreGame", "steps": [{"value", "caption"}], "step",
//            "limits": {"scoreLimit"|"loopLimit": {"min", "max", "largeStep", "value"}}},
//  "keys": {"play": [{"code"|"key", "bit", "player"}],
//           "commands": [{"code"|"key", "command"}],
//           "bits": {"left"|"right"|"up"|"down"|"boost"|"narrow"|"widen"|"smash": bit}}}
// with the page's menus and entries only.
std::string PageModelJson();

// {name: {"enabled", "checked"}} for every command.
std::string CommandStatesJson(const MenuState& menus);

}  // namespace korvane
