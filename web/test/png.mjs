// Reads the PNGs tyxtool writes (8-bit RGB or RGBA, not interlaced) into RGBA
// rows top-down, the layout of a canvas's ImageData.
import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

function unfilter(data, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (stride + 1)];
    const line = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const predictors = [0, a, b, (a + b) >> 1, paeth(a, b, c)];
      if (filter > 4) throw new Error(`PNG filter ${filter}`);
      out[y * stride + x] = (line[x] + predictors[filter]) & 0xff;
    }
  }
  return out;
}

export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG');
  let offset = 8;
  let header = null;
  const idat = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR')
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], color: body[9], interlace: body[12] };
    else if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  if (!header || header.depth !== 8 || header.interlace !== 0 || ![2, 6].includes(header.color))
    throw new Error(`unexpected PNG form ${JSON.stringify(header)}`);
  const channels = header.color === 6 ? 4 : 3;
  const raw = unfilter(inflateSync(Buffer.concat(idat)), header.width, header.height, channels);
  const rgba = Buffer.alloc(header.width * header.height * 4, 255);
  for (let i = 0; i < header.width * header.height; ++i)
    raw.copy(rgba, i * 4, i * channels, i * channels + channels);
  return { width: header.width, height: header.height, rgba };
}
