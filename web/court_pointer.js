// The mouse and the fingers over the court, passed to the game's pointer steering: where the
// pointer is (in the court's own pixels, worked out by the game from the canvas's size), its
// buttons (left smash, right boost: no context menu over the court), the wheel (narrow and widen)
// and each finger. The cursor hides over the court while the pointer steers.

// A notch of a mouse wheel in eighths of a degree, and the pixels a browser scrolls for one.
const wheelNotch = 120;
const pixelsPerNotch = 100;

export class CourtPointer {
  constructor({ module, canvas, gesture }) {
    this.module = module;
    this.canvas = canvas;
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    for (const kind of ['pointermove', 'pointerdown', 'pointerup', 'pointerenter']) {
      canvas.addEventListener(kind, (event) => this.onPointer(kind, event));
    }
    canvas.addEventListener('pointercancel', () => module._korvane_release_pointer());
    // Where the mouse rests when a match starts, wherever it is on the page.
    window.addEventListener('pointermove', (event) => {
      if (event.pointerType === 'mouse' && event.target !== canvas) {
        module._korvane_pointer_rests(event.screenX, event.screenY);
      }
    });
    canvas.addEventListener('wheel', (event) => this.onWheel(event), { passive: false });
    canvas.addEventListener('pointerdown', () => { gesture(); canvas.focus(); });
  }

  place(event) {
    const box = this.canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top, box.width, box.height];
  }

  onPointer(kind, event) {
    const [x, y, width, height] = this.place(event);
    if (event.pointerType === 'touch') {
      const what = kind === 'pointerdown' ? 0 : kind === 'pointerup' ? 2 : 1;
      if (kind === 'pointerenter') return;
      this.module._korvane_touch(what, event.pointerId, x, y, width, height);
      event.preventDefault();
      return;
    }
    if (kind === 'pointerdown') this.canvas.setPointerCapture(event.pointerId);
    this.module._korvane_pointer_at(x, y, width, height, event.screenX, event.screenY,
                                    event.buttons & 3);
    if (this.module._korvane_running()) event.preventDefault();
  }

  onWheel(event) {
    if (!this.module._korvane_running()) return;
    event.preventDefault();
    const perNotch = event.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? pixelsPerNotch : 3;
    const notches = -event.deltaY / perNotch;
    this.module._korvane_wheel(Math.round(notches * wheelNotch));
  }

  showSteering(steering) {
    this.canvas.style.cursor = steering ? 'none' : '';
  }
}
