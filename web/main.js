// The page: loads the game (korvane.js and korvane.wasm), its pictures and sounds, presents what
// the game shows (the title screen, the menus, the court, the status line, its boxes) and runs it
// on the page's clock: timers and passes whenever one is due by performance.now(), checked in the
// display frames the frame pacer asks for.
import createKorvane from './korvane.js';
import { CourtCanvas } from './court_canvas.js';
import { Gamepads } from './gamepads.js';
import { Keyboard } from './keyboard.js';
import { Layout } from './layout.js';
import { Notices } from './notices.js';
import { keepOffline } from './offline.js';
import { MatchLinks } from './match_link.js';
import { buildMenus } from './page_menus.js';
import { ManualWindow } from './page_windows.js';
import { CourtPointer } from './court_pointer.js';
import { FramePacer } from './frame_pacer.js';
import { ReplayOpener } from './replay_opener.js';
import { Sound } from './sound.js';
import { StatusScroll } from './status_scroll.js';
import { showCaption } from './captions.js';
import { Change, Storage } from './storage.js';
import { TitleScreen } from './title_screen.js';
import { TourCard } from './tour_card.js';
import { TouchControls } from './touch_controls.js';
import { WakeLock } from './wake_lock.js';

const element = (id) => document.getElementById(id);
// The game's home folder (its options and settings in .config/korvane, its records in .local),
// kept in the browser's storage.
const homeFolder = '/home/web_user';
const configFolder = `${homeFolder}/.config/korvane`;
const keptLines = ['Korvane.cfg', 'Game.cfg'];
const noticeMs = 8000;

const notices = new Notices(element('notice'));
const showNotice = (text) => notices.show(text);

// A picture of the site as RGBA bytes.
async function loadPicture(path) {
  const picture = new Image();
  picture.src = path;
  await picture.decode();
  const canvas = new OffscreenCanvas(picture.naturalWidth, picture.naturalHeight);
  const context = canvas.getContext('2d');
  context.drawImage(picture, 0, 0);
  return context.getImageData(0, 0, canvas.width, canvas.height);
}

// Hands a picture to the game through its memory; a picture that could not be read is left out.
function givePicture(module, image, give) {
  if (image === null) return;
  const at = module._malloc(image.data.length);
  module.HEAPU8.set(image.data, at);
  give(image.width, image.height, at);
  module._free(at);
}

function withText(module, text, use) {
  const length = module.lengthBytesUTF8(text) + 1;
  const at = module._malloc(length);
  module.stringToUTF8(text, at, length);
  try {
    return use(at);
  } finally {
    module._free(at);
  }
}

// A seed given in the address (?seed=N) makes the game's draws repeat; otherwise the clock's.
function seedOfAddress() {
  const seed = Number.parseInt(new URLSearchParams(window.location.search).get('seed') ?? '', 10);
  return Number.isSafeInteger(seed) && seed >= 0 ? seed : -1;
}

// The options and settings files live in localStorage too, written at every change: IndexedDB
// may not finish a write while the page closes. Its lines win over the files'.
function restoreLines(module, storage) {
  module.FS.mkdirTree(configFolder);
  for (const name of keptLines) {
    const line = storage.readLine(name);
    if (line !== '') module.FS.writeFile(`${configFolder}/${name}`, line);
  }
}

// A file the game changed is kept; an options or settings file also as a line.
function keepFile(module, storage, change, path, line) {
  storage.keep(change, path, line);
  const name = path.slice(path.lastIndexOf('/') + 1);
  if (change !== Change.replaced || path !== `${configFolder}/${name}` || !keptLines.includes(name)) {
    return;
  }
  storage.writeLine(name, module.FS.readFile(path, { encoding: 'utf8' }));
}

// The page's texts, its title and its tables' heads, as the game's model gives them: a caption
// with an access key shown as one.
function showTexts(model) {
  document.title = model.title;
  for (const shown of document.querySelectorAll('[data-text]')) {
    const text = model.texts[shown.dataset.text];
    if (text.includes('&')) showCaption(shown, text); else shown.textContent = text;
  }
  for (const labelled of document.querySelectorAll('[data-label]')) {
    labelled.setAttribute('aria-label', model.texts[labelled.dataset.label]);
  }
  for (const table of document.querySelectorAll('table[data-columns]')) {
    const heads = [...model.columns[table.dataset.columns], ''].map((text) => {
      const head = document.createElement('th');
      head.textContent = text;
      return head;
    });
    table.tHead.rows[0].replaceChildren(...heads);
  }
}

// A box with an OK button; the game waits for it to close.
function showMessage(module, { icon, title, lines }) {
  const dialog = element('message');
  dialog.dataset.icon = icon;
  element('message-title').textContent = title;
  element('message-lines').replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  }));
  dialog.addEventListener('close', () => module._korvane_message_closed(), { once: true });
  dialog.showModal();
}

async function start() {
  const statusLine = element('status-line');
  const sound = new Sound();
  let module = null;
  const storage = new Storage({
    notice: showNotice,
    changedElsewhere: (path) =>
      withText(module, path, (at) => module._korvane_file_changed_elsewhere(at)),
  });
  let statusText = '';
  let soundWaits = '';
  let padSoundWaits = '';
  let padSeen = false;
  const statusScroll = new StatusScroll(statusLine);
  const showStatus = () => {
    statusScroll.show(sound.started ? statusText : padSeen ? padSoundWaits : soundWaits);
  };
  sound.onStarted(showStatus);
  // Everything is fetched at once; the game waits only for what its first frame needs.
  sound.loadEffects('game/');
  const pictureOf = (path) => loadPicture(path).catch(() => null);
  const courtPicture = pictureOf('game/Court.gif');
  const titlePicture = pictureOf('game/Title.jpg');
  const ballSheets = [];
  for (let size = 12; size <= 32; ++size) ballSheets.push(pictureOf(`game/Ball${size}.gif`));

  let canvas = null;
  let title = null;
  let menus = null;
  let pointer = null;
  let touch = null;
  let opener = null;
  let manual = null;
  let links = null;
  let titleNoticeTimer = 0;
  const wakeLock = new WakeLock();
  const layout = new Layout({
    canvas: element('court'), stage: element('stage'), title: element('title-screen'),
    menuBar: element('menu-bar'), statusBar: element('status-bar'),
  });
  const tourCard = new TourCard();
  const page = {
    playEffect: (name) => sound.playEffect(name),
    playSong: (bytes) => sound.playSong(bytes),
    stopSong: () => sound.stopSong(),
    setSongGain: (gain) => sound.setSongGain(gain),
    showText: (what, text) => {
      switch (what) {
        case 'scoreLine': element('score-line').textContent = text; break;
        case 'loopLine': element('loop-line').textContent = text; break;
        case 'statusLine': statusText = text; showStatus(); break;
        case 'tourLine': {
          // A tour level's line stands in the status line's place while the level plays.
          element('tour-line').textContent = text;
          element('tour-line').hidden = text === '';
          statusLine.hidden = text !== '';
          break;
        }
        case 'notice': {
          const notice = element('title-notice');
          notice.textContent = text;
          notice.hidden = false;
          clearTimeout(titleNoticeTimer);
          titleNoticeTimer = setTimeout(() => { notice.hidden = true; }, noticeMs);
          break;
        }
        default: console.warn(text);
      }
    },
    showTitleScreen: (shown) => {
      title?.show(shown);
      touch?.show(!shown && layout.touch);
      wakeLock.hold(!shown);
      if (!shown) {
        notices.clear();
        element('court').focus();
      } else {
        opener?.matchEnded();
      }
    },
    showPaused: (paused) => {
      canvas?.showPaused(paused);
      touch?.showPaused(paused);
    },
    showSteering: (steering) => pointer?.showSteering(steering),
    showMusicWarning: () => { element('music-warning').hidden = false; },
    showPanel: (choices) => title?.showChoices(choices),
    showStatistics: (statistics) => title?.showStatistics(statistics),
    showFarSideName: (name) => title?.showFarSideName(name),
    showMenus: (states) => {
      menus?.show(states);
      links?.follow();
      touch?.showWatching(module?._korvane_watching() === 1);
    },
    showMessage: (message) => showMessage(module, message),
    showTourCard: (card) => tourCard.show(card),
    recordsChanged: () => {},
    fileChanged: (change, path, line) => {
      if (module !== null) keepFile(module, storage, change, path, line);
    },
    openText: (path) => manual?.open(path) ?? false,
    openAddress: (address) => {
      if (address.startsWith('mailto:')) {
        window.location.href = address;
        return true;
      }
      window.open(address, '_blank', 'noopener');
      return true;
    },
    online: () => navigator.onLine,
    closed: () => {
      element('closed').hidden = false;
      element('title-screen').hidden = true;
    },
  };

  module = await createKorvane({ page });
  const model = JSON.parse(module.UTF8ToString(module._korvane_model()));
  showTexts(model);
  soundWaits = model.texts.soundWaits;
  padSoundWaits = model.texts.padSoundWaits;
  showStatus();
  await storage.mountFiles(module, homeFolder);
  restoreLines(module, storage);
  givePicture(module, await courtPicture, module._korvane_set_court_picture);
  givePicture(module, await titlePicture, module._korvane_set_title_picture);
  const sheets = await Promise.all(ballSheets);
  sheets.forEach((sheet, index) => givePicture(module, sheet, (width, height, at) =>
    module._korvane_set_ball_sheet(12 + index, width, height, at)));

  const banner = new Image();
  banner.src = 'game/Paused.gif';
  canvas = new CourtCanvas({
    canvas: element('court'),
    stage: element('stage'),
    onFit: (fit) => layout.setFit(fit),
    banner,
    view: () => module.HEAPU8.subarray(module._korvane_view_rgba()),
    takeChanged: () => module._korvane_take_changes() > 0,
  });
  // A command by its name, for the game or, for those it leaves to the page, the menus.
  const run = (name) => withText(module, name, (at) => module._korvane_run(at));
  opener = new ReplayOpener({
    module,
    withText: (text, use) => withText(module, text, use),
    waits: (name) => showNotice(model.texts.replayWaits.replace('{}', name)),
    running: () => module._korvane_running() === 1,
  });
  manual = new ManualWindow({
    dialog: element('manual'), title: element('manual-title'), text: element('manual-text'),
    address: 'game/Korvane.txt', module,
  });
  menus = buildMenus({
    module, model, run, canvas, notice: showNotice, copyLink: () => links.copyLastMatch(), opener,
  });
  title = new TitleScreen({
    model,
    setPanel: (...choices) => module._korvane_set_panel(...choices),
    command: menus.choose,
  });
  pointer = new CourtPointer({ module, canvas: element('court'), gesture: () => sound.gesture() });
  touch = new TouchControls({
    model,
    pad: element('steering-pad'),
    matchGroup: element('touch-match'),
    shapeGroup: element('touch-shape'),
    playGroup: element('touch-play'),
    run,
    steer: (what, finger, x, y, sweep) => module._korvane_pad(what, finger, x, y, sweep),
  });
  layout.onChange(() => touch.show(!title.shown && layout.touch));

  module._korvane_create(seedOfAddress());
  menus.reportView();
  title.tellChoices();
  title.show(true);

  const keyboard = new Keyboard({
    keys: model.keys,
    target: element('game'),
    gesture: () => sound.gesture(),
    command: menus.choose,
    playing: () => !title.shown,
  });
  // Alt+letter: a menu of the bar, or a control of the panel.
  window.addEventListener('keydown', (event) => {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1) return;
    const key = event.key.toLowerCase();
    if (menus.bar.pressAccessKey(key) || title.pressAccessKey(key)) event.preventDefault();
  });
  const pads = new Gamepads({
    padKeys: (buttons, x, y) => module._korvane_pad_keys(buttons, x, y),
    commands: { start: () => run('start'), back: () => run('stop') },
    connected: () => {
      padSeen = true;
      showStatus();
    },
  });
  for (const kind of ['pointerdown', 'touchstart']) {
    window.addEventListener(kind, () => sound.gesture(), { passive: true });
  }

  // A hidden page pauses the match, lets every key go and keeps the options.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) module._korvane_page_hidden();
  });
  window.addEventListener('pagehide', () => module._korvane_page_hidden());
  window.addEventListener('blur', () => module._korvane_release_pointer());

  let firstFrameMarked = false;
  let padsIn = false;
  const runFrame = () => {
    module._korvane_set_keys(keyboard.heldKeys() | touch.heldKeys(), keyboard.secondHeldKeys());
    const padKeys = pads.poll();
    padsIn = padKeys.length > 0;
    module._korvane_set_pad_keys(padKeys.length, ...[0, 1, 2, 3].map((at) => padKeys[at] ?? 0));
    module._korvane_advance(performance.now());
    const bannerAt = module._korvane_take_banner();
    if (bannerAt !== 0) {
      const box = module.HEAP32.subarray(module._korvane_banner_box() / 4).slice(0, 4);
      title.drawBanner(new Uint8ClampedArray(module.HEAPU8.buffer, bannerAt, 620 * 148 * 4), box);
    }
    canvas.present();
    // For the figures: how long the page took from navigation to its first title frame.
    if (!firstFrameMarked) {
      performance.mark('korvane-first-frame');
      firstFrameMarked = true;
    }
  };
  const pacer = new FramePacer({
    runFrame,
    nextDue: () => module._korvane_next_due(),
    everyFrame: () => padsIn,  // a pad's buttons are read once a frame
  });
  // Whatever calls into the game from outside a frame (a command, the pointer, the panel, a closed
  // box, a test) may change what it shows or start its timers: it runs at the page's time of now,
  // as no frame may have been drawn for a while, and a frame follows.
  const setTime = module._korvane_set_time;
  for (const name of Object.keys(module).filter((key) => key.startsWith('_korvane_'))) {
    const call = module[name];
    module[name] = (...args) => {
      if (pacer.inFrame) return call(...args);
      setTime(performance.now());
      const result = call(...args);
      pacer.wake();
      return result;
    };
  }
  for (const kind of ['keydown', 'keyup', 'pointerdown', 'pointerup', 'gamepadconnected']) {
    window.addEventListener(kind, () => pacer.wake(), { capture: true, passive: true });
  }
  pacer.wake();
  // The song worker (libopenmpt, the largest file) loads once the court shows: no song sounds
  // before the first gesture anyway, and a song asked for meanwhile waits for it.
  requestAnimationFrame(() => sound.startMusic());

  // For the console and the browser tests: the game's module and the page's parts.
  const offline = keepOffline({ notice: showNotice, texts: model.texts });
  links = new MatchLinks({ module, withText, notice: showNotice, texts: model.texts });
  window.korvane = {
    module, sound, storage, keyboard, canvas, layout, title, menus, pointer, touch, wakeLock, notices,
    tourCard, withText, offline, links,
  };
  document.body.dataset.ready = 'true';
  // A match link: the one the page was opened with, and one pasted into its address later.
  links.takeFromAddress();
  window.addEventListener('hashchange', () => links.takeFromAddress());
}

start().catch((error) => {
  showNotice(`The game could not start: ${error.message ?? error}`);
  throw error;
});
