// The court on the canvas: the game's view pixels copied where they changed, the pause banner over
// the bare court, and the size: a whole number of device pixels per court pixel, centred on black,
// or fitted to the room at any size; full screen through the Fullscreen API.

export const courtWidth = 640;
export const courtHeight = 480;
const bannerPlace = { x: 160, y: 208 };

export class CourtCanvas {
  // `view()` gives the view's RGBA bytes; `takeChanges()` the boxes changed since the last call.
  constructor({ canvas, stage, banner, view, takeChanges }) {
    this.canvas = canvas;
    this.stage = stage;
    this.banner = banner;
    this.view = view;
    this.takeChanges = takeChanges;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = null;
    this.paused = false;
    this.fit = false;
    this.shown = false;
    window.addEventListener('resize', () => this.resize());
    document.addEventListener('fullscreenchange', () => this.resize());
    this.resize();
  }

  // The view's bytes as an image; made again when the game's memory has grown.
  viewImage() {
    const bytes = this.view();
    if (this.image === null || this.image.data.buffer !== bytes.buffer ||
        this.image.data.byteOffset !== bytes.byteOffset) {
      this.image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset,
                                                       courtWidth * courtHeight * 4),
                                 courtWidth, courtHeight);
    }
    return this.image;
  }

  // Paints what changed since the last call.
  present() {
    const boxes = this.takeChanges();
    if (boxes.length === 0) return;
    const image = this.viewImage();
    for (const [left, top, right, bottom] of boxes) {
      const x = Math.max(0, left);
      const y = Math.max(0, top);
      const width = Math.min(courtWidth, right) - x;
      const height = Math.min(courtHeight, bottom) - y;
      if (width > 0 && height > 0) this.context.putImageData(image, 0, 0, x, y, width, height);
    }
    if (this.paused && this.banner.complete) {
      this.context.drawImage(this.banner, bannerPlace.x, bannerPlace.y);
    }
    // For the figures: how long the page took from navigation to its first court.
    if (!this.shown) {
      this.shown = true;
      performance.mark('korvane-first-frame');
    }
  }

  showPaused(paused) {
    this.paused = paused;
  }

  // The room the court may take: the whole screen in full screen, else the window less the bars
  // under the court.
  room() {
    if (document.fullscreenElement === this.stage) {
      return { width: window.innerWidth, height: window.innerHeight };
    }
    let below = 0;
    for (const other of this.stage.parentElement.children) {
      if (other === this.stage || other.hidden) continue;
      const style = getComputedStyle(other);
      below += other.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    return { width: window.innerWidth, height: Math.max(courtHeight / 4, window.innerHeight - below) };
  }

  // A whole number of device pixels per court pixel (at least one court pixel per device pixel
  // when the room is smaller), or any size that fits when `fit` is on.
  resize() {
    const ratio = window.devicePixelRatio || 1;
    const { width, height } = this.room();
    let scale = Math.min(width / courtWidth, height / courtHeight);
    if (!this.fit) {
      const devicePixels = Math.floor(scale * ratio);
      scale = devicePixels >= 1 ? devicePixels / ratio : scale;
    }
    this.canvas.style.width = `${courtWidth * scale}px`;
    this.canvas.style.height = `${courtHeight * scale}px`;
  }

  setFit(fit) {
    this.fit = fit;
    this.resize();
  }

  // Full screen on and off, where the browser allows it.
  toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (this.stage.requestFullscreen) {
      this.stage.requestFullscreen().catch(() => {});
    }
  }
}
