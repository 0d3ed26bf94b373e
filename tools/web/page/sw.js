// The game's offline copy: every file of the page is fetched from the network when it can be,
// kept in the cache, and served from there when the network is gone. A file is kept once, under
// its address without the query, whatever flags the address carried (?seed=1, ?autoplay=1).
var CACHE = 'curveway';
var FILES = ['./', 'index.html', 'curveway.js', 'curveway.wasm', 'curveway.data', 'manifest.webmanifest',
             'icons/curveway-64.png', 'icons/curveway-128.png', 'icons/curveway-256.png', 'icons/curveway-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  var key = url.origin + url.pathname;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(key, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(key).then(function (cached) {
      return cached || Response.error();
    });
  }));
});
