// Captions with access keys: "&Play!" shows "Play!" with the P underlined, is named "Play!" for a
// screen reader, and Alt+P chooses it.

// The caption without its ampersand, and its access key (lower case), if any.
export function parseCaption(caption) {
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length) return { name: caption, key: '' };
  return { name: caption.slice(0, at) + caption.slice(at + 1), key: caption[at + 1].toLowerCase() };
}

// Writes the caption into `element` (its access key underlined), names the control that carries it
// (`control`, else the element) and marks its shortcut for assistive technology.
// Items of an open menu take their letter alone (`inMenu`).
export function showCaption(element, caption, { control = element, shortcut = '', inMenu = false } = {}) {
  const { name, key } = parseCaption(caption);
  element.replaceChildren();
  const at = caption.indexOf('&');
  if (key === '') {
    element.textContent = name;
  } else {
    const underlined = document.createElement('u');
    underlined.textContent = caption[at + 1];
    element.append(caption.slice(0, at), underlined, caption.slice(at + 2));
  }
  control.setAttribute('aria-label', name);
  const letter = inMenu ? key.toUpperCase() : `Alt+${key.toUpperCase()}`;
  const keys = [key === '' ? '' : letter, shortcut].filter((k) => k !== '');
  if (keys.length > 0) control.setAttribute('aria-keyshortcuts', keys.join(' '));
  control.dataset.accessKey = key;
  return { name, key };
}
