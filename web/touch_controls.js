// The touch controls, shown on a touch screen during a match: a steering pad (under the court held
// upright, at its left held sideways) that steers by the finger's movement, so that the finger
// never hides the court, and a button for every other action a key has. Narrower, wider, boost and
// smash are held as their keys while a finger stays on them, beside the keyboard's; pause and stop
// are the Game menu's commands. The match, its replay and korvane-sim see only keys. What the
// controls say is the game's model's.

// The pad's movement that crosses the court's width: a thumb's sweep, or most of a narrow pad.
const thumbSweep = 240;
const padShareSwept = 0.8;

// A finger on the pad: 0 down, 1 moved, 2 up.
const PadEvent = Object.freeze({ down: 0, moved: 1, up: 2 });

export class TouchControls {
  // `pad` and the three groups (`matchGroup`: pause and stop; `shapeGroup`: narrower and wider;
  // `playGroup`: boost and smash) are the page's elements; `model` is the game's model (its texts
  // and commands), `run(name)` gives the game a command; `steer(event, finger, x, y, sweep)`
  // steers by the pad.
  constructor({ model, pad, matchGroup, shapeGroup, playGroup, run, steer }) {
    this.pad = pad;
    this.groups = [matchGroup, shapeGroup, playGroup];
    this.steer = steer;
    this.held = new Map();  // pointer -> key bit
    this.padFingers = new Set();
    this.shown = false;
    this.watching = false;
    const { texts, commands } = model;
    const bits = model.keys.bits;
    pad.setAttribute('role', 'application');
    pad.setAttribute('aria-label', texts.steeringPad);
    const hint = document.createElement('span');
    hint.className = 'pad-hint';
    hint.textContent = texts.steeringHint;
    pad.replaceChildren(hint);
    for (const group of this.groups) {
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', texts.touchControls);
    }
    const caption = (name) => commands[name].caption.replace('&', '');
    this.pauseButton = this.commandButton(matchGroup, caption('pause'), () => run('pause'));
    this.commandButton(matchGroup, caption('stop'), () => run('stop'));
    this.keyButton(shapeGroup, texts.touchNarrow, bits.narrow);
    this.keyButton(shapeGroup, texts.touchWiden, bits.widen);
    this.keyButton(playGroup, texts.touchBoost, bits.boost);
    this.keyButton(playGroup, texts.touchSmash, bits.smash);
    for (const kind of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      pad.addEventListener(kind, (event) => this.onPad(kind, event));
    }
    pad.addEventListener('lostpointercapture', (event) => this.liftFromPad(event.pointerId));
    for (const element of [pad, ...this.groups]) {
      element.addEventListener('contextmenu', (event) => event.preventDefault());
    }
    window.addEventListener('blur', () => this.releaseAll());
    document.addEventListener('visibilitychange', () => { if (document.hidden) this.releaseAll(); });
    this.show(false);
  }

  // The keys of play the buttons hold now.
  heldKeys() {
    let keys = 0;
    for (const bit of this.held.values()) keys |= bit;
    return keys;
  }

  // Shown during a match on a touch screen; hiding them lets every finger go. A replay plays its
  // own keys: only pause and stop are shown for it.
  show(shown, watching = this.watching) {
    this.shown = shown;
    this.watching = watching;
    const [matchGroup, ...playing] = this.groups;
    matchGroup.hidden = !shown;
    for (const element of [this.pad, ...playing]) element.hidden = !shown || watching;
    if (!shown || watching) this.releaseAll();
  }

  showWatching(watching) {
    if (watching !== this.watching) this.show(this.shown, watching);
  }

  showPaused(paused) {
    this.pauseButton.setAttribute('aria-pressed', String(paused));
  }

  releaseAll() {
    this.held.clear();
    for (const finger of this.padFingers) this.steer(PadEvent.up, finger, 0, 0, 0);
    this.padFingers.clear();
    for (const button of this.pad.parentElement.querySelectorAll('.touch-key.held')) {
      button.classList.remove('held');
    }
  }

  // A button that does not take the focus from the court, so that the keys still play.
  button(group, text) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'touch-key';
    button.textContent = text;
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    group.append(button);
    return button;
  }

  commandButton(group, text, run) {
    const button = this.button(group, text);
    button.addEventListener('click', run);
    return button;
  }

  // Holds `bit` while a finger (or the mouse's button) stays down on it.
  keyButton(group, text, bit) {
    const button = this.button(group, text);
    const letGo = (event) => {
      this.held.delete(event.pointerId);
      if (![...this.held.values()].includes(bit)) button.classList.remove('held');
    };
    button.addEventListener('pointerdown', (event) => {
      button.setPointerCapture?.(event.pointerId);
      this.held.set(event.pointerId, bit);
      button.classList.add('held');
    });
    for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(kind, letGo);
    }
  }

  sweep() {
    const box = this.pad.getBoundingClientRect();
    return Math.min(thumbSweep, box.width * padShareSwept);
  }

  onPad(kind, event) {
    event.preventDefault();
    const finger = event.pointerId;
    if (kind === 'pointerdown') {
      this.pad.setPointerCapture?.(finger);
      this.padFingers.add(finger);
      this.steer(PadEvent.down, finger, event.clientX, event.clientY, this.sweep());
    } else if (kind === 'pointermove') {
      if (this.padFingers.has(finger)) this.steer(PadEvent.moved, finger, event.clientX, event.clientY, 0);
    } else {
      this.liftFromPad(finger);
    }
  }

  liftFromPad(finger) {
    if (!this.padFingers.delete(finger)) return;
    this.steer(PadEvent.up, finger, 0, 0, 0);
  }
}
