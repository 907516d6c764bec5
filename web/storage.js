// What the page keeps in the browser: the options and settings lines in localStorage, written at
// each change; the replays and the history as files in the game's file system, kept in IndexedDB
// (emscripten's IDBFS). Storage that is refused or full gives a notice and the game plays on;
// nothing already kept is ever removed because of it.

const linePrefix = 'korvane/';

export const Notices = Object.freeze({
  linesRefused: 'The browser does not keep this page\'s options: they last until the page is closed.',
  filesRefused: 'The browser does not keep this page\'s files: replays and the history last until ' +
      'the page is closed.',
  filesFull: 'The browser\'s storage is full: the last replay and history line were not kept.',
});

export class Storage {
  // `notice(text)` shows a short notice.
  constructor({ notice }) {
    this.notice = notice;
    this.fs = null;
    this.filesKept = false;  // the files were read back from IndexedDB: they may be written to it
    this.syncing = false;
    this.syncAgain = false;
    this.noticed = new Set();
  }

  noticeOnce(text) {
    if (this.noticed.has(text)) return;
    this.noticed.add(text);
    this.notice(text);
  }

  // A kept line ('Korvane.cfg', 'Game.cfg'), or '' when there is none or storage is refused.
  readLine(name) {
    try {
      return window.localStorage.getItem(linePrefix + name) ?? '';
    } catch {
      this.noticeOnce(Notices.linesRefused);
      return '';
    }
  }

  // Keeps a line; a refused or full storage keeps the line it had.
  writeLine(name, text) {
    try {
      window.localStorage.setItem(linePrefix + name, text);
    } catch {
      this.noticeOnce(Notices.linesRefused);
    }
  }

  // Mounts the kept files at `folder` of the game's file system and reads them back. When the
  // browser refuses, the folder lives in memory only and is never written back, so that what an
  // earlier visit kept cannot be replaced by an empty folder.
  async mountFiles(module, folder) {
    this.fs = module.FS;
    this.fs.mkdirTree(folder);
    try {
      this.fs.mount(module.IDBFS, {}, folder);
    } catch {
      this.noticeOnce(Notices.filesRefused);
      return;
    }
    const error = await new Promise((resolve) => {
      try {
        this.fs.syncfs(true, resolve);
      } catch (thrown) {
        resolve(thrown);
      }
    });
    if (error) {
      this.noticeOnce(Notices.filesRefused);
      return;
    }
    this.filesKept = true;
  }

  // The game's files changed: writes them to IndexedDB, one write at a time.
  persistFiles() {
    if (!this.filesKept) return;
    if (this.syncing) {
      this.syncAgain = true;
      return;
    }
    this.syncing = true;
    this.fs.syncfs(false, (error) => {
      this.syncing = false;
      if (error) this.noticeOnce(error.name === 'QuotaExceededError' ? Notices.filesFull :
                                                                        Notices.filesRefused);
      if (this.syncAgain) {
        this.syncAgain = false;
        this.persistFiles();
      }
    });
  }
}
