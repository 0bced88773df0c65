// Start-up and memory of the page in headless Chromium at phone size (device scale 3): the
// bytes that travel on a first visit (each response's transfer size from the browser's
// resource timing, the page's and the service worker's, and the bodies as the server counted
// them), with and without the service worker, and on a return to the same build; the time from
// navigation to the first table frame on screen (from the screen's own frames, and the page's
// stamp beside it) with no CPU throttle and with a 4x one (median of alternating runs, each in a
// fresh profile, so the files come from the server; the throttle slows the page's main thread
// only, not the raster workers); the gaps between frames while the sounds are made after the
// first one and once all is made; and the wasm memory at the first frame and after more than
// 15 s of play. A return visit's first frame (the build kept by the service worker) is measured
// with the rasters kept from the first visit and without them, in alternating runs, with the
// time the raster workers spent in each.
//   node web/test/bench.mjs [RUNS] [first|return]   (after scripts/web/build.sh; with `first`,
//   the first frame's times alone, with `return` the return visits' alone)
// SIX_WEB_SITES=DIR:DIR... measures the first frame of several built sites in alternating runs
// (one run of each in turn, so that a change of the machine's load falls on all of them alike);
// the rest is measured on the first.
import {execFileSync} from 'node:child_process';
import {readFileSync, realpathSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const sites = (process.env.SIX_WEB_SITES || process.env.SIX_WEB_SITE || join(repo, 'build/web-site'))
    .split(':').map(s => realpathSync(s));
const site = sites[0];
const runs = Number(process.argv[2] || 5);
const firstOnly = process.argv[3] === 'first';
const returnOnly = process.argv[3] === 'return';
const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true,
               deviceScaleFactor: 3};

const median = xs => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const mb = n => (n / 1e6).toFixed(3) + ' MB';

const servers = await Promise.all(sites.map(s => serve(s, '127.0.0.1', 0, {record: true})));
const bases = servers.map(s => `http://127.0.0.1:${s.address().port}/`);
const [server] = servers;
const [base] = bases;
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'})
    .trim();
const browser = await chromium.launch({executablePath});

// What a start sent: the transfer sizes the page's and the service worker's resource timing
// give (headers and the body as it travelled), and the bodies the server counted.
async function transferred(page, context, since) {
    const entries = [];
    const take = list => entries.push(...list);
    take(await page.evaluate(() => [performance.getEntriesByType('navigation'),
                                    performance.getEntriesByType('resource')].flat()
        .map(e => ({name: e.name, size: e.transferSize}))));
    for (const worker of context.serviceWorkers())
        take(await worker.evaluate(() => performance.getEntriesByType('resource')
            .map(e => ({name: e.name, size: e.transferSize}))).catch(() => []));
    const counted = server.sent.slice(since);
    return {browser: entries.reduce((a, e) => a + e.size, 0), entries,
            server: counted.reduce((a, s) => a + s.bytes, 0), counted};
}

async function firstVisit(serviceWorkers) {
    const context = await browser.newContext({...PHONE, serviceWorkers});
    const page = await context.newPage();
    const since = server.sent.length;
    await page.goto(base);
    await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                               {timeout: 60000, polling: 200});
    if (serviceWorkers === 'allow')
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            while (!navigator.serviceWorker.controller)
                await new Promise(r => setTimeout(r, 50));
        });
    await page.waitForTimeout(500);
    const first = await transferred(page, context, since);
    let again = null;
    if (serviceWorkers === 'allow') {
        // A return to the same build: the service worker's check of sw.js and nothing else.
        const before = server.sent.length;
        await page.reload();
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 60000, polling: 200});
        await page.waitForTimeout(1500);
        again = server.sent.slice(before);
    }
    await context.close();
    return {first, again};
}
for (const sw of firstOnly || returnOnly ? [] : ['allow', 'block']) {
    const {first, again} = await firstVisit(sw);
    const names = first.counted.filter(c => c.status === 200).map(c => c.url);
    const twice = names.filter((u, i) => names.indexOf(u) !== i);
    console.log(`first visit, service worker ${sw === 'allow' ? 'on' : 'off'}: ` +
                `${mb(first.browser)} by resource timing, ${mb(first.server)} of bodies sent ` +
                `(${first.counted.length} answers, ${twice.length ? 'twice: ' + twice : 'each file once'})`);
    for (const c of first.counted)
        console.log(`   ${String(c.status).padEnd(4)} ${c.encoding.padEnd(8)} ` +
                    `${String(c.bytes).padStart(8)}  ${c.url}`);
    if (again)
        console.log(`return to the same build: ${again.reduce((a, c) => a + c.bytes, 0)} bytes ` +
                    `of bodies (${again.map(c => `${c.url} ${c.status}`).join(', ')})`);
}

// The screen's frames (a screencast of every frame, small) from navigation until the table has
// shown for a while; the first in which most of the screen is lit is the first table frame. The
// screencast itself costs the page a little: the stamp is taken in the same runs.
const judge = await browser.newPage();
async function litShare(jpegs) {
    return judge.evaluate(async list => {
        const out = [];
        for (const b64 of list) {
            const img = new Image();
            img.src = 'data:image/jpeg;base64,' + b64;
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
            out.push(lit / (px.length / 4));
        }
        return out;
    }, jpegs);
}
// The page's stamp of its first frame once it is there, asked for through the DevTools protocol
// every 100 ms: Playwright's own waiting (waitForFunction) first puts a script of its own into
// the page, which took the page's thread for 80 ms of its start at 4x.
async function stampOf(cdp) {
    const ask = {expression: 'window.sixFirstFrameMs', returnByValue: true};
    for (const until = Date.now() + 60000; Date.now() < until;) {
        const {result} = await cdp.send('Runtime.evaluate', ask);
        if (typeof result.value === 'number')
            return result.value;
        await new Promise(r => setTimeout(r, 100));
    }
    throw new Error('no first frame in 60 s');
}
// In a fresh profile, or in `context` (a return visit; its pages are left open).
async function firstFrame(rate, base, context = null) {
    const own = !context;
    context = context || await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    const frames = [];
    cdp.on('Page.screencastFrame', f => {
        frames.push({at: f.metadata.timestamp * 1000, data: f.data});
        cdp.send('Page.screencastFrameAck', {sessionId: f.sessionId}).catch(() => {});
    });
    await cdp.send('Page.startScreencast', {format: 'jpeg', quality: 30, maxWidth: 130,
                                            maxHeight: 282, everyNthFrame: 1});
    await page.goto(base, {waitUntil: 'commit'});
    const stamp = await stampOf(cdp);
    await page.waitForTimeout(600 * rate);
    const origin = (await cdp.send('Runtime.evaluate', {expression: 'performance.timeOrigin',
                                                        returnByValue: true})).result.value;
    const {workerMs, lastAt, kept} = (await cdp.send('Runtime.evaluate', {
        expression: '({workerMs: Module.sixRasters.workerMs, lastAt: window.sixRastersInMs, ' +
            'kept: Module.sixRasters.kept ? Module.sixRasters.kept.hits : 0})',
        returnByValue: true})).result.value;
    await cdp.send('Page.stopScreencast');
    if (own)
        await context.close();
    // The blank page before the navigation is white: the table is the first lit frame after
    // the loading screen (black but for its icon and bar).
    const shares = await litShare(frames.map(f => f.data));
    const dark = shares.findIndex((share, i) => frames[i].at >= origin && share < 0.2);
    const shown = dark < 0 ? -1 : shares.findIndex((share, i) => i > dark && share > 0.5);
    return {screen: shown < 0 ? NaN : frames[shown].at - origin, stamp, workerMs, lastAt, kept};
}

// A return visit to the same build: a first visit, left once the service worker keeps the build
// and the rasters are kept, then the page opened anew in the same profile. Without the kept
// rasters the page has no Cache Storage (as where it is not a secure context).
async function returnVisit(rate, keptRasters) {
    const context = await browser.newContext(PHONE);
    if (!keptRasters)
        await context.addInitScript(() => Object.defineProperty(window, 'caches',
                                                                {value: undefined}));
    const first = await context.newPage();
    await first.goto(base);
    await first.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                {timeout: 60000, polling: 200});
    await first.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller)
            await new Promise(r => setTimeout(r, 50));
    });
    // The workers keep what they make as they go; the store drops what was not asked for once
    // the start's rasters are in.
    await first.waitForFunction(() => !Module.sixRasters.kept ||
                                Module.sixRasters.kept.swept !== null, null,
                                {timeout: 60000, polling: 200});
    const cold = await first.evaluate(() => Module.sixRasters.workerMs);
    await first.waitForTimeout(300); // the last raster kept
    await first.close();
    const t = await firstFrame(rate, base, context);
    await context.close();
    return {...t, cold};
}

const times = sites.map(() => ({1: [], 4: []}));
const returns = {1: {kept: [], made: []}, 4: {kept: [], made: []}};
// Each run takes the sites in another order (turned by one a run), so that none always comes
// just after the closing of a tab at the other rate, or first.
for (let i = 0; i < runs; ++i)
    for (const rate of [1, 4]) {
        if (!returnOnly)
            for (let j = 0; j < sites.length; ++j) {
                const k = (i + j) % sites.length;
                times[k][rate].push(await firstFrame(rate, bases[k]));
            }
        if (!firstOnly) {
            returns[rate].kept.push(await returnVisit(rate, true));
            returns[rate].made.push(await returnVisit(rate, false));
        }
    }
for (const rate of [1, 4])
    for (const [what, list] of [['with the kept rasters', returns[rate].kept],
                                ['rasterizing', returns[rate].made]]) {
        if (list.length === 0)
            continue;
        const screen = list.map(t => t.screen);
        console.log(`return visit ${what}, CPU ${rate}x: first frame on screen median ` +
                    `${median(screen).toFixed(0)} ms (${screen.map(t => t.toFixed(0)).join(', ')})` +
                    `, the page's stamp ${median(list.map(t => t.stamp)).toFixed(0)} ms; ` +
                    `${median(list.map(t => t.kept))} rasters taken from the store; the workers ` +
                    `rasterized and kept for ${median(list.map(t => t.workerMs)).toFixed(0)} ms ` +
                    `(on the first visit ${median(list.map(t => t.cold)).toFixed(0)} ms), the ` +
                    `last raster before the first frame came at ` +
                    `${median(list.map(t => t.lastAt)).toFixed(0)} ms`);
    }
for (let k = 0; k < sites.length && !returnOnly; ++k) {
    if (sites.length > 1)
        console.log(`${sites[k]}:`);
    for (const rate of [1, 4]) {
        const screen = times[k][rate].map(t => t.screen);
        const stamp = times[k][rate].map(t => t.stamp);
        const apart = times[k][rate].map(t => t.screen - t.stamp);
        console.log(`first frame on screen, CPU ${rate}x: median ${median(screen).toFixed(0)} ms ` +
                    `(${screen.map(t => t.toFixed(0)).join(', ')}); the page's stamp ` +
                    `${median(stamp).toFixed(0)} ms, the screen ${median(apart).toFixed(0)} ms ` +
                    'after it');
    }
}
await judge.close();
if (firstOnly || returnOnly) {
    await browser.close();
    servers.forEach(s => s.close());
    process.exit(0);
}

const layout = JSON.parse(readFileSync(join(repo, 'assets/layout.json'), 'utf8'));
const k = Math.min(PHONE.viewport.width / layout.width, PHONE.viewport.height / layout.height);
const tapKind = (page, kind) => {
    const e = layout.entities.find(x => x.kind === kind);
    return page.touchscreen.tap((PHONE.viewport.width - layout.width * k) / 2 + e.x * k,
                                (PHONE.viewport.height - layout.height * k) / 2 + e.y * k);
};

// The gaps between animation frames in the first seconds after the first frame (the sounds
// are made then, a piece a frame) and later, when all is made.
async function frameGaps(rate) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await page.addInitScript(() => {
        window.sixGaps = [];
        let last = 0;
        const tick = t => {
            if (window.sixFirstFrameMs !== undefined) {
                if (last)
                    window.sixGaps.push([t - window.sixFirstFrameMs, t - last]);
                last = t;
            }
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
    });
    await page.goto(base);
    await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                               {timeout: 60000, polling: 200});
    await page.waitForTimeout(8000 * rate);
    const gaps = await page.evaluate(() => window.sixGaps);
    await context.close();
    const within = (from, to) => {
        const g = gaps.filter(([at]) => at >= from && at < to).map(([, d]) => d)
            .sort((a, b) => a - b);
        return {frames: g.length, median: g[g.length >> 1], p95: g[Math.floor(g.length * 0.95)],
                longest: g[g.length - 1]};
    };
    return {early: within(0, 2000 * rate), late: within(5000 * rate, 8000 * rate)};
}
const show = g => `median ${g.median.toFixed(0)} ms, 95th percentile ${g.p95.toFixed(0)} ms, ` +
    `longest ${g.longest.toFixed(0)} ms (${g.frames} frames)`;
for (const rate of [1, 4]) {
    const g = await frameGaps(rate);
    console.log(`frame gaps, CPU ${rate}x, first ${2 * rate} s (sounds being made): ` +
                show(g.early));
    console.log(`frame gaps, CPU ${rate}x, from ${5 * rate} to ${8 * rate} s (all made): ` +
                show(g.late));
}

const context = await browser.newContext(PHONE);
const page = await context.newPage();
await page.goto(base);
await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null, {timeout: 60000, polling: 200});
const heapAtStart = await page.evaluate(() => Module.HEAP8.length);
const played = Date.now();
while (Date.now() - played < 16000) {
    await tapKind(page, 'mosoc'); // shake
    await page.waitForTimeout(1500);
    await tapKind(page, '2k');
    await tapKind(page, 'iconcua');
    await page.waitForTimeout(1200);
    await tapKind(page, 'mosoc'); // open
    await page.waitForTimeout(2500);
}
const heap = await page.evaluate(() => Module.HEAP8.length);
console.log(`wasm memory: ${(heapAtStart / 1048576).toFixed(1)} MiB at the first frame, ` +
            `${(heap / 1048576).toFixed(1)} MiB after ${((Date.now() - played) / 1000).toFixed(0)} ` +
            's of play');
await context.close();
await browser.close();
servers.forEach(s => s.close());
