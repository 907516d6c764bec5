// The game's keys as the toolkit's key codes.
#include "frontend/window/window_keys.h"

#include <QKeySequence>

#include "frontend/presentation/key_map.h"

namespace korvane {

namespace {

// Reads a key name the way a shortcut string is read and returns the first key's code, or 0 when
// the sequence comes out empty.
int KeyCode(std::string_view name) {
  const QKeySequence sequence =
      QKeySequence::fromString(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  return sequence.isEmpty() ? 0 : sequence[0].key();
}

}  // namespace

PlayKeyMap PlayKeysOf(int player) {
  PlayKeyMap keys;
  for (const PlayKeyBinding& binding : kPlayKeys) {
    // Keeps only the given player's bindings; every name is parsed again on each call.
    if (binding.player == player) keys.emplace(KeyCode(binding.key), binding.play);
  }
  return keys;
}

std::optional<Command> PanelKeyCommand(int qtKey) {
  for (const CommandKeyBinding& binding : kPanelKeys) {
    // The first matching binding in table order wins.
    if (KeyCode(binding.key) == qtKey) return Plain(binding.command);
  }
  return std::nullopt;
}

}  // namespace korvane
