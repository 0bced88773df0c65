// A replay in the page dumped at every frame, compared line by line with the native binary's run
// of the same script, seed and clock: two shakes, stakes on two squares and their chips flying,
// an open with the payout, the dice thrown twice, the carousel and the orbiter circling and its
// sparks paused and resumed. Every number must agree to the last bit.
//   SIX_WEB_SITE     the built site (default build/web-site)
//   SIX_NATIVE_GAME  the native binary (default build/default/src/app/sixsquares)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SIX_WEB_SITE || join(repo, 'build/web-site');
const nativeGame = process.env.SIX_NATIVE_GAME || join(repo, 'build/default/src/app/sixsquares');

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

// The script's commands, then a dump after each of the next n frames.
function frames(n, ...commands) {
    return [...commands, ...Array.from({length: n}, () => ['wait 1', 'dump']).flat()];
}

// The script's dump lines from the game in a bare page of the site's origin.
async function replayInPage(args, script) {
    const context = await browser.newContext();
    try {
        const page = await context.newPage();
        await page.route(base + 'replay.html', r => r.fulfill({
            contentType: 'text/html',
            body: '<!doctype html><script>window.lines = []; window.done = false;' +
                'window.Module = {arguments: ' +
                JSON.stringify([...args, '--assets', '/assets', '--data-dir', '/replay-data',
                                '--script', '/script.txt']) + ',' +
                'print: l => lines.push(l), printErr: l => console.error(l),' +
                'preRun: [() => FS.writeFile("/script.txt", ' + JSON.stringify(script) +
                ')], quit: c => { window.code = c; window.done = true; }};' +
                '</script><script src="sixsquares.js"></script>',
        }));
        await page.goto(base + 'replay.html');
        await page.waitForFunction(() => window.done, null, {timeout: 120000});
        assert.equal(await page.evaluate(() => window.code), 0);
        return await page.evaluate(() => window.lines);
    } finally {
        await context.close();
    }
}

// The first number, text or entity in which two dump lines part, by its path.
function firstDifference(a, b, path = '') {
    if (typeof a !== 'object' || a === null || typeof b !== 'object' || b === null)
        return Object.is(a, b) ? null : `${path}: ${a} in the page, ${b} natively`;
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
        const name = Array.isArray(a) && a[key]?.kind ? `${key}(${a[key].kind})` : key;
        const found = firstDifference(a[key], b[key], `${path}.${name}`);
        if (found)
            return found;
    }
    return null;
}

test('every frame of a replay in the page is the native binary\'s, bit for bit',
     {timeout: 180000}, async () => {
    const script = [
        ...frames(10, 'dump'),
        ...frames(70, 'press mosoc', 'release mosoc'),
        ...frames(5, 'press 5k', 'release 5k', 'press iconcua', 'release iconcua'),
        ...frames(30, 'press iconga', 'release iconga', 'press iconcua', 'release iconcua'),
        ...frames(180, 'press mosoc', 'release mosoc'),
        ...frames(20, 'key enter'),
        ...frames(70, 'key enter', 'press mosoc', 'release mosoc'),
    ].join('\n') + '\n';
    for (const [seed, clock] of [['20260615', '2026-06-15 20:30:00'], ['7', '2026-01-29 20:00:00']]) {
        const args = ['--headless', '--rng-seed', seed, '--clock', clock];
        const dir = mkdtempSync(join(tmpdir(), 'sixsquares-replay-'));
        try {
            writeFileSync(join(dir, 'script.txt'), script);
            const native = execFileSync(nativeGame, [...args, '--data-dir', join(dir, 'data'),
                                                     '--script', join(dir, 'script.txt')],
                                        {encoding: 'utf8', maxBuffer: 1 << 28})
                .trimEnd().split('\n');
            const inPage = await replayInPage(args, script);
            assert.equal(native.length, 386, 'one line for every dump');
            assert.equal(inPage.length, native.length);
            for (let i = 0; i < native.length; ++i)
                if (inPage[i] !== native[i])
                    assert.fail(`seed ${seed}, dump ${i + 1} (frame ` +
                                `${JSON.parse(native[i]).frame}): ` +
                                firstDifference(JSON.parse(inPage[i]), JSON.parse(native[i])));
        } finally {
            rmSync(dir, {recursive: true, force: true});
        }
    }
});
