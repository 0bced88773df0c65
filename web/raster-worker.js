// A raster worker of the page: turns image files into pixels with the game's own rasterizer
// (sixraster.js and .wasm), off the page's thread. The page sends it the script's address and the
// rasterizer's version at once ({load, rasterizer}; it answers {keeps}, the name of the cache it
// keeps rasters in, or null), the compiled module once it is made ({start, module}), then {id,
// bytes, width, height}, or with {band, bands} the band-th of the bands of rows (top to bottom) the
// raster is cut into, its rows at the whole raster's width, and gets back {id, width, height,
// pixels, key, kept, dropped, ms} (straight RGBA, a row after another; the entry's key, whether the
// pixels were kept from an earlier visit or a bad entry was dropped, and the time spent rasterizing
// and keeping) or {id, error}. A raster kept from an earlier visit (web/raster-cache.js, put before
// this script in the file the page gets) is taken without rasterizing; one made is kept once the
// worker has nothing else to make or the page says its first frame is on screen ({keepNow}), so
// that keeping holds up no raster that frame waits for. Once the start's rasters are in the page
// sends {sweep: keys}, the keys the start asked for, and gets {swept: n} once the rest are dropped.
'use strict';
/* global SixRaster, SixRasterCache */

var raster = null;
var waiting = [];
var keepIn = null;
// The rasterizer's compiled module, until it runs. With kept rasters it starts at the first
// raster to make: a start that finds them all kept never gives it memory.
var code = null;
// Time spent keeping rasters, told to the page with the next result.
var keeping = 0;
// Jobs given and not answered yet.
var open = 0;
// Rasters made and not kept yet ({key, width, height, pixels}, a copy of their own), and whether
// they are kept as they are made from now on.
var toKeep = [];
var keepNow = false;
var keepDue = false;

// A job's answer to the page; once none is left to answer, the rasters made are kept.
function answer(msg, transfer) {
    --open;
    postMessage(msg, transfer);
    keepSoon();
}
// Keeps the next raster waiting to be, a task at a time, so that a job that comes meanwhile
// goes first.
function keepSoon() {
    if (keepDue || toKeep.length === 0 || !(keepNow || open === 0))
        return;
    keepDue = true;
    setTimeout(function () {
        keepDue = false;
        if (!(keepNow || open === 0))
            return;
        var k = toKeep.shift();
        var began = performance.now();
        SixRasterCache.keep(keepIn, k.key, k.width, k.height, k.pixels);
        keeping += performance.now() - began;
        keepSoon();
    }, 0);
}

function rasterize(job) {
    var began = performance.now();
    var m = raster;
    var at = m._malloc(job.bytes.length);
    if (!at) {
        answer({id: job.id, error: 'out of memory'});
        return;
    }
    m.HEAPU8.set(job.bytes, at);
    var s = job.bands ? m._six_raster_band(at, job.bytes.length, job.width, job.height, job.bands,
                                           job.band) :
        m._six_raster(at, job.bytes.length, job.width, job.height);
    m._free(at);
    if (!s) {
        answer({id: job.id, error: m.UTF8ToString(m._six_raster_error())});
        return;
    }
    var w = m._six_raster_width(s);
    var h = m._six_raster_height(s);
    var pitch = m._six_raster_pitch(s);
    var from = m._six_raster_pixels(s);
    var pixels = new Uint8Array(w * h * 4);
    if (pitch === w * 4) {
        pixels.set(m.HEAPU8.subarray(from, from + w * h * 4));
    } else {
        for (var y = 0; y < h; ++y)
            pixels.set(m.HEAPU8.subarray(from + y * pitch, from + y * pitch + w * 4), y * w * 4);
    }
    // The page has its pixels before they are kept: kept now, the store copies them from the
    // rasterizer's own (or, rows apart, from a copy) before they are freed; kept later, from a
    // copy.
    var keepFrom = !job.key ? null : keepNow && pitch === w * 4 ?
        m.HEAPU8.subarray(from, from + w * h * 4) : pixels.slice();
    var ms = performance.now() - began + keeping;
    keeping = 0;
    answer({id: job.id, width: w, height: h, pixels: pixels.buffer, key: job.key,
            dropped: job.dropped, ms: ms}, [pixels.buffer]);
    if (keepFrom && keepNow) {
        var kept = performance.now();
        SixRasterCache.keep(keepIn, job.key, w, h, keepFrom);
        keeping = performance.now() - kept;
    } else if (keepFrom) {
        toKeep.push({key: job.key, width: w, height: h, pixels: keepFrom});
        keepSoon();
    }
    m._six_raster_free(s);
}

// Makes the job's raster, once the rasterizer runs.
function make(job) {
    if (raster) {
        rasterize(job);
        return;
    }
    waiting.push(job);
    run();
}

// Starts the rasterizer, once its module has come.
function run() {
    if (!code)
        return;
    var m = code;
    code = null;
    SixRaster({
        instantiateWasm: function (imports, done) {
            WebAssembly.instantiate(m, imports).then(function (instance) {
                done(instance, m);
            }, function (err) {
                postMessage({failed: String(err)});
            });
            return {};
        },
    }).then(function (r) {
        raster = r;
        waiting.forEach(rasterize);
        waiting = [];
    });
}

self.onmessage = function (e) {
    var msg = e.data;
    if (msg.load) {
        // Without the store the rasters are made all the same, and not kept.
        if (msg.rasterizer && typeof SixRasterCache === 'object')
            keepIn = SixRasterCache.nameOf(msg.rasterizer);
        postMessage({keeps: keepIn});
        importScripts(msg.load);
        return;
    }
    if (msg.sweep) {
        SixRasterCache.sweep(keepIn, new Set(msg.sweep)).then(function (n) {
            postMessage({swept: n});
        });
        return;
    }
    if (msg.keepNow) {
        keepNow = true;
        keepSoon();
        return;
    }
    if (msg.start) {
        code = msg.module;
        if (!keepIn || waiting.length > 0)
            run();
        return;
    }
    ++open;
    if (!keepIn) {
        make(msg);
        return;
    }
    var method = msg.bands ? 'band' + msg.band + 'of' + msg.bands : 'whole';
    SixRasterCache.find(keepIn, msg.bytes, msg.width, msg.height, method).then(function (found) {
        if (!found.raster) {
            msg.key = found.key;
            msg.dropped = found.dropped;
            make(msg);
            return;
        }
        var r = found.raster;
        answer({id: msg.id, width: r.width, height: r.height, pixels: r.pixels, key: found.key,
                kept: true, ms: 0}, [r.pixels]);
    });
};
