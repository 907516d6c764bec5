// The page's service worker: keeps every file of the site, of one version, so that the page starts
// from them and plays with no network. The build fills in the version and the files with their
// SHA-256; a version is kept only when every file it lists arrived with that hash, and a page is
// served by one version only: a new one waits until no page of the old one is open, then takes
// over and the old files go.
const siteVersion = 'unbuilt';
const siteFiles = [];

const cachePrefix = 'korvane-';
const cacheName = `${cachePrefix}${siteVersion}`;
const hashOf = new Map(siteFiles);
const scope = new URL(self.registration.scope);

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this version lists it: from the browser's HTTP cache if that holds this version's
// bytes, else from the server; anything else fails the install, which the browser tries again
// later.
async function fetchListed(name, hash) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(new Request(new URL(name, scope), { cache: mode }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if (await sha256(await response.clone().arrayBuffer()) === hash) return response;
  }
  throw new Error(`${name} is not the file of version ${siteVersion}`);
}

async function keepVersion() {
  const responses = await Promise.all(siteFiles.map(([name, hash]) => fetchListed(name, hash)));
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(responses.map((response, index) =>
      cache.put(new URL(siteFiles[index][0], scope), response)));
  } catch (error) {
    await caches.delete(cacheName);  // never half a version
    throw error;
  }
}

async function dropOtherVersions() {
  for (const name of await caches.keys()) {
    if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepVersion()));
self.addEventListener('activate', (event) => event.waitUntil(dropOtherVersions()));

// The site's name of a request, or null for one that is not this version's file (another
// origin, a path outside the site, a method other than GET). A folder is its index.html; the
// query (?seed=...) does not matter.
function listedName(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (name === '' || name.endsWith('/')) name += 'index.html';
  return hashOf.has(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = listedName(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const kept = await caches.match(new URL(name, scope), { cacheName });
    return kept ?? fetch(event.request);
  })());
});
