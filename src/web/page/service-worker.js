// Starts the game at once from the files kept on the device, even on a poor connection or none,
// and fetches a new build in the background. The build writes its version in below (a hash of
// the kept files): a worker whose bytes changed is installed beside the running one, keeps the
// new files under its own name, then takes over and drops the old ones, so that the next start
// is the new build's. The page tells the player when that has happened.
'use strict';
const VERSION = '@BUILD_VERSION@';
const CACHE = 'skyraid-' + VERSION;
const FILES = ['./', 'index.html', 'skyraid.js', 'skyraid.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server, not taken from the browser's own cache as the last build's files.
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== CACHE; }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true});
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
