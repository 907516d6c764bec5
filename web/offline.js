// The page installed and offline: registers the service worker that keeps the site's files, and
// says when a new version has arrived (it starts once no page of the old one is open).

// `notice(text)` shows a short notice; `texts` are the game's. Without service workers (an
// address that is not secure) the page simply plays online.
export function keepOffline({ notice, texts }) {
  if (!('serviceWorker' in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register('service_worker.js').then((registration) => {
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker?.addEventListener('statechange', () => {
        // The first version has no page to wait for; a later one waits for this page.
        if (worker.state === 'installed' && navigator.serviceWorker.controller) {
          notice(texts.newVersionReady);
        }
      });
    });
    return registration;
  }, () => null);
}
