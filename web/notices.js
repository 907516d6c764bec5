// The page's notices: one at a time, each replacing the last, gone after a few seconds or when a
// match starts.
const shownMs = 6000;

export class Notices {
  constructor(element) {
    this.element = element;
    this.timer = 0;
  }

  show(text) {
    clearTimeout(this.timer);
    this.element.textContent = text;
    this.element.hidden = false;
    this.timer = setTimeout(() => this.clear(), shownMs);
  }

  clear() {
    clearTimeout(this.timer);
    this.element.hidden = true;
  }
}
