// The page's view choices kept over reloads, as the desktop keeps view.conf: whether the court is
// fitted to the room or kept sharp.
const key = 'korvane/view';

export function loadViewSettings() {
  try {
    const kept = JSON.parse(window.localStorage.getItem(key) ?? '{}');
    return { fit: kept?.fit === true };
  } catch {
    return { fit: false };
  }
}

export function saveViewSettings(settings) {
  try {
    window.localStorage.setItem(key, JSON.stringify(settings));
  } catch {
    // A browser that keeps nothing: the choice lasts until the page is closed.
  }
}
