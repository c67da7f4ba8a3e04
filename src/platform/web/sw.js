// The page's service worker: it keeps the page's files so that the program
// starts offline after the first visit. Every request goes to the network
// first, so a new build is taken as soon as the server has it, and the
// answer is kept; without a network the kept answer is given (a link to a
// sky is the same page with another query).
'use strict';
const kCache = 'orbelia';
const kFiles = ['./', 'index.html', 'orbelia.js', 'orbelia.wasm', 'manifest.webmanifest', 'orbelia.svg'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      // Kept without its query: every link to a sky is the one page.
      const key = new URL(request.url);
      key.search = '';
      event.waitUntil(caches.open(kCache).then(cache => cache.put(key.href, copy)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then(kept => kept || Response.error())));
});
