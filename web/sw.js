// Keeps the game for offline play. The build writes its version (a hash of
// every file it made) and the files the game needs to start into this file,
// so each build has a cache of its own: a new build is fetched in the
// background by its new worker and taken at the next start, never mixed
// with the one that is running. The progress lives in IndexedDB and is no
// business of this worker.
'use strict';
var VERSION = '@VERSION@';
var START = @START_FILES@;
var PREFIX = 'emberkin-';
var CACHE = PREFIX + VERSION;
var BUILD_FILES = @BUILD_FILES@;

function inScope(url) {
  var scope = new URL(self.registration.scope);
  return url.origin === scope.origin && url.pathname.indexOf(scope.pathname) === 0;
}
// The name of a build file relative to the worker's folder ('' is the page).
function buildName(url) {
  var scope = new URL(self.registration.scope);
  var name = url.pathname.slice(scope.pathname.length);
  return name === '' ? 'index.html' : name;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Fresh from the server, not from the browser's HTTP cache, so that the
    // files are those of this worker's build.
    return cache.addAll(START.map(function (name) { return new Request(name, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(PREFIX) === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () {
    // The first visit's page fetches the rest of its media through the
    // worker, so that they are kept too.
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (!inScope(url)) return;
  var name = request.mode === 'navigate' ? 'index.html' : buildName(url);
  if (BUILD_FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      if (kept) return kept;
      return fetch(new Request(name, { cache: 'no-cache' })).then(function (response) {
        if (response.ok && response.status === 200) cache.put(name, response.clone());
        return response;
      });
    });
  }));
});
