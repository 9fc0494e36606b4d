// The offline copy of the site: every file is cached on install under a name that carries the
// build (filled in by scripts/web), served from the cache first, and the caches of older builds
// are deleted when this one takes over, so a new build replaces the old on the next visit.
'use strict';
const CACHE = 'brickrun-@BUILD@';
const FILES = [
  './', 'index.html', 'manifest.webmanifest', 'brickrun.js', 'brickrun.wasm', 'brickrun.data',
  'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('brickrun-') && name !== CACHE)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
