#!/usr/bin/env node
// Serves a folder of static files over HTTP on 127.0.0.1, as any static host would: the types the
// page needs (application/wasm for the WebAssembly), under an optional path (--base /korvane/), no
// listing of folders, nothing outside the folder.
//   node scripts/serve_site.mjs FOLDER [--port N] [--base /path/]
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = new Map([
  ['.html', 'text/html; charset=utf-8'], ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'], ['.css', 'text/css; charset=utf-8'],
  ['.wasm', 'application/wasm'], ['.data', 'application/octet-stream'],
  ['.gif', 'image/gif'], ['.jpg', 'image/jpeg'], ['.png', 'image/png'], ['.ico', 'image/x-icon'],
  ['.wav', 'audio/wav'], ['.xm', 'audio/xm'], ['.txt', 'text/plain; charset=utf-8'],
  ['.json', 'application/json'], ['.webmanifest', 'application/manifest+json'],
]);

// The file a request names inside `root`, or null for anything outside it.
function fileOf(root, base, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  if (!path.startsWith(base)) return null;
  const relative = normalize(path.slice(base.length));
  if (relative.startsWith('..') || relative.includes('\0')) return null;
  const file = join(root, relative);
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Starts serving `folder`; resolves to {url, close()} once listening (port 0: any free port).
export async function serveSite(folder, { port = 0, base = '/' } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let file = fileOf(root, base, request.url);
    if (file === null) {
      response.writeHead(404).end();
      return;
    }
    try {
      let found = await stat(file);
      if (found.isDirectory()) {
        file = join(file, 'index.html');
        found = await stat(file);
      }
      response.writeHead(200, {
        'Content-Type': types.get(extname(file)) ?? 'application/octet-stream',
        'Content-Length': found.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  const { port: chosen } = server.address();
  return {
    url: `http://127.0.0.1:${chosen}${base}`,
    close: () => new Promise((done) => server.close(done)),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : fallback;
  };
  const folder = args[0];
  const port = Number(option('--port', '8080'));
  const base = option('--base', '/');
  if (!folder || !Number.isInteger(port) || !base.startsWith('/') || !base.endsWith('/')) {
    console.error('usage: serve_site.mjs FOLDER [--port N] [--base /path/]');
    process.exit(2);
  }
  serveSite(folder, { port, base }).then(({ url }) => {
    console.log(`Korvane is served at ${url} (Ctrl+C stops)`);
  }, (error) => {
    console.error(`Cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
