// KUBOLUX offline: the page's service worker (service-worker.js in build-web/). It keeps every
// file of the game in the browser's cache, so that after the first visit the page plays
// without a network, and takes a new version of the files only when the page is opened anew:
// a new worker (new files, a new version key) fills a cache of its own beside the old one and
// waits while a page of the old version is open; the page asks for it before its next game.
'use strict';

// scripts/web writes this line: the version key (made from the hashes of the files) and the
// files, relative to this worker's folder.
const build = { version: 'unbuilt', files: [] };

const cachePrefix = 'kubolux-files-';
const cacheName = cachePrefix + build.version;
const scope = new URL('./', self.location.href);

self.addEventListener('install', (event) => {
  // As the server has them now: what the browser's HTTP cache holds of the first visit is asked
  // for again, and comes from there only when the server answers that it is unchanged.
  const requests = build.files.map((file) =>
    new Request(new URL(file, scope), { cache: 'no-cache' }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name)))));
});

// The page's files come from the cache, the page itself for any address of its folder (the
// tests' "?seed=N" too); what the cache lacks comes from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.href.startsWith(scope.href))
    return;
  const page = request.mode === 'navigate' || url.pathname === scope.pathname;
  const key = page ? new URL('index.html', scope).href : url.origin + url.pathname;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key))
    .then((cached) => cached || fetch(request)));
});

// "version": the key of this worker's files. "take": a waiting worker becomes the page's when
// the asking page is the only one open (the others may be in a game); it answers whether.
self.addEventListener('message', (event) => {
  const reply = (answer) => event.source && event.source.postMessage(answer);
  if (event.data === 'version') {
    reply({ version: build.version });
  } else if (event.data === 'take') {
    event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
      .then((pages) => {
        const alone = pages.length <= 1;
        reply({ taking: alone, version: build.version });
        if (alone) return self.skipWaiting();
      }));
  }
});
