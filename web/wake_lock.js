// The screen stays awake during a match where the browser allows it (the Screen Wake Lock API).
// The browser lets the lock go when the page is hidden; it is asked for again when the page shows
// while the match still runs.
export class WakeLock {
  constructor() {
    this.wanted = false;
    this.sentinel = null;
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) this.hold(this.wanted);
    });
  }

  // Whether the screen is held awake now.
  get held() { return this.sentinel !== null && !this.sentinel.released; }

  async hold(wanted) {
    this.wanted = wanted;
    if (!wanted) {
      const sentinel = this.sentinel;
      this.sentinel = null;
      await sentinel?.release().catch(() => {});
      return;
    }
    if (this.held || document.hidden || !navigator.wakeLock) return;
    try {
      const sentinel = await navigator.wakeLock.request('screen');
      if (this.wanted) {
        this.sentinel = sentinel;
      } else {
        await sentinel.release();
      }
    } catch {
      // Refused (a battery saver, a policy): the screen may dim as usual.
    }
  }
}
