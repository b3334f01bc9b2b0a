// The service worker: it keeps a copy of the whole game, so it starts and plays without a
// network after the first visit. The build writes the version (made from the files' contents)
// and the list of files; a new build is a new version, whose cache replaces the old one.
'use strict';

const VERSION = '@VERSION@';
const FILES = [
  './',
  '@FILES@',
];
const CACHE = 'kickoff-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('kickoff-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache, the network only for what is not there.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
