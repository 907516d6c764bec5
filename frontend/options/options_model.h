// The player's options: the one place where they change. Menus, the status line and the music
// follow it through its listeners.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/match_state.h"
#include "frontend/options/option_table.h"

namespace korvane {

class OptionsModel {
 public:
  using Listener = std::function<void(OptionId)>;

  // `options` is the match state's own record, which the rules read; nothing else writes it.
  explicit OptionsModel(Options& options) : options_(options) {}

  int Value(OptionId id) const { return FieldOf(id).read(options_); }
  const Options& InForce() const { return options_; }

  // A choice made from the menu (also the one already in force).
  void Choose(OptionId id, int value);
  // A toggle flips between 0 and 1.
  void Toggle(OptionId id);
  // Start-up: the stored options, taken as if chosen from the menus in file order: every choice,
  // and every toggle that is on.
  void Restore(const Options& stored);

  // A replay plays with the options it was recorded with, from its start and as they changed
  // during it: they are put in force, and the player's own are put aside until TakeBack puts them
  // back. Only the options that change are announced. The player chooses nothing meanwhile.
  void Lend(const Options& recorded);
  void TakeBack();
  bool Lent() const { return playersOwn_.has_value(); }
  // The player's own options, which the options file keeps: those in force, or those put aside.
  const Options& PlayersOptions() const { return playersOwn_ ? *playersOwn_ : options_; }

  // Called after every change, in the order added.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  void PutInForce(const Options& options);
  void Announce(OptionId id);

  Options& options_;
  std::optional<Options> playersOwn_;
  std::vector<Listener> listeners_;
};

}  // namespace korvane
