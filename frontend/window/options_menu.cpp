// The "&Options" menu, built from the options table; its check marks show the options in force.
#include "frontend/window/options_menu.h"

namespace korvane {

namespace {

// The length comes from the string_view, because its data need not end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Object names join the field's name and a suffix, such as "Menu" or "Item".
QString Name(const OptionField& field, const char* suffix) {
  return Text(field.name) + QString::fromLatin1(suffix);
}

}  // namespace

OptionsMenu::OptionsMenu(QWidget* parent) : QMenu(QStringLiteral("&Options"), parent) {
  setObjectName(QStringLiteral("optionsMenu"));
  // One entry per field, in table order; any kind other than Choice is built as a toggle.
  for (const OptionField& field : kOptionFields) {
    if (field.kind == OptionKind::Choice) {
      AddChoice(field);
    } else {
      AddToggle(field);
    }
  }
}

// The game shows the check marks again after every choice, whatever the click did to this one.
void OptionsMenu::AddChoice(const OptionField& field) {
  QMenu* submenu = addMenu(Text(field.menuText));
  submenu->setObjectName(Name(field, "Menu"));
  // One item for each value from minimum to maximum inclusive; with a minimum of 1 and a maximum
  // of 3, that gives items 1, 2 and 3.
  for (int value = field.minimum; value <= field.maximum; ++value) {
    QAction* item = submenu->addAction(QString::fromStdString(MenuItemText(field, value)));
    item->setObjectName(Name(field, "Item") + QString::number(value));
    item->setCheckable(true);
    const OptionId id = field.id;
    // A click only reports the choice; the marks are set again by Show once the game has applied
    // it.
    connect(item, &QAction::triggered, this, [this, id, value] { emit choiceMade(id, value); });
    // Items are stored by option id in value order, which Show relies on to turn an index back
    // into a value.
    items_[static_cast<std::size_t>(field.id)].push_back(item);
  }
}

void OptionsMenu::AddToggle(const OptionField& field) {
  QAction* item = addAction(Text(field.menuText));
  item->setObjectName(Name(field, "Item"));
  item->setCheckable(true);
  const OptionId id = field.id;
  connect(item, &QAction::triggered, this, [this, id] { emit toggled(id); });
  items_[static_cast<std::size_t>(field.id)].push_back(item);
}

void OptionsMenu::Show(const Options& options) {
  for (const OptionField& field : kOptionFields) {
    const int value = field.read(options);
    const auto& items = items_[static_cast<std::size_t>(field.id)];
    if (field.kind == OptionKind::Toggle) {
      // A toggle has one item, checked only when the value is exactly 1.
      items.front()->setChecked(value == 1);
      continue;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Item i stands for the value i plus minimum: with a minimum of 1 and a value of 3, item 2
      // is checked, and a value outside the range leaves every item unchecked.
      items[i]->setChecked(static_cast<int>(i) + field.minimum == value);
    }
  }
}

}  // namespace korvane
