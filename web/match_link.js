// A match as a link: the last match's replay, deflated (CompressionStream 'deflate-raw') and in
// base64url, after "#watch=" in the page's address, so that it never reaches a server; and a link
// opened (at load, or pasted into the address of an open page) watched as Records › Watch does.
// The game says what is wrong with a link: the page only unpacks it.
const watchFragment = '#watch=';
const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const largestReplay = 64 * 1024 * 1024;
// What was wrong with a link, as the game numbers it.
export const LinkFault = Object.freeze({
  none: 0, notALink: 1, empty: 2, badCharacter: 3, damaged: 4, tooBig: 5,
});

export function base64UrlText(bytes) {
  let text = '';
  let bits = 0;
  let count = 0;
  for (const byte of bytes) {
    bits = ((bits << 8) | byte) & 0xffff;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += alphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) text += alphabet[(bits << (6 - count)) & 63];
  return text;
}

// The bytes of base64url text, or null for a character outside its alphabet.
export function base64UrlBytes(text) {
  const bytes = new Uint8Array(Math.floor((text.length * 6) / 8));
  let bits = 0;
  let count = 0;
  let at = 0;
  for (const character of text) {
    const value = alphabet.indexOf(character);
    if (value < 0) return null;
    bits = ((bits << 6) | value) & 0xffff;
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes[at++] = (bits >> count) & 0xff;
    }
  }
  return bytes;
}

async function bytesOf(stream) {
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The link that watches the replay `text` on the page at `pageAddress`.
export async function linkOf(text, pageAddress) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return pageAddress.split('#')[0] + watchFragment + base64UrlText(await bytesOf(stream));
}

// Inflates as far as the stream goes: the bytes and what stopped it.
async function inflate(bytes) {
  const reader = new Blob([bytes]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let size = 0;
  let fault = LinkFault.none;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > largestReplay) {
        fault = LinkFault.tooBig;
        reader.cancel().catch(() => {});
        break;
      }
      chunks.push(value);
    }
  } catch {
    fault = LinkFault.damaged;  // cut short, damaged, or followed by other bytes
  }
  return { text: new TextDecoder().decode(await bytesOf(new Blob(chunks).stream())), fault };
}

// The replay's text a link holds, as far as it unpacks, and what is wrong with the link.
export async function unpackLink(link) {
  const at = link.indexOf(watchFragment);
  if (at < 0) return { text: '', fault: LinkFault.notALink };
  let packed = link.slice(at + watchFragment.length).trim();
  if (packed === '') return { text: '', fault: LinkFault.empty };
  // Cut one character after a whole byte: that character holds too few bits for another.
  const cut = packed.length % 4 === 1;
  if (cut) packed = packed.slice(0, -1);
  const bytes = base64UrlBytes(packed);
  if (bytes === null) return { text: '', fault: LinkFault.badCharacter };
  const unpacked = await inflate(bytes);
  if (cut && unpacked.fault === LinkFault.none) unpacked.fault = LinkFault.damaged;
  return unpacked;
}

export class MatchLinks {
  // `module` is the game, `withText(module, text, use)` hands it a text, `notice(text)` shows a
  // short notice, `texts` are the game's.
  constructor({ module, withText, notice, texts }) {
    this.module = module;
    this.withText = withText;
    this.notice = notice;
    this.texts = texts;
    this.waiting = null;  // a link unpacked while a match ran
  }

  // A link in the page's address is taken out of it (a reload does not watch it again) and
  // watched: at once between matches, or when the match being played ends.
  async takeFromAddress() {
    if (!window.location.hash.startsWith(watchFragment)) return;
    const link = window.location.href;
    window.history.replaceState(null, '', link.split('#')[0]);
    this.waiting = await unpackLink(link);
    if (this.module._korvane_running() === 1) {
      this.notice(this.texts.linkWaitsForTheMatch);
      return;
    }
    this.watchWaiting();
  }

  // The menus changed: a match that ended lets a waiting link play.
  follow() {
    if (this.waiting !== null && this.module._korvane_running() === 0) this.watchWaiting();
  }

  watchWaiting() {
    const { text, fault } = this.waiting;
    this.waiting = null;
    this.withText(this.module, text, (at) => this.module._korvane_watch_link(at, fault));
  }

  // Copies the last match's link (and offers the browser's share sheet where there is one); what
  // stands in the way is said in a notice. Without the clipboard the link is shown to copy.
  async copyLastMatch() {
    const text = this.module.UTF8ToString(this.module._korvane_last_replay());
    if (text.startsWith('!')) {
      this.notice(text.slice(1));
      return null;
    }
    const link = await linkOf(text, window.location.origin + window.location.pathname);
    try {
      await navigator.clipboard.writeText(link);
      this.notice(this.texts.linkCopied);
    } catch {
      window.prompt(this.texts.copyTheLink, link);
    }
    if (typeof navigator.share === 'function') {
      navigator.share({ title: this.texts.linkShareTitle, url: link }).catch(() => {});
    }
    return link;
  }
}
