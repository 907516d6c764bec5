// The page laid out for the screen it is on. A desktop window big enough for the court keeps the
// window's look: the court centred on black under the menu bar, the status bar under it, the title
// screen over the court in the window's own pixel layout. A phone (or any screen too small for
// that) fills the visible viewport instead: held upright the court fills its width with the touch
// controls under it, held sideways it fills the height with the touch controls at its sides; the
// title screen then flows over the whole stage in type and controls large enough to read and
// touch, and menus, submenus and windows stay inside the screen. The court is always as sharp as
// it may be: a whole number of device pixels per court pixel when that fills most of the room,
// else fitted to it.
//
// The visible width is documentElement.clientWidth: a phone's browser widens window.innerWidth to
// whatever overflows the screen.

export const courtWidth = 640;
export const courtHeight = 480;

// A whole number of device pixels per court pixel must fill at least this share of the room's
// fitted size, or the court is fitted: at 1.25 device pixels per CSS pixel a 1280 x 720 window
// would otherwise get a 512 x 384 court.
const sharpShare = 0.8;
// Room kept beside or under the court for the touch controls, in CSS pixels.
const sideZone = 150;
const controlsBelow = 250;
// A desktop layout needs the court whole, with the menu and status bars.
const desktopBars = 60;

// The court's scale (CSS pixels per court pixel) for a room at `ratio` device pixels per CSS pixel.
export function courtScale(room, ratio, fit) {
  const fitted = Math.min(room.width / courtWidth, room.height / courtHeight);
  if (fit || !(fitted > 0)) return Math.max(fitted, 0);
  const steps = Math.floor(fitted * ratio + 1e-9);
  const sharp = steps / ratio;
  return steps >= 1 && sharp >= fitted * sharpShare ? sharp : fitted;
}

// 'desktop', 'portrait' or 'landscape': how the page is laid out on a screen of this size.
export function layoutMode(width, height, touch) {
  if (!touch && width >= courtWidth && height >= courtHeight + desktopBars) return 'desktop';
  return width >= height ? 'landscape' : 'portrait';
}

export class Layout {
  // `canvas` is the court, inside `stage`; `title` the title screen over it; `bars` the elements
  // around the stage (menu bar, status bar).
  constructor({ canvas, stage, title, menuBar, statusBar }) {
    this.canvas = canvas;
    this.stage = stage;
    this.title = title;
    this.menuBar = menuBar;
    this.statusBar = statusBar;
    this.fit = false;
    this.touchSeen = false;
    this.scale = 1;
    this.listeners = [];
    this.coarse = window.matchMedia('(pointer: coarse)');
    const update = () => this.update();
    window.addEventListener('resize', update);
    window.visualViewport?.addEventListener('resize', update);
    document.addEventListener('fullscreenchange', update);
    this.coarse.addEventListener('change', update);
    // A touch screen beside a mouse is found at its first touch.
    window.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch' || this.touchSeen) return;
      this.touchSeen = true;
      this.update();
    }, { capture: true, passive: true });
    // Menus and submenus are kept inside the screen as they open.
    new MutationObserver((records) => {
      for (const { target } of records) {
        if (target.getAttribute?.('role') !== 'menu') continue;
        // A submenu that opens or closes in place makes its menu taller or shorter.
        const menu = this.placedInMenu(target) ? target.parentElement.closest('[role="menu"]') : target;
        if (menu !== null && !menu.hidden) this.keepMenuInView(menu);
      }
    }).observe(menuBar, { attributes: true, attributeFilter: ['hidden'], subtree: true });
    this.update();
  }

  get touch() { return this.touchSeen || this.coarse.matches; }

  // Called with the mode after every change of the layout.
  onChange(listener) { this.listeners.push(listener); }

  setFit(fit) {
    this.fit = fit;
    this.update();
  }

  // The visible viewport, in CSS pixels.
  viewport() {
    const root = document.documentElement;
    return { width: root.clientWidth, height: root.clientHeight };
  }

  update() {
    const { width, height } = this.viewport();
    const fullScreen = document.fullscreenElement === this.stage;
    const mode = layoutMode(width, height, this.touch);
    const root = document.documentElement.dataset;
    root.layout = mode;
    root.touch = String(this.touch && mode !== 'desktop');
    root.title = mode === 'desktop' ? 'pixel' : 'flow';
    const room = this.courtRoom(mode, fullScreen);
    this.scale = courtScale(room, window.devicePixelRatio || 1, this.fit);
    this.canvas.style.width = `${courtWidth * this.scale}px`;
    this.canvas.style.height = `${courtHeight * this.scale}px`;
    document.documentElement.style.setProperty('--court-width', `${courtWidth * this.scale}px`);
    this.title.style.transform = mode === 'desktop' ?
      `translate(-50%, -50%) scale(${this.scale})` : '';
    const style = document.documentElement.style;
    style.setProperty('--menu-bottom', `${this.menuBar.getBoundingClientRect().bottom}px`);
    for (const menu of this.menuBar.querySelectorAll('[role="menu"]:not([hidden])')) {
      this.keepMenuInView(menu);
    }
    for (const listener of this.listeners) listener(mode);
  }

  // The room the court may take.
  courtRoom(mode, fullScreen) {
    if (mode === 'desktop') {
      if (fullScreen) return { width: window.innerWidth, height: window.innerHeight };
      const { width, height } = this.viewport();
      return { width, height: Math.max(courtHeight / 4, height - this.heightAround()) };
    }
    const stage = this.stage.getBoundingClientRect();
    const touch = this.touch;
    if (mode === 'portrait') {
      return { width: stage.width, height: stage.height - (touch ? controlsBelow : 0) };
    }
    return { width: stage.width - (touch ? 2 * sideZone : 0), height: stage.height };
  }

  // The height of what stands above and under the stage in the desktop layout.
  heightAround() {
    let around = 0;
    for (const other of this.stage.parentElement.children) {
      if (other === this.stage || other.hidden) continue;
      const style = getComputedStyle(other);
      if (style.display === 'none' || style.position === 'fixed' || style.position === 'absolute') {
        continue;
      }
      around += other.offsetHeight + (parseFloat(style.marginTop) || 0) +
          (parseFloat(style.marginBottom) || 0);
    }
    return around;
  }

  // An open menu moved back inside the screen when it would run off its right edge, and made to
  // scroll when it is taller than the room under it.
  // Whether the list is a submenu opened in place, under its item (on a small screen).
  placedInMenu(list) {
    return list.classList.contains('submenu') && document.documentElement.dataset.layout !== 'desktop';
  }

  keepMenuInView(menu) {
    if (this.placedInMenu(menu)) return;
    menu.style.translate = '';
    menu.style.maxHeight = '';
    const { width, height } = this.viewport();
    const box = menu.getBoundingClientRect();
    const margin = 2;
    const over = box.right - (width - margin);
    const shift = over > 0 ? Math.min(over, box.left - margin) : 0;
    if (shift > 0) menu.style.translate = `${-shift}px 0`;
    if (box.bottom > height - margin) {
      const frame = menu.offsetHeight - menu.clientHeight;  // its borders
      menu.style.maxHeight = `${Math.max(48, height - margin - box.top - frame)}px`;
    }
  }
}
