// make test-web: the page in headless Chromium from file://, its canvas
// compared byte for byte with tyxtool render of the same view, cycle,
// colours and zoom, over the sample and the damaged, maskless and one-view
// cases; keys and clicks drive it; the exported one-file page likewise.
// Prints the page's size, its load time beside the native load of the same
// file (tyx_bench's load_sample, when --bench names it) and playback's late
// frames.
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Browser } from './cdp.mjs';
import { decodePng } from './png.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const page = resolve(args.page);
const tyxtool = resolve(args.tyxtool);
const sample = resolve(args.sample);
const out = resolve(args.out);
const bench = args.bench ? resolve(args.bench) : null;
const work = join(out, 'work');
rmSync(out, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// ---- fixtures: the sample, and containers packed from its members by tyxtool

// Run in the fixtures' folder, so that reasons name files as the page does.
function tool(...argv) {
  return spawnSync(tyxtool, argv, { encoding: 'utf8', cwd: work });
}

function makeFixtures() {
  const members = join(work, 'members');
  execFileSync(tyxtool, ['extract', sample, '--dir', members]);
  const file = (name) => join(work, name);
  copyFileSync(sample, file('sample.tyx'));
  // One view: the first view's strip and mask alone.
  copyFileSync(join(members, 'sample_00.JPG'), file('one.jpg'));
  copyFileSync(join(members, 'sample_00.BMP'), file('one.bmp'));
  execFileSync(tyxtool, ['pack', file('one.jpg'), '--cycles', '4', '--mask-file', file('one.bmp'), '-o', file('oneview.tyx'), '-q']);
  execFileSync(tyxtool, ['pack', join(members, 'sample_00.JPG'), '--views', '8', '--cycles', '4', '--no-mask', '-o', file('nomask.tyx'), '-q']);
  // View 3's strip cut short: views 0 to 2 load, the rest do not.
  const cut = join(work, 'cut');
  mkdirSync(cut);
  for (let v = 0; v < 8; ++v)
    for (const ext of ['JPG', 'BMP']) copyFileSync(join(members, `sample_0${v}.${ext}`), join(cut, `sample_0${v}.${ext}`));
  writeFileSync(join(cut, 'sample_03.JPG'), readFileSync(join(cut, 'sample_03.JPG')).subarray(0, 300));
  execFileSync(tyxtool, ['pack', join(cut, 'sample_00.JPG'), '--views', '8', '--cycles', '4', '-o', file('damagedview.tyx'), '-q']);
  // Pictures that claim more than the readers' ceiling or their own bytes
  // hold: view 3's strip 20000 x 20000, and a one-view sprite whose mask
  // claims 16384 x 16384.
  const big = join(work, 'big');
  mkdirSync(big);
  for (let v = 0; v < 8; ++v)
    for (const ext of ['JPG', 'BMP']) copyFileSync(join(members, `sample_0${v}.${ext}`), join(big, `sample_0${v}.${ext}`));
  const strip = Buffer.from(readFileSync(join(big, 'sample_03.JPG')));
  const frame = strip.indexOf(Buffer.from([0xff, 0xc0]));
  strip.writeUInt16BE(20000, frame + 5);
  strip.writeUInt16BE(20000, frame + 7);
  writeFileSync(join(big, 'sample_03.JPG'), strip);
  execFileSync(tyxtool, ['pack', join(big, 'sample_00.JPG'), '--views', '8', '--cycles', '4', '-o', file('hugestrip.tyx'), '-q']);
  const mask = Buffer.from(readFileSync(file('one.bmp')));
  mask.writeInt32LE(16384, 18);
  mask.writeInt32LE(16384, 22);
  writeFileSync(file('hugemask.bmp'), mask);
  execFileSync(tyxtool, ['pack', file('one.jpg'), '--cycles', '4', '--mask-file', file('hugemask.bmp'), '-o', file('hugemask.tyx'), '-q']);
  // The compressed stream itself damaged.
  const bytes = Buffer.from(readFileSync(sample));
  for (let i = 2000; i < 2100; ++i) bytes[i] ^= 0x5a;
  writeFileSync(file('damaged.tyx'), bytes);
  writeFileSync(file('notatyx.tyx'), 'hello');
  return file;
}

// ---- references

let refCount = 0;
function reference(path, { view = 0, cycle = 0, colors = [], zoom = 1 }) {
  const png = join(work, `ref${refCount++}.png`);
  const colorArgs = colors.flatMap((c, i) => ['--color', `${i}=#${hexOf(c)}`]);
  const r = tool('render', path, '-o', png, '--view', String(view), '--cycle', String(cycle), '--zoom', String(zoom), ...colorArgs);
  if (r.status !== 0) return { error: r.stderr.trim() };
  return decodePng(readFileSync(png));
}

// COLORREF 0x00BBGGRR as RRGGBB.
function hexOf(colorref) {
  const r = colorref & 0xff;
  const g = (colorref >> 8) & 0xff;
  const b = (colorref >> 16) & 0xff;
  return [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('');
}

// ---- the page

const kCanvas = `document.getElementById('picture')`;

async function canvasPixels(tab, x = 0, y = 0, width = null, height = null) {
  const value = await tab.eval(`(() => {
    const c = ${kCanvas};
    const w = ${width ?? 'c.width'}, h = ${height ?? 'c.height'};
    if (!w || !h) return { width: w, height: h, data: '' };
    const d = c.getContext('2d').getImageData(${x}, ${y}, w, h).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: w, height: h, data: btoa(s), cycle: tyxPage.state.cycle, view: tyxPage.state.view };
  })()`);
  return { ...value, rgba: Buffer.from(value.data, 'base64') };
}

function samePixels(shown, ref) {
  return !ref.error && shown.width === ref.width && shown.height === ref.height && shown.rgba.equals(ref.rgba);
}

async function settle(tab) {
  await tab.waitFor('!tyxPage.busy()');
  await tab.eval('new Promise((r) => requestAnimationFrame(() => r(1)))');
  await tab.waitFor('!tyxPage.busy()');
}

async function openThroughPicker(tab, path) {
  await tab.eval(`tyxPage.state.name = ''; document.getElementById('error').textContent = ''`);
  await tab.setFiles('#file', [path]);
  const name = basename(path);
  await tab.waitFor(`tyxPage.state.name === ${JSON.stringify(name)} || document.getElementById('error').textContent !== ''`);
  await settle(tab);
}

async function setColors(tab, colors) {
  await tab.eval(`(() => {
    const colors = ${JSON.stringify(colors)};
    colors.forEach((c, i) => {
      const well = document.getElementById('tint' + i);
      well.value = '#' + ${hexOfSource()}(c);
      well.dispatchEvent(new Event('input'));
    });
  })()`);
  await settle(tab);
}

function hexOfSource() {
  return `((c) => [c & 255, (c >> 8) & 255, (c >> 16) & 255].map((v) => v.toString(16).padStart(2, '0')).join(''))`;
}

async function select(tab, view, cycle) {
  await tab.eval(`(() => {
    const v = document.getElementById('view'); v.value = ${view}; v.dispatchEvent(new Event('change'));
    const c = document.getElementById('cycle'); c.value = ${cycle}; c.dispatchEvent(new Event('change'));
  })()`);
  await settle(tab);
}

async function compareShown(tab, path, look, what) {
  const shown = await canvasPixels(tab);
  const ref = reference(path, look);
  check(samePixels(shown, ref), `${what}: canvas ${shown.width}x${shown.height} equals tyxtool render ${ref.width}x${ref.height}${ref.error ? ' (' + ref.error + ')' : ''}`);
}

async function errorText(tab) {
  return tab.eval(`document.getElementById('error').textContent`);
}

// ---- the cases

const kColors = [0x0000ff, 0x00ff00, 0xff0000, 0x00ffff, 0xff00ff, 0xffff00, 0x808080, 0x4080c0];

async function pixelCases(tab, file) {
  await setColors(tab, kColors);
  const cases = [
    { name: 'sample.tyx', views: [0, 1, 2, 3, 4, 5, 6, 7], cycles: [0, 3] },
    { name: 'oneview.tyx', views: [0], cycles: [0, 1, 2, 3] },
    { name: 'damagedview.tyx', views: [0, 1, 2], cycles: [0, 2], warning: 'damagedview.tyx: view 3: image damaged' },
  ];
  for (const c of cases) {
    await openThroughPicker(tab, file(c.name));
    const views = await tab.eval('tyxPage.state.views');
    check(views === c.views.length, `${c.name}: ${views} views shown`);
    if (c.warning) check((await errorText(tab)) === c.warning, `${c.name}: says "${await errorText(tab)}"`);
    for (const view of c.views)
      for (const cycle of c.cycles) {
        await select(tab, view, cycle);
        await compareShown(tab, file(c.name), { view, cycle, colors: kColors }, `${c.name} view ${view} cycle ${cycle}`);
      }
  }
  // The oversized strip ends the load at view 3, as tyxtool check finds.
  await openThroughPicker(tab, file('hugestrip.tyx'));
  const checked = tool('check', 'hugestrip.tyx').stdout;
  check((await tab.eval('tyxPage.state.views')) === 3 && (await errorText(tab)) === 'hugestrip.tyx: view 3: image damaged' &&
        /view 3 image .* damaged.*\[image-damaged\]/.test(checked), `hugestrip.tyx: the page loads 3 views and says "${await errorText(tab)}"; tyxtool check agrees`);
  // Refusals: the page gives tyxtool's words.
  for (const name of ['damaged.tyx', 'notatyx.tyx', 'nomask.tyx', 'hugemask.tyx']) {
    await openThroughPicker(tab, file(name));
    const ref = reference(name, {});
    const shown = await errorText(tab);
    // tyxtool may add a line of advice for the command line (render --image-only).
    const reason = ref.error ? ref.error.split('\n')[0] : '';
    check(reason && shown === reason, `${name}: page says "${shown}", tyxtool "${reason}"`);
  }
}

async function keyAndClickCases(tab, file) {
  const path = file('sample.tyx');
  await openThroughPicker(tab, path);
  await select(tab, 0, 0);
  const look = (extra = {}) => ({ colors: kColors, ...extra });
  const state = () => tab.eval('({ view: tyxPage.state.view, cycle: tyxPage.state.cycle, zoom: tyxPage.state.zoom })');
  const press = async (key, options) => {
    await tab.key(key, options);
    await settle(tab);
  };
  await tab.send('Runtime.evaluate', { expression: `document.getElementById('stage').focus()` });

  await press('ArrowRight', { keyCode: 39 });
  await compareShown(tab, path, look({ cycle: 1 }), 'Right steps to cycle 1');
  await press('ArrowLeft', { keyCode: 37 });
  await press('ArrowLeft', { keyCode: 37 });
  await compareShown(tab, path, look({ cycle: 3 }), 'Left twice wraps to cycle 3');
  await press('Home', { keyCode: 36 });
  await compareShown(tab, path, look({ cycle: 0 }), 'Home goes to cycle 0');
  await press('End', { keyCode: 35 });
  await compareShown(tab, path, look({ cycle: 3 }), 'End goes to the last cycle');
  await press('ArrowDown', { keyCode: 40 });
  await compareShown(tab, path, look({ view: 1, cycle: 3 }), 'Down steps to view 1');
  await press('PageUp', { keyCode: 33 });
  await press('ArrowUp', { keyCode: 38 });
  await compareShown(tab, path, look({ view: 7, cycle: 3 }), 'PageUp then Up wrap to view 7');

  await press('=', { code: 'Equal', keyCode: 187, modifiers: 2 });
  await compareShown(tab, path, look({ view: 7, cycle: 3, zoom: 2 }), 'Ctrl+= zooms to 200%');
  await tab.click('#zoomIn');
  await settle(tab);
  await compareShown(tab, path, look({ view: 7, cycle: 3, zoom: 3 }), 'the + button zooms to 300%');
  await press('-', { code: 'Minus', keyCode: 189, modifiers: 2 });
  await compareShown(tab, path, look({ view: 7, cycle: 3, zoom: 2 }), 'Ctrl+- zooms back to 200%');
  const box = await tab.eval(`(() => { const r = ${kCanvas}.getBoundingClientRect(); return { x: r.left + 5, y: r.top + 5 }; })()`);
  await tab.send('Input.dispatchMouseEvent', { type: 'mouseWheel', ...box, deltaX: 0, deltaY: -100, modifiers: 2 });
  await settle(tab);
  await compareShown(tab, path, look({ view: 7, cycle: 3, zoom: 3 }), 'Ctrl+wheel zooms in');
  await tab.click('#zoomFit');
  await settle(tab);
  const fitted = (await state()).zoom;
  check(fitted > 3, `Fit gives ${fitted * 100}% for a small frame in a large window`);
  await compareShown(tab, path, look({ view: 7, cycle: 3, zoom: fitted }), 'Fit');
  await press('1', { code: 'Digit1', keyCode: 49, modifiers: 2 });
  await compareShown(tab, path, look({ view: 7, cycle: 3 }), 'Ctrl+1 is actual size');

  // Hover: the readout names the pixel under the pointer.
  await tab.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box.x + 2, y: box.y + 2 });
  await tab.waitFor(`document.getElementById('readout').textContent.startsWith('view 7  x 7, y 7')`, 3000).then(
    () => check(true, 'hover readout names view 7, pixel 7,7'),
    async () => check(false, `hover readout: "${await tab.eval(`document.getElementById('readout').textContent`)}"`),
  );

  // Playback: each frame drawn is the render of the cycle it shows.
  await tab.eval(`document.getElementById('fps').value = 20`);
  await press(' ', { code: 'Space', keyCode: 32, text: ' ' });
  const seen = new Set();
  for (let i = 0; i < 12; ++i) {
    await new Promise((r) => setTimeout(r, 37));
    const shown = await canvasPixels(tab);
    const ref = reference(path, look({ view: 7, cycle: shown.cycle }));
    if (!samePixels(shown, ref)) check(false, `playing: cycle ${shown.cycle} drawn wrong`);
    seen.add(shown.cycle);
  }
  check(seen.size >= 3, `Space plays: cycles ${[...seen].sort()} seen, each drawn as tyxtool renders it`);
  await press(' ', { code: 'Space', keyCode: 32, text: ' ' });
  check(!(await tab.eval('tyxPage.state.playing')), 'Space again stops');

  // Ping-pong turns at the ends: never from the last cycle straight to the first.
  await tab.click('#pingpong');
  await tab.eval(`document.getElementById('fps').value = 8`);
  await tab.click('#play');
  const order = [];
  for (let i = 0; i < 30; ++i) {
    await new Promise((r) => setTimeout(r, 30));
    const cycle = await tab.eval('tyxPage.state.cycle');
    if (order[order.length - 1] !== cycle) order.push(cycle);
  }
  await tab.click('#play');
  await tab.click('#pingpong');
  const jumps = order.slice(1).map((c, i) => Math.abs(c - order[i]));
  check(order.length >= 4 && jumps.every((j) => j === 1), `ping-pong steps by one: ${order.join(' ')}`);

  // All Views: every view's picture in its cell.
  await press('A', { code: 'KeyA', keyCode: 65, modifiers: 2 | 8 });
  const cells = await tab.eval(`tyxPage.state.cells.map((c) => ({ x: c.x, y: c.y, view: c.picture.view, cycle: c.picture.cycle, width: c.picture.width, height: c.picture.height }))`);
  check(cells.length === 8, `Ctrl+Shift+A shows ${cells.length} views`);
  for (const cell of cells) {
    const shown = await canvasPixels(tab, cell.x, cell.y, cell.width, cell.height);
    const ref = reference(path, look({ view: cell.view, cycle: cell.cycle }));
    check(samePixels(shown, ref), `All Views: view ${cell.view} cell equals tyxtool render`);
  }
  await tab.click('#allViews');
  await settle(tab);
  check((await tab.eval('tyxPage.state.cells.length')) === 1, 'the All Views box turns it off');

  // Image Only and the mask inspector change the picture; the inspector shows its legend.
  const plain = await canvasPixels(tab);
  for (const [mode, label] of [['2', 'Image Only'], ['1', 'Mask Inspector']]) {
    await tab.eval(`(() => { const m = document.getElementById('mode'); m.value = '${mode}'; m.dispatchEvent(new Event('change')); })()`);
    await settle(tab);
    const shown = await canvasPixels(tab);
    check(shown.width === plain.width && !shown.rgba.equals(plain.rgba), `${label} draws another picture of the same size`);
  }
  check(!(await tab.eval(`document.getElementById('legend').hidden`)) &&
        (await tab.eval(`document.getElementById('legend').children.length`)) === 16, 'the mask inspector shows the 16-code legend');
  await tab.eval(`(() => { const m = document.getElementById('mode'); m.value = '0'; m.dispatchEvent(new Event('change')); })()`);
  await settle(tab);
}

// ---- figures

async function loadFigure(tab, file) {
  const bytes = readFileSync(file('sample.tyx')).toString('base64');
  const times = await tab.eval(`(async () => {
    const raw = atob(${JSON.stringify(bytes)});
    const times = [];
    for (let i = 0; i < 9; ++i) {
      const b = new Uint8Array(raw.length);
      for (let j = 0; j < raw.length; ++j) b[j] = raw.charCodeAt(j);
      const reply = await tyxPage.openBytes('sample.tyx', b.buffer);
      times.push(reply.loadMs);
    }
    return times;
  })()`);
  times.sort((a, b) => a - b);
  console.log(`figure: opening the 8-view sample in the page: median ${times[4].toFixed(2)} ms of 9 (${times.map((t) => t.toFixed(2)).join(' ')})`);
  await settle(tab);
  return times[4];
}

// The median entry of a Google Benchmark JSON report, or null when the run
// measured nothing.
function medianOf(run, json) {
  if (run.status !== 0) return null;
  try {
    return JSON.parse(readFileSync(json, 'utf8')).benchmarks.find((b) => b.aggregate_name === 'median') ?? null;
  } catch {
    return null;
  }
}

// The same file opened natively by make bench's load_sample benchmark (9
// repetitions, median), on the shared pool as make bench runs it and on one
// thread as the page runs. Information only: nothing here fails the run.
function nativeFigure(sampleFile, pageMs) {
  for (const threads of [null, '1']) {
    const json = join(out, `native-load${threads ? '-1' : ''}.json`);
    const env = { ...process.env, TYX_BENCH_SAMPLE: sampleFile };
    if (threads) env.TYX_THREADS = threads;
    const run = spawnSync(bench, ['--benchmark_filter=^load_sample/ours/', `--benchmark_out=${json}`, '--benchmark_out_format=json'], { encoding: 'utf8', env });
    const median = medianOf(run, json);
    if (!median) {
      console.log(`figure: native load not measured: ${bench} ended with ${run.status}: ${(run.stdout + run.stderr).trim().split('\n')[0]}`);
      return;
    }
    const nativeMs = median.real_time / 1000;
    const ratio = pageMs / nativeMs;
    const pool = threads ? 'one thread, as the page' : `the shared pool of ${median.pool_threads} threads, as make bench`;
    console.log(`figure: opening the same file natively (tyx_bench load_sample, ${pool}): median ${nativeMs.toFixed(2)} ms of 9; page / native = ${ratio.toFixed(2)}${threads ? '' : ` (target at most 3: ${ratio <= 3 ? 'met' : 'NOT met'})`}`);
  }
}

async function playbackFigure(tab) {
  await tab.eval(`(() => {
    const f = document.getElementById('fps'); f.value = 60;
    if (!tyxPage.state.allViews) document.getElementById('allViews').click();
  })()`);
  await settle(tab);
  await tab.click('#play');
  await tab.waitFor('tyxPage.state.playing');
  const gaps = await tab.eval(`new Promise((resolve) => {
    let last = 0; let long = 0; const end = performance.now() + 5000;
    const step = (now) => { if (last && now - last > 1000 / 60 * 1.5) long += 1; last = now;
      if (now < end) requestAnimationFrame(step); else resolve(long); };
    requestAnimationFrame(step);
  })`);
  const stats = await tab.eval('({ ticks: tyxPage.stats.ticks, late: tyxPage.stats.late })');
  await tab.click('#play');
  console.log(`figure: All Views at 60 fps for 5 s: ${stats.ticks} frames shown, ${stats.late} late (not drawn when due), ${gaps} animation-frame gaps over 1.5 frame times`);
}

// ---- run

const file = makeFixtures();
console.log(`figure: page ${statSync(page).size} bytes (HTML, script, worker and wasm in one file)`);
const browser = await Browser.launch();
let pageLoadMs = null;
try {
  const tab = await browser.newPage(1280, 900);
  await tab.goto(pathToFileURL(page).href);
  await pixelCases(tab, file);
  await keyAndClickCases(tab, file);
  pageLoadMs = await loadFigure(tab, file);
  await playbackFigure(tab);
  await tab.eval(`(() => { document.getElementById('allViews').click(); })()`);
  await openThroughPicker(tab, file('sample.tyx'));
  await setColors(tab, kColors);
  await tab.eval(`document.getElementById('allViews').click()`);
  await settle(tab);
  await tab.click('#zoomFit');
  await settle(tab);
  writeFileSync(join(out, 'screenshot.png'), await tab.screenshot());
  console.log(`screenshot: ${join(out, 'screenshot.png')}`);
  check(tab.errors.length === 0, `no script errors${tab.errors.length ? ': ' + tab.errors.join('; ') : ''}`);

  // The one-file export, opened the same way.
  const html = join(work, 'walk.html');
  const colorArgs = kColors.flatMap((c, i) => ['--color', `${i}=#${hexOf(c)}`]);
  const exported = tool('export', file('sample.tyx'), '--html', html, '--view', '2', '--zoom', '3', ...colorArgs);
  check(exported.status === 0, `tyxtool export --html ${exported.stderr.trim()}`);
  const single = await browser.newPage(1000, 700);
  await single.goto(pathToFileURL(html).href);
  await single.waitFor(`tyxPage.state.name === 'sample.tyx'`);
  await settle(single);
  await compareShown(single, file('sample.tyx'), { view: 2, colors: kColors, zoom: 3 }, 'exported page: view 2 in the given colours at 300%');
  check(single.errors.length === 0, 'exported page: no script errors');
} finally {
  await browser.close();
}
if (bench && pageLoadMs !== null) nativeFigure(file('sample.tyx'), pageLoadMs);
console.log(failures ? `${failures} check(s) failed` : 'all web checks passed');
process.exit(failures ? 1 : 0);
