"""An asset build step: every art file of a folder (PNG strips, GIFs, WebPs,
OpenRaster, Aseprite) imported, packed and checked, then one sprite sheet of
each packed sprite. Import refusals and pack warnings are logged; a sprite
whose JPEG error is over the limit is left out.

    python3 art_pipeline.py ART_FOLDER OUT_FOLDER [CYCLES] [MAX_ERROR]
"""

import sys
import warnings
from pathlib import Path

import tyx

ART = {".png", ".gif", ".webp", ".ora", ".ase", ".aseprite"}


def build(art, out, cycles, max_error):
    members = out / "members"
    imported = tyx.import_art(str(art), str(members), cycles=cycles, max_error=max_error)
    for view, error in enumerate(imported.errors):
        print("%s view %d: JPEG error largest %d, mean %.2f"
              % (imported.name, view, error.largest, error.mean))
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always", tyx.CheckWarning)
        packed = tyx.pack_files(imported.written[0], output=str(out) + "/",
                                cycles=imported.cycles)
    for warning in caught:
        print("warning:", warning.message)
    problems = tyx.check(packed)
    for problem in problems:
        print("%s: %s [%s]" % (packed, problem.text, problem.code))
    with tyx.open(packed) as sprite:
        tyx.export_sheet(sprite, str(out / (imported.name + "_sheet.png")),
                         json=str(out / (imported.name + "_sheet.json")), skip_damaged=True)
        print("%s: %d view(s) of %d cycles, frames %dx%d" % ((packed, sprite.views, sprite.cycles)
                                                             + sprite.frame_size))
    return not problems


def main(folder, out, cycles="1", max_error=None):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    built = 0
    sources = [p for p in sorted(Path(folder).iterdir()) if p.suffix.lower() in ART]
    for art in sources:
        try:
            built += build(art, out, int(cycles), None if max_error is None else int(max_error))
        except tyx.TyxError as error:
            print("%s: %s (%s)" % (art.name, error, type(error).__name__))
    print("%d of %d sprites built in %s" % (built, len(sources), out))
    return built == len(sources)


if __name__ == "__main__":
    sys.exit(0 if main(*sys.argv[1:5]) else 1)
