// A raster worker of the page: turns image files into pixels with the game's own rasterizer
// (sixraster.js and .wasm), off the page's thread. The page sends it the script's address at
// once ({load}), the compiled module once it is made ({start, module}), then
// {id, bytes, width, height}, and gets back {id, width, height, pixels} (straight RGBA, a row
// after another) or {id, error}.
'use strict';
/* global SixRaster */

var raster = null;
var waiting = [];

function rasterize(job) {
    var m = raster;
    var at = m._malloc(job.bytes.length);
    if (!at) {
        postMessage({id: job.id, error: 'out of memory'});
        return;
    }
    m.HEAPU8.set(job.bytes, at);
    var s = m._six_raster(at, job.bytes.length, job.width, job.height);
    m._free(at);
    if (!s) {
        postMessage({id: job.id, error: m.UTF8ToString(m._six_raster_error())});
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
    m._six_raster_free(s);
    postMessage({id: job.id, width: w, height: h, pixels: pixels.buffer}, [pixels.buffer]);
}

self.onmessage = function (e) {
    var msg = e.data;
    if (msg.load) {
        importScripts(msg.load);
        return;
    }
    if (msg.start) {
        SixRaster({
            instantiateWasm: function (imports, done) {
                WebAssembly.instantiate(msg.module, imports).then(function (instance) {
                    done(instance, msg.module);
                }, function (err) {
                    postMessage({failed: String(err)});
                });
                return {};
            },
        }).then(function (m) {
            raster = m;
            waiting.forEach(rasterize);
            waiting = [];
        });
        return;
    }
    if (raster)
        rasterize(msg);
    else
        waiting.push(msg);
};
