// Replay files the player gives the page (Records, Open a replay, or a file dropped on the page):
// copied into the game's scratch folder and played between matches, whatever is wrong with one
// named by the player's own name for it. A file given during a match waits for its end, and a
// notice says so.
const scratchFolder = '/tmp/opened';
const scratchFile = `${scratchFolder}/replay`;

export class ReplayOpener {
  // `withText(text, use)` passes a text to the game; `waits(name)` says that the replay of that
  // name waits for the match to end; `running()` says whether a match runs.
  constructor({ module, withText, waits, running }) {
    this.module = module;
    this.withText = withText;
    this.waits = waits;
    this.running = running;
    this.waiting = null;
  }

  async open(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (this.running()) {
      this.waiting = { name: file.name, bytes };
      this.waits(file.name);
      return;
    }
    this.play(file.name, bytes);
  }

  // A match has ended: the replay that waited for it plays, once the end has been shown.
  matchEnded() {
    if (this.waiting === null) return;
    const { name, bytes } = this.waiting;
    this.waiting = null;
    queueMicrotask(() => this.play(name, bytes));
  }

  play(name, bytes) {
    this.module.FS.mkdirTree(scratchFolder);
    this.module.FS.writeFile(scratchFile, bytes);
    this.withText(scratchFile, (path) => this.withText(name, (shownAs) =>
      this.module._korvane_watch_replay_file(path, shownAs)));
  }
}
