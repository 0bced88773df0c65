// A small static server for the built site: the right types for .wasm and the manifest, and no
// HTTP caching, so the service worker alone decides what a start uses.
//   node web/serve.mjs DIR [HOST] [PORT]
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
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

// Serves DIR; resolves with the server once it listens (port 0 picks a free one).
export function serve(dir, host = '127.0.0.1', port = 8080) {
    const root = resolve(dir);
    const server = createServer(async (req, res) => {
        const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        let file = normalize(join(root, path));
        if (file !== root && !file.startsWith(root + sep)) {
            res.writeHead(403).end();
            return;
        }
        try {
            if ((await stat(file)).isDirectory())
                file = join(file, 'index.html');
            const info = await stat(file);
            res.writeHead(200, {
                'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                'Content-Length': info.size,
                'Cache-Control': 'no-cache',
            });
            if (req.method === 'HEAD')
                res.end();
            else
                createReadStream(file).pipe(res);
        } catch {
            res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        }
    });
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
