// The game's offline copy: every file of the page is fetched from the network when it can be,
// kept in the cache, and served from there when the network is gone.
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
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (cached) {
      return cached || Response.error();
    });
  }));
});
