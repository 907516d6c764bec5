// The menu bar: the game's menus as HTML menus whose items are found by their commands. A menu
// opens by a click or its access key (Alt+letter); inside an open menu an item's letter, the
// arrows, Enter and Escape work as on the desktop.
import { showCaption } from './captions.js';

// An item: { id, caption, shortcut, run, check: 'box' | 'radio' }; a submenu: { caption, items };
// a separator: null. A top-level entry with `run` and no items is a command of the bar itself.
// Items are found by their command's id.
export class MenuBar {
  constructor(bar) {
    this.bar = bar;
    this.open = null;  // the open menu's list
    this.byId = new Map();  // an item's command -> its element
    document.addEventListener('pointerdown', (event) => {
      if (this.open !== null && !this.bar.contains(event.target)) this.close();
    });
  }

  // Adds a menu (or a command) to the bar; `name` finds its items later.
  add(entry) {
    const button = document.createElement('button');
    button.className = 'menu-title';
    button.setAttribute('role', 'menuitem');
    showCaption(button, entry.caption);
    const place = document.createElement('span');
    place.className = 'menu-entry';
    place.append(button);
    this.bar.append(place);
    if (entry.items === undefined) {
      if (entry.id !== undefined) this.byId.set(entry.id, button);
      button.addEventListener('click', () => { this.close(); entry.run(); });
      return button;
    }
    button.setAttribute('aria-haspopup', 'menu');
    button.setAttribute('aria-expanded', 'false');
    const list = this.buildList(entry.items, button);
    list.classList.add('menu');
    button.after(list);
    button.addEventListener('click', () => (this.open === list ? this.close() : this.show(list)));
    button.addEventListener('pointerenter', () => {
      if (this.open !== null && this.open !== list) this.show(list);
    });
    return button;
  }

  buildList(items, owner) {
    const list = document.createElement('div');
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', owner.getAttribute('aria-label'));
    list.hidden = true;
    list.owner = owner;
    list.addEventListener('keydown', (event) => this.onKey(event, list));
    for (const item of items) {
      if (item === null) {
        const line = document.createElement('hr');
        line.setAttribute('role', 'separator');
        list.append(line);
        continue;
      }
      const button = document.createElement('button');
      const caption = document.createElement('span');
      button.append(caption);
      showCaption(caption, item.caption, {
        control: button, shortcut: item.shortcut ?? '', inMenu: true,
      });
      if (item.id !== undefined) this.byId.set(item.id, button);
      if (item.shortcut) {
        const shortcut = document.createElement('span');
        shortcut.className = 'shortcut';
        shortcut.setAttribute('aria-hidden', 'true');
        shortcut.textContent = item.shortcut;
        button.append(shortcut);
      }
      list.append(button);
      if (item.items !== undefined) {
        button.setAttribute('role', 'menuitem');
        button.setAttribute('aria-haspopup', 'menu');
        const submenu = this.buildList(item.items, button);
        submenu.classList.add('submenu');
        list.append(submenu);
        button.addEventListener('click', () => this.showSubmenu(list, submenu));
        button.addEventListener('pointerenter', () => this.showSubmenu(list, submenu));
        continue;
      }
      button.setAttribute('role', item.check === 'radio' ? 'menuitemradio' :
        item.check === 'box' ? 'menuitemcheckbox' : 'menuitem');
      if (item.check) button.setAttribute('aria-checked', 'false');
      button.addEventListener('click', () => { this.close(); item.run(); });
      button.addEventListener('pointerenter', () => {
        for (const other of list.querySelectorAll(':scope > .submenu')) other.hidden = true;
      });
    }
    return list;
  }

  // The item of the command `id`.
  itemOf(id) { return this.byId.get(id); }


  show(list) {
    this.close();
    this.open = list;
    list.hidden = false;
    list.owner.setAttribute('aria-expanded', 'true');
    this.focusItem(list, 0);
  }

  showSubmenu(list, submenu) {
    for (const other of list.querySelectorAll(':scope > .submenu')) other.hidden = other !== submenu;
    submenu.hidden = false;
  }

  close() {
    if (this.open === null) return;
    for (const list of this.bar.querySelectorAll('[role="menu"]')) list.hidden = true;
    this.open.owner.setAttribute('aria-expanded', 'false');
    this.open = null;
    document.getElementById('court')?.focus();
  }

  enabledItems(list) {
    return [...list.querySelectorAll(':scope > button')].filter((button) => !button.disabled);
  }

  focusItem(list, index) {
    const items = this.enabledItems(list);
    if (items.length > 0) items[(index + items.length) % items.length].focus();
  }

  onKey(event, list) {
    const items = this.enabledItems(list);
    const at = items.indexOf(document.activeElement);
    const key = event.key.toLowerCase();
    if (key === 'escape') {
      this.close();
    } else if (key === 'arrowdown') {
      this.focusItem(list, at + 1);
    } else if (key === 'arrowup') {
      this.focusItem(list, at - 1);
    } else if (key === 'arrowright' && document.activeElement?.getAttribute('aria-haspopup')) {
      const submenu = document.activeElement.nextElementSibling;
      this.showSubmenu(list, submenu);
      this.focusItem(submenu, 0);
    } else if (key === 'arrowleft' && list.classList.contains('submenu')) {
      list.hidden = true;
      list.owner.focus();
    } else {
      const chosen = items.find((button) => button.dataset.accessKey === key);
      if (chosen === undefined || event.altKey || event.ctrlKey) return;
      chosen.click();
      if (chosen.getAttribute('aria-haspopup')) this.focusItem(chosen.nextElementSibling, 0);
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // Alt+letter: the menu (or command) of the bar with that access key; true when there was one.
  pressAccessKey(key) {
    for (const button of this.bar.querySelectorAll('.menu-title')) {
      if (button.dataset.accessKey !== key) continue;
      button.click();
      return true;
    }
    return false;
  }
}
