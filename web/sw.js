// The service worker: keeps one build of the game for starts without a network. Each build has
// a cache of its own, named by the build's hash (scripts/web/build.sh writes it and the game's
// files with their versions below); a new build fills its cache whole, then takes over and
// deletes the older ones. Nothing is fetched twice: a file the page has put in the cache on a
// first visit, or one a kept build has under the same version, is taken as it is; the rest
// comes through the browser's HTTP cache (checked with the server for the page's own files, kept
// for good for the versioned ones). A download with no byte for 15 s fails the install.
'use strict';

var BUILD = '@BUILD_HASH@';
var CACHE = 'sixsquares-' + BUILD;
var PREFIX = 'sixsquares-';
// (The rasters the page keeps, web/raster-cache.js, are in caches of their own, named apart.)
var STALL_MS = 15000;
// The page and its files, checked with the server (the page is kept once, as './', whatever
// address it was opened at); the game's files by their versions.
var FILES = ['./', 'a11y.js', 'loader.js', 'manifest.webmanifest', 'icon.svg', 'icon-192.png',
             'icon-512.png'];
var VERSIONED = {} // @BUILD_FILES@
;

// A response read whole, given up when no byte comes for STALL_MS.
function fetchWhole(url, mode) {
    var control = new AbortController();
    var watch = 0;
    function rewatch() {
        clearTimeout(watch);
        watch = setTimeout(function () { control.abort(); }, STALL_MS);
    }
    rewatch();
    return fetch(new Request(url, {cache: mode, signal: control.signal})).then(function (res) {
        if (!res.ok)
            throw new Error(url + ': ' + res.status);
        var reader = res.body.getReader();
        var parts = [];
        function more() {
            return reader.read().then(function (r) {
                rewatch();
                if (r.done)
                    return;
                parts.push(r.value);
                return more();
            });
        }
        return more().then(function () {
            clearTimeout(watch);
            // The body as it was read, uncompressed: only its type goes with it.
            var type = res.headers.get('Content-Type');
            return new Response(new Blob(parts), {headers: type ? {'Content-Type': type} : {}});
        });
    }).catch(function (e) {
        clearTimeout(watch);
        throw e;
    });
}

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        // The page's own files may have changed under the same name: the server says whether
        // the copy the browser has is still the one it serves.
        var fresh = FILES.map(function (u) {
            return fetchWhole(u, 'no-cache').then(function (res) { return cache.put(u, res); });
        });
        var kept = Object.keys(VERSIONED).map(function (name) {
            var u = name + '?v=' + VERSIONED[name][0];
            return caches.match(u).then(function (hit) {
                if (hit)
                    return cache.match(u).then(function (own) { return own || cache.put(u, hit); });
                return fetchWhole(u, 'default').then(function (res) { return cache.put(u, res); });
            });
        });
        return Promise.all(fresh.concat(kept));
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
