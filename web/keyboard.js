// The keyboard: the keys of play held (as the game's bit set), the player's and those of a second
// person beside them, and the command keys (Enter, the menus' shortcuts), all as the game's model
// names them. The browser's own action for these keys is prevented while the game has focus, and
// no key stays held once the page loses focus or is hidden. A window of the page (a box, the
// records, the manual) keeps its keys while it is open, as the desktop's boxes do.

// Whether a key event is the model's key: keys of place by their code, letters and digits by what
// they type.
const isKey = (key, event) => (key.code !== undefined ? key.code === event.code :
  key.key === event.key.toLowerCase());

function bitsOf(held) {
  let keys = 0;
  for (const bit of held.values()) keys |= bit;
  return keys;
}

export class Keyboard {
  // `keys` is the model's ({play: [{code|key, bit, player}], commands: [{code|key, command}]});
  // `command(name)` gives a command by its name; `gesture()` is called on every key pressed (the
  // first starts the sound). `target` is where the game's focus lies: keys typed into another
  // control of the page are left to it. `playing()` says whether the court shows: the keys of play
  // reach it only then, and between matches the panel's controls keep their own keys (Enter on a
  // button presses that button).
  constructor({ keys, target, command, gesture, playing = () => true }) {
    this.playKeys = keys.play.filter((key) => key.player === 1);
    this.secondPlayKeys = keys.play.filter((key) => key.player === 2);
    this.commandKeys = keys.commands;
    this.held = new Map();  // event.code -> bit, so that a key is let go by the key that held it
    this.secondHeld = new Map();  // the same for the second person's keys
    this.command = command;
    this.gesture = gesture;
    this.target = target;
    this.playing = playing;
    window.addEventListener('keydown', (event) => this.onKeyDown(event));
    window.addEventListener('keyup', (event) => this.onKeyUp(event));
    window.addEventListener('blur', () => this.releaseAll());
    document.addEventListener('visibilitychange', () => { if (document.hidden) this.releaseAll(); });
    document.addEventListener('focusin', (event) => {
      if (event.target.closest?.('dialog')) this.releaseAll();
    });
  }

  // The keys of play held now: the player's, and the second person's.
  heldKeys() { return bitsOf(this.held); }
  secondHeldKeys() { return bitsOf(this.secondHeld); }

  releaseAll() {
    this.held.clear();
    this.secondHeld.clear();
  }

  hasFocus() {
    const active = document.activeElement;
    if (active?.closest('dialog[open]')) return false;
    return active === null || active === document.body || active === this.target ||
        this.target.contains(active);
  }

  onKeyDown(event) {
    this.gesture();
    if (!this.hasFocus() || event.ctrlKey || event.altKey || event.metaKey) return;
    const bitOf = (keys) => (this.playing() ? keys.find((key) => isKey(key, event))?.bit ?? 0 : 0);
    const bit = bitOf(this.playKeys);
    const secondBit = bitOf(this.secondPlayKeys);
    let command = this.commandKeys.find((key) => isKey(key, event))?.command;
    if (command === 'play' && this.onControl()) command = undefined;
    if (bit === 0 && secondBit === 0 && command === undefined) return;
    event.preventDefault();
    if (bit !== 0) this.held.set(event.code, bit);
    if (secondBit !== 0) this.secondHeld.set(event.code, secondBit);
    if (command !== undefined && !event.repeat) this.command(command);
  }

  // A control of the page other than the court and "Play!" has the focus: its keys are its own.
  onControl() {
    const active = document.activeElement;
    return active !== null && active !== document.body && active.id !== 'court' &&
        active.id !== 'play' && active.matches('button, input, select, textarea, a');
  }

  onKeyUp(event) {
    const first = this.held.delete(event.code);
    const second = this.secondHeld.delete(event.code);
    if (first || second) event.preventDefault();
  }
}
