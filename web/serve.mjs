// A small static server for the built site, safe to leave open to the local network: only
// GET and HEAD of regular files inside the site folder (no "..", no hidden files, no symlink
// that leads out of it), a 400 for any URL it cannot read, and no request that can stop it.
// It sends the build's precompressed copies (NAME.br, NAME.gz) to a browser that takes them,
// with a strong ETag for every answer: a file asked for with its own content hash in the query
// (name?v=HASH, as the page asks for the game's files) may be kept for good, everything else is
// checked again at every use, so the service worker alone decides what a start runs.
//   node web/serve.mjs DIR [HOST] [PORT]
import {createHash} from 'node:crypto';
import {createReadStream} from 'node:fs';
import {lstat, readFile, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
};
// What is worth a compressed copy (the PNGs are compressed already).
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.webmanifest', '.svg',
                            '.txt']);
// The precompressed copies the build writes, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const MAX_URL = 2048;
const FOREVER = 'public, max-age=31536000, immutable';

// The encodings of an Accept-Encoding header the client takes (q above 0), by name.
export function acceptedEncodings(header) {
    const taken = new Set();
    if (typeof header !== 'string')
        return taken;
    for (const part of header.split(',')) {
        const [name, ...params] = part.toLowerCase().split(';').map(s => s.trim());
        let q = 1;
        for (const p of params) {
            const m = /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p);
            if (m)
                q = Number(m[1]);
        }
        if (name && q > 0)
            taken.add(name);
    }
    return taken;
}

// The site path of a request's URL as a list of its folder and file names, or null when the
// URL is not a plain path inside the site (undecodable, a NUL, a backslash, "." or "..").
export function sitePath(url) {
    if (typeof url !== 'string' || url.length > MAX_URL || url[0] !== '/' || url.startsWith('//'))
        return null;
    const raw = url.split(/[?#]/, 1)[0];
    let path;
    try {
        path = decodeURIComponent(raw);
    } catch {
        return null;
    }
    if (/[\0\\]/.test(path))
        return null;
    const names = path.split('/').slice(1);
    if (names.some(n => n === '.' || n === '..'))
        return null;
    return names.filter((n, i) => n !== '' || i === names.length - 1);
}

// The content hashes of the files served, kept while a file's size and time stay the same.
const hashes = new Map();
async function contentHash(file, info) {
    const key = `${file}:${info.size}:${info.mtimeMs}:${info.ino}`;
    let h = hashes.get(file);
    if (!h || h.key !== key) {
        h = {key, hex: createHash('sha256').update(await readFile(file)).digest('hex')};
        hashes.set(file, h);
    }
    return h.hex;
}

// Serves DIR; resolves with the server once it listens (port 0 picks a free one). With
// {record: true} the server's `sent` lists every answer's URL, status, encoding and body bytes;
// headersMs is how long a connection may take to send a request's headers (and checkMs how
// often that is looked at).
export function serve(dir, host = '127.0.0.1', port = 8080,
                      {record = false, headersMs = 10000, checkMs = 30000} = {}) {
    const sent = [];
    const note = what => {
        if (record)
            sent.push(what);
    };
    async function answer(req, res) {
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, {'Allow': 'GET, HEAD', 'Content-Type': 'text/plain'})
                .end('only GET and HEAD');
            return;
        }
        const names = sitePath(req.url);
        if (!names) {
            res.writeHead(400, {'Content-Type': 'text/plain', 'Connection': 'close'})
                .end('bad request');
            return;
        }
        const notFound = () =>
            res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        if (names.some(n => n.startsWith('.')))
            return notFound();
        // The folder may itself be a link (the build swaps it to a new build at once): its
        // real place is looked up at every request, and the file must lie inside it.
        const root = await realpath(dir);
        let file;
        try {
            file = await realpath(join(root, ...names));
            if ((await stat(file)).isDirectory())
                file = await realpath(join(file, 'index.html'));
            else if (names[names.length - 1] === '')
                return notFound(); // a file named as a folder
        } catch {
            return notFound();
        }
        if (!file.startsWith(root + sep))
            return notFound();
        const info = await stat(file);
        if (!info.isFile())
            return notFound();

        const ext = extname(file);
        const headers = {
            'Content-Type': TYPES[ext] || 'application/octet-stream',
            'X-Content-Type-Options': 'nosniff',
        };
        let body = file;
        let size = info.size;
        let encoding = 'identity';
        if (COMPRESSED.has(ext)) {
            headers['Vary'] = 'Accept-Encoding';
            const taken = acceptedEncodings(req.headers['accept-encoding']);
            for (const [name, suffix] of ENCODINGS) {
                if (!taken.has(name))
                    continue;
                // A copy older than the file is stale: the file itself goes instead.
                const copy = await lstat(file + suffix).catch(() => null);
                if (copy && copy.isFile() && copy.mtimeMs >= info.mtimeMs) {
                    body = file + suffix;
                    size = copy.size;
                    encoding = name;
                    headers['Content-Encoding'] = name;
                    break;
                }
            }
        }
        const hash = await contentHash(file, info);
        const version = new URLSearchParams(req.url.split('?')[1] || '').get('v');
        headers['Cache-Control'] = version && version.length >= 8 && hash.startsWith(version) ?
            FOREVER : 'no-cache';
        headers['ETag'] = `"${hash.slice(0, 24)}-${encoding}"`;
        const match = req.headers['if-none-match'];
        if (typeof match === 'string' &&
            match.split(',').some(t => t.trim().replace(/^W\//, '') === headers['ETag'])) {
            res.writeHead(304, headers).end();
            note({url: req.url, status: 304, encoding, bytes: 0});
            return;
        }
        headers['Content-Length'] = size;
        res.writeHead(200, headers);
        if (req.method === 'HEAD') {
            res.end();
            return;
        }
        note({url: req.url, status: 200, encoding, bytes: size});
        const stream = createReadStream(body);
        stream.on('error', () => res.destroy());
        stream.pipe(res);
    }
    const server = createServer({connectionsCheckingInterval: checkMs}, (req, res) => {
        answer(req, res).catch(e => {
            console.warn(`serve: ${req.method} ${JSON.stringify(req.url)}: ${e.message}`);
            if (res.headersSent)
                res.destroy();
            else
                res.writeHead(500, {'Content-Type': 'text/plain'}).end('server error');
        });
    });
    // A request the HTTP parser cannot read gets a 400, and its connection is closed. A
    // connection that timed out or was reset is closed without an answer: the browser opens
    // connections ahead of need, and one left idle past the header time-out would otherwise hold
    // a 400 that the browser then reads as the answer to the next request it sends on it.
    server.on('clientError', (err, socket) => {
        if (err.code === 'ERR_HTTP_REQUEST_TIMEOUT' || err.code === 'ECONNRESET') {
            socket.destroy();
            return;
        }
        const status = err.code === 'HPE_HEADER_OVERFLOW' ? '431 Request Header Fields Too Large' :
            '400 Bad Request';
        if (socket.writable && !socket.destroyed)
            socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
        else
            socket.destroy();
    });
    server.requestTimeout = 30000;
    server.headersTimeout = headersMs;
    server.sent = sent;
    return new Promise((ok, fail) => {
        server.once('error', fail);
        server.listen(port, host, () => ok(server));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [dir = 'build/web-site', host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
    const server = await serve(dir, host, Number(port));
    const a = server.address();
    console.log(`serving ${dir} on http://${a.address}:${a.port}/`);
}
