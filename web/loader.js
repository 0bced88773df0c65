// The page's loader: checks that the browser can run the game, takes the table for this tab
// (one tab plays at a time), fetches the game and its art with a progress bar, then starts it.
// scripts/web/build.sh writes the build's hash and file sizes into SIX_BUILD.
'use strict';

var SIX_BUILD = {hash: '@BUILD_HASH@', sizes: {'sixsquares.wasm': 0, 'sixsquares.data': 0}};

(function () {
    var loading = document.getElementById('loading');
    var bar = document.getElementById('progress');
    var status = document.getElementById('status');
    var canvas = document.getElementById('canvas');
    var started = false;

    function say(text) {
        loading.hidden = true;
        document.getElementById('message-text').textContent = text;
        document.getElementById('message').hidden = false;
    }
    function hideMessage() {
        document.getElementById('message').hidden = true;
    }

    // What the browser must have, checked before anything is fetched.
    function missing() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
            return 'This browser cannot run Six Squares: it has no WebAssembly. ' +
                'Open the page in a current Chrome, Firefox, Safari or Edge.';
        var probe = document.createElement('canvas');
        var gl = null;
        try {
            gl = probe.getContext('webgl2') || probe.getContext('webgl') ||
                probe.getContext('experimental-webgl');
        } catch (e) {
            gl = null;
        }
        if (!gl)
            return 'This browser cannot draw Six Squares: WebGL is turned off or not ' +
                'available. Turn on hardware acceleration, or open the page in another browser.';
        return null;
    }

    // Both big files fetched with their progress summed into one bar.
    function fetchAll(names) {
        var total = 0;
        var done = {};
        names.forEach(function (n) {
            total += SIX_BUILD.sizes[n] || 0;
            done[n] = 0;
        });
        function show() {
            var sum = 0;
            names.forEach(function (n) { sum += done[n]; });
            var f = total > 0 ? Math.min(1, sum / total) : 0;
            bar.style.width = (f * 100).toFixed(1) + '%';
            status.textContent = 'Loading… ' + Math.round(sum / 1024) + ' of ' +
                Math.round(total / 1024) + ' KB';
        }
        return Promise.all(names.map(function (n) {
            return fetch(n + '?v=' + SIX_BUILD.hash).then(function (res) {
                if (!res.ok)
                    throw new Error(n + ': ' + res.status + ' ' + res.statusText);
                if (!res.body || !res.body.getReader)
                    return res.arrayBuffer().then(function (b) {
                        done[n] = b.byteLength;
                        show();
                        return b;
                    });
                var reader = res.body.getReader();
                var chunks = [];
                function pump() {
                    return reader.read().then(function (r) {
                        if (r.done) {
                            var out = new Uint8Array(done[n]);
                            var at = 0;
                            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
                            return out.buffer;
                        }
                        chunks.push(r.value);
                        done[n] += r.value.length;
                        show();
                        return pump();
                    });
                }
                return pump();
            });
        }));
    }

    function start() {
        fetchAll(['sixsquares.wasm', 'sixsquares.data']).then(function (files) {
            status.textContent = 'Starting…';
            var data = files[1];
            window.Module = {
                canvas: canvas,
                wasmBinary: files[0],
                // The art and fonts, already fetched above.
                getPreloadedPackage: function () { return data; },
                locateFile: function (path) { return path + '?v=' + SIX_BUILD.hash; },
                print: function (t) { console.log(t); },
                printErr: function (t) { console.warn(t); },
                // At the first frame presented.
                onGameStarted: function () {
                    started = true;
                    loading.hidden = true;
                    window.sixFirstFrameMs = performance.now();
                },
                onAbort: function (what) {
                    say('Six Squares stopped: ' + what + '. Reload the page to start again.');
                },
                quit: function (code) {
                    if (code !== 0)
                        say('Six Squares could not start (see the browser console). ' +
                            'Reload the page to try again.');
                },
            };
            var s = document.createElement('script');
            s.src = 'sixsquares.js?v=' + SIX_BUILD.hash;
            s.onerror = function () { say('Six Squares could not be loaded. Reload the page.'); };
            document.body.appendChild(s);
        }).catch(function (e) {
            say('Six Squares could not be loaded (' + e.message + '). Check the connection ' +
                'and reload the page.');
        });
    }

    // One tab plays the table at a time, so two tabs never overwrite each other's balance: a
    // second tab says so and waits, and takes the table (reading the saved balance anew) once
    // the first one closes.
    function takeTheTable() {
        if (!navigator.locks || !navigator.locks.request) {
            start();
            return;
        }
        var forever = new Promise(function () {});
        navigator.locks.request('sixsquares-table', {ifAvailable: true}, function (lock) {
            if (lock) {
                start();
                return forever;
            }
            say('Six Squares is open in another tab or window. Close it there and the table ' +
                'comes here.');
            navigator.locks.request('sixsquares-table', function () {
                hideMessage();
                loading.hidden = false;
                start();
                return forever;
            });
            return null;
        });
    }

    // The service worker keeps the build for starts without a network. A new build takes over
    // at once while this page is still loading (the page reloads onto it), and otherwise at the
    // next start, so a running game never mixes two builds.
    function keepForOffline() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext)
            return;
        var hadController = !!navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener('controllerchange', function () {
            if (hadController && !started)
                location.reload();
        });
        navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function (e) {
            console.warn('sixsquares: no offline start (' + e.message + ')');
        });
        // Asks for a newer build at every start, once the page has loaded (the browser alone
        // may wait much longer).
        window.addEventListener('load', function () {
            navigator.serviceWorker.getRegistration().then(function (reg) {
                return reg && reg.update();
            }).catch(function (e) {
                console.warn('sixsquares: no update (' + e.message + ')');
            });
        });
    }

    var why = missing();
    if (why) {
        say(why);
        return;
    }
    keepForOffline();
    takeTheTable();
})();
