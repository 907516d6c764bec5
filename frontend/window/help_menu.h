// The "&Help" menu: the About box, the manual in a text viewer, mail to the maker and the maker's
// home page, each the game's own command.
#pragma once

#include <QMenu>

namespace korvane {

class GameCore;

class HelpMenu final : public QMenu {
 public:
  HelpMenu(GameCore& game, QWidget* parent);
};

}  // namespace korvane
