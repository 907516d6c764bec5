// The status line as the page shows it. Ten times a second the game moves its text on by a
// character (the first goes to the end). Painting the new text each time would cost the page a
// paint and a raster of the line ten times a second; here the text is laid out once, twice in a
// row on a layer of its own, and each step only moves that layer left by the width of the
// characters gone round, which the compositor does without painting anything again.
export class StatusScroll {
  constructor(line) {
    this.window = line.appendChild(document.createElement('span'));  // shows one text's width
    this.window.className = 'status-window';
    this.strip = this.window.appendChild(document.createElement('span'));
    this.strip.className = 'status-strip';
    this.words = this.strip.appendChild(document.createTextNode(''));
    this.again = this.strip.appendChild(document.createElement('span'));  // the text once more
    this.again.setAttribute('aria-hidden', 'true');
    this.shown = '';
    this.length = 0;     // its characters
    this.starts = null;  // where each character starts in the text laid out, in CSS pixels
    this.step = 0;       // characters gone round since the text was laid out
  }

  show(text) {
    if (text === this.shown) return;
    const previous = this.shown;
    this.shown = text;
    if (text !== '' && text === movedOn(previous) && this.words.data !== '') {
      this.moveOn();
      return;
    }
    // Another text: laid out afresh, from its first character.
    this.words.data = text;
    this.again.textContent = '';
    this.length = [...text].length;
    this.starts = null;
    this.step = 0;
    this.strip.style.transform = '';
    this.window.style.width = '';
  }

  moveOn() {
    this.step = (this.step + 1) % this.length;
    if (this.starts === null) this.layOut();
    if (this.starts === null) return;  // hidden: laid out at a later step
    this.strip.style.transform = `translateX(${-this.starts[this.step]}px)`;
  }

  // The text twice in a row, its width as the window's, and where its characters start; nothing
  // while the line is hidden and has no width.
  layOut() {
    if (this.strip.getClientRects().length === 0) return;
    const text = this.words.data;
    this.again.textContent = text;
    const range = document.createRange();
    const left = this.strip.getBoundingClientRect().left;
    this.starts = [0];
    let at = 0;
    for (const character of text) {
      at += character.length;
      range.setStart(this.words, 0);
      range.setEnd(this.words, at);
      this.starts.push(range.getBoundingClientRect().right - left);
    }
    this.window.style.width = `${this.starts[this.starts.length - 1]}px`;
  }
}

// The text moved on by one character, as the game does it.
function movedOn(text) {
  if (text === '') return '';
  const first = String.fromCodePoint(text.codePointAt(0));
  return text.slice(first.length) + first;
}
