// The player's options: the one place where they change.
#include "frontend/options/options_model.h"

#include <cassert>

namespace korvane {

void OptionsModel::Choose(OptionId id, int value) {
  const OptionField& field = FieldOf(id);
  assert(value >= field.minimum && value <= field.maximum);
  field.write(options_, value);
  // This announces even when the value equals the one in force, so listeners also hear a menu
  // choosing the current value again.
  Announce(id);
}

void OptionsModel::Toggle(OptionId id) {
  // Any value other than 1 becomes 1, and 1 becomes 0.
  Choose(id, Value(id) == 1 ? 0 : 1);
}

void OptionsModel::Restore(const Options& stored) {
  for (const OptionField& field : kOptionFields) {
    const int value = field.read(stored);
    // Toggles that are off are written without an announcement, as if their menu item was never
    // clicked.
    if (field.kind == OptionKind::Choice || value == 1) {
      Choose(field.id, value);
    } else {
      field.write(options_, value);
    }
  }
}

void OptionsModel::Lend(const Options& recorded) {
  // Only the first Lend saves the player's options, so a second Lend during a replay still keeps
  // the player's own options rather than those recorded.
  if (!playersOwn_) playersOwn_ = options_;
  PutInForce(recorded);
}

void OptionsModel::TakeBack() {
  if (!playersOwn_) return;
  const Options own = *playersOwn_;
  // The saved options are cleared before PutInForce, so listeners that ask Lent or PlayersOptions
  // already see the player's own options back.
  playersOwn_.reset();
  PutInForce(own);
}

void OptionsModel::PutInForce(const Options& options) {
  for (const OptionField& field : kOptionFields) {
    const int value = field.read(options);
    if (value == field.read(options_)) continue;
    field.write(options_, value);
    Announce(field.id);
  }
}

void OptionsModel::Announce(OptionId id) {
  for (const Listener& listener : listeners_) listener(id);
}

}  // namespace korvane
