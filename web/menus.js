// The menu bar: the game's menus as HTML menus whose items are found by their commands. A menu
// opens by a click or its access key (Alt+letter) with the focus on its first item, enabled or not
// (a disabled item holds the focus but does nothing), so that opening the Game menu between
// matches never puts Quit under Enter. Inside an open menu an item's letter, Up and Down, Enter
// and Escape work as on the desktop; Left and Right open and close submenus and move between the
// bar's menus. Escape and a chosen item give the focus back where it was before the menu opened,
// and show where it is.
import { showCaption } from './captions.js';

// Only a mouse hovers: a finger entering an item is about to tap it, and must not open or close a
// submenu that moves the item away from under it.
const hovers = (event) => event.pointerType === 'mouse';

// An item: { id, caption, shortcut, run, check: 'box' | 'radio' }; a submenu: { caption, items };
// a separator: null. A top-level entry with `run` and no items is a command of the bar itself.
// Items are found by their command's id.
export class MenuBar {
  constructor(bar) {
    this.bar = bar;
    this.open = null;  // the open menu's list
    this.byId = new Map();  // an item's command -> its element
    this.focusBefore = null;  // where the focus was before the menus took it
    document.addEventListener('pointerdown', (event) => {
      if (this.open !== null && !this.bar.contains(event.target)) this.close({ giveFocusBack: false });
    });
    bar.addEventListener('keydown', (event) => this.onTitleKey(event));
    // Where the focus comes from when it enters the bar, to give it back there.
    bar.addEventListener('focusin', (event) => {
      if (!bar.contains(event.relatedTarget)) this.focusBefore = event.relatedTarget;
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
      button.addEventListener('click', () => {
        this.close();
        if (!this.disabled(button)) entry.run();
      });
      return button;
    }
    button.setAttribute('aria-haspopup', 'menu');
    button.setAttribute('aria-expanded', 'false');
    const list = this.buildList(entry.items, button);
    list.classList.add('menu');
    button.after(list);
    button.addEventListener('click', () => (this.open === list ? this.close() : this.show(list)));
    button.addEventListener('pointerenter', (event) => {
      if (hovers(event) && this.open !== null && this.open !== list) this.show(list);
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
        // Drawn by the styles, so that the item's text is its name alone; the key is told by
        // aria-keyshortcuts.
        shortcut.dataset.shortcut = item.shortcut;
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
        button.addEventListener('pointerenter', (event) => {
          if (hovers(event)) this.showSubmenu(list, submenu);
        });
        continue;
      }
      button.setAttribute('role', item.check === 'radio' ? 'menuitemradio' :
        item.check === 'box' ? 'menuitemcheckbox' : 'menuitem');
      if (item.check) button.setAttribute('aria-checked', 'false');
      button.addEventListener('click', () => {
        if (this.disabled(button)) return;  // as on the desktop: the menu stays open
        this.close();
        item.run();
      });
      button.addEventListener('pointerenter', (event) => {
        if (!hovers(event)) return;
        for (const other of list.querySelectorAll(':scope > .submenu')) other.hidden = true;
      });
    }
    return list;
  }

  // The item of the command `id`.
  itemOf(id) { return this.byId.get(id); }

  // A disabled item keeps the focus it is given, but does nothing.
  setEnabled(item, enabled) {
    if (enabled) item.removeAttribute('aria-disabled'); else item.setAttribute('aria-disabled', 'true');
  }

  disabled(item) { return item.getAttribute('aria-disabled') === 'true'; }

  show(list) {
    this.close({ giveFocusBack: false });
    this.open = list;
    list.hidden = false;
    list.owner.setAttribute('aria-expanded', 'true');
    this.focusItem(list, 0);
  }

  showSubmenu(list, submenu) {
    for (const other of list.querySelectorAll(':scope > .submenu')) other.hidden = other !== submenu;
    submenu.hidden = false;
  }

  // Closes the open menu, if any, and the focus leaves the bar for where it was before it came
  // (the court when that is gone), shown where it is when a key did it (`shown`); unless the player
  // put it elsewhere or a menu opens next (`giveFocusBack` false).
  close({ giveFocusBack = true, shown = false } = {}) {
    if (this.open !== null) {
      for (const list of this.bar.querySelectorAll('[role="menu"]')) list.hidden = true;
      this.open.owner.setAttribute('aria-expanded', 'false');
      this.open = null;
    }
    if (!giveFocusBack || !this.bar.contains(document.activeElement)) return;
    const before = this.focusBefore;
    const back = before?.isConnected && before !== document.body && before.checkVisibility() ?
      before : document.getElementById('court');
    if (back === null) return;
    if (shown) {
      back.dataset.focusShown = 'true';
      back.addEventListener('blur', () => delete back.dataset.focusShown, { once: true });
    }
    back.focus();
  }

  // The items of a list, enabled or not.
  items(list) { return [...list.querySelectorAll(':scope > button')]; }

  enabledItems(list) { return this.items(list).filter((button) => !this.disabled(button)); }

  focusItem(list, index) {
    const items = this.items(list);
    if (items.length > 0) items[(index + items.length) % items.length].focus();
  }

  // The bar's menus and commands, in order.
  titles() { return [...this.bar.querySelectorAll('.menu-title')]; }

  // The title `step` places from `title` along the bar, round its ends; its menu opened (with the
  // focus on its first item) when it has one and a menu was open, else the title focused.
  moveAlongBar(title, step, openMenu) {
    const titles = this.titles();
    const next = titles[(titles.indexOf(title) + step + titles.length) % titles.length];
    const list = next.nextElementSibling;
    if (openMenu && list?.getAttribute('role') === 'menu') {
      this.show(list);
    } else {
      this.close({ giveFocusBack: false });
      next.focus();
    }
  }

  // The keys of a title of the bar that has the focus: Left and Right move along the bar, Down,
  // Enter and Space open its menu, Escape leaves the bar.
  onTitleKey(event) {
    const title = event.target;
    if (!title.classList?.contains('menu-title') || event.altKey || event.ctrlKey) return;
    const list = title.nextElementSibling?.getAttribute('role') === 'menu' ?
      title.nextElementSibling : null;
    const key = event.key;
    if (key === 'ArrowRight' || key === 'ArrowLeft') {
      this.moveAlongBar(title, key === 'ArrowRight' ? 1 : -1, false);
    } else if (list !== null && (key === 'ArrowDown' || key === 'Enter' || key === ' ')) {
      this.show(list);
    } else if (key === 'Escape') {
      this.close({ shown: true });
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  onKey(event, list) {
    const items = this.items(list);
    const at = items.indexOf(document.activeElement);
    const focused = items[at];
    const key = event.key.toLowerCase();
    const menuTitle = list.closest('.menu-entry')?.querySelector('.menu-title');
    if (key === 'escape') {
      if (list.classList.contains('submenu')) {
        list.hidden = true;
        list.owner.focus();
      } else {
        this.close({ shown: true });
      }
    } else if (key === 'arrowdown') {
      this.focusItem(list, at + 1);
    } else if (key === 'arrowup') {
      this.focusItem(list, at - 1);
    } else if (key === 'home' || key === 'end') {
      this.focusItem(list, key === 'home' ? 0 : -1);
    } else if (key === 'arrowright' && focused?.getAttribute('aria-haspopup')) {
      const submenu = focused.nextElementSibling;
      this.showSubmenu(list, submenu);
      this.focusItem(submenu, 0);
    } else if (key === 'arrowleft' && list.classList.contains('submenu')) {
      list.hidden = true;
      list.owner.focus();
    } else if (key === 'arrowright' || key === 'arrowleft') {
      this.moveAlongBar(menuTitle, key === 'arrowright' ? 1 : -1, true);
    } else if (key === 'enter' || key === ' ') {
      if (focused === undefined || this.disabled(focused)) {
        event.preventDefault();
        event.stopPropagation();
        return;
      }
      focused.click();
      if (focused.getAttribute('aria-haspopup')) this.focusItem(focused.nextElementSibling, 0);
    } else {
      const chosen = this.enabledItems(list).find((button) => button.dataset.accessKey === key);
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
