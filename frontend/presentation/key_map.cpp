// The keys the player presses.
#include "frontend/presentation/key_map.h"

namespace korvane {

// The panel's keys come first, then every command with a non-empty shortcut, in AllCommands order.
// A shortcut carries its full command, so the key "2" carries the pace factor 2.
std::vector<std::pair<std::string, Command>> CommandKeys() {
  std::vector<std::pair<std::string, Command>> keys;
  for (const CommandKeyBinding& binding : kPanelKeys) {
    keys.emplace_back(binding.key, Plain(binding.command));
  }
  for (const Command& command : AllCommands()) {
    if (std::string shortcut = ShortcutOf(command); !shortcut.empty()) {
      keys.emplace_back(std::move(shortcut), command);
    }
  }
  return keys;
}

}  // namespace korvane
