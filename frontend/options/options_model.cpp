// The player's options: the one place where they change.
#include "frontend/options/options_model.h"

#include <cassert>

namespace korvane {

void OptionsModel::Choose(OptionId id, int value) {
  const OptionField& field = FieldOf(id);
  assert(value >= field.minimum && value <= field.maximum);
  field.write(options_, value);
  for (const Listener& listener : listeners_) listener(id);
}

void OptionsModel::Toggle(OptionId id) {
  Choose(id, Value(id) == 1 ? 0 : 1);
}

void OptionsModel::Restore(const Options& stored) {
  for (const OptionField& field : kOptionFields) {
    const int value = field.read(stored);
    if (field.kind == OptionKind::Choice || value == 1) {
      Choose(field.id, value);
    } else {
      field.write(options_, value);
    }
  }
}

}  // namespace korvane
