// The "&Options" menu, built from the options table. Choosing an item asks the game to change the
// option; the check marks only ever show the options in force.
#pragma once

#include <QMenu>
#include <array>
#include <vector>

#include "frontend/options/option_table.h"

class QAction;

namespace korvane {

class OptionsMenu final : public QMenu {
  Q_OBJECT

 public:
  explicit OptionsMenu(QWidget* parent);

  // The check marks of these options.
  void Show(const Options& options);

 signals:
  void choiceMade(OptionId id, int value);
  void toggled(OptionId id);

 private:
  void AddChoice(const OptionField& field);
  void AddToggle(const OptionField& field);

  // Per option, its items: a choice's in value order, a toggle's one.
  std::array<std::vector<QAction*>, kOptionFields.size()> items_;
};

}  // namespace korvane
