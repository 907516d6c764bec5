// The texts the player reads around the match.
#include "frontend/presentation/texts.h"

#include "frontend/options/option_table.h"

namespace korvane {

namespace {

// TextOf reads kTexts by the id's number, so each row has to sit at its id's place. This check
// runs at compile time, and a row that is moved or left out stops the build.
constexpr bool RowsFollowTheIds() {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheIds(), "each text's row sits at its id's place");

// The setup panel's progressive step field runs from its minimum to its maximum. With the minimum
// at 0, a maximum of 3 needs exactly four captions, and the assert ties the two together.
constexpr const PanelSettingField& kSteps =
    kPanelSettingFields[static_cast<std::size_t>(PanelSettingId::ProgressiveStep)];
static_assert(kScoringStepCaptions.size() == static_cast<std::size_t>(kSteps.maximum + 1) &&
                  kSteps.minimum == 0,
              "one caption for each progressive scoring step");

}  // namespace

// Picks the row by the id's number. The compile-time check above makes that row the id's own.
std::string_view TextOf(TextId id) {
  return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace korvane
