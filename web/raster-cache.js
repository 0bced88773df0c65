// Rasters kept in the browser between visits (Cache Storage), so that a return visit takes the
// art's pixels instead of rasterizing them again. A raster worker (web/raster-worker.js, which
// scripts/web/build.sh puts after this in one file) looks each job up before it rasterizes, keeps
// what it made, and drops what a start no longer asked for once the page says the start's
// rasters are in.
//
// An entry is named by the SHA-256 of the SVG's bytes, the size asked for and how the raster was
// made (whole, or which of how many bands of rows: the bands' pixels are not quite the whole
// one's, so the two are never mixed), in a cache of one rasterizer's build (its wasm's version),
// and holds the pixels (straight RGBA, rows one after another) with their size and a 64-bit hash
// of them beside them. What is read back is outside input: an entry whose size is not what was
// asked, whose pixels are short or long or do not hash to what it says is deleted and the raster
// made again, never drawn. Without Cache Storage (not a secure context, a private window, a
// refusal, a full quota) nothing is kept and every raster is made.
'use strict';

var SixRasterCache = (function () {
    // A change to what an entry holds takes a new format: older entries are then dropped.
    var FORMAT = 1;
    var PREFIX = 'sixrasters-';
    // The header beside the pixels: "width height hash".
    var HEADER = 'X-Six-Raster';

    function hex(buffer) {
        var bytes = new Uint8Array(buffer);
        var out = '';
        for (var i = 0; i < bytes.length; ++i)
            out += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
        return out;
    }
    // The SHA-256 of the bytes, in hex (the browser takes a copy of them at once).
    function sha256(bytes) {
        return crypto.subtle.digest('SHA-256', bytes).then(hex);
    }
    // A 64-bit hash of the pixels, in hex: two 32-bit lanes of murmur-style mixing, the even
    // words in one and the odd in the other, folded with the length. It finds a short, long or
    // garbled entry; a hand that can write the page's storage can run its script anyway. Four
    // times quicker than SHA-256 here, and it copies nothing.
    function pixelHash(pixels) {
        var bytes = pixels instanceof ArrayBuffer ? new Uint8Array(pixels) : pixels;
        if (bytes.byteOffset % 4 !== 0)
            bytes = bytes.slice();
        var n = bytes.length >>> 2;
        var words = new Int32Array(bytes.buffer, bytes.byteOffset, n);
        var h1 = 0x9e3779b9 | 0;
        var h2 = 0x85ebca6b | 0;
        var i = 0;
        for (; i + 1 < n; i += 2) {
            var a = Math.imul(words[i], 0xcc9e2d51);
            a = Math.imul((a << 15) | (a >>> 17), 0x1b873593);
            h1 ^= a;
            h1 = Math.imul((h1 << 13) | (h1 >>> 19), 5) + 0xe6546b64 | 0;
            var b = Math.imul(words[i + 1], 0x239b961b);
            b = Math.imul((b << 16) | (b >>> 16), 0xab0e9789);
            h2 ^= b;
            h2 = Math.imul((h2 << 17) | (h2 >>> 15), 5) + 0x38b34ae5 | 0;
        }
        var rest = 0; // the last word when there is an odd one, and the bytes past whole words
        for (var j = i * 4; j < bytes.length; ++j)
            rest = Math.imul(rest, 31) + bytes[j] | 0;
        h1 ^= Math.imul(rest, 0xcc9e2d51) ^ bytes.length;
        h2 ^= bytes.length;
        h1 = h1 + h2 | 0;
        h2 = h2 + h1 | 0;
        h1 = fmix(h1);
        h2 = fmix(h2);
        h1 = h1 + h2 | 0;
        h2 = h2 + h1 | 0;
        return word(h1) + word(h2);
    }
    function fmix(h) {
        h = Math.imul(h ^ (h >>> 16), 0x85ebca6b);
        h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
        return h ^ (h >>> 16);
    }
    function word(h) {
        return ('0000000' + (h >>> 0).toString(16)).slice(-8);
    }
    function usable() {
        return !!(self.caches && self.crypto && crypto.subtle && self.isSecureContext);
    }
    // The cache of the rasters one rasterizer makes (`version`, its build's hash); null where
    // nothing can be kept.
    function nameOf(version) {
        return usable() ? PREFIX + FORMAT + '-' + version : null;
    }
    function warn(what, e) {
        console.warn('sixsquares: ' + what + ' (' + (e && e.message || e) + ')');
    }

    // The pixels of an entry as {width, height, pixels} when it holds a sound raster of the size
    // asked for (at most a pixel larger either way, the art's proportions kept), else null.
    function check(response, width, height) {
        var head = (response.headers.get(HEADER) || '').split(' ');
        var w = Number(head[0]);
        var h = Number(head[1]);
        if (head.length !== 3 || !(w > 0 && h > 0 && w <= width + 1 && h <= height + 1) ||
            w !== Math.floor(w) || h !== Math.floor(h) || !/^[0-9a-f]{16}$/.test(head[2]))
            return Promise.resolve(null);
        return response.arrayBuffer().then(function (pixels) {
            if (pixels.byteLength !== w * h * 4 || pixelHash(pixels) !== head[2])
                return null;
            return {width: w, height: h, pixels: pixels};
        }, function () {
            return null; // a body that cannot be read whole is as bad as a wrong one
        });
    }

    // Stores that failed once stay unused for the rest of the start (a refusal or a full quota
    // holds): their rasters are made and not kept.
    var failed = new Set();
    // Each cache is opened once, for all the jobs of a start.
    var opened = new Map();
    function cacheOf(name) {
        if (!name || failed.has(name) || !usable())
            return Promise.resolve(null);
        if (!opened.has(name))
            opened.set(name, caches.open(name));
        return opened.get(name);
    }
    function fail(name, what, e) {
        if (!failed.has(name))
            warn(what, e);
        failed.add(name);
        opened.delete(name);
    }

    // The raster of the SVG's bytes asked for at width x height and made as `method` says
    // ('whole', or 'band' k 'of' n: the k-th of n bands) in the cache `name`: resolves to
    // {key, raster, dropped}: raster is {width, height, pixels} when an entry had it, else null;
    // key names the entry to keep the raster under (null when nothing can be kept); dropped
    // says that an entry was there and was not sound (it is deleted). Never fails.
    function find(name, bytes, width, height, method) {
        return cacheOf(name).then(function (cache) {
            if (!cache)
                return {key: null, raster: null, dropped: false};
            return sha256(bytes).then(function (sum) {
                var key = new URL('six-rasters/' + sum + '-' + width + 'x' + height + '-' +
                                  (method || 'whole'), self.location.href).href;
                return cache.match(key).then(function (response) {
                    return response ? check(response, width, height) : undefined;
                }).then(function (raster) {
                    if (raster !== null)
                        return {key: key, raster: raster || null, dropped: false};
                    return cache.delete(key).then(function () {
                        return {key: key, raster: null, dropped: true};
                    });
                });
            });
        }).catch(function (e) {
            fail(name, 'no kept rasters', e);
            return {key: null, raster: null, dropped: false};
        });
    }

    // Keeps a raster under `key` in the cache `name`: the pixels are copied at once, so the caller
    // may hand them on or free them. Resolves to true once kept, false when they could not be.
    function keep(name, key, width, height, pixels) {
        if (!key || failed.has(name) || !usable())
            return Promise.resolve(false);
        var headers = {'Content-Type': 'application/octet-stream'};
        headers[HEADER] = width + ' ' + height + ' ' + pixelHash(pixels);
        var body = new Blob([pixels]);
        return cacheOf(name).then(function (cache) {
            return cache.put(key, new Response(body, {headers: headers}));
        }).then(function () {
            return true;
        }, function (e) {
            fail(name, 'the rasters are not kept', e);
            return false;
        });
    }

    // Drops the caches of other rasterizers' builds and formats, and the entries of `name` asked
    // for neither in this start (`asked`, a Set of keys) nor in the one before (art no longer
    // shipped, or drawn at another size); some of the art drawn larger after the first frame is
    // asked for at sizes that change from start to start. Resolves to how many went.
    function sweep(name, asked) {
        var index = new URL('six-rasters/asked', self.location.href).href;
        return cacheOf(name).then(function (cache) {
            if (!cache)
                return 0;
            var before = cache.match(index).then(function (r) {
                return r ? r.json() : [];
            }).then(function (keys) {
                return new Set(Array.isArray(keys) ? keys : []);
            }, function () {
                return new Set(); // an index that cannot be read keeps nothing of the last start
            });
            return Promise.all([caches.keys(), cache.keys(), before]).then(function (found) {
                var old = found[0].filter(function (n) {
                    return n.indexOf(PREFIX) === 0 && n !== name;
                });
                var unasked = found[1].filter(function (r) {
                    return r.url !== index && !asked.has(r.url) && !found[2].has(r.url);
                });
                return Promise.all(old.map(function (n) { return caches.delete(n); }).concat(
                    unasked.map(function (r) { return cache.delete(r); }),
                    cache.put(index, new Response(JSON.stringify(Array.from(asked)))))
                ).then(function () {
                    return old.length + unasked.length;
                });
            });
        }).catch(function (e) {
            warn('old rasters not dropped', e);
            return 0;
        });
    }

    return {nameOf: nameOf, find: find, keep: keep, sweep: sweep};
})();
