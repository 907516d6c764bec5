// The page's own windows (the records, the manual): modal as the game's boxes are, holding the
// match and the title ball while they are open; the focus goes back where it was when they close.
// The manual is the game's text file, shown under its name in a window of the page that scrolls.
export function openWindow(dialog, module) {
  if (dialog.open) return;
  module._korvane_hold_for_window();
  dialog.addEventListener('close', () => module._korvane_message_closed(), { once: true });
  dialog.showModal();
}

export class ManualWindow {
  // `address` is where the site serves the manual; `title` and `text` show its name and text.
  constructor({ dialog, title, text, address, module }) {
    this.dialog = dialog;
    this.title = title;
    this.text = text;
    this.module = module;
    this.loaded = fetch(address).then((response) => {
      if (!response.ok) throw new Error(response.statusText);
      return response.text();
    }).then((content) => { this.text.textContent = content; return true; }, () => false);
    this.failed = false;
    this.loaded.then((ok) => { this.failed = !ok; });
  }

  // Shows the manual, the game's file at `path`; false when it cannot be had.
  open(path) {
    if (this.failed) return false;
    this.title.textContent = path.slice(path.lastIndexOf('/') + 1);
    openWindow(this.dialog, this.module);
    this.text.scrollTop = 0;
    return true;
  }
}
