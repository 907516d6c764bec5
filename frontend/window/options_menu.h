// The "&Options" menu, built from the options table. Choosing an item changes the options model;
// the check marks only ever show the model.
#pragma once

#include <QMenu>
#include <array>
#include <vector>

#include "frontend/options/options_model.h"

class QAction;

namespace korvane {

class OptionsMenu final : public QMenu {
 public:
  OptionsMenu(OptionsModel& model, QWidget* parent);

 private:
  void AddChoice(const OptionField& field);
  void AddToggle(const OptionField& field);
  void ShowValue(OptionId id);

  OptionsModel& model_;
  // Per option, its items: a choice's in value order, a toggle's one.
  std::array<std::vector<QAction*>, kOptionFields.size()> items_;
};

}  // namespace korvane
