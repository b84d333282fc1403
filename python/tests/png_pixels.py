"""Decodes the 8-bit RGB and RGBA PNGs tyxtool writes into numpy arrays, and
writes RGBA arrays as PNG art, so the tests need no picture library."""

import struct
import zlib

import numpy as np

CHANNELS = {2: 3, 6: 4}  # colour type -> channels


def _unfilter(raw, height, stride, bpp):
    rows = np.zeros((height, stride), dtype=np.int32)
    previous = np.zeros(stride, dtype=np.int32)
    at = 0
    for y in range(height):
        kind = raw[at]
        line = np.frombuffer(raw, dtype=np.uint8, count=stride, offset=at + 1).astype(np.int32)
        at += 1 + stride
        row = line.copy()
        if kind == 1 or kind == 3 or kind == 4:
            for x in range(stride):
                left = row[x - bpp] if x >= bpp else 0
                up = previous[x]
                upper_left = previous[x - bpp] if x >= bpp else 0
                if kind == 1:
                    predictor = left
                elif kind == 3:
                    predictor = (left + up) // 2
                else:
                    p = left + up - upper_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                    predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else upper_left)
                row[x] = (line[x] + predictor) & 0xFF
        elif kind == 2:
            row = (line + previous) & 0xFF
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        rows[y] = row
        previous = row
    return rows.astype(np.uint8)


def read_png(path):
    """The picture as (h, w, 3) or (h, w, 4) uint8."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at = 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in CHANNELS and interlace == 0
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = CHANNELS[colour]
    rows = _unfilter(zlib.decompress(idat), height, width * channels, channels)
    return rows.reshape(height, width, channels)


def write_rgba_png(path, pixels):
    """An (h, w, 4) uint8 array as an 8-bit RGBA PNG."""

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    height, width, _ = pixels.shape
    rows = b"".join(b"\0" + pixels[y].tobytes() for y in range(height))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" +
                     chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
