"""tyx.open() and Sprite.frame() against the C++ load and render of the same
sprite and frame (native_anchor), call overhead included; prints each ratio
against its target. Run by make bench: bench_python.py BUILD_FOLDER."""

import statistics
import subprocess
import sys
import time
from pathlib import Path

ROUNDS = 15
LOADS = 40
FRAMES = 400

# (what, python's measure, the anchor's line, the most the ratio may be)
TARGETS = [("tyx.open() / C++ load", "load", 1.1), ("Sprite.frame() / C++ render", "frame", 1.2)]


def median_seconds(calls, work):
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        for _ in range(calls):
            work()
        times.append((time.perf_counter() - start) / calls)
    return statistics.median(times)


def python_times(tyx, sample, zoom):
    load = median_seconds(LOADS, lambda: tyx.open(sample).close())
    with tyx.open(sample) as sprite:
        frame = median_seconds(FRAMES, lambda: sprite.frame(0, 0, zoom=zoom))
    return {"load": load, "frame": frame}


def anchor_times(build, sample, zoom):
    out = subprocess.run([str(build / "python" / "tyx_python_anchor"), sample, str(ROUNDS),
                          str(LOADS), str(FRAMES), str(zoom)],
                         check=True, capture_output=True, text=True).stdout
    return {name: float(value) for name, value in (line.split() for line in out.splitlines())}


def main():
    build = Path(sys.argv[1]).resolve()
    sys.path.insert(0, str(build / "python"))
    import tyx

    sample = str(build / "samples" / "sample.tyx")
    missed = 0
    for zoom in (1, 4):
        ours = python_times(tyx, sample, zoom)
        anchor = anchor_times(build, sample, zoom)
        for what, key, limit in TARGETS:
            if key == "load" and zoom != 1:
                continue
            ratio = ours[key] / anchor[key]
            met = ratio <= limit
            missed += not met
            print("%-30s zoom %d  %9.1f us / %9.1f us = %.3f (target <= %.1f: %s)"
                  % (what, zoom, ours[key] * 1e6, anchor[key] * 1e6, ratio, limit,
                     "met" if met else "NOT met"))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
