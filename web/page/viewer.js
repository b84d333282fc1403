// The page: controls, keys and the canvas. Every picture comes from the
// worker; this script only places the pictures and keeps the selection.
'use strict';

const $ = (id) => document.getElementById(id);
const kMaxZoom = 16;
const kCellGap = 8;
const kLabelHeight = 16;
const kBlackTints = [0, 0, 0, 0, 0, 0, 0, 0];
const kPresetKey = 'tyx.presets';

// ---- the worker and its replies

const worker = new Worker(
  URL.createObjectURL(new Blob([$('worker-source').textContent], { type: 'text/javascript' })),
);
const pending = new Map();
let nextId = 1;
worker.onerror = (event) => showError('the page could not start its worker: ' + event.message);
worker.onmessage = (event) => {
  const reply = event.data;
  const resolve = pending.get(reply.id);
  pending.delete(reply.id);
  resolve(reply);
};
function ask(message, transfer = []) {
  const id = nextId++;
  return new Promise((resolve) => {
    pending.set(id, resolve);
    worker.postMessage({ ...message, id }, transfer);
  });
}

// ---- what is shown

const state = {
  name: '',
  views: 0,
  cycles: 0,
  frames: [],
  view: 0,
  cycle: 0,
  colors: kBlackTints.slice(),
  mode: 0,
  zoom: 1,
  allViews: false,
  playing: false,
  fps: 10,
  pingpong: false,
  loadMs: 0,
  cells: [], // where each shown view lies on the canvas, for the hover readout
};
const stats = { ticks: 0, late: 0, shown: 0 };

function clamp(value, low, high) {
  return Math.min(Math.max(value, low), high);
}

function wrapped(value, delta, count) {
  if (count <= 0) return 0;
  return (((value + delta) % count) + count) % count;
}

function shownViews() {
  if (!state.allViews) return [state.view];
  return Array.from({ length: state.views }, (_, v) => v);
}

function showError(text) {
  $('error').textContent = text;
}

// ---- colours: <input type=color> holds #RRGGBB, a tint is a COLORREF 0x00BBGGRR

function colorrefOf(hex) {
  const rgb = parseInt(hex.slice(1), 16);
  return ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
}

function hexOf(colorref) {
  const rgb = ((colorref & 0xff) << 16) | (colorref & 0xff00) | ((colorref >> 16) & 0xff);
  return '#' + rgb.toString(16).padStart(6, '0');
}

function makeWells() {
  for (let i = 0; i < 8; ++i) {
    const well = document.createElement('input');
    well.type = 'color';
    well.id = 'tint' + i;
    well.title = 'Tint ' + i;
    well.addEventListener('input', () => {
      state.colors[i] = colorrefOf(well.value);
      redraw();
    });
    $('wells').appendChild(well);
  }
}

function showColors() {
  for (let i = 0; i < 8; ++i) $('tint' + i).value = hexOf(state.colors[i]);
}

function storedPresets() {
  try {
    return JSON.parse(localStorage.getItem(kPresetKey)) || {};
  } catch (e) {
    return {};
  }
}

// The desktop program's default (every tint black, as a document opens)
// first, then the user's own presets kept in this browser.
function fillPresets() {
  const list = $('presets');
  list.textContent = '';
  const add = (label, value) => list.add(new Option(label, value));
  add('Presets', '');
  add('Default (all black)', 'default');
  for (const name of Object.keys(storedPresets()).sort()) add(name, 'user:' + name);
}

function choosePreset() {
  const value = $('presets').value;
  $('presets').value = '';
  if (value === 'default') state.colors = kBlackTints.slice();
  else if (value.startsWith('user:')) state.colors = storedPresets()[value.slice(5)].slice();
  else return;
  showColors();
  redraw();
}

function savePreset() {
  const name = prompt('Preset name');
  if (!name) return;
  const presets = storedPresets();
  presets[name] = state.colors.slice();
  try {
    localStorage.setItem(kPresetKey, JSON.stringify(presets));
  } catch (e) {
    showError('presets cannot be kept in this browser');
  }
  fillPresets();
}

// ---- pictures

const cache = new Map(); // "view/cycle" -> reply, for the current look
let lookKey = '';

function currentLook() {
  return JSON.stringify([state.colors, state.mode, state.zoom]);
}

function request(view, cycle) {
  return { view, cycle, colors: state.colors, mode: state.mode, zoom: state.zoom };
}

async function fetchPictures(pairs) {
  const look = currentLook();
  if (look !== lookKey) {
    cache.clear();
    lookKey = look;
  }
  const missing = pairs.filter(([v, c]) => !cache.has(v + '/' + c));
  if (missing.length) {
    const reply = await ask({ kind: 'render', requests: missing.map(([v, c]) => request(v, c)) });
    if (look !== lookKey) return false; // the look changed while it was drawn
    for (const picture of reply.pictures) {
      if (picture.pixels)
        picture.image = new ImageData(new Uint8ClampedArray(picture.pixels), picture.width);
      cache.set(picture.view + '/' + picture.cycle, picture);
    }
  }
  return true;
}

// Cells in rows of up to four, each the view's picture with its label above.
function layoutCells(pictures) {
  if (!state.allViews) return [{ x: 0, y: 0, picture: pictures[0] }];
  const columns = Math.min(4, pictures.length);
  const cellWidth = Math.max(...pictures.map((p) => p.width || 0));
  const cellHeight = Math.max(...pictures.map((p) => p.height || 0)) + kLabelHeight;
  return pictures.map((picture, i) => ({
    x: (i % columns) * (cellWidth + kCellGap),
    y: Math.floor(i / columns) * (cellHeight + kCellGap) + kLabelHeight,
    picture,
  }));
}

function paint(cycle) {
  const pictures = shownViews().map((v) => cache.get(v + '/' + cycle));
  if (pictures.some((p) => !p)) return false;
  const failed = pictures.find((p) => p.error);
  showError(failed ? failed.error : '');
  const canvas = $('picture');
  const cells = layoutCells(pictures);
  const width = Math.max(0, ...cells.map((c) => c.x + (c.picture.width || 0)));
  const height = Math.max(0, ...cells.map((c) => c.y + (c.picture.height || 0)));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d');
  if (state.allViews) context.clearRect(0, 0, width, height);
  context.font = '12px sans-serif';
  context.fillStyle = '#fff';
  for (const cell of cells) {
    if (state.allViews) context.fillText('View ' + cell.picture.view, cell.x, cell.y - 4);
    if (cell.picture.image) context.putImageData(cell.picture.image, cell.x, cell.y);
  }
  state.cells = cells;
  stats.shown = cycle;
  return true;
}

async function redraw() {
  if (!state.views) return;
  showControls();
  const pairs = shownViews().map((v) => [v, state.cycle]);
  if (await fetchPictures(pairs)) paint(state.cycle);
}

function showControls() {
  $('view').value = state.view;
  $('cycle').value = state.cycle;
  $('viewMax').textContent = Math.max(state.views - 1, 0);
  $('cycleMax').textContent = Math.max(state.cycles - 1, 0);
  $('zoom').textContent = state.zoom * 100 + '%';
  $('allViews').checked = state.allViews;
  $('play').textContent = state.playing ? 'Stop' : 'Play';
  $('legend').hidden = state.mode !== 1;
}

// ---- opening

async function openBytes(name, bytes) {
  stopPlaying();
  const reply = await ask({ kind: 'open', name, bytes }, [bytes]);
  if (!reply.opened) {
    showError(reply.text || name + ': cannot be opened');
    return reply;
  }
  Object.assign(state, {
    name,
    views: reply.views,
    cycles: reply.cycles,
    frames: reply.frames,
    view: clamp(state.view, 0, Math.max(reply.views - 1, 0)),
    cycle: 0,
    loadMs: reply.loadMs,
  });
  cache.clear();
  lookKey = '';
  $('name').textContent = name;
  $('hint').hidden = true;
  await redraw();
  if (reply.text) showError(reply.text); // a view that did not load
  return reply;
}

async function openFile(file) {
  return openBytes(file.name, await file.arrayBuffer());
}

function bytesOfBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes.buffer;
}

// ---- selection

function selectView(view) {
  state.view = clamp(view, 0, Math.max(state.views - 1, 0));
  redraw();
}

function selectCycle(cycle) {
  stopPlaying();
  state.cycle = clamp(cycle, 0, Math.max(state.cycles - 1, 0));
  redraw();
}

function setZoom(zoom) {
  state.zoom = clamp(zoom, 1, kMaxZoom);
  redraw();
}

// The largest zoom at which the shown pictures fit the stage.
function fitZoom() {
  const views = shownViews();
  const frame = state.frames[views[0]] || { width: 1, height: 1 };
  const columns = state.allViews ? Math.min(4, views.length) : 1;
  const rows = Math.ceil(views.length / columns);
  const stage = $('stage');
  const roomX = (stage.clientWidth - 16 - (columns - 1) * kCellGap) / columns;
  const roomY =
    (stage.clientHeight - 16 - rows * (state.allViews ? kLabelHeight + kCellGap : 0)) / rows;
  const zoom = Math.floor(Math.min(roomX / Math.max(frame.width, 1), roomY / Math.max(frame.height, 1)));
  setZoom(zoom);
}

// ---- playback: frame n shows at start + n / fps, in the worker's cycle order

let playback = null;

async function startPlaying() {
  if (!state.views || state.cycles < 1) return;
  state.fps = clamp(parseInt($('fps').value, 10) || 10, 1, 60);
  const reply = await ask({
    kind: 'order',
    start: state.cycle,
    cycles: state.cycles,
    pingpong: state.pingpong,
  });
  const pairs = [];
  for (const v of shownViews()) for (let c = 0; c < state.cycles; ++c) pairs.push([v, c]);
  await fetchPictures(pairs); // every frame is ready before the clock starts
  state.playing = true;
  stats.ticks = 0;
  stats.late = 0;
  playback = { order: reply.cycles, start: performance.now(), look: lookKey, frame: -1 };
  showControls();
  requestAnimationFrame(tick);
}

function stopPlaying() {
  if (!state.playing) return;
  state.playing = false;
  playback = null;
  showControls();
}

function tick(now) {
  if (!state.playing || !playback) return;
  const frame = Math.floor(((now - playback.start) * state.fps) / 1000);
  if (frame !== playback.frame) {
    playback.frame = frame;
    const cycle = playback.order[frame % playback.order.length];
    state.cycle = cycle;
    $('cycle').value = cycle;
    stats.ticks += 1;
    if (lookKey !== currentLook() || !paint(cycle)) {
      stats.late += 1; // not drawn yet: the look changed under playback
      fetchPictures(shownViews().map((v) => [v, cycle]));
    }
  }
  requestAnimationFrame(tick);
}

function togglePlay() {
  if (state.playing) stopPlaying();
  else startPlaying();
}

async function restartIfPlaying() {
  if (!state.playing) return;
  stopPlaying();
  await startPlaying();
}

// ---- hover readout and legend

async function hover(event) {
  const canvas = $('picture');
  const bounds = canvas.getBoundingClientRect();
  const x = event.clientX - bounds.left;
  const y = event.clientY - bounds.top;
  for (const cell of state.cells) {
    const p = cell.picture;
    if (!p.width || x < cell.x || y < cell.y || x >= cell.x + p.width || y >= cell.y + p.height)
      continue;
    const reply = await ask({
      kind: 'readout',
      ...request(p.view, p.cycle),
      x: Math.floor((x - cell.x) / state.zoom),
      y: Math.floor((y - cell.y) / state.zoom),
    });
    $('readout').textContent = reply.text ? 'view ' + p.view + '  ' + reply.text : '';
    return;
  }
  $('readout').textContent = '';
}

async function fillLegend() {
  const reply = await ask({ kind: 'legend' });
  const legend = $('legend');
  for (const row of reply.rows) {
    const entry = document.createElement('div');
    const swatch = document.createElement('i');
    swatch.style.background = '#' + row.color.toString(16).padStart(6, '0');
    entry.append(swatch, row.code + ' ' + row.name + ': ' + row.rule);
    legend.appendChild(entry);
  }
}

// ---- keys as in the desktop program

function onKey(event) {
  if (event.target.tagName === 'INPUT' && event.target.type !== 'checkbox') return;
  const ctrl = event.ctrlKey || event.metaKey;
  let handled = true;
  if (ctrl && event.shiftKey && event.key.toLowerCase() === 'a') toggleAllViews();
  else if (ctrl && (event.key === '+' || event.key === '=')) setZoom(state.zoom + 1);
  else if (ctrl && event.key === '-') setZoom(state.zoom - 1);
  else if (ctrl && event.key === '0') fitZoom();
  else if (ctrl && event.key === '1') setZoom(1);
  else if (ctrl || event.altKey) handled = false;
  else if (event.key === ' ') togglePlay();
  else if (event.key === 'ArrowLeft') selectCycle(wrapped(state.cycle, -1, state.cycles));
  else if (event.key === 'ArrowRight') selectCycle(wrapped(state.cycle, 1, state.cycles));
  else if (event.key === 'ArrowUp' || event.key === 'PageUp')
    selectView(wrapped(state.view, -1, state.views));
  else if (event.key === 'ArrowDown' || event.key === 'PageDown')
    selectView(wrapped(state.view, 1, state.views));
  else if (event.key === 'Home') selectCycle(0);
  else if (event.key === 'End') selectCycle(state.cycles - 1);
  else handled = false;
  if (handled) event.preventDefault();
}

function toggleAllViews() {
  state.allViews = !state.allViews;
  redraw().then(restartIfPlaying);
}

// ---- wiring

function wire() {
  makeWells();
  fillPresets();
  $('file').addEventListener('change', () => {
    const file = $('file').files[0];
    $('file').value = ''; // so that picking the same file again opens it again
    if (file) openFile(file);
  });
  $('view').addEventListener('change', () => selectView(parseInt($('view').value, 10) || 0));
  $('cycle').addEventListener('change', () => selectCycle(parseInt($('cycle').value, 10) || 0));
  $('play').addEventListener('click', togglePlay);
  $('fps').addEventListener('change', restartIfPlaying);
  $('pingpong').addEventListener('change', () => {
    state.pingpong = $('pingpong').checked;
    restartIfPlaying();
  });
  $('zoomIn').addEventListener('click', () => setZoom(state.zoom + 1));
  $('zoomOut').addEventListener('click', () => setZoom(state.zoom - 1));
  $('zoomFit').addEventListener('click', fitZoom);
  $('zoomActual').addEventListener('click', () => setZoom(1));
  $('allViews').addEventListener('change', toggleAllViews);
  $('mode').addEventListener('change', () => {
    state.mode = parseInt($('mode').value, 10);
    redraw();
  });
  $('presets').addEventListener('change', choosePreset);
  $('savePreset').addEventListener('click', savePreset);
  document.addEventListener('keydown', onKey);
  const stage = $('stage');
  stage.addEventListener(
    'wheel',
    (event) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      setZoom(state.zoom + (event.deltaY < 0 ? 1 : -1));
    },
    { passive: false },
  );
  stage.addEventListener('dragover', (event) => {
    event.preventDefault();
    stage.classList.add('drop');
  });
  stage.addEventListener('dragleave', () => stage.classList.remove('drop'));
  stage.addEventListener('drop', (event) => {
    event.preventDefault();
    stage.classList.remove('drop');
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });
  $('picture').addEventListener('mousemove', hover);
  showColors();
  fillLegend();
}

// A sprite written into the page by tyxtool export --html opens at once.
async function openEmbedded() {
  const embedded = window.TYX_EMBEDDED;
  if (!embedded) return;
  state.colors = embedded.colors.slice();
  state.view = embedded.view || 0;
  state.zoom = clamp(embedded.zoom || 1, 1, kMaxZoom);
  showColors();
  await openBytes(embedded.name, bytesOfBase64(embedded.data));
}

wire();
// For tests and the curious: the selection, playback's counts, and whether a
// picture is still being made.
window.tyxPage = { state, stats, openBytes, busy: () => pending.size > 0, ready: openEmbedded() };
