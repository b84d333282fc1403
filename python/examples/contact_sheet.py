"""Opens every sprite in a folder, checks it, and writes a contact sheet:
with Pillow, one picture of every sprite's first frame of each view; without
it, tyx's own sprite sheet of each clean sprite.

    python3 contact_sheet.py FOLDER OUT_FOLDER
"""

import sys
from pathlib import Path

import tyx


def clean_sprites(folder):
    for path in sorted(Path(folder).glob("*.[tT][yY][xX]")):
        problems = tyx.check(str(path))
        for problem in problems:
            print("%s: %s [%s]" % (path.name, problem.text, problem.code))
        if problems:
            continue
        try:
            yield tyx.open(str(path))
        except tyx.TyxError as error:
            print("%s: %s" % (path.name, error))


def pillow_sheet(sprites, out):
    from PIL import Image

    rows = [[Image.fromarray(s.frame(v, 0)) for v in range(s.views) if v not in s.damaged_views]
            for s in sprites]
    width = max(sum(f.width for f in row) for row in rows)
    height = sum(max(f.height for f in row) for row in rows)
    sheet = Image.new("RGBA", (width, height))
    y = 0
    for row in rows:
        x = 0
        for frame in row:
            sheet.paste(frame, (x, y))
            x += frame.width
        y += max(f.height for f in row)
    sheet.save(out / "contact.png")


def main(folder, out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    sprites = list(clean_sprites(folder))
    try:
        pillow_sheet(sprites, out)
    except ImportError:
        for sprite in sprites:
            name = Path(sprite.path).stem
            tyx.export_sheet(sprite, str(out / (name + ".png")), json=str(out / (name + ".json")))
    for sprite in sprites:
        sprite.close()
    print("%d sprites on the sheet in %s" % (len(sprites), out))


if __name__ == "__main__":
    main(*sys.argv[1:3])
