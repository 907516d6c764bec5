// The player's options: the one place where they change. Menus, the status line and the music
// follow it through its listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/match_state.h"
#include "frontend/options/option_table.h"

namespace korvane {

class OptionsModel {
 public:
  using Listener = std::function<void(OptionId)>;

  // `options` is the match state's own record, which the rules read.
  explicit OptionsModel(Options& options) : options_(options) {}

  int Value(OptionId id) const { return FieldOf(id).read(options_); }

  // A choice made from the menu (also the one already in force).
  void Choose(OptionId id, int value);
  // A toggle flips between 0 and 1.
  void Toggle(OptionId id);
  // Start-up: the stored options, taken as if chosen from the menus in file order: every choice,
  // and every toggle that is on.
  void Restore(const Options& stored);

  // Called after every change, in the order added.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  Options& options_;
  std::vector<Listener> listeners_;
};

}  // namespace korvane
