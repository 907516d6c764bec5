// The game's menus on the page: Game, Options (from the game's own table), Random song, Help,
// View and Records, with their captions, access keys, shortcuts and check marks as the game tells
// them; Records also downloads the last replay and opens one from a file or a drop on the page.
// The View menu's choice is kept over reloads.
import { MenuBar } from './menus.js';
import { openWindow } from './page_windows.js';
import { loadViewSettings, saveViewSettings } from './view_settings.js';

const element = (id) => document.getElementById(id);
const paces = [1, 2, 4];

// Saves the last match's replay as a .kvreplay file; what stands in the way is said in a notice.
function downloadReplay(module, notice) {
  const text = module.UTF8ToString(module._korvane_last_replay());
  if (text.startsWith('!')) {
    notice(text.slice(1));
    return;
  }
  const stamp = new Date().toISOString().replace(/[:]/g, '-').replace(/\..*$/, '');
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'application/octet-stream' }));
  link.download = `korvane-${stamp}.kvreplay`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

const localDate = (iso) => {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso;
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())} ` +
      `${two(date.getHours())}:${two(date.getMinutes())}`;
};

// The history and the personal bests, each match with its replay to watch, between matches.
function showRecords(module, canWatch) {
  const { bests, recent } = JSON.parse(module.UTF8ToString(module._korvane_records()));
  const dialog = element('records');
  const fill = (id, records, cells) => {
    // Each cell is labelled with its column's heading, for the rows that stand alone on a phone.
    const headings = [...element(id).tHead.rows[0].cells].map((cell) => cell.textContent);
    element(id).tBodies[0].replaceChildren(...records.map((record) => {
      const row = document.createElement('tr');
      cells(record).forEach((text, at) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        cell.dataset.label = headings[at];
        row.append(cell);
      });
      const cell = document.createElement('td');
      if (record.replay !== '') {
        const watch = document.createElement('button');
        watch.type = 'button';
        watch.textContent = 'Watch replay';
        watch.disabled = !canWatch;
        watch.addEventListener('click', () => {
          dialog.close();
          window.korvane.withText(module, record.replay,
                                  (path) => module._korvane_watch_replay_file(path));
        });
        cell.append(watch);
      }
      row.append(cell);
      return row;
    }));
  };
  fill('bests', bests, (best) => [best.match, best.score, String(best.frames), localDate(best.date)]);
  fill('recent', recent, (match) => [localDate(match.date), match.match, match.recentScore,
    match.ending, match.time]);
  openWindow(dialog, module);
}

// `opener` plays the replay files the player gives (a ReplayOpener).
export function buildMenus({ module, commands, canvas, notice, opener }) {
  const bar = new MenuBar(element('menu-bar'));
  bar.add({ caption: '&Game', items: [
    { caption: '&Stop', shortcut: 'F4', run: commands.stop },
    { caption: '&Pause', shortcut: 'F1', run: commands.pause, check: 'box' },
    null,
    { caption: '&Quit', run: commands.quit },
  ] });

  const fields = JSON.parse(module.UTF8ToString(module._korvane_options_menu()));
  bar.add({ caption: '&Options', items: fields.map((field) => (field.kind === 'choice' ? {
    caption: field.text,
    items: field.items.map((item) => ({
      caption: item.text, check: 'radio',
      run: () => module._korvane_choose_option(field.option, item.value),
    })),
  } : { caption: field.text, check: 'box', run: () => module._korvane_choose_option(field.option, -1) })) });
  bar.add({ caption: '&Random song', run: commands.randomSong });
  bar.add({ caption: '&Help', items: [
    { caption: '&About...', run: commands.about },
    { caption: 'View &manual', run: commands.manual },
    { caption: '&Email Brindle', run: commands.mail },
    { caption: '&Visit Brindle\'s HQ', run: commands.homePage },
  ] });
  const showScale = (fitted) => {
    bar.setChecked('Whole-number scaling (sharpest)', !fitted);
    bar.setChecked('Scale to fit', fitted);
    canvas.setFit(fitted);
    saveViewSettings({ fit: fitted });
  };
  bar.add({ caption: '&View', items: [
    { caption: '&Full screen', shortcut: 'F11', run: commands.fullScreen },
    null,
    { caption: '&Whole-number scaling (sharpest)', check: 'radio', run: () => showScale(false) },
    { caption: 'Scale to fi&t', check: 'radio', run: () => showScale(true) },
  ] });
  const picker = element('replay-file');
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) opener.open(picker.files[0]);
    picker.value = '';
  });
  bar.add({ caption: 'Re&cords', items: [
    { caption: '&Watch the last match', run: commands.watchLast },
    { caption: '&Open a replay...', run: () => picker.click() },
    { caption: '&Download the replay', run: () => downloadReplay(module, notice) },
    { caption: '&History and personal bests...', run: () => showRecords(module, !running) },
    null,
    ...paces.map((factor) => ({
      caption: `Replay at &${factor}x speed`, shortcut: String(factor), check: 'radio',
      run: () => module._korvane_set_replay_pace(factor),
    })),
  ] });
  showScale(loadViewSettings().fit);

  // A replay dropped on the page plays between matches.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file !== undefined) opener.open(file);
  });

  let watching = false;
  let running = false;
  // The pace keys while a replay plays.
  window.addEventListener('keydown', (event) => {
    const factor = Number(event.key);
    if (!watching || !paces.includes(factor) || event.altKey || event.ctrlKey) return;
    module._korvane_set_replay_pace(factor);
  });

  const strip = (caption) => caption.replace('&', '');
  const optionItems = (field) => (field.kind === 'choice' ?
    field.items.map((item) => `${strip(field.text)}/${strip(item.text)}`) : [strip(field.text)]);
  return {
    bar,
    // The menus as the game says they stand.
    show(state) {
      watching = state.watching;
      running = state.matchRunning;
      bar.setEnabled('Stop', state.matchRunning);
      bar.setEnabled('Pause', state.matchRunning);
      bar.setChecked('Pause', state.paused);
      const values = [state.speed, state.musicVolume, state.soundsOn, state.assistantsOn,
        state.hardCpu];
      const lent = state.matchRunning && state.watching;
      fields.forEach((field, index) => {
        const texts = optionItems(field);
        texts.forEach((text, at) => {
          const checked = field.kind === 'choice' ? field.items[at].value === values[index] :
            Boolean(values[index]);
          bar.setChecked(text, checked);
          bar.setEnabled(text, !lent);
        });
      });
      bar.setEnabled('Watch the last match', !state.matchRunning);
      bar.setEnabled('Open a replay...', !state.matchRunning);
      for (const factor of paces) {
        const name = `Replay at ${factor}x speed`;
        bar.setEnabled(name, state.watching);
        bar.setChecked(name, state.replayPace === factor);
      }
    },
  };
}
