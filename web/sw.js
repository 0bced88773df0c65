// The service worker: keeps one build of the game for starts without a network. Each build has
// a cache of its own, named by the build's hash (scripts/web/build.sh writes it and the file
// list below); a new build fills its cache whole, then takes over and deletes the older ones.
'use strict';

var BUILD = '@BUILD_HASH@';
var CACHE = 'sixsquares-' + BUILD;
var PREFIX = 'sixsquares-';
// The page and its files; the big ones are asked for with the build in their query.
var FILES = ['./', 'index.html', 'a11y.js', 'loader.js', 'manifest.webmanifest', 'icon.svg', 'icon-192.png',
             'icon-512.png'];
var VERSIONED = ['sixsquares.js', 'sixsquares.wasm', 'sixsquares.data', 'raster-worker.js',
                 'sixraster.js', 'sixraster.wasm'];

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        var urls = FILES.concat(VERSIONED.map(function (f) { return f + '?v=' + BUILD; }));
        // Straight from the server, never from the browser's HTTP cache, so no file of an
        // older build slips into this build's cache.
        return Promise.all(urls.map(function (u) {
            return fetch(new Request(u, {cache: 'reload'})).then(function (res) {
                if (!res.ok)
                    throw new Error(u + ': ' + res.status);
                return cache.put(u, res);
            });
        }));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (n) {
            return n.indexOf(PREFIX) === 0 && n !== CACHE;
        }).map(function (n) { return caches.delete(n); }));
    }).then(function () { return self.clients.claim(); }));
});

// This build's files from its cache; anything else (or a file the cache lacks) from the network.
self.addEventListener('fetch', function (event) {
    var req = event.request;
    if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(CACHE).then(function (cache) {
        var lookup = req.mode === 'navigate' ? './' : req;
        return cache.match(lookup).then(function (hit) {
            return hit || fetch(req);
        });
    }));
});
