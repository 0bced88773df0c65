// Start-up and memory of the page in headless Chromium at phone size: the transfer sizes (raw
// and gzip), the time from navigation to the first table frame with no CPU throttle and with a
// 4x one (median of alternating runs, each in a fresh profile, so the files come from the
// server; the throttle slows the page's main thread only, not the raster workers), the gaps
// between frames while the sounds are made after the first one and once all is made, and the
// wasm memory at the first frame and after more than 15 s of play.
//   node web/test/bench.mjs [RUNS]      (after scripts/web/build.sh)
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SIX_WEB_SITE || join(repo, 'build/web-site');
const runs = Number(process.argv[2] || 5);
const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true,
               deviceScaleFactor: 2};

const median = xs => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

let raw = 0;
let gz = 0;
for (const f of ['index.html', 'loader.js', 'sixsquares.js', 'sixsquares.wasm',
                 'sixsquares.data', 'raster-worker.js', 'sixraster.js', 'sixraster.wasm']) {
    const bytes = readFileSync(join(site, f));
    const z = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gz += z;
    console.log(`${f.padEnd(16)} ${(bytes.length / 1e6).toFixed(2)} MB raw, ` +
                `${(z / 1e6).toFixed(2)} MB gzip`);
}
console.log(`${'first start'.padEnd(16)} ${(raw / 1e6).toFixed(2)} MB raw, ` +
            `${(gz / 1e6).toFixed(2)} MB gzip`);

const server = await serve(site, '127.0.0.1', 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'})
    .trim();
const browser = await chromium.launch({executablePath});

// The page stamps its first frame itself; it is looked for only every 200 ms, so that looking
// costs the page's thread next to nothing.
async function firstFrame(rate) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await page.goto(base);
    await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                               {timeout: 60000, polling: 200});
    const ms = await page.evaluate(() => window.sixFirstFrameMs);
    await context.close();
    return ms;
}

const times = {1: [], 4: []};
for (let i = 0; i < runs; ++i)
    for (const rate of [1, 4])
        times[rate].push(await firstFrame(rate));
for (const rate of [1, 4])
    console.log(`first frame, CPU ${rate}x: median ${median(times[rate]).toFixed(0)} ms ` +
                `(${times[rate].map(t => t.toFixed(0)).join(', ')})`);

// Smoothness and memory: the table left running while its sounds are made, then turns played
// by taps (a shake, a 2 chip on the crab, the open press) for over 15 s; the wasm heap at the
// first frame and after the play (it never shrinks, so this is its peak).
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
server.close();
