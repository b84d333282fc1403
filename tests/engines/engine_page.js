// Loads the sheet through each engine's own loader, plays the view's
// animation until its third frame shows, and compares the canvas with the
// picture tyxtool rendered of that frame. Results go to window.results.
'use strict';

const params = new URLSearchParams(location.search);
const animation = params.get('animation');
const wanted = Number(params.get('frame'));
const sheetName = params.get('sheet');
const expectedImage = params.get('expected');
const expectedRect = params.get('rect'); // "x,y,w,h" in expectedImage; empty: all of it

function loadImage(url) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('cannot load ' + url));
    image.src = url;
  });
}

const kBackdrop = '#ff00ff';

// The source's rectangle (all of it by default) over the engines' backdrop.
function pixelsOf(source, width, height, rect = [0, 0, width, height]) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  context.fillStyle = kBackdrop;
  context.fillRect(0, 0, width, height);
  context.drawImage(source, rect[0], rect[1], rect[2], rect[3], 0, 0, width, height);
  return context.getImageData(0, 0, width, height).data;
}

// Channels that differ, and the largest difference.
function compare(actual, expected) {
  let differing = 0;
  let largest = 0;
  for (let i = 0; i < expected.length; ++i) {
    const d = Math.abs(actual[i] - expected[i]);
    if (d > 0) ++differing;
    largest = Math.max(largest, d);
  }
  return { differing, largest };
}

async function expectedFrame() {
  const image = await loadImage('/work/' + expectedImage);
  const rect = expectedRect ? expectedRect.split(',').map(Number)
                            : [0, 0, image.width, image.height];
  return { width: rect[2], height: rect[3], pixels: pixelsOf(image, rect[2], rect[3], rect) };
}

function waitFor(test, what) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const poll = () => {
      if (test()) return resolve();
      if (performance.now() - started > 10000) return reject(new Error('timed out: ' + what));
      requestAnimationFrame(poll);
    };
    poll();
  });
}

async function inPixi(expected) {
  const app = new PIXI.Application();
  await app.init({ width: expected.width, height: expected.height, preference: 'webgl',
                   preserveDrawingBuffer: true, antialias: false, backgroundAlpha: 1,
                   background: 0xff00ff, resolution: 1 });
  document.body.appendChild(app.canvas);
  const sheet = await PIXI.Assets.load(`/work/${sheetName}.json`);
  const textures = sheet.animations[animation];
  if (!textures || textures.length === 0) throw new Error('no animation ' + animation);
  for (const t of textures) t.source.scaleMode = 'nearest';
  const sprite = new PIXI.AnimatedSprite(textures);
  const anchor = { x: sprite.anchor.x, y: sprite.anchor.y };
  // Placed by its anchor, so the frame covers the canvas only if the anchor
  // was read.
  sprite.position.set(anchor.x * expected.width, anchor.y * expected.height);
  sprite.animationSpeed = 0.5;
  sprite.loop = true;
  app.stage.addChild(sprite);
  sprite.play();
  await waitFor(() => sprite.currentFrame === wanted, 'pixi frame ' + wanted);
  sprite.stop();
  app.render();
  const actual = pixelsOf(app.canvas, expected.width, expected.height);
  return { frames: Object.keys(sheet.textures).length, animationFrames: textures.length,
           anchor, ...compare(actual, expected.pixels) };
}

function inPhaser(expected) {
  return new Promise((resolve, reject) => {
    let sprite = null;
    const scene = {
      preload() { this.load.aseprite('sheet', `/work/${sheetName}.png`, `/work/${sheetName}.json`); },
      create() {
        const made = this.anims.createFromAseprite('sheet');
        const anim = made.find((a) => a.key === animation);
        if (!anim) return reject(new Error('no animation ' + animation));
        this.textures.get('sheet').setFilter(Phaser.Textures.FilterMode.NEAREST);
        const frame = anim.frames[0].frame;
        const anchor = { x: frame.pivotX, y: frame.pivotY };
        // Each frame's pivot becomes the sprite's origin: placed by it, the
        // frame covers the canvas only if the pivot was read.
        sprite = this.add.sprite(anchor.x * expected.width, anchor.y * expected.height, 'sheet');
        sprite.play(animation);
        this.result = { frames: this.textures.get('sheet').frameTotal - 1,
                        animationFrames: anim.frames.length, anchor };
      },
      update() {
        if (!sprite || this.done) return;
        if (sprite.anims.currentFrame.index - 1 !== wanted) return;
        sprite.anims.pause();
        this.done = true;
        this.game.renderer.snapshot((image) => {
          const actual = pixelsOf(image, expected.width, expected.height);
          resolve({ ...this.result, ...compare(actual, expected.pixels) });
        });
      },
    };
    new Phaser.Game({ type: Phaser.WEBGL, width: expected.width, height: expected.height,
                      backgroundColor: '#ff00ff', pixelArt: true, scene,
                      render: { preserveDrawingBuffer: true, antialias: false },
                      banner: false, audio: { noAudio: true } });
  });
}

async function run() {
  const expected = await expectedFrame();
  const results = {};
  for (const [name, engine] of [['pixi', inPixi], ['phaser', inPhaser]]) {
    try {
      results[name] = await engine(expected);
    } catch (e) {
      results[name] = { error: String(e && e.stack || e) };
    }
  }
  window.results = results;
}

run();
