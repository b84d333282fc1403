// Serves the engines, the page and the sheet, opens the page in headless
// Chromium and checks what each engine drew. Usage:
//   node engine_test.mjs MODULES WORK ANIMATION FRAME SHEET EXPECTED
// MODULES holds pixi.js, phaser and puppeteer-core; WORK holds SHEET.png and
// SHEET.json, and EXPECTED: a picture of the frame, or another sheet's data
// whose frame of that animation is the picture. Exits 0 when both engines
// pass, 1 otherwise.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const [modules, work, animation, frame, sheet, expected] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(modules, 'node_modules', 'x.js'));
const puppeteer = require('puppeteer-core');

const routes = {
  '/lib/pixi.min.js': path.join(modules, 'node_modules/pixi.js/dist/pixi.min.js'),
  '/lib/phaser.min.js': path.join(modules, 'node_modules/phaser/dist/phaser.min.js'),
  '/engine_page.html': path.join(here, 'engine_page.html'),
  '/engine_page.js': path.join(here, 'engine_page.js'),
};
const types = { '.js': 'text/javascript', '.html': 'text/html', '.json': 'application/json',
                '.png': 'image/png' };

function fileFor(url) {
  const name = decodeURIComponent(new URL(url, 'http://x').pathname);
  if (routes[name]) return routes[name];
  if (name.startsWith('/work/') && !name.includes('..')) return path.join(work, name.slice(6));
  return null;
}

const server = http.createServer((request, response) => {
  const file = fileFor(request.url);
  if (!file || !fs.existsSync(file)) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const port = server.address().port;

function readJson(name) {
  return JSON.parse(fs.readFileSync(path.join(work, name), 'utf8'));
}

// The picture the frame must look like, and where in it.
function expectedPicture() {
  if (!expected.endsWith('.json')) return { image: expected, rect: '' };
  const other = readJson(expected);
  const r = other.frames[other.animations[animation][Number(frame)]].frame;
  return { image: other.meta.image, rect: [r.x, r.y, r.w, r.h].join(',') };
}

// The sandbox needs user namespaces that root in a container lacks.
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
let failed = false;
try {
  const page = await browser.newPage();
  page.on('console', (m) => console.log('page:', m.text()));
  const picture = expectedPicture();
  const query = new URLSearchParams({ animation, frame, sheet, expected: picture.image,
                                      rect: picture.rect });
  await page.goto(`http://127.0.0.1:${port}/engine_page.html?${query}`);
  await page.waitForFunction(() => window.results !== undefined, { timeout: 60000 });
  const results = await page.evaluate(() => window.results);
  const data = readJson(`${sheet}.json`);
  const frames = data.animations[animation] || [];
  const pivot = frames.length ? data.frames[frames[0]].pivot : null;
  for (const [engine, r] of Object.entries(results)) {
    const problems = [];
    if (r.error) problems.push(r.error);
    else {
      if (r.frames !== Object.keys(data.frames).length) problems.push(`${r.frames} frames in the atlas`);
      if (r.animationFrames !== frames.length) problems.push(`${r.animationFrames} frames in ${animation}`);
      if (!pivot || r.anchor.x !== pivot.x || r.anchor.y !== pivot.y) problems.push('anchor not read');
      if (r.differing !== 0) problems.push(`${r.differing} channels differ from the expected frame (by up to ${r.largest})`);
    }
    console.log(`${engine}: ${problems.length ? 'FAILED: ' + problems.join('; ') : 'ok'} ${JSON.stringify(r)}`);
    if (problems.length) failed = true;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
