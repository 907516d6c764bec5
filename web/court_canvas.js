// The court on the canvas: the game's whole view copied in each frame it changed (a part copied alone
// would have the browser keep the canvas's last picture to copy into), the pause banner over
// the bare court, whether it is fitted to the room or kept sharp (the page's layout sizes it), and
// full screen through the Fullscreen API.
import { courtHeight, courtWidth } from './layout.js';

const bannerPlace = { x: 160, y: 208 };

export class CourtCanvas {
  // `view()` gives the view's RGBA bytes; `takeChanged()` whether it changed since the last call;
  // `onFit(fit)` lays the court out again when it is fitted or made sharp.
  constructor({ canvas, stage, banner, view, takeChanged, onFit }) {
    this.canvas = canvas;
    this.stage = stage;
    this.onFit = onFit;
    this.banner = banner;
    this.view = view;
    this.takeChanged = takeChanged;
    this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    this.image = null;
    this.paused = false;
    this.fit = false;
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

  // Paints the view again when anything in it changed since the last call.
  present() {
    if (!this.takeChanged()) return;
    this.context.putImageData(this.viewImage(), 0, 0);
    if (this.paused && this.banner.complete) {
      this.context.drawImage(this.banner, bannerPlace.x, bannerPlace.y);
    }
  }

  showPaused(paused) {
    this.paused = paused;
  }

  // Fitted to the room at any size, or as sharp as it may be: the page's layout decides.
  setFit(fit) {
    this.fit = fit;
    this.onFit(fit);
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
