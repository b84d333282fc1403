// The page's worker: opens sprites and makes pictures with the wasm build of
// the logic layers, off the page's thread. Runs after the module's code,
// which defines createTyxModule.
'use strict';

let tyx = null;
let colorsPtr = 0;
// Set up once; messages that arrive meanwhile wait on the same promise.
const started = createTyxModule().then((module) => {
  tyx = module;
  colorsPtr = tyx._malloc(32);
  tyx.FS.mkdir('/in');
  tyx.FS.chdir('/in');
});

function text() {
  return tyx.UTF8ToString(tyx._tyx_text());
}

function setColors(colors) {
  for (let i = 0; i < 8; ++i) tyx.HEAPU32[(colorsPtr >> 2) + i] = colors[i] >>> 0;
}

function frameSizes(views) {
  const sizes = [];
  for (let v = 0; v < views; ++v)
    sizes.push({ width: tyx._tyx_frame_width(v), height: tyx._tyx_frame_height(v) });
  return sizes;
}

// The file lives in the worker's memory for the load only. `loadMs` is the
// load itself (bytes in memory to sprite), as the native benchmark measures it.
function open({ name, bytes }) {
  const path = name.replace(/[/\\]/g, '_') || 'sprite.tyx';
  tyx.FS.writeFile(path, new Uint8Array(bytes));
  const start = performance.now();
  const opened = tyx.ccall('tyx_open', 'number', ['string'], [path]) === 1;
  const loadMs = performance.now() - start;
  tyx.FS.unlink(path);
  const reply = { opened, text: text(), loadMs };
  if (opened) {
    reply.views = tyx._tyx_views();
    reply.cycles = tyx._tyx_cycles();
    reply.frames = frameSizes(reply.views);
  }
  return reply;
}

function renderOne({ view, cycle, colors, mode, zoom }, transfer) {
  setColors(colors);
  if (!tyx._tyx_render(view, cycle, colorsPtr, mode, zoom)) return { view, cycle, error: text() };
  const width = tyx._tyx_pixels_width();
  const height = tyx._tyx_pixels_height();
  const start = tyx._tyx_pixels();
  const pixels = tyx.HEAPU8.slice(start, start + width * height * 4).buffer;
  transfer.push(pixels);
  return { view, cycle, width, height, pixels };
}

function render({ requests }, transfer) {
  return { pictures: requests.map((r) => renderOne(r, transfer)) };
}

function readout({ view, cycle, colors, mode, x, y }) {
  setColors(colors);
  return { text: tyx.UTF8ToString(tyx._tyx_readout(view, cycle, colorsPtr, mode, x, y)) };
}

function legend() {
  const rows = [];
  for (let code = 0; code < 16; ++code) {
    const [name, rule] = tyx.UTF8ToString(tyx._tyx_legend(code)).split('\t');
    rows.push({ code, name, rule, color: tyx._tyx_legend_color(code) });
  }
  return { rows };
}

// The cycles of one period of playback, frame by frame.
function order({ start, cycles, pingpong }) {
  const period = tyx._tyx_playback_period(cycles, pingpong ? 1 : 0);
  const cyclesOfFrames = [];
  for (let n = 0; n < period; ++n)
    cyclesOfFrames.push(tyx._tyx_playback_cycle(n, start, cycles, pingpong ? 1 : 0));
  return { cycles: cyclesOfFrames };
}

const handlers = { open, render, readout, legend, order };

self.onmessage = async (event) => {
  const message = event.data;
  const transfer = [];
  let reply;
  try {
    await started;
    reply = handlers[message.kind](message, transfer);
  } catch (error) {
    reply = { error: String(error) };
  }
  reply.id = message.id;
  self.postMessage(reply, transfer);
};
