// A tour's card over the title screen between two levels: the opponent's picture (drawn by the
// art generator), its name and character, where the tour stands and how the last level went. Its
// buttons are the title screen's commands (Play the level, End the tour); the game says what the
// card shows and when it goes.
const element = (id) => document.getElementById(id);

export class TourCard {
  constructor() {
    this.card = element('tour-card');
  }

  get shown() { return !this.card.hidden; }

  // `card` as the game gives it ({opponent, title, character, standing, result, prompt}), or null.
  show(card) {
    if (card === null) {
      this.card.hidden = true;
      return;
    }
    element('tour-card-picture').src = `game/Tour${card.opponent}.png`;
    for (const part of ['title', 'character', 'standing', 'result', 'prompt']) {
      element(`tour-card-${part}`).textContent = card[part];
    }
    this.card.hidden = false;
    element('tour-play').focus();
  }
}
