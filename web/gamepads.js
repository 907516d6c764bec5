// Game pads through the Gamepad API, read once per tick as on the desktop: d-pad or left stick
// for the arrows, A smashes, B boosts, the shoulders narrow and widen; Start plays from the panel
// or pauses, Back stops. The pads' keys of play are worked out by the game's own mapping. A pad's
// first appearance is told, since a browser does not count its buttons as the gesture that lets
// the page sound.

// Buttons of the standard mapping.
const Button = Object.freeze({
  south: 0, east: 1, leftShoulder: 4, rightShoulder: 5, back: 8, start: 9,
  dpadUp: 12, dpadDown: 13, dpadLeft: 14, dpadRight: 15,
});

// The bits korvane_pad_keys takes, in the order of its parameters' bit set.
const padBits = [
  Button.dpadLeft, Button.dpadRight, Button.dpadUp, Button.dpadDown,
  Button.south, Button.east, Button.leftShoulder, Button.rightShoulder,
];

function pressed(pad, index) {
  const button = pad.buttons[index];
  return button !== undefined && button.pressed;
}

function axis(pad, index) {
  const value = pad.axes[index] ?? 0;
  return Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
}

export class Gamepads {
  // `padKeys(buttons, stickX, stickY)` is the game's mapping of one pad; `commands` has start()
  // and back(); `connected()` is called when the first pad shows.
  constructor({ padKeys, commands, connected = () => {} }) {
    this.padKeys = padKeys;
    this.commands = commands;
    this.connected = connected;
    this.seen = false;
    this.wasPressed = new Map();  // pad index -> {start, back} at the last poll
    window.addEventListener('gamepadconnected', () => this.see());
  }

  see() {
    if (this.seen) return;
    this.seen = true;
    this.connected();
  }

  // The keys of play each pad holds now, the pads in the order they were plugged in (the game
  // shares them out between two people beside each other); Start and Back presses run their
  // commands.
  poll() {
    if (!navigator.getGamepads) return [];
    const keys = [];
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      this.see();
      let buttons = 0;
      padBits.forEach((index, bit) => { if (pressed(pad, index)) buttons |= 1 << bit; });
      keys.push(this.padKeys(buttons, axis(pad, 0), axis(pad, 1)));
      this.pressesOf(pad);
    }
    return keys;
  }

  pressesOf(pad) {
    const before = this.wasPressed.get(pad.index) ?? { start: true, back: true };
    const now = { start: pressed(pad, Button.start), back: pressed(pad, Button.back) };
    if (now.start && !before.start) this.commands.start();
    if (now.back && !before.back) this.commands.back();
    this.wasPressed.set(pad.index, now);
  }
}
