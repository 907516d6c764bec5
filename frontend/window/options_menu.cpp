// The "&Options" menu, built from the options table; its check marks show the options model.
#include "frontend/window/options_menu.h"

namespace korvane {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Name(const OptionField& field, const char* suffix) {
  return Text(field.name) + QString::fromLatin1(suffix);
}

}  // namespace

OptionsMenu::OptionsMenu(OptionsModel& model, QWidget* parent)
    : QMenu(QStringLiteral("&Options"), parent), model_(model) {
  setObjectName(QStringLiteral("optionsMenu"));
  for (const OptionField& field : kOptionFields) {
    if (field.kind == OptionKind::Choice) {
      AddChoice(field);
    } else {
      AddToggle(field);
    }
    ShowValue(field.id);
  }
  model_.AddListener([this](OptionId id) { ShowValue(id); });
}

void OptionsMenu::AddChoice(const OptionField& field) {
  QMenu* submenu = addMenu(Text(field.menuText));
  submenu->setObjectName(Name(field, "Menu"));
  for (int value = field.minimum; value <= field.maximum; ++value) {
    QAction* item = submenu->addAction(QString::fromStdString(MenuItemText(field, value)));
    item->setObjectName(Name(field, "Item") + QString::number(value));
    item->setCheckable(true);
    // The model's listener puts the check marks right, whatever the click did to this one.
    connect(item, &QAction::triggered, this,
            [this, &field, value] { model_.Choose(field.id, value); });
    items_[static_cast<std::size_t>(field.id)].push_back(item);
  }
}

void OptionsMenu::AddToggle(const OptionField& field) {
  QAction* item = addAction(Text(field.menuText));
  item->setObjectName(Name(field, "Item"));
  item->setCheckable(true);
  connect(item, &QAction::triggered, this, [this, &field] { model_.Toggle(field.id); });
  items_[static_cast<std::size_t>(field.id)].push_back(item);
}

void OptionsMenu::ShowValue(OptionId id) {
  const OptionField& field = FieldOf(id);
  const int value = model_.Value(id);
  const auto& items = items_[static_cast<std::size_t>(id)];
  if (field.kind == OptionKind::Toggle) {
    items.front()->setChecked(value == 1);
    return;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i]->setChecked(static_cast<int>(i) + field.minimum == value);
  }
}

}  // namespace korvane
