// What the page keeps in the browser: the options and settings lines in localStorage, written at
// each change; the replays and the history as files of the game's file system, kept in IndexedDB
// one file at a time. Tabs of the page share that storage, so no tab ever writes its whole copy
// over another's: each change the game makes is written alone (a replay, a line added to the
// history, a file removed), a line is added to what is stored inside the same transaction that
// reads it (IndexedDB runs two tabs' transactions on one store one after the other), and the other
// tabs hear of each change on a BroadcastChannel and copy it into their own files. Storage that is
// refused or full gives a notice and the game plays on; nothing already kept is ever removed
// because of it.

const linePrefix = 'korvane/';
// Where earlier versions of the page kept the files (emscripten's IDBFS layout: one object store
// of entries by path, files {timestamp, mode, contents}, folders {timestamp, mode}), so that what
// they kept is read as it is.
const databaseVersion = 21;
const storeName = 'FILE_DATA';
const fileMode = 0o100644;
const folderMode = 0o40755;
const channelName = 'korvane-files';

export const Change = Object.freeze({ replaced: 0, lineAdded: 1, removed: 2 });

export const Notices = Object.freeze({
  linesRefused: 'The browser does not keep this page\'s options: they last until the page is closed.',
  filesRefused: 'The browser does not keep this page\'s files: replays and the history last until ' +
      'the page is closed.',
  filesFull: 'The browser\'s storage is full: the last replay and history line were not kept.',
});

const parentOf = (path) => path.slice(0, path.lastIndexOf('/')) || '/';
const nameOf = (path) => path.slice(path.lastIndexOf('/') + 1);

// A request's or a transaction's end as a promise.
function finished(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function committed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new DOMException('aborted', 'AbortError'));
  });
}

function openDatabase(name) {
  const request = indexedDB.open(name, databaseVersion);
  request.onupgradeneeded = () => {
    const store = request.result.objectStoreNames.contains(storeName) ?
      request.transaction.objectStore(storeName) : request.result.createObjectStore(storeName);
    if (!store.indexNames.contains('timestamp')) {
      store.createIndex('timestamp', 'timestamp', { unique: false });
    }
  };
  return finished(request);
}

// The bytes of `stored` (a file's entry, or none) with `line` added on a line of its own.
function withLineAdded(stored, line) {
  const before = stored?.contents ?? new Uint8Array(0);
  const added = new TextEncoder().encode(line + '\n');
  const unended = before.length > 0 && before[before.length - 1] !== 0x0a;
  const bytes = new Uint8Array(before.length + (unended ? 1 : 0) + added.length);
  bytes.set(before);
  if (unended) bytes[before.length] = 0x0a;
  bytes.set(added, bytes.length - added.length);
  return bytes;
}

export class Storage {
  // `notice(text)` shows a short notice; `changedElsewhere(path)` is told of a file another tab
  // changed, once it has been copied into this tab's files.
  constructor({ notice, changedElsewhere = () => {} }) {
    this.notice = notice;
    this.changedElsewhere = changedElsewhere;
    this.fs = null;
    this.folder = '';
    this.database = null;  // open once the kept files were read back: they may be written to it
    this.channel = null;
    this.writes = Promise.resolve();
    this.pending = 0;
    this.noticed = new Set();
    this.linesKept = this.probeLines();
  }

  // Whether writes are still on their way to IndexedDB.
  get syncing() { return this.pending > 0; }

  // Resolves once every write asked for so far has ended.
  settled() { return this.writes; }

  noticeOnce(...texts) {
    const fresh = texts.filter((text) => !this.noticed.has(text));
    if (fresh.length === 0) return;
    for (const text of fresh) this.noticed.add(text);
    this.notice(fresh.join(' '));
  }

  // Whether localStorage takes a line: a private window or a full quota refuses it.
  probeLines() {
    try {
      const key = `${linePrefix}probe`;
      window.localStorage.setItem(key, '1');
      window.localStorage.removeItem(key);
      return true;
    } catch {
      return false;
    }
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

  // Makes `folder` of the game's file system and reads back what the browser keeps under it. When
  // the browser refuses, the folder lives in memory only and nothing is written to the browser,
  // so that what an earlier visit kept cannot be replaced. A refusal of the lines too is said in
  // the same notice.
  async mountFiles(module, folder) {
    this.fs = module.FS;
    this.folder = folder;
    this.fs.mkdirTree(folder);
    const refused = this.linesKept ? [] : [Notices.linesRefused];
    let database;
    try {
      database = await openDatabase(folder);
      await this.readAll(database);
    } catch {
      database?.close();
      this.noticeOnce(Notices.filesRefused, ...refused);
      return;
    }
    if (refused.length > 0) this.noticeOnce(...refused);
    this.database = database;
    if (typeof BroadcastChannel === 'function') {
      this.channel = new BroadcastChannel(channelName);
      this.channel.onmessage = (event) => this.copyFromStore(event.data?.path);
    }
  }

  // Every entry kept under the folder, into the game's files, folders first.
  async readAll(database) {
    const store = database.transaction(storeName, 'readonly').objectStore(storeName);
    const [paths, entries] = await Promise.all([finished(store.getAllKeys()), finished(store.getAll())]);
    const kept = paths.map((path, at) => [String(path), entries[at]])
      .filter(([path]) => path.startsWith(`${this.folder}/`))
      .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    for (const [path, entry] of kept) this.place(path, entry);
  }

  // One kept entry (or none: the file is gone) into the game's files.
  place(path, entry) {
    if (entry === undefined) {
      if (this.fs.analyzePath(path).exists) this.fs.unlink(path);
      return;
    }
    if (this.fs.isDir(entry.mode)) {
      this.fs.mkdirTree(path);
    } else if (this.fs.isFile(entry.mode) && entry.contents instanceof Uint8Array) {
      this.fs.mkdirTree(parentOf(path));
      this.fs.writeFile(path, entry.contents);
    }
  }

  // The game changed a file: the change is written to the browser, after those asked for before.
  keep(change, path, line = '') {
    if (this.database === null || !path.startsWith(`${this.folder}/`)) return;
    ++this.pending;
    this.writes = this.writes.then(() => this.write(change, path, line)).catch((error) => {
      this.noticeOnce(error?.name === 'QuotaExceededError' ? Notices.filesFull :
                                                             Notices.filesRefused);
    }).finally(() => { --this.pending; });
  }

  async write(change, path, line) {
    const transaction = this.database.transaction(storeName, 'readwrite');
    const store = transaction.objectStore(storeName);
    const timestamp = new Date();
    let written = null;
    if (change === Change.removed) {
      store.delete(path);
    } else {
      for (let folder = parentOf(path); folder.startsWith(this.folder); folder = parentOf(folder)) {
        store.put({ timestamp, mode: folderMode }, folder);
      }
      if (change === Change.lineAdded) {
        // What the other tabs added is read in this transaction, and the line added to it.
        written = withLineAdded(await finished(store.get(path)), line);
      } else {
        written = this.fs.readFile(path);
      }
      store.put({ timestamp, mode: fileMode, contents: written }, path);
    }
    await committed(transaction);
    if (change === Change.lineAdded) this.fs.writeFile(path, written);
    this.channel?.postMessage({ path });
  }

  // Another tab kept a change to `path`: this tab's copy is made the same.
  async copyFromStore(path) {
    if (typeof path !== 'string' || !path.startsWith(`${this.folder}/`)) return;
    await this.writes;
    try {
      const store = this.database.transaction(storeName, 'readonly').objectStore(storeName);
      this.place(path, await finished(store.get(path)));
    } catch {
      return;  // this tab's copy stays as it was; a reload reads the browser's
    }
    this.changedElsewhere(path, nameOf(path));
  }
}
