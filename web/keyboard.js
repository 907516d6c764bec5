// The keyboard: the keys of play held (as the game's bit set), the player's and those of a second
// person beside them, and the command keys (Enter, F1, F4, F11). The browser's own action for these keys is prevented while the game has focus, and no key
// stays held once the page loses focus or is hidden.

// The bit of each key of play, in the game's order: Left, Right, Up, Down, Boost, Narrow, Widen,
// Smash.
export const KeyBit = Object.freeze({
  left: 1, right: 2, up: 4, down: 8, boost: 16, narrow: 32, widen: 64, smash: 128,
});

// The key of play of a key event: arrows and Space by their place, letters by what they type.
function playKeyOf(event) {
  switch (event.code) {
    case 'ArrowLeft': return KeyBit.left;
    case 'ArrowRight': return KeyBit.right;
    case 'ArrowUp': return KeyBit.up;
    case 'ArrowDown': return KeyBit.down;
    case 'Space': return KeyBit.smash;
  }
  switch (event.key.toLowerCase()) {
    case 'a': return KeyBit.boost;
    case 's': return KeyBit.narrow;
    case 'x': return KeyBit.widen;
  }
  return 0;
}

// The second person's keys of play, none of them the player's or the game's: J, L, I and K steer,
// O boosts, 9 narrows, 0 widens and U smashes, by what they type.
const secondPlayKeys = new Map([
  ['j', KeyBit.left], ['l', KeyBit.right], ['i', KeyBit.up], ['k', KeyBit.down],
  ['o', KeyBit.boost], ['9', KeyBit.narrow], ['0', KeyBit.widen], ['u', KeyBit.smash],
]);

const commandKeys = new Map([
  ['Enter', 'play'], ['NumpadEnter', 'play'], ['F1', 'pause'], ['F4', 'stop'], ['F11', 'fullScreen'],
]);

function bitsOf(held) {
  let keys = 0;
  for (const bit of held.values()) keys |= bit;
  return keys;
}

export class Keyboard {
  // `command(name)` gives a command by its name: 'play', 'pause', 'stop' or 'fullScreen';
  // `gesture()` is called on every key pressed (the first starts the sound). `target` is where the
  // game's focus lies: keys typed into another control of the page are left to it.
  // `playing()` says whether the court shows: the keys of play reach it only then, and between
  // matches the panel's controls keep their own keys (Enter on a button presses that button).
  constructor({ target, command, gesture, playing = () => true }) {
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
    return active === null || active === document.body || active === this.target ||
        this.target.contains(active);
  }

  onKeyDown(event) {
    this.gesture();
    if (!this.hasFocus() || event.ctrlKey || event.altKey || event.metaKey) return;
    const bit = this.playing() ? playKeyOf(event) : 0;
    const secondBit = this.playing() ? secondPlayKeys.get(event.key.toLowerCase()) ?? 0 : 0;
    let command = commandKeys.get(event.code);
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
