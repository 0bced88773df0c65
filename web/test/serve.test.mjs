// The dev server against hostile requests: a table of paths and headers that must get a 400,
// 404, 405 or the file, with the server answering the next request after each; the site's
// precompressed copies by Accept-Encoding; caching by the content hash in the query.
//   node --test serve.test.mjs
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {gunzipSync, gzipSync, brotliCompressSync} from 'node:zlib';

import {acceptedEncodings, serve} from '../serve.mjs';

let dir;
let server;
let port;
const GAME = 'the game\n'.repeat(200);
const gameHash = createHash('sha256').update(GAME).digest('hex');

before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'sixsquares-serve-'));
    const site = join(dir, 'site');
    mkdirSync(join(site, 'sub'), {recursive: true});
    writeFileSync(join(site, 'index.html'), '<!doctype html>home');
    writeFileSync(join(site, 'sub', 'index.html'), 'sub home');
    writeFileSync(join(site, 'game.js'), GAME);
    writeFileSync(join(site, 'game.js.gz'), gzipSync(GAME));
    writeFileSync(join(site, 'game.js.br'), brotliCompressSync(GAME));
    writeFileSync(join(site, 'icon.png'), 'png');
    writeFileSync(join(site, 'icon.png.gz'), gzipSync('png'));
    // A compressed copy older than its file is not sent.
    writeFileSync(join(site, 'stale.js'), 'new');
    writeFileSync(join(site, 'stale.js.gz'), gzipSync('old'));
    utimesSync(join(site, 'stale.js.gz'), 1000, 1000);
    writeFileSync(join(site, '.hidden'), 'hidden');
    writeFileSync(join(site, 'a b%.txt'), 'spaced');
    writeFileSync(join(dir, 'secret.txt'), 'secret');
    symlinkSync(join(dir, 'secret.txt'), join(site, 'out.txt'));
    symlinkSync(dir, join(site, 'outdir'));
    symlinkSync('game.js', join(site, 'inside.js'));
    server = await serve(site, '127.0.0.1', 0);
    port = server.address().port;
});

after(() => {
    server?.close();
    rmSync(dir, {recursive: true, force: true});
});

// One raw request (written as it stands, so that the client cannot tidy it up) and the
// server's answer: its status, headers and body.
function raw(request) {
    return new Promise((resolve, reject) => {
        const socket = connect(port, '127.0.0.1');
        const chunks = [];
        socket.on('data', c => chunks.push(c));
        socket.on('error', reject);
        socket.on('end', () => {
            const all = Buffer.concat(chunks);
            const split = all.indexOf('\r\n\r\n');
            const head = all.subarray(0, split < 0 ? all.length : split).toString('latin1');
            const [line, ...fields] = head.split('\r\n');
            const headers = {};
            for (const f of fields) {
                const at = f.indexOf(':');
                headers[f.slice(0, at).toLowerCase()] = f.slice(at + 1).trim();
            }
            resolve({status: Number(line.split(' ')[1]), headers,
                     body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4)});
        });
        socket.write(request);
    });
}

const get = (path, headers = {}) => raw(`GET ${path} HTTP/1.1\r\nHost: x\r\n` +
    Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('') +
    'Connection: close\r\n\r\n');

test('hostile paths get a 400 or a 404, never a file from outside, and never stop the server',
     async () => {
    const cases = [
        ['/%E0%A4%A', 400],
        ['/%', 400],
        ['/%zz', 400],
        ['/../secret.txt', 400],
        ['/%2e%2e/secret.txt', 400],
        ['/sub/%2E%2E/%2E%2E/secret.txt', 400],
        ['/..%2fsecret.txt', 400],
        ['/..%5csecret.txt', 400],
        ['/sub\\..\\..\\secret.txt', 400],
        ['/index.html%00.png', 400],
        ['/./index.html', 400],
        ['//etc/passwd', 400],
        ['http://x/index.html', 400],
        ['*', 400],
        ['/' + 'a'.repeat(5000), 400],
        ['/out.txt', 404],
        ['/outdir/secret.txt', 404],
        ['/outdir/', 404],
        ['/.hidden', 404],
        ['/sub/.././../secret.txt', 400],
        ['/nothing-here', 404],
        ['/index.html/', 404],
        ['/inside.js', 200],
        ['/a%20b%25.txt', 200],
        ['/sub/', 200],
        ['/sub', 200],
        ['/?v=%E0%A4%A', 200],
    ];
    for (const [path, status] of cases) {
        const r = await get(path);
        assert.equal(r.status, status, path);
        assert.ok(!r.body.toString().includes('secret'), `${path} sent the secret`);
        // Still serving.
        assert.equal((await get('/')).status, 200, `the server stopped after ${path}`);
    }
});

test('malformed requests and headers get a 400 or a 405, and the server goes on', async () => {
    const cases = [
        ['GARBAGE\r\n\r\n', 400],
        ['GET / HTTP/1.1\r\nHost: x\r\nBad Header Name: 1\r\n\r\n', 400],
        ['GET / HTTP/1.1\r\nHost: x\r\nX: ' + 'a'.repeat(20000) + '\r\n\r\n', 431],
        ['GET /\0 HTTP/1.1\r\nHost: x\r\n\r\n', 400],
        ['POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n', 405],
        ['DELETE /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 405],
        ['GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n', 400],
        ['GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n', 400],
    ];
    for (const [request, status] of cases) {
        const r = await raw(request);
        assert.equal(r.status, status, JSON.stringify(request.slice(0, 60)));
        assert.equal((await get('/')).status, 200, 'the server stopped');
    }
    // Odd header values are read as absent, not as errors.
    for (const headers of [{'Accept-Encoding': ';;;q=,,'}, {'Accept-Encoding': 'br;q=abc'},
                           {'If-None-Match': '"'}, {'If-None-Match': ','}]) {
        const r = await get('/game.js', headers);
        assert.equal(r.status, 200, JSON.stringify(headers));
    }
});

test('the precompressed copies go by Accept-Encoding, with Vary and the length sent', async () => {
    const cases = [
        [undefined, undefined],
        ['identity', undefined],
        ['gzip', 'gzip'],
        ['gzip, deflate, br', 'br'],
        ['br;q=0, gzip', 'gzip'],
        ['BR', 'br'],
        ['deflate', undefined],
    ];
    for (const [accept, encoding] of cases) {
        const r = await get('/game.js', accept === undefined ? {} : {'Accept-Encoding': accept});
        assert.equal(r.status, 200);
        assert.equal(r.headers['content-encoding'], encoding, String(accept));
        assert.equal(r.headers['vary'], 'Accept-Encoding');
        assert.equal(Number(r.headers['content-length']), r.body.length);
        if (encoding === 'gzip')
            assert.equal(gunzipSync(r.body).toString(), GAME);
        if (encoding === undefined)
            assert.equal(r.body.toString(), GAME);
    }
    // No copy for a PNG, nor a stale one.
    assert.equal((await get('/icon.png', {'Accept-Encoding': 'gzip'})).body.toString(), 'png');
    assert.equal((await get('/stale.js', {'Accept-Encoding': 'gzip'})).body.toString(), 'new');
});

test('a file asked for by its content hash may be kept for good; others are checked again',
     async () => {
    const own = await get(`/game.js?v=${gameHash.slice(0, 12)}`);
    assert.match(own.headers['cache-control'], /immutable/);
    for (const v of ['', `?v=${'0'.repeat(12)}`, '?v=', `?v=${gameHash.slice(0, 4)}`]) {
        assert.equal((await get(`/game.js${v}`)).headers['cache-control'], 'no-cache', v);
    }
    // Asked again with its ETag: a 304 and no body; each encoding has an ETag of its own.
    const gz = await get('/game.js', {'Accept-Encoding': 'gzip'});
    const again = await get('/game.js', {'Accept-Encoding': 'gzip', 'If-None-Match': gz.headers.etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const plain = await get('/game.js', {'If-None-Match': gz.headers.etag});
    assert.equal(plain.status, 200);
    assert.notEqual(plain.headers.etag, gz.headers.etag);
});

test('Accept-Encoding is read with its weights', () => {
    for (const [header, taken] of [
        ['gzip, br', ['gzip', 'br']],
        ['gzip;q=0.5, br;q=0', ['gzip']],
        [' GZip ; q=1 ', ['gzip']],
        ['', []],
        [undefined, []],
    ])
        assert.deepEqual([...acceptedEncodings(header)].sort(), taken.sort(), String(header));
});

test('a connection idle past the header time-out is closed with no answer waiting on it',
     async () => {
    // (The browser opens connections before it needs them; a 400 left on one would be read as
    // the answer to the page's next request.)
    const quick = await serve(join(dir, 'site'), '127.0.0.1', 0, {headersMs: 200, checkMs: 50});
    try {
        const {got, closed} = await new Promise(resolve => {
            const socket = connect(quick.address().port, '127.0.0.1');
            const chunks = [];
            let mine = false;
            socket.on('data', c => chunks.push(c));
            socket.on('error', () => {});
            socket.on('close', () => resolve({got: Buffer.concat(chunks).toString('latin1'),
                                              closed: !mine}));
            setTimeout(() => { mine = true; socket.destroy(); }, 3000);
        });
        assert.ok(closed, 'the server never closed the idle connection');
        assert.equal(got, '', 'an answer was left on an idle connection');
    } finally {
        quick.close();
    }
});
