// The game's page in Debian's Chromium at phone size with touch: a turn played by taps, the
// balance saved to IndexedDB and kept over a reload and over a tab closed right after an open
// press, audio from the first touch on and the sound toggle, one tab at a time, offline starts,
// a new build replacing the cached one, a first visit fetching each file once, the safe areas
// of a notched phone and a phone held sideways, a stalled download and a build that cannot be
// kept, the page's stores failing, and a replay script in the page giving the native binary's
// dumps.
//   SIX_WEB_SITE     the built site (default build/web-site)
//   SIX_NATIVE_GAME  the native binary for the replay comparison (default build/default/...)
//   SIX_WEB_SCREENSHOT  where to write a phone-sized screenshot after the turn (optional)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const site = realpathSync(process.env.SIX_WEB_SITE || join(repo, 'build/web-site'));
const nativeGame = process.env.SIX_NATIVE_GAME || join(repo, 'build/default/src/app/sixsquares');
const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true,
               deviceScaleFactor: 2};
// The table's size in table pixels, as the layout gives it.
const TABLE = JSON.parse(readFileSync(join(repo, 'assets/layout.json'), 'utf8'));
// A test that hangs fails instead of holding the run.
const LIMIT = {timeout: 120000};

let browser;
let server;
let base;

before(async () => {
    server = await serve(site, '127.0.0.1', 0);
    base = `http://127.0.0.1:${server.address().port}/`;
    const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'})
        .trim();
    browser = await chromium.launch({executablePath});
});

after(async () => {
    await browser?.close();
    server?.close();
});

// The page opened and its first table frame presented.
// A new page at the table, once its first frame is drawn; setUp(page) runs before it is opened.
async function openTable(context, url = base, setUp = async () => {}) {
    const page = await context.newPage();
    page.on('pageerror', e => console.error('page error:', e.message));
    await setUp(page);
    await page.goto(url);
    await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                               {timeout: 30000});
    return page;
}

// The live table as a dump line.
function dump(page) {
    return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._six_table_dump())));
}

function entity(d, kind) {
    const e = d.entities.find(x => x.kind === kind);
    assert.ok(e, `no ${kind} on the table`);
    return e;
}

// data4.ini as IndexedDB holds it (not the page's copy in memory), or null.
function savedIni(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) {
                resolve(null);
                return;
            }
            const get = db.transaction('FILE_DATA').objectStore('FILE_DATA')
                .get('/data/data4.ini');
            get.onsuccess = () => resolve(get.result ?
                new TextDecoder().decode(get.result.contents) : null);
            get.onerror = () => reject(get.error);
        };
    }));
}

function iniBalance(text) {
    const m = /\[1\][^[]*?\bdiem\s*=\s*(-?[0-9.e+]+)/.exec(text || '');
    return m ? Number(m[1]) : null;
}

// A tap at table pixels, through the letterbox the game draws the table in.
async function tap(page, x, y) {
    const {width, height} = page.viewportSize();
    const k = Math.min(width / TABLE.width, height / TABLE.height);
    const ox = (width - TABLE.width * k) / 2;
    const oy = (height - TABLE.height * k) / 2;
    await page.touchscreen.tap(ox + x * k, oy + y * k);
}

async function tapKind(page, kind) {
    const e = entity(await dump(page), kind);
    await tap(page, e.x, e.y);
}

async function until(page, what, check, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
        const d = await dump(page);
        if (check(d))
            return d;
        if (Date.now() > end)
            assert.fail(`timed out waiting for ${what}`);
        await page.waitForTimeout(100);
    }
}

// Shake, and a 2 chip on the crab.
async function shakeAndStakeTwoOnTheCrab(page) {
    const start = await dump(page);
    await tapKind(page, 'mosoc');
    await until(page, 'the bowl on the plate', d => entity(d, 'mosoc').trinhtu === 1);
    await page.waitForTimeout(500);
    await tapKind(page, '2k');
    await tapKind(page, 'iconcua');
    const staked = await until(page, 'the stake', d => entity(d, 'iconcua').datdiem === 2);
    assert.equal(staked.state.diemluu, start.state.diemluu - 2);
    return start;
}

// Shake, a 2 chip on the crab, open: the balance ends off 999 whatever the dice show (-2, or
// +2, +4, +6), so a lost save cannot pass for a kept one.
async function playTurn(page) {
    await shakeAndStakeTwoOnTheCrab(page);
    // The open press counts once the chip has landed and the bowl may lift: tap until it does.
    for (let tries = 0; tries < 10; ++tries) {
        await page.waitForTimeout(500);
        await tapKind(page, 'mosoc');
        await page.waitForTimeout(300);
        if (entity(await dump(page), 'mosoc').trinhtu !== 1)
            break;
    }
    return until(page, 'the payout', d => entity(d, 'mosoc').trinhtu === 0, 20000);
}

// How much of a screenshot is not black: the table drawn, not a blank canvas.
async function litFraction(page) {
    const png = (await page.screenshot()).toString('base64');
    return page.evaluate(async b64 => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        let lit = 0;
        for (let i = 0; i < px.length; i += 4)
            if (px[i] + px[i + 1] + px[i + 2] > 60)
                ++lit;
        return lit / (px.length / 4);
    }, png);
}

test('a turn played by taps at phone size is saved, and a reload keeps the balance',
     LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const page = await openTable(context);
        // The table fills the width of a portrait phone: most of the screen is drawn.
        assert.ok(await litFraction(page) > 0.7, 'the first frame is mostly black');
        const before = await dump(page);
        assert.equal(before.state.diemluu, 999);
        const afterTurn = await playTurn(page);
        const balance = afterTurn.state.diemluu;
        assert.notEqual(balance, 999);
        // Saved to IndexedDB without waiting for anything else to happen.
        let saved = null;
        for (let i = 0; i < 50 && iniBalance(saved) !== balance; ++i) {
            await page.waitForTimeout(100);
            saved = await savedIni(page);
        }
        assert.equal(iniBalance(saved), balance, `data4.ini holds:\n${saved}`);
        if (process.env.SIX_WEB_SCREENSHOT)
            await page.screenshot({path: process.env.SIX_WEB_SCREENSHOT});

        await page.reload();
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.equal((await dump(page)).state.diemluu, balance);
    } finally {
        await context.close();
    }
});

// A phone browser holds audio back until the player first touches the page: here the page's
// audio contexts start suspended and resume only while the page has a user's activation, as on
// a phone (headless Chromium plays without). What the game's mixer hands the audio context is
// measured: the loudness of every block it fills, with its time. Returns the table's page.
async function listeningTable(context) {
    await context.addInitScript(() => {
        const Real = window.AudioContext;
        window.AudioContext = class extends Real {
            constructor(options) {
                super(options);
                super.suspend();
            }
            resume() {
                return navigator.userActivation.isActive ? super.resume() : new Promise(() => {});
            }
        };
        window.sixLoudness = [];
        // SDL fills its script processor's blocks; each block's loudness is noted after it.
        const listen = () => {
            const node = window.Module?.SDL2?.audio?.scriptProcessorNode;
            if (!node || !node.onaudioprocess) {
                setTimeout(listen, 50);
                return;
            }
            const fill = node.onaudioprocess;
            node.onaudioprocess = e => {
                fill(e);
                let sum = 0;
                for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
                    for (const v of e.outputBuffer.getChannelData(c))
                        sum += v * v;
                window.sixLoudness.push([performance.now(), Math.sqrt(
                    sum / (e.outputBuffer.length * e.outputBuffer.numberOfChannels))]);
            };
        };
        listen();
    });
    return openTable(context);
}

// The loudest block the game has played since `from` (page time), and how many it played.
function loudness(page, from) {
    return page.evaluate(t => {
        const since = window.sixLoudness.filter(([at]) => at >= t);
        return {blocks: since.length, loudest: Math.max(0, ...since.map(([, v]) => v))};
    }, from);
}

function pageNow(page) {
    return page.evaluate(() => performance.now());
}

async function untilHeard(page, what, from, atLeast, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
        const heard = await loudness(page, from);
        if (heard.loudest >= atLeast)
            return heard;
        if (Date.now() > end)
            assert.fail(`timed out waiting for ${what} (loudest ${heard.loudest} in ` +
                        `${heard.blocks} blocks)`);
        await page.waitForTimeout(100);
    }
}

// The music is quiet by design (26 % of full scale at its loudest); a block of it is well over
// this, and silence is well under.
const HEARD = 0.005;
const SILENT = 0.0005;

test('audio starts at the first touch: before it the game plays on silent, after it the music ' +
     'and the turn sounds play', LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const page = await listeningTable(context);
        // The sounds are made after the first frame; the music would play at once, but the
        // audio waits for a touch and nothing else does.
        await page.waitForTimeout(3000);
        assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
        assert.equal((await loudness(page, 0)).blocks, 0, 'audio played before any touch');
        const before = await dump(page);
        assert.equal(entity(before, 'mosoc').trinhtu, 0);
        // The first touch is the shake: the audio starts with it, and the shake is heard.
        const touched = await pageNow(page);
        await tapKind(page, 'mosoc');
        await until(page, 'the bowl on the plate', d => entity(d, 'mosoc').trinhtu === 1);
        assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
        await untilHeard(page, 'the shake and the music', touched, HEARD);
    } finally {
        await context.close();
    }
});

test('the sound toggle silences the music and brings it back, and the turn sounds play ' +
     'whatever it shows', LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const page = await listeningTable(context);
        // A first touch on the felt, away from everything, starts the audio; the music is
        // heard once it is made.
        await tap(page, 270, 960);
        await untilHeard(page, 'the music', 0, HEARD);
        await tapKind(page, 'amthanh');
        await until(page, 'the toggle off', d => entity(d, 'amthanh').frame === 1);
        await page.waitForTimeout(300); // a block or two already handed over
        const off = await pageNow(page);
        await page.waitForTimeout(1500);
        const quiet = await loudness(page, off);
        assert.ok(quiet.blocks > 20, `the audio stopped running (${quiet.blocks} blocks)`);
        assert.ok(quiet.loudest < SILENT, `the music goes on (loudest ${quiet.loudest})`);
        // The shake still sounds with the music off.
        const shaken = await pageNow(page);
        await tapKind(page, 'mosoc');
        await untilHeard(page, 'the shake with the music off', shaken, HEARD);
        await page.waitForTimeout(1500); // the shake over
        const again = await pageNow(page);
        await tapKind(page, 'amthanh');
        await until(page, 'the toggle on', d => entity(d, 'amthanh').frame === 0);
        await untilHeard(page, 'the music again', again, HEARD, 5000);
    } finally {
        await context.close();
    }
});

// A tab closed right after a save never lets IndexedDB finish its copy (that takes a few turns
// of the page's event loop): here IndexedDB takes no more writes from the open press on, as for
// a tab closing, so only what a save writes before it returns is there at the next start.
test('a tab closed right after an open press keeps the balance it showed', LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const page = await openTable(context);
        const start = await shakeAndStakeTwoOnTheCrab(page);
        await page.evaluate(() => {
            const real = IDBDatabase.prototype.transaction;
            IDBDatabase.prototype.transaction = function (names, mode) {
                if (mode === 'readwrite')
                    throw new DOMException('the tab is closing', 'InvalidStateError');
                return real.call(this, names, mode);
            };
        });
        // Taps on open until the press counts; the tab is closed the moment it has: the page
        // looks at every frame and answers at the first one after the press.
        let shown = null;
        for (let tries = 0; tries < 10 && shown === null; ++tries) {
            await page.waitForTimeout(500);
            await tapKind(page, 'mosoc');
            shown = await page.evaluate(() => new Promise(resolve => {
                let frames = 0;
                const look = () => {
                    const d = JSON.parse(Module.UTF8ToString(Module._six_table_dump()));
                    if (d.entities.find(e => e.kind === 'mosoc').trinhtu !== 1)
                        resolve(d.state.diemluu);
                    else if (++frames > 20)
                        resolve(null);
                    else
                        requestAnimationFrame(look);
                };
                look();
            }));
        }
        assert.notEqual(shown, null, 'the open press never counted');
        assert.notEqual(shown, start.state.diemluu);
        await page.close();
        const again = await openTable(context);
        assert.equal((await dump(again)).state.diemluu, shown);
    } finally {
        await context.close();
    }
});

test('a second tab says the game is open elsewhere, and takes the table when the first closes',
     LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const first = await openTable(context);
        const second = await context.newPage();
        await second.goto(base);
        await second.waitForFunction(() => !document.getElementById('message').hidden);
        assert.match(await second.textContent('#message-text'), /open in another tab/);
        await second.waitForTimeout(1000);
        assert.equal(await second.evaluate(() => window.sixFirstFrameMs), undefined,
                     'the second tab started a game of its own');
        await first.close();
        await second.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                     {timeout: 30000});
        assert.equal(await second.evaluate(() => document.getElementById('message').hidden),
                     true);
    } finally {
        await context.close();
    }
});

test('after the first visit the game starts without a network',
     LIMIT, async () => {
    const context = await browser.newContext(PHONE);
    try {
        const page = await openTable(context);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            while (!navigator.serviceWorker.controller)
                await new Promise(r => setTimeout(r, 50));
        });
        await context.setOffline(true);
        await page.reload();
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.ok(await litFraction(page) > 0.7);
        // The raster workers came from the kept build too (without them the game would have
        // made its art itself, and started all the same).
        assert.equal(await page.evaluate(() => Module.sixRasters.broken), false);
    } finally {
        await context.close();
    }
});

// Without its raster workers (none in the browser, or their script or code not to be had) the
// game makes its art on the page's own thread, and the table comes as it does with them, pixel
// for pixel: the same rasterizer draws it either way.
test('the table comes the same without the raster workers', LIMIT, async () => {
    const firstFrame = async setUp => {
        const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
        try {
            const page = await openTable(context, base, setUp);
            const workers = await page.evaluate(() => Module.sixRasters ?
                Module.sixRasters.workers.length : 0);
            // The squares and the chip rack, which stand still (above them the dice, the sparks
            // and the banner move from the start, and now and then a faint glow from above reaches
            // the top of the first row's ovals).
            const picture = await page.screenshot({clip: {x: 0, y: 430, width: PHONE.viewport.width,
                                                          height: PHONE.viewport.height - 430}});
            return {workers, picture};
        } finally {
            await context.close();
        }
    };
    const withWorkers = await firstFrame(async () => {});
    assert.ok(withWorkers.workers > 0);
    const missing = status => page => page.route(new RegExp(status), r => r.fulfill({status: 404}));
    for (const [what, setUp] of [
        ['no Web Workers', page => page.addInitScript(() => { window.Worker = undefined; })],
        ['workers refused', page => page.addInitScript(() => {
            window.Worker = function () { throw new Error('not allowed here'); };
        })],
        ['no worker script', missing('raster-worker\\.js')],
        ['no rasterizer code', missing('sixraster\\.wasm')],
    ]) {
        const without = await firstFrame(setUp);
        assert.equal(without.workers, 0, what);
        assert.ok(without.picture.equals(withWorkers.picture), `${what}: another picture`);
    }
});

// The squares and the chip rack, which stand still from the first frame (above them the dice,
// the sparks and the banner move).
function stillPart(page) {
    return page.screenshot({clip: {x: 0, y: 430, width: page.viewportSize().width,
                                   height: page.viewportSize().height - 430}});
}

// What the raster workers did in a start, once they have closed and the kept rasters the start
// did not ask for are dropped: how many rasters came from the cache, were made, were found bad.
async function keptRasters(page) {
    await page.waitForFunction(() => Module.sixRasters.kept.swept !== null, null,
                               {timeout: 30000, polling: 200});
    return page.evaluate(() => {
        const k = Module.sixRasters.kept;
        return {name: k.name, asked: k.asked.size, hits: k.hits, misses: k.misses,
                dropped: k.dropped, swept: k.swept};
    });
}

// The rasters in the kept-raster cache: [url, header] for each.
function entries(page, name) {
    return page.evaluate(async name => {
        const cache = await caches.open(name);
        const out = [];
        for (const r of await cache.keys()) {
            if (/six-rasters\/[0-9a-f]{64}-/.test(r.url))
                out.push([r.url, (await cache.match(r)).headers.get('X-Six-Raster')]);
        }
        return out;
    }, name);
}

// A first visit keeps the art's rasters; the next takes them all from the cache and draws the
// same table. Entries gone bad (a garbled pixel, cut short, emptied, a size or hash in the
// header that is not theirs) are dropped and made again, never drawn; the entries of an older
// rasterizer and of art no longer shipped go once the start's rasters are in (a garbled list of
// the last start's keys keeps nothing).
test('the art\'s rasters are kept for the next visit, and a kept raster gone bad is made again',
     {timeout: 180000}, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        const start = async () => {
            const page = await openTable(context);
            return {page, picture: await stillPart(page), kept: await keptRasters(page)};
        };
        const first = await start();
        assert.equal(first.kept.hits, 0);
        assert.ok(first.kept.asked > 0 && first.kept.misses >= first.kept.asked);
        const name = first.kept.name;
        const kept = await entries(first.page, name);
        assert.equal(kept.length, first.kept.asked);
        await first.page.close();

        const second = await start();
        assert.ok(second.picture.equals(first.picture), 'the kept rasters drew another table');
        // The first frame's rasters all came from the cache (a few of the steps drawn larger are
        // asked for at sizes that depend on when the first frame came).
        const early = await second.page.evaluate(() => SIX_ART.files.length);
        assert.ok(second.kept.hits >= early, `${second.kept.hits} of ${second.kept.asked} kept`);
        assert.equal(second.kept.dropped, 0);

        // Every entry spoilt one way or another, and stale ones put beside them.
        const spoilt = await second.page.evaluate(async name => {
            const cache = await caches.open(name);
            const ways = [
                (px, head) => { px[px.length >> 1] ^= 0x40; return [px, head]; },
                (px, head) => [px.slice(0, px.length - 4), head],
                (px, head) => [new Uint8Array(0), head],
                (px, head) => {
                    const [w, h, sum] = head.split(' ');
                    return [px, `${w} ${Number(h) + 1} ${sum}`]; // (a list of keys: garbled)
                },
                (px, head) => [px, head.replace(/ [0-9a-f]+$/, ' ' + '0'.repeat(16))],
                (px, head) => [px, 'garbage'],
            ];
            let n = 0;
            for (const r of await cache.keys()) {
                const res = await cache.match(r);
                const [px, head] = ways[n++ % ways.length](
                    new Uint8Array(await res.arrayBuffer()), res.headers.get('X-Six-Raster') || '');
                await cache.put(r, new Response(px, {headers: {'X-Six-Raster': head}}));
            }
            const gone = new URL('six-rasters/' + 'a'.repeat(64) + '-10x10', location.href).href;
            await cache.put(gone, new Response(new Uint8Array(400),
                                               {headers: {'X-Six-Raster': '10 10 0'}}));
            const old = await caches.open('sixrasters-1-000000000000');
            await old.put(new URL('six-rasters/old', location.href).href, new Response('x'));
            return n;
        }, name);
        assert.ok(spoilt >= early);
        await second.page.close();

        const third = await start();
        assert.ok(third.picture.equals(first.picture), 'a spoilt raster was drawn');
        assert.equal(third.kept.hits, 0);
        assert.ok(third.kept.dropped >= early, `${third.kept.dropped} dropped`);
        const names = await third.page.evaluate(() => caches.keys());
        assert.ok(!names.includes('sixrasters-1-000000000000'), 'an old cache was kept');
        assert.ok(!(await entries(third.page, name)).some(([url]) => url.includes('a'.repeat(64))),
                  'an entry of art no longer shipped was kept');
        await third.page.close();

        // What the third start made again is sound.
        const fourth = await start();
        assert.ok(fourth.picture.equals(first.picture));
        assert.ok(fourth.kept.hits >= early);
    } finally {
        await context.close();
    }
});

// Without Cache Storage on the page (a page that is not a secure context), with one that refuses
// to open (some private windows), that is full, or whose reads fail, the workers make every
// raster and the table comes the same. Each case is started twice in one profile: nothing kept
// on the first start is taken on the second.
test('without a cache for the rasters, or with one that fails, the rasters are made and the ' +
     'table is the same', {timeout: 240000}, async () => {
    const workerScript = readFileSync(join(site, 'raster-worker.js'), 'utf8');
    // The worker's script with a fault put before it.
    const inWorker = fault => page => page.route(/raster-worker\.js/, r => r.fulfill({
        contentType: 'text/javascript', body: `(${fault})();\n${workerScript}`}));
    const twice = async setUp => {
        const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
        try {
            const starts = [];
            for (let i = 0; i < 2; ++i) {
                const page = await openTable(context, base, setUp);
                const picture = await stillPart(page);
                // Once the workers are done (they close when idle).
                await page.waitForFunction(() => Module.sixRasters.lastAt > 0 &&
                                           Module.sixRasters.workers.length === 0, null,
                                           {timeout: 30000, polling: 200});
                const kept = await page.evaluate(() => Module.sixRasters.kept &&
                    {hits: Module.sixRasters.kept.hits, misses: Module.sixRasters.kept.misses});
                starts.push({picture, kept, workerMs: await page.evaluate(() =>
                    Module.sixRasters.workerMs)});
                await page.close();
            }
            return starts;
        } finally {
            await context.close();
        }
    };
    const [reference] = await twice(async () => {});
    for (const [what, setUp, kept] of [
        ['no Cache Storage on the page',
         page => page.addInitScript(() => Object.defineProperty(window, 'caches',
                                                                {value: undefined})), null],
        ['a cache that refuses to open', inWorker(() => {
            CacheStorage.prototype.open = () =>
                Promise.reject(new DOMException('refused here', 'SecurityError'));
        }), {hits: 0, misses: 0}],
        ['a full quota', inWorker(() => {
            Cache.prototype.put = () =>
                Promise.reject(new DOMException('full', 'QuotaExceededError'));
        }), 'made'],
        ['reads that fail', inWorker(() => {
            Cache.prototype.match = () =>
                Promise.reject(new DOMException('gone', 'UnknownError'));
        }), {hits: 0, misses: 0}],
    ]) {
        for (const [i, start] of (await twice(setUp)).entries()) {
            assert.ok(start.picture.equals(reference.picture),
                      `${what}, start ${i}: another table`);
            assert.ok(start.workerMs > 0, `${what}, start ${i}: nothing was made`);
            if (kept === 'made') {
                assert.equal(start.kept.hits, 0, `${what}, start ${i}`);
                assert.ok(start.kept.misses > 0, `${what}, start ${i}`);
            } else {
                assert.deepEqual(start.kept, kept, `${what}, start ${i}`);
            }
        }
    }
});

// Raster workers that all stop after the start leave the rasters asked for later (a window
// made larger) to the game itself, which draws them as a fresh start at that size does.
test('rasters asked for after the workers have all stopped are made by the game', LIMIT,
     async () => {
    const large = {width: 412, height: 915};
    const still = async page => page.screenshot({clip: {x: 0, y: 460, width: large.width,
                                                        height: large.height - 460}});
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        const page = await openTable(context);
        await page.evaluate(() => Module.sixRasters.workers.slice().forEach(
            w => w.onerror({preventDefault() {}, message: 'stopped here'})));
        assert.equal(await page.evaluate(() => Module.sixRasters.workers.length), 0);
        await page.setViewportSize(large);
        const fresh = await browser.newContext({...PHONE, viewport: large,
                                                serviceWorkers: 'block'});
        try {
            const again = await openTable(fresh);
            await again.waitForTimeout(1000);
            const want = await still(again);
            // The game makes every raster itself on the page's one thread: on a loaded machine
            // that takes a while, so the larger table is looked for until it comes.
            let same = false;
            for (const until = Date.now() + 30000; !same && Date.now() < until;) {
                await page.waitForTimeout(500);
                same = want.equals(await still(page));
            }
            assert.ok(same, 'the larger table was not drawn anew');
        } finally {
            await fresh.close();
        }
    } finally {
        await context.close();
    }
});

// The loader starts every image's first raster before the game's code runs, at the size it
// reckons the game will ask for on this screen; the game takes one only when it asks for the
// same file at the same size. On phones of several sizes and densities, and a desktop window,
// it takes them all, and none is left over.
test('the art\'s first rasters, started before the game runs, are all the game\'s own',
     LIMIT, async () => {
    for (const screen of [
        {viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
        {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625},
        {viewport: {width: 360, height: 740}, deviceScaleFactor: 1.5},
        {viewport: {width: 1280, height: 720}, deviceScaleFactor: 1, isMobile: false,
         hasTouch: false},
    ]) {
        const what = `${screen.viewport.width} x ${screen.viewport.height} at ` +
            `${screen.deviceScaleFactor}`;
        const context = await browser.newContext({...PHONE, ...screen, serviceWorkers: 'block'});
        try {
            const page = await openTable(context);
            const early = await page.evaluate(() => ({
                files: SIX_ART.files.length, claimed: Module.sixRasters.claimed,
                left: Module.sixRasters.early.size}));
            assert.ok(early.files > 0, what);
            assert.equal(early.claimed, early.files, what);
            assert.equal(early.left, 0, what);
        } finally {
            await context.close();
        }
    }
});

// A large raster is cut into bands of rows that several raster workers make at once, put
// together before the game takes it. The same file at the same size gives the same pixels each
// time it is made so (the loader's early raster and those asked for later), and not the whole
// raster's; a band that fails gives the whole raster, and a worker that stops while making a
// band gives the raster to the game once (lost), its other bands dropped as they come. Nothing
// is kept between starts here, so every raster is made.
test('a large raster comes in bands from several workers, the same each time; a band that ' +
     'fails gives the whole raster', LIMIT, async () => {
    const context = await browser.newContext({...PHONE, deviceScaleFactor: 3,
                                              serviceWorkers: 'block'});
    try {
        const page = await openTable(context, base, page => page.addInitScript(() => {
            Object.defineProperty(window, 'caches', {value: undefined});
            // The table's early raster as the loader's workers hand it to the game.
            let module;
            Object.defineProperty(window, 'Module', {configurable: true, get: () => module,
                                                     set: m => {
                module = m;
                const pool = m && m.sixRasters;
                if (!pool || pool.sixSeen)
                    return;
                pool.sixSeen = true;
                const push = pool.finished.push;
                pool.finished.push = function (r) {
                    if (r.width === 1169 && r.height === 2532 && !window.sixEarlyTable)
                        window.sixEarlyTable = (r.parts || [r.pixels]).map(p => p.slice(0));
                    return push.apply(this, arguments);
                };
            }});
        }));
        const made = await page.evaluate(async () => {
            const pool = Module.sixRasters;
            const art = SIX_ART.files.find(f => f[0].endsWith('/table.svg'));
            const data = await (await fetch('sixsquares.data?v=' +
                                            SIX_BUILD.files['sixsquares.data'][0])).arrayBuffer();
            const table = new Uint8Array(data, art[1], art[2] - art[1]);
            // The finished records of the rasters posted here, taken before the game sees them.
            const waiting = new Map();
            const push = pool.finished.push;
            pool.finished.push = function (r) {
                if (!waiting.has(r.id))
                    return push.call(this, r);
                waiting.get(r.id).push(r);
                return this.length;
            };
            const hex = async parts => {
                const all = new Uint8Array(parts.reduce((n, p) => n + p.byteLength, 0));
                let at = 0;
                for (const p of parts) {
                    all.set(new Uint8Array(p), at);
                    at += p.byteLength;
                }
                return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', all)),
                                  b => b.toString(16).padStart(2, '0')).join('');
            };
            const W = 1169;
            const H = 2532;
            // Posts the table; `fault(worker, msg)` may spoil what a worker is handed.
            const make = async (bands, fault = () => {}) => {
                pool.workers.forEach(w => {
                    w.sixPost = w.sixPost || w.postMessage;
                    w.postMessage = (msg, t) => { fault(w, msg); return w.sixPost(msg, t); };
                });
                const before = new Set(pool.posted.keys());
                const id = pool.post(table.slice(), W, H, bands);
                const workers = new Set([...pool.posted].filter(([k]) => !before.has(k))
                    .map(([, job]) => job.worker));
                const got = [];
                waiting.set(id, got);
                await new Promise(resolve => {
                    const check = () => (got.length > 0 ? resolve() : setTimeout(check, 20));
                    check();
                });
                await new Promise(r => setTimeout(r, 300)); // (a second record would come by now)
                pool.workers.forEach(w => { w.postMessage = w.sixPost; });
                const r = got[0];
                return {records: got.length, lost: !!r.lost, parts: r.parts ? r.parts.length : 0,
                        width: r.width, height: r.height, workers: workers.size,
                        pixels: r.lost ? null : await hex(r.parts || [r.pixels])};
            };
            const out = {bands: pool.bandsFor(W, H), kept: pool.kept,
                         early: window.sixEarlyTable ? await hex(window.sixEarlyTable) : null};
            out.banded = await make(out.bands);
            out.again = await make(out.bands);
            out.whole = await make(1);
            const failed = pool.bandsFailed;
            out.spoilt = await make(out.bands, (w, msg) => {
                if (msg.band === 3)
                    msg.bytes = new TextEncoder().encode('not an image');
            });
            out.fellBack = pool.bandsFailed - failed;
            out.stopped = await make(out.bands, (w, msg) => {
                const stop = () => w.onerror({preventDefault() {}, message: 'stopped here'});
                if (msg.band === 2)
                    queueMicrotask(stop); // once all the bands are handed out
            });
            return out;
        });
        assert.equal(made.kept, null);
        assert.equal(made.bands, 8);
        assert.equal(made.early, made.banded.pixels, 'the early raster is not the one made later');
        assert.equal(made.banded.parts, made.bands);
        assert.ok(made.banded.workers >= 2, `${made.banded.workers} workers made the bands`);
        assert.deepEqual([made.banded.width, made.banded.height], [1169, 2532]);
        assert.equal(made.again.pixels, made.banded.pixels, 'the same bands came otherwise');
        assert.equal(made.whole.parts, 0);
        assert.deepEqual([made.whole.width, made.whole.height], [1169, 2532]);
        assert.notEqual(made.whole.pixels, made.banded.pixels);
        assert.equal(made.fellBack, 1);
        assert.equal(made.spoilt.records, 1);
        assert.equal(made.spoilt.pixels, made.whole.pixels, 'a failed band did not give the whole');
        assert.deepEqual([made.stopped.records, made.stopped.lost], [1, true]);
    } finally {
        await context.close();
    }
});

// The game's code runs once the wasm is in, and waits for the data file when that comes later:
// the packager takes the page's own fetch of it, and nothing asks for it a second time.
test('a data file that comes after the game\'s code is fetched once, and the game starts',
     LIMIT, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        const page = await context.newPage();
        let asked = 0;
        await page.route(/sixsquares\.data/, async route => {
            ++asked;
            await new Promise(r => setTimeout(r, 1500));
            await route.continue();
        });
        await page.goto(base);
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.equal(asked, 1);
        assert.ok(await litFraction(page) > 0.7);
    } finally {
        await context.close();
    }
});

test('a new build replaces the cached one cleanly', {timeout: 180000}, async () => {
    // A copy of the site whose build hash changes, as a new build's would.
    const dir = mkdtempSync(join(tmpdir(), 'sixsquares-site-'));
    cpSync(site, dir, {recursive: true});
    const own = await serve(dir, '127.0.0.1', 0);
    const url = `http://127.0.0.1:${own.address().port}/`;
    const context = await browser.newContext(PHONE);
    try {
        const oldHash = readFileSync(join(dir, 'build-hash.txt'), 'utf8').trim();
        const newHash = 'f'.repeat(oldHash.length);
        const page = await openTable(context, url);
        assert.deepEqual(await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return (await caches.keys()).filter(n => n.startsWith('sixsquares-'));
        }), [`sixsquares-${oldHash}`]);
        for (const f of ['sw.js', 'loader.js']) {
            const p = join(dir, f);
            writeFileSync(p, readFileSync(p, 'utf8').replaceAll(oldHash, newHash));
        }
        // The next start finds the new worker (Chromium may hold the check back for up to a
        // minute after a start): it fills a cache of its own, takes over and drops the old
        // cache; the start after that runs the new build.
        await page.reload();
        for (let i = 0; ; ++i) {
            const names = await page.evaluate(async () => (await caches.keys())
                .filter(n => n.startsWith('sixsquares-'))).catch(() => []);
            if (names.length === 1 && names[0] === `sixsquares-${newHash}`)
                break;
            assert.ok(i < 1000, `the caches are still ${names}`);
            // (Not page.waitForTimeout: the page reloads itself onto the new build when that
            // takes over before its first frame, and a page's own wait may then never end.)
            await new Promise(resolve => setTimeout(resolve, 100));
        }
        await page.reload();
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.equal(await page.evaluate(() => SIX_BUILD.hash), newHash);
        // The new build has the same rasterizer: the rasters kept by the old one are its own.
        assert.ok((await page.evaluate(() => caches.keys())).includes(
            await page.evaluate(() => Module.sixRasters.kept.name)), 'the kept rasters went');
    } finally {
        await context.close();
        own.close();
        rmSync(dir, {recursive: true, force: true});
    }
});

// A copy of the site, served on its own (for tests that change or take away its files).
async function ownSite(prepare = () => {}) {
    const dir = mkdtempSync(join(tmpdir(), 'sixsquares-site-'));
    cpSync(site, dir, {recursive: true, preserveTimestamps: true});
    prepare(dir);
    const own = await serve(dir, '127.0.0.1', 0, {record: true});
    return {dir, server: own, url: `http://127.0.0.1:${own.address().port}/`,
            close() {
                own.close();
                rmSync(dir, {recursive: true, force: true});
            }};
}

test('a first visit fetches each file once, compressed, and keeps the build for offline',
     LIMIT, async () => {
    const own = await ownSite();
    const context = await browser.newContext(PHONE);
    try {
        const page = await openTable(context, own.url);
        // The service worker is asked for once the game runs; its cache then holds the build.
        const kept = await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            const cache = await caches.open('sixsquares-' + SIX_BUILD.hash);
            return (await cache.keys()).map(r => new URL(r.url).pathname.slice(1) +
                                                 new URL(r.url).search);
        });
        const files = await page.evaluate(() => SIX_BUILD.files);
        const versioned = name => `${name}?v=${files[name][0]}`;
        for (const name of ['sixsquares.js', 'sixsquares.wasm', 'sixsquares.data',
                            'raster-worker.js', 'sixraster.js', 'sixraster.wasm'])
            assert.ok(kept.includes(versioned(name)), `${name} not kept (${kept})`);
        for (const name of ['', 'loader.js', 'icon-192.png', 'icon-512.png'])
            assert.ok(kept.includes(name), `${name || 'the page'} not kept`);
        // Each body came once; what was asked again was answered "not modified".
        const bodies = own.server.sent.filter(s => s.status === 200).map(s => s.url);
        assert.deepEqual(bodies.filter((u, i) => bodies.indexOf(u) !== i), [],
                         'fetched more than once');
        for (const s of own.server.sent.filter(x => x.status === 200 && !/\.png/.test(x.url)))
            assert.notEqual(s.encoding, 'identity', `${s.url} came uncompressed`);
    } finally {
        await context.close();
        own.close();
    }
});

// The table's size in CSS pixels on the page and where its top left corner is, as the game
// letterboxes it in the canvas.
async function tableBox(page) {
    const c = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
    const k = Math.min(c.width / TABLE.width, c.height / TABLE.height);
    return {k, x: c.x + (c.width - TABLE.width * k) / 2, y: c.y + (c.height - TABLE.height * k) / 2};
}

// Rows of a screenshot with nothing lit in them, from the top and from the bottom.
async function darkRows(page) {
    const png = (await page.screenshot()).toString('base64');
    return page.evaluate(async b64 => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        const lit = y => {
            for (let x = 0; x < c.width; ++x) {
                const i = (y * c.width + x) * 4;
                if (px[i] + px[i + 1] + px[i + 2] > 30)
                    return true;
            }
            return false;
        };
        let top = 0;
        while (top < c.height && !lit(top))
            ++top;
        let bottom = 0;
        while (bottom < c.height && !lit(c.height - 1 - bottom))
            ++bottom;
        return {top: top / devicePixelRatio, bottom: bottom / devicePixelRatio};
    }, png);
}

test('on a notched phone nothing of the table sits under the status bar or the home indicator, ' +
     'and taps land where the table is drawn', LIMIT, async () => {
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
        await page.goto(base);
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        await page.waitForTimeout(500);
        const box = await tableBox(page);
        // The serial and the sound toggle at the top, the chip rack at the bottom.
        const d = await dump(page);
        const top = Math.min(...['amthanh', 'snplate'].map(kind =>
            d.entities.filter(e => e.kind === kind).map(e => e.y)).flat());
        const rack = Math.max(...d.entities.filter(e => /^[0-9]+k$/.test(e.kind)).map(e => e.y));
        assert.ok(box.y + (top - 40) * box.k >= insets.top, 'the HUD under the status bar');
        assert.ok(box.y + (rack + 28) * box.k <= PHONE.viewport.height - insets.bottom,
                  'the chip rack under the home indicator');
        // Nothing drawn under the bars at all.
        const dark = await darkRows(page);
        assert.ok(dark.top >= insets.top - 1, `drawn ${insets.top - dark.top} px under the top`);
        assert.ok(dark.bottom >= insets.bottom - 1,
                  `drawn ${insets.bottom - dark.bottom} px under the bottom`);
        // A tap where the table shows the bowl shakes it.
        const bowl = entity(d, 'mosoc');
        await page.touchscreen.tap(box.x + bowl.x * box.k, box.y + bowl.y * box.k);
        await until(page, 'the bowl on the plate', x => entity(x, 'mosoc').trinhtu === 1);
    } finally {
        await context.close();
    }
});

test('a phone held sideways is asked to turn upright; a wide desktop window is not',
     LIMIT, async () => {
    const shown = page => page.evaluate(() =>
        getComputedStyle(document.getElementById('turn')).display !== 'none');
    const phone = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    const desktop = await browser.newContext({viewport: {width: 1280, height: 700},
                                              serviceWorkers: 'block'});
    try {
        const page = await openTable(phone);
        assert.equal(await shown(page), false);
        await page.setViewportSize({width: PHONE.viewport.height, height: PHONE.viewport.width});
        assert.equal(await shown(page), true);
        // The chips would be this small there: under what a finger hits.
        const box = await tableBox(page);
        assert.ok(56 * box.k < 36, `chips of ${56 * box.k} px`);
        await page.setViewportSize(PHONE.viewport);
        assert.equal(await shown(page), false);
        assert.equal(await shown(await openTable(desktop)), false);
    } finally {
        await phone.close();
        await desktop.close();
    }
});

test('a download that stalls says so, and its button starts the game once the files come',
     LIMIT, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        const page = await context.newPage();
        await page.addInitScript(() => { window.sixStallMs = 1500; });
        // The data file never answers.
        const held = [];
        await page.route(/sixsquares\.data/, r => { held.push(r); });
        await page.goto(base);
        await page.waitForFunction(() => !document.getElementById('message').hidden, null,
                                   {timeout: 20000});
        assert.match(await page.textContent('#message-text'), /download stopped/);
        assert.equal(await page.isVisible('#retry'), true);
        await page.unroute(/sixsquares\.data/);
        await page.click('#retry');
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.equal(await page.isVisible('#message'), false);
    } finally {
        await context.close();
    }
});

test('a build that cannot be kept for offline says so, and its button keeps it',
     LIMIT, async () => {
    // A file only the service worker asks for is missing.
    let icon;
    const own = await ownSite(dir => {
        icon = readFileSync(join(dir, 'icon-512.png'));
        rmSync(join(dir, 'icon-512.png'));
    });
    const context = await browser.newContext(PHONE);
    try {
        const page = await openTable(context, own.url);
        await page.waitForFunction(() => !document.getElementById('notice').hidden, null,
                                   {timeout: 20000});
        assert.match(await page.textContent('#notice-text'), /could not be kept/);
        // The game plays on meanwhile.
        assert.equal((await dump(page)).state.diemluu, 999);
        writeFileSync(join(own.dir, 'icon-512.png'), icon);
        await page.click('#notice-retry');
        await page.evaluate(async () => { await navigator.serviceWorker.ready; });
        assert.equal(await page.isVisible('#notice'), false);
        assert.deepEqual(await page.evaluate(async () => (await caches.keys())
                             .filter(n => n.startsWith('sixsquares-'))),
                         [`sixsquares-${await page.evaluate(() => SIX_BUILD.hash)}`]);
    } finally {
        await context.close();
        own.close();
    }
});

// The page's stores failing as browsers make them fail: no IndexedDB at all, an IndexedDB that
// refuses to open (private windows of some browsers), a local storage that takes nothing.
const NO_IDB = () => Object.defineProperty(window, 'indexedDB', {value: undefined});
const IDB_REFUSES = () => {
    IDBFactory.prototype.open = function () {
        throw new DOMException('refused here', 'InvalidStateError');
    };
};
const LOCAL_FULL = () => {
    Storage.prototype.setItem = function () {
        throw new DOMException('full', 'QuotaExceededError');
    };
};

test('without IndexedDB, or with one that refuses, the game starts and local storage keeps ' +
     'the balance', {timeout: 240000}, async () => {
    for (const [what, fault] of [['no IndexedDB', NO_IDB], ['IndexedDB refuses', IDB_REFUSES]]) {
        const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
        try {
            await context.addInitScript(fault);
            const page = await openTable(context);
            const balance = (await playTurn(page)).state.diemluu;
            assert.notEqual(balance, 999, what);
            assert.equal(await page.evaluate(() => Module.sixSaveLost), false, what);
            await page.reload();
            await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                       {timeout: 30000});
            assert.equal((await dump(page)).state.diemluu, balance, what);
        } finally {
            await context.close();
        }
    }
});

// A screenshot of the band under the balance where the table's marks stand (NOT SAVED among
// them), as a PNG.
async function markBand(page) {
    const anchor = entity(await dump(page), 'vitritien');
    const {width, height} = page.viewportSize();
    const k = Math.min(width / TABLE.width, height / TABLE.height);
    const ox = (width - TABLE.width * k) / 2;
    const oy = (height - TABLE.height * k) / 2;
    return page.screenshot({clip: {x: ox + (anchor.x - 100) * k, y: oy + (anchor.y + 30) * k,
                                   width: 200 * k, height: 130 * k}});
}

// How many pixels of a screenshot have the ink of the table's marks of a loss (NOT SAVED's
// letters among them): a pale pink the table's art and motion do not use.
function lossInk(page, png) {
    return page.evaluate(async b64 => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        let ink = 0;
        for (let i = 0; i < px.length; i += 4)
            if (px[i] > 235 && Math.abs(px[i + 1] - 205) < 20 && Math.abs(px[i + 2] - 205) < 20)
                ++ink;
        return ink;
    }, png.toString('base64'));
}

test('with neither store working the game plays on and shows NOT SAVED on the table until a ' +
     'store keeps the save again', LIMIT, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        await context.addInitScript(NO_IDB);
        await context.addInitScript(LOCAL_FULL);
        const page = await openTable(context);
        assert.equal(await page.evaluate(() => Module.sixSaveLost), true);
        const told = async lost => {
            await page.evaluate(l => Module._six_page_save_lost(l), lost);
            await page.waitForTimeout(300);
            return markBand(page);
        };
        // The mark's letters are there, go when a store keeps the save, and come back when none
        // does again.
        const lost = await lossInk(page, await markBand(page));
        const kept = await lossInk(page, await told(0));
        const lostAgain = await lossInk(page, await told(1));
        assert.ok(lost > 500 && kept < lost / 4 && lostAgain > 500,
                  `the mark's ink: ${lost} lost, ${kept} kept, ${lostAgain} lost again`);
        assert.notEqual((await playTurn(page)).state.diemluu, 999);
        assert.equal(await page.evaluate(() => Module.sixSaveLost), true);
        // (The turn's own marks of a loss may share the ink: the mark is what goes.)
        const afterTurn = await lossInk(page, await markBand(page));
        const keptAfter = await lossInk(page, await told(0));
        assert.ok(afterTurn - keptAfter > 500,
                  `the mark's ink after a turn: ${afterTurn} lost, ${keptAfter} kept`);
    } finally {
        await context.close();
    }
});

test('a stored save that cannot be read is kept aside in the page\'s lasting store, the table ' +
     'says so and starts anew', LIMIT, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        await context.addInitScript(NO_IDB);
        await context.addInitScript(() => {
            if (!sessionStorage.getItem('seeded')) {
                sessionStorage.setItem('seeded', '1');
                localStorage.setItem('sixsquares:/data/data4.ini', JSON.stringify(
                    {mtime: Date.now(), data: btoa('[1]\ndiem = lost balance\n')}));
            }
        });
        const kept = page => page.evaluate(() => ({
            files: FS.readdir('/data').filter(n => n.includes('unreadable')),
            stored: Object.keys(localStorage).filter(k => k.includes('unreadable'))
                .map(k => [k, atob(JSON.parse(localStorage.getItem(k)).data)]),
        }));
        const page = await openTable(context);
        const start = await dump(page);
        assert.equal(start.state.diemluu, 999);
        assert.ok(start.entities.some(e => e.kind === 'SaveKept'), 'the table tells of the copy');
        const first = await kept(page);
        assert.deepEqual(first.files, ['data4.ini.unreadable.1']);
        assert.deepEqual(first.stored, [['sixsquares:/data/data4.ini.unreadable.1',
                                         '[1]\ndiem = lost balance\n']]);
        // Kept once: the next start reads the new file whole and keeps nothing more.
        await page.reload();
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        assert.deepEqual(await kept(page), first);
        assert.ok(!(await dump(page)).entities.some(e => e.kind === 'SaveKept'),
                  'a save read whole is told of no more');
    } finally {
        await context.close();
    }
});

test('a writer\'s temporary left in local storage is dropped, and the browser is asked to ' +
     'keep the storage once a turn is played', LIMIT, async () => {
    const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
    try {
        await context.addInitScript(() => {
            if (!sessionStorage.getItem('seeded')) {
                sessionStorage.setItem('seeded', '1');
                localStorage.setItem('sixsquares:/data/data4.ini.tmp42.abcdef',
                                     JSON.stringify({mtime: Date.now() + 1e9, data: btoa('[1]\ndiem = 5\n')}));
            }
            window.sixPersistAsked = 0;
            navigator.storage.persist = () => {
                ++window.sixPersistAsked;
                return Promise.resolve(true);
            };
            navigator.storage.persisted = () => Promise.resolve(false);
        });
        const page = await openTable(context);
        const left = () => page.evaluate(() => ({
            keys: Object.keys(localStorage).filter(k => k.includes('.tmp')),
            files: FS.readdir('/data').filter(n => n.includes('.tmp')),
        }));
        assert.deepEqual(await left(), {keys: [], files: []});
        await page.waitForTimeout(1000);
        assert.equal(await page.evaluate(() => window.sixPersistAsked), 0, 'asked before any play');
        await playTurn(page);
        // More saves ask no more.
        await page.evaluate(() => { Module.persistFiles(); Module.persistFiles(); });
        await page.waitForTimeout(500);
        assert.equal(await page.evaluate(() => window.sixPersistAsked), 1);
        assert.deepEqual(await left(), {keys: [], files: []});
    } finally {
        await context.close();
    }
});

test('a replay script run in the page gives the dump lines of the native binary',
     LIMIT, async () => {
    const script = [
        'wait 10', 'dump',
        'press mosoc', 'release mosoc', 'wait 60', 'dump',
        'press 5k', 'release 5k', 'press iconcua', 'release iconcua',
        'press iconga', 'release iconga', 'wait 30', 'dump',
        'press mosoc', 'release mosoc', 'wait 200', 'dump',
        'press amthanh', 'release amthanh', 'key enter', 'wait 5', 'dump',
    ].join('\n') + '\n';
    const args = ['--headless', '--rng-seed', '20260615', '--clock', '2026-06-15 20:30:00'];
    const dir = mkdtempSync(join(tmpdir(), 'sixsquares-replay-'));
    try {
        writeFileSync(join(dir, 'script.txt'), script);
        const native = execFileSync(nativeGame, [...args, '--data-dir', join(dir, 'data'),
                                                 '--script', join(dir, 'script.txt')],
                                    {encoding: 'utf8'});
        const context = await browser.newContext(PHONE);
        try {
            const page = await context.newPage();
            // The game's script in a bare page of the site's origin, its command line given.
            await page.route(base + 'replay.html', r => r.fulfill({
                contentType: 'text/html',
                body: '<!doctype html><script>window.lines = []; window.done = false;' +
                    'window.Module = {arguments: ' +
                    JSON.stringify([...args, '--assets', '/assets', '--data-dir',
                                    '/replay-data', '--script', '/script.txt']) + ',' +
                    'print: l => lines.push(l), printErr: l => console.error(l),' +
                    'preRun: [() => FS.writeFile("/script.txt", ' + JSON.stringify(script) +
                    ')], quit: c => { window.code = c; window.done = true; }};' +
                    '</script><script src="sixsquares.js"></script>',
            }));
            await page.goto(base + 'replay.html');
            await page.waitForFunction(() => window.done, null, {timeout: 60000});
            assert.equal(await page.evaluate(() => window.code), 0);
            const inPage = await page.evaluate(() => window.lines.join('\n') + '\n');
            assert.equal(inPage.split('\n').length, native.split('\n').length);
            assert.equal(inPage, native);
        } finally {
            await context.close();
        }
    } finally {
        rmSync(dir, {recursive: true, force: true});
    }
});
