// Prints, as JSON, where the largest images lie in the game's data file, for the page's loader:
// the browser draws those itself (several times faster than the game's rasterizer compiled to
// wasm on large areas and gradients), and the loader decodes them from the data file while the
// game's code is still arriving. The small ones cost more to hand over than to draw and stay
// with the game.
//   node scripts/web/art-index.mjs GAME.js ASSETS_DIR
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

// Images of at least this many table pixels: the six squares and larger.
const AREA = 40000;

const [gameJs, assets] = process.argv.slice(2);
const js = readFileSync(gameJs, 'utf8');
// The data file's table of contents, as the packager wrote it into the game's script.
const found = /loadPackage\((\{"files":\[.*?\],"remote_package_size":\d+,"package_uuid":"[^"]*"\})\)/
    .exec(js);
if (!found) {
    console.error('art-index: no data file table in ' + gameJs);
    process.exit(1);
}
const place = new Map(JSON.parse(found[1]).files.map(f => [f.filename, [f.start, f.end]]));
const manifest = JSON.parse(readFileSync(join(assets, 'images.json'), 'utf8'));
const art = {};
for (const image of manifest.images) {
    if (image.width * image.height < AREA)
        continue;
    for (const file of image.files) {
        const path = '/assets/images/' + file;
        if (!/\.svg$/i.test(file) || !place.has(path)) {
            console.error('art-index: ' + path + ' is not in the data file');
            process.exit(1);
        }
        art[path] = place.get(path);
    }
}
process.stdout.write(JSON.stringify(art));
