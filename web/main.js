// The page: loads the game (korvane.js and korvane.wasm), its pictures and sounds, and runs it on
// the page's clock: a pass whenever one is due by performance.now(), checked at every frame the
// browser draws. Until the page presents the whole front end, Enter plays a match with the setup
// panel's stored settings.
import createKorvane from './korvane.js';
import { CourtCanvas } from './court_canvas.js';
import { Gamepads } from './gamepads.js';
import { Keyboard } from './keyboard.js';
import { Sound } from './sound.js';
import { Storage } from './storage.js';

const element = (id) => document.getElementById(id);
const soundWaits = 'Sound starts with your first key, click or touch.';
// The game's records live here in its file system ($HOME/.local), kept in the browser's storage.
const recordsFolder = '/home/web_user/.local';
const optionsFile = 'Korvane.cfg';
const settingsFile = 'Game.cfg';

function showNotice(text) {
  const notice = element('notice');
  notice.textContent = notice.hidden ? text : `${notice.textContent} ${text}`;
  notice.hidden = false;
  window.korvane?.canvas.resize();
}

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

async function start() {
  const statusLine = element('status-line');
  const sound = new Sound();
  const storage = new Storage({ notice: showNotice });
  let statusText = '';
  const showStatus = () => { statusLine.textContent = sound.started ? statusText : soundWaits; };
  showStatus();
  sound.onStarted(showStatus);
  // Everything is fetched at once; the game waits only for what its first frame needs.
  sound.loadEffects('game/');
  const pictureOf = (path) => loadPicture(path).catch(() => null);
  const courtPicture = pictureOf('game/Court.gif');
  const ballSheets = [];
  for (let size = 12; size <= 32; ++size) ballSheets.push(pictureOf(`game/Ball${size}.gif`));

  let canvas = null;
  const page = {
    playEffect: (name) => sound.playEffect(name),
    playSong: (bytes) => sound.playSong(bytes),
    stopSong: () => sound.stopSong(),
    setSongGain: (gain) => sound.setSongGain(gain),
    showText: (what, text) => {
      switch (what) {
        case 0: element('score-line').textContent = text; break;
        case 1: element('loop-line').textContent = text; break;
        case 2: statusText = text; showStatus(); break;
        default: showNotice(text);
      }
    },
    showMatchRunning: (running) => {
      element('statistics').hidden = running;
      canvas?.resize();
    },
    showPaused: (paused) => canvas?.showPaused(paused),
    showStatistics: ({ playerScore, cpuScore, winner, timeSpent }) => {
      element('player-score').textContent = playerScore;
      element('cpu-score').textContent = cpuScore;
      element('winner').textContent = winner;
      element('time-spent').textContent = timeSpent;
    },
    filesChanged: () => storage.persistFiles(),
  };

  const module = await createKorvane({ page });
  await storage.mountFiles(module, recordsFolder);
  givePicture(module, await courtPicture, module._korvane_set_court_picture);
  const sheets = await Promise.all(ballSheets);
  sheets.forEach((sheet, index) => givePicture(module, sheet, (width, height, at) =>
    module._korvane_set_ball_sheet(12 + index, width, height, at)));
  withText(module, storage.readLine(optionsFile), (options) =>
    withText(module, storage.readLine(settingsFile), (settings) =>
      module._korvane_create(seedOfAddress(), options, settings)));
  const keepOptions = () => storage.writeLine(optionsFile, module.UTF8ToString(module._korvane_options_line()));
  keepOptions();

  const banner = new Image();
  banner.src = 'game/Paused.gif';
  canvas = new CourtCanvas({
    canvas: element('court'),
    stage: element('stage'),
    banner,
    view: () => module.HEAPU8.subarray(module._korvane_view_rgba()),
    takeChanges: () => {
      const count = module._korvane_take_changes();
      const at = module._korvane_changed_boxes() / 4;
      const boxes = [];
      for (let i = 0; i < count; ++i) boxes.push(module.HEAP32.subarray(at + 4 * i, at + 4 * i + 4));
      return boxes;
    },
  });

  const pauseOrPlay = () => {
    if (module._korvane_running()) module._korvane_toggle_pause(); else module._korvane_play();
  };
  const keyboard = new Keyboard({
    target: element('game'),
    gesture: () => sound.gesture(),
    commands: {
      play: () => module._korvane_play(),
      pause: () => module._korvane_toggle_pause(),
      stop: () => module._korvane_stop(),
      fullScreen: () => canvas.toggleFullScreen(),
    },
  });
  const pads = new Gamepads({
    padKeys: (buttons, x, y) => module._korvane_pad_keys(buttons, x, y),
    commands: { start: pauseOrPlay, back: () => module._korvane_stop() },
  });
  for (const kind of ['pointerdown', 'touchstart']) {
    window.addEventListener(kind, () => sound.gesture(), { passive: true });
  }
  element('court').addEventListener('pointerdown', () => element('court').focus());

  // A hidden page pauses the match, lets every key go and keeps the options.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    module._korvane_pause_if_playing();
    keepOptions();
  });
  window.addEventListener('pagehide', keepOptions);

  const tick = () => {
    module._korvane_set_keys(keyboard.heldKeys() | pads.poll());
    module._korvane_advance(performance.now());
    canvas.present();
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  element('court').focus();
  // The module player's worklet (libopenmpt, the largest file) loads once the court shows: no song
  // sounds before the first gesture anyway, and a song asked for meanwhile waits for it.
  requestAnimationFrame(() => sound.startMusic());

  // For the console and the browser tests: the game's module and the page's parts.
  window.korvane = { module, sound, storage, keyboard, canvas };
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  showNotice(`The game could not start: ${error.message ?? error}`);
  throw error;
});
