// Keeps the game's files so that it starts with no network after one visit. Each build
// has a cache of its own; a new build is fetched in the background and waits until the
// page takes it at its next start (see index.html), never during a game. The save lives
// in IndexedDB, which this never touches.
'use strict';
const BUILD = '@BUILD@';
const FILES = [@FILES@];
const CACHE = 'pulpora-' + BUILD;

self.addEventListener('install', (event) => {
  // `reload`: the files of this build, not what the browser's HTTP cache still holds.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pulpora-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
