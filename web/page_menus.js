// The game's menus on the page, built from the game's own model of them (korvane_model): every
// menu, item, caption, access key, shortcut and check mark as the game gives them, and every item's
// state as the game tells it. The page carries out the commands the game leaves to it: the view,
// opening a replay from a file or a drop, downloading the last replay, copying its link and the
// records' window. The view's choice is kept over reloads.
import { MenuBar } from './menus.js';
import { openWindow } from './page_windows.js';
import { loadViewSettings, saveViewSettings } from './view_settings.js';

const element = (id) => document.getElementById(id);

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

// The history and the personal bests, each match with its replay to watch, between matches; a list
// with no match yet says so (`noMatch`).
function showRecords(module, { watchCaption, canWatch, noMatch }) {
  const { bests, recent } = JSON.parse(module.UTF8ToString(module._korvane_records()));
  const dialog = element('records');
  const fill = (id, records, cells) => {
    // Each cell is labelled with its column's heading, for the rows that stand alone on a phone.
    const headings = [...element(id).tHead.rows[0].cells].map((cell) => cell.textContent);
    if (records.length === 0) {
      const row = document.createElement('tr');
      const cell = document.createElement('td');
      cell.colSpan = headings.length;
      cell.className = 'no-match';
      cell.textContent = noMatch;
      row.append(cell);
      element(id).tBodies[0].replaceChildren(row);
      return;
    }
    element(id).tBodies[0].replaceChildren(...records.map((record) => {
      const row = document.createElement('tr');
      cells(record).forEach((text, at) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        cell.dataset.column = headings[at];
        row.append(cell);
      });
      const cell = document.createElement('td');
      if (record.replay !== '') {
        const watch = document.createElement('button');
        watch.type = 'button';
        watch.textContent = watchCaption;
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

// `model` is the game's (korvane_model); `run(name)` gives the game a command by its name;
// `copyLink()` copies the last match's link; `opener` plays the replay files the player gives (a
// ReplayOpener).
export function buildMenus({ module, model, run, canvas, notice, copyLink, opener }) {
  const bar = new MenuBar(element('menu-bar'));
  let states = {};
  const enabled = (name) => states[name]?.enabled === true;
  const strip = (caption) => caption.replace('&', '');

  const picker = element('replay-file');
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) opener.open(picker.files[0]);
    picker.value = '';
  });
  const reportView = () => module._korvane_show_view(document.fullscreenElement ? 1 : 0,
                                                     canvas.fit ? 1 : 0);
  const scale = (fitted) => {
    canvas.setFit(fitted);
    saveViewSettings({ fit: fitted });
    reportView();
  };
  // The commands the game leaves to the page.
  const pageCommands = {
    fullScreen: () => canvas.toggleFullScreen(),
    wholeFactor: () => scale(false),
    fit: () => scale(true),
    openReplay: () => { if (enabled('openReplay')) picker.click(); },
    downloadReplay: () => downloadReplay(module, notice),
    copyMatchLink: () => copyLink(),
    records: () => showRecords(module, {
      watchCaption: strip(model.commands.watchReplay.caption),
      canWatch: enabled('watchReplay'),
      noMatch: model.texts.noMatchPlayedYet,
    }),
  };
  const choose = (name) => (model.commands[name].by === 'frontEnd' ? pageCommands[name]?.() :
    run(name));

  const itemOf = (entry) => {
    if (entry.separator) return null;
    if (entry.entries !== undefined) {
      return { caption: entry.caption, items: entry.entries.map(itemOf) };
    }
    const command = model.commands[entry.command];
    return {
      id: entry.command, caption: command.caption, shortcut: command.shortcut,
      check: command.check === 'none' ? undefined : command.check, run: () => choose(entry.command),
    };
  };
  for (const menu of model.menus) {
    if (menu.command !== undefined) {
      bar.add({ id: menu.command, caption: menu.caption, run: () => choose(menu.command) });
    } else {
      bar.add({ caption: menu.caption, items: menu.entries.map(itemOf) });
    }
  }
  document.addEventListener('fullscreenchange', reportView);
  // The view as it was kept; the game hears of it once it runs (reportView).
  canvas.setFit(loadViewSettings().fit);

  // A replay dropped on the page plays between matches.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file !== undefined) opener.open(file);
  });

  return {
    bar,
    // A command by its name: the game's, or the page's own.
    choose,
    // The view as the page shows it, for the View menu's check marks.
    reportView,
    // Every command's state as the game tells it.
    show(shown) {
      states = shown;
      for (const [name, { enabled: on, checked }] of Object.entries(states)) {
        const item = bar.itemOf(name);
        if (item === undefined) continue;
        bar.setEnabled(item, on);
        if (item.hasAttribute('aria-checked')) item.setAttribute('aria-checked', String(checked));
      }
    },
  };
}
