"""Finds a rendered frame in a screenshot, pixel for pixel.

    find-frame.py SCREEN.png FRAME.png IMAGE.png

FRAME is tyxtool's picture of the frame over the grid, IMAGE the same frame
with every pixel copied. Where the two agree the mask copies the image (but
for an image pixel that happens to have a grid colour, which is left out),
so those pixels do not depend on where the grid lies: the screenshot must
hold all of them, in place, somewhere. Exit 0 when it does.
"""
import subprocess
import sys

import numpy


def rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return numpy.frombuffer(raw, numpy.uint8).reshape(height, width, 3)


def main(argv):
    screen, frame, image = (rgb(p).astype(numpy.int32) for p in argv[1:4])
    copied = numpy.all(frame == image, axis=2)
    grid_colours = {tuple(c) for c in frame[~copied]}
    for y, x in numpy.argwhere(copied):
        if tuple(frame[y, x]) in grid_colours:
            copied[y, x] = False
    ys, xs = numpy.nonzero(copied)
    if len(ys) == 0:
        print("the frame copies no pixel", file=sys.stderr)
        return 1
    colours = frame[ys, xs]
    first = colours[0]
    height, width = frame.shape[:2]
    candidates = numpy.argwhere(numpy.all(screen == first, axis=2))
    for cy, cx in candidates:
        top, left = cy - ys[0], cx - xs[0]
        if top < 0 or left < 0 or top + height > screen.shape[0] or left + width > screen.shape[1]:
            continue
        if numpy.array_equal(screen[top + ys, left + xs], colours):
            print(f"frame found at {left},{top}: {len(ys)} copied pixels equal")
            return 0
    print("no place in the screenshot holds the frame's copied pixels", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
