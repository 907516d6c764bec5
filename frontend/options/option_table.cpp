// Every option and every setup-panel setting, described once.
#include "frontend/options/option_table.h"

#include <string>

namespace korvane {

namespace {

constexpr bool IdsFollowTheTables() {
  for (std::size_t i = 0; i < kOptionFields.size(); ++i) {
    if (static_cast<std::size_t>(kOptionFields[i].id) != i) return false;
  }
  for (std::size_t i = 0; i < kPanelSettingFields.size(); ++i) {
    if (static_cast<std::size_t>(kPanelSettingFields[i].id) != i) return false;
  }
  return true;
}
static_assert(IdsFollowTheTables(), "each id is its field's place in its table");

}  // namespace

const OptionField& FieldOf(OptionId id) {
  return kOptionFields[static_cast<std::size_t>(id)];
}

const PanelSettingField& FieldOf(PanelSettingId id) {
  return kPanelSettingFields[static_cast<std::size_t>(id)];
}

int DefaultValue(const OptionField& field) {
  return field.read(kDefaultOptions);
}

std::string MenuItemText(const OptionField& field, int value) {
  std::string text = "&" + std::to_string(value);
  if (value == field.minimum) return text + " (" + std::string(field.lowestLabel) + ")";
  if (value == DefaultValue(field)) return text + " (Default)";
  if (value == field.maximum) return text + " (" + std::string(field.highestLabel) + ")";
  return text;
}

}  // namespace korvane
