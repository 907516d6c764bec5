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

int DefaultValue(const OptionField& field) {
  return field.read(kDefaultOptions);
}

// Built by appending: in a chain of std::string additions an optimising GCC 12 warns of
// overlapping copies that cannot happen (-Wrestrict), which stops a build with warnings as errors.
std::string MenuItemText(const OptionField& field, int value) {
  std::string_view words;
  if (value == field.minimum) {
    words = field.lowestLabel;
  } else if (value == DefaultValue(field)) {
    words = "Default";
  } else if (value == field.maximum) {
    words = field.highestLabel;
  }
  std::string text = "&";
  text += std::to_string(value);
  if (words.empty()) return text;
  text += " (";
  text += words;
  text += ')';
  return text;
}

}  // namespace korvane
