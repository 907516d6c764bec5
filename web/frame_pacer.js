// The page's frame loop, paced by what the game shows: a display frame is asked of the browser only
// for the frame in which the game's next pass, title frame or flash stage falls due, or at once
// when something from outside (a key, a click, a call into the game) may have changed what it
// shows; while nothing is due (a paused match with nothing to scroll) no frame is asked for at all.
// Between due frames a timer asks for the frame half a display frame ahead of it.

// How late the callbacks of the last frames ran after their frames began, at most: the frame in
// which a pass falls due is the first whose callback may run at or after its time.
const lateFrames = 16;

export class FramePacer {
  // `runFrame()` runs the game's frame (its passes that are due) and draws what changed;
  // `nextDue()` is the performance.now() time of the game's next due work (Infinity: none);
  // `everyFrame()` is true while each frame must run regardless (a pad, read once a frame, is in).
  constructor({ runFrame, nextDue, everyFrame }) {
    this.runFrame = runFrame;
    this.nextDue = nextDue;
    this.everyFrame = everyFrame;
    this.frameMs = 1000 / 60;  // the display's frame time, learnt from frames asked back to back
    this.late = [];            // how late the last callbacks ran, ms
    this.asked = false;        // a frame has been asked for
    this.backToBack = false;   // ... from the frame before it
    this.timer = 0;
    this.inFrame = false;
    this.lastStamp = null;
    this.onFrame = (stamp) => this.frame(stamp);
  }

  // Something may have changed what the game shows: a frame soon.
  wake() {
    if (!this.inFrame) this.ask(false);
  }

  ask(backToBack) {
    clearTimeout(this.timer);
    this.timer = 0;
    if (this.asked) return;
    this.asked = true;
    this.backToBack = backToBack;
    requestAnimationFrame(this.onFrame);
  }

  frame(stamp) {
    this.asked = false;
    const now = performance.now();
    this.late.push(Math.max(0, now - stamp));
    if (this.late.length > lateFrames) this.late.shift();
    const interval = this.lastStamp === null ? 0 : stamp - this.lastStamp;
    if (this.backToBack && interval > 2 && interval < this.frameMs * 1.5) {
      this.frameMs += (interval - this.frameMs) / 8;
    }
    this.lastStamp = stamp;
    this.inFrame = true;
    try {
      this.runFrame();
    } finally {
      this.inFrame = false;
      this.askForNext(stamp);
    }
  }

  // The frame of the next due work: the one after this at once, a later one by a timer, or none.
  askForNext(stamp) {
    if (this.everyFrame()) {
      this.ask(true);
      return;
    }
    const due = this.nextDue();
    if (!Number.isFinite(due)) return;
    const late = Math.max(...this.late) + 1;
    const framesAway = Math.ceil((due - stamp - late) / this.frameMs);
    if (framesAway <= 1) {
      this.ask(true);
      return;
    }
    const askAt = stamp + (framesAway - 0.5) * this.frameMs;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.ask(false), Math.max(0, askAt - performance.now()));
  }
}
