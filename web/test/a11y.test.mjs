// The page as a screen reader has it, in Debian's Chromium at phone size, in English and in
// Vietnamese: a turn played from the page's own buttons, reached by Tab alone, and told in the
// live region, read back through the browser's accessibility tree.
//   SIX_WEB_SITE     the built site (default build/web-site)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../serve.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.SIX_WEB_SITE || join(repo, 'build/web-site');
const WORDS = JSON.parse(readFileSync(join(repo, 'assets/words.json'), 'utf8'));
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

function word(lang, key, values = {}) {
    let text = WORDS.words.find(w => w.key === key)[lang];
    for (const [name, value] of Object.entries(values))
        text = text.split(`{${name}}`).join(String(value));
    return text;
}

// The names of the focusable controls and the live region's lines, from the browser's own
// accessibility tree.
async function accessibility(page) {
    const cdp = await page.context().newCDPSession(page);
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map(n => [n.nodeId, n]));
    const log = nodes.find(n => n.role?.value === 'log');
    assert.ok(log, 'no live region in the accessibility tree');
    const lines = [];
    const walk = id => {
        const n = byId.get(id);
        if (!n)
            return;
        if (n.role?.value === 'StaticText' && n.name?.value)
            lines.push(n.name.value);
        (n.childIds || []).forEach(walk);
    };
    (log.childIds || []).forEach(walk);
    const live = log.properties?.find(p => p.name === 'live')?.value?.value;
    const canvas = nodes.find(n => n.role?.value === 'image' && n.name?.value);
    await cdp.detach();
    return {lines, live, canvasName: canvas?.name?.value};
}

// Tab from the top of the page until the control of that name has the focus.
async function tabTo(page, name) {
    for (let i = 0; i < 40; ++i) {
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
        if (focused === name)
            return;
    }
    assert.fail(`Tab never reached "${name}"`);
}

// The table's dump, for waiting on the turn's states.
function dump(page) {
    return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._six_table_dump())));
}

async function waitFor(page, what, test) {
    for (let i = 0; i < 200; ++i) {
        if (test(await dump(page)))
            return;
        await page.waitForTimeout(50);
    }
    assert.fail(`the table never came to ${what}`);
}

for (const [lang, locale] of [['en', 'en-US'], ['vi', 'vi-VN']]) {
    test(`a turn played by Tab and the keyboard alone is told in the live region (${lang})`, LIMIT,
         async () => {
        const context = await browser.newContext({viewport: {width: 390, height: 844}, locale});
        const page = await context.newPage();
        page.on('pageerror', e => console.error('page error:', e.message));
        await page.goto(base);
        await page.waitForFunction(() => window.sixFirstFrameMs !== undefined, null,
                                   {timeout: 30000});
        // Every control of the table is a button Tab reaches, named in the player's language.
        const names = [word(lang, 'control.shake')];
        for (const s of ['bau', 'cua', 'tom', 'ca', 'ga', 'nai'])
            names.push(word(lang, 'control.square', {square: word(lang, `symbol.${s}`)}));
        for (const v of [1, 2, 5, 10, 20, 50, 100, 200, 500])
            names.push(word(lang, 'control.chip', {n: v}));
        for (const k of ['rebet', 'double', 'music', 'rules'])
            names.push(word(lang, `control.${k}`));
        const reached = new Set();
        for (let i = 0; i < names.length + 2; ++i) {
            await page.keyboard.press('Tab');
            reached.add(await page.evaluate(
                () => document.activeElement?.getAttribute('aria-label')));
        }
        for (const n of names)
            assert.ok(reached.has(n), `Tab did not reach "${n}"`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang);

        // The turn: shake, 10 on the gourd, open, all from the focused buttons.
        await page.evaluate(() => document.activeElement?.blur());
        await tabTo(page, word(lang, 'control.shake'));
        await page.keyboard.press('Enter');
        await waitFor(page, 'betting', d => d.entities.find(e => e.kind === 'diabay').frame === 1);
        await tabTo(page, word(lang, 'control.chip', {n: 10}));
        await page.keyboard.press('Space');
        await tabTo(page, word(lang, 'control.square', {square: word(lang, 'symbol.bau')}));
        await page.keyboard.press('Enter');
        await waitFor(page, 'the stake', d => d.state.chomo === 1);
        await waitFor(page, 'the lock lifted', d => d.state.chomo === 0);
        await tabTo(page, word(lang, 'control.shake'));
        await page.keyboard.press('Enter');
        await waitFor(page, 'the open press', d => d.state.dungquay === 1);
        await page.waitForTimeout(300);

        const d = await dump(page);
        const tree = await accessibility(page);
        assert.equal(tree.live, 'polite');
        assert.equal(tree.canvasName, word(lang, 'page.table'));
        const text = tree.lines.join(' | ');
        assert.ok(tree.lines.includes(word(lang, 'say.bowl_down')), text);
        assert.ok(tree.lines.includes(word(lang, 'say.stake',
                                           {square: word(lang, 'symbol.bau'), total: 10})), text);
        // The dice as the record has them, in the order of the dice.
        const order = ['bau', 'cua', 'tom', 'ca', 'tron', 'ech'];
        const names6 = ['bau', 'cua', 'tom', 'ca', 'nai', 'ga'];
        const dice = ['_t', '_30', '_50'].map(suffix => {
            const i = order.findIndex(s => d.state[s + suffix] === 1);
            return word(lang, `symbol.${names6[i]}`);
        });
        assert.ok(tree.lines.includes(word(lang, 'say.dice', {a: dice[0], b: dice[1], c: dice[2]})),
                  text);
        const shown = dice.filter(x => x === word(lang, 'symbol.bau')).length;
        const net = shown > 0 ? 10 * shown : -10;
        assert.ok(tree.lines.includes(net > 0 ? word(lang, 'say.win', {n: net})
                                              : word(lang, 'say.lose', {n: -net})), text);
        assert.ok(tree.lines.includes(word(lang, 'say.balance', {n: d.state.diemluu})), text);
        await context.close();
    });
}
