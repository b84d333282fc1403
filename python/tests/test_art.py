"""tyx.import_art, and art sources in check and pack_files, against tyxtool."""

import json
import re
import runpy
from pathlib import Path

import numpy as np
import pytest

import tyx
from png_pixels import write_rgba_png

FIGURES = re.compile(r"^(\S+) view (\d+): JPEG error largest (\d+), mean ([0-9.]+)$")


def _art_frames(seed, height, width):
    """Shaded RGBA with a transparent rim, a half-transparent band (blend
    and shadow codes) and noise in the hidden pixels."""
    rng = np.random.default_rng(seed)
    pixels = rng.integers(0, 256, (height, width, 4), dtype=np.uint8)
    y, x = np.mgrid[0:height, 0:width]
    pixels[..., 0] = (x * 255 // max(width - 1, 1)).astype(np.uint8)
    pixels[..., 1] = (y * 255 // max(height - 1, 1)).astype(np.uint8)
    alpha = np.where((x % 16 > 1) & (y > 1) & (y < height - 2), 255, 0)
    alpha[(y > height // 2) & (alpha > 0)] = 90
    pixels[..., 3] = alpha.astype(np.uint8)
    return pixels


@pytest.fixture
def strip(tmp_path):
    path = tmp_path / "walk.png"
    write_rgba_png(path, _art_frames(1, 16, 32))  # two cycles of 16 x 16
    return path


@pytest.fixture
def eight_strips(tmp_path):
    for view in range(8):
        write_rgba_png(tmp_path / ("run_%02d.png" % view), _art_frames(10 + view, 12, 32))
    return tmp_path / "run_00.png"


@pytest.fixture
def sheet(tmp_path):
    path = tmp_path / "sheet.png"
    write_rgba_png(path, _art_frames(3, 8 * 12, 32))  # 2 cycles x 8 views of 16 x 12
    return path


def _figures(stdout):
    """tyxtool import's error lines as (name, JpegError) per view."""
    found = [FIGURES.match(line) for line in stdout.splitlines()]
    return [(m[1], int(m[3]), float(m[4])) for m in found if m]


IMPORTS = [
    ("strip", {"cycles": 2}, ["--cycles", "2"]),
    ("strip", {"cycles": 2, "quality": 60, "opaque_from": 80},
     ["--cycles", "2", "--quality", "60", "--opaque-from", "80"]),
    ("eight_strips", {"views": 8, "cycles": 2}, ["--views", "8", "--cycles", "2"]),
    ("sheet", {"grid": "2x8"}, ["--grid", "2x8"]),
]


@pytest.mark.parametrize("art,options,words", IMPORTS)
def test_import_art_writes_what_tyxtool_import_writes(request, tool, tmp_path, art, options,
                                                      words):
    source = request.getfixturevalue(art)
    imported = tool.run("import", source, "-o", tmp_path / "tool", *words)
    assert imported.returncode == 0, imported.stderr
    result = tyx.import_art(str(source), str(tmp_path / "ours"), **options)
    tool_written = [line for line in imported.stdout.splitlines() if not FIGURES.match(line)]
    assert [p.replace("/ours/", "/tool/") for p in result.written] == tool_written
    for ours, theirs in zip(result.written, tool_written):
        assert open(ours, "rb").read() == open(theirs, "rb").read()
    figures = [(result.name, e.largest, round(e.mean, 2)) for e in result.errors]
    assert figures == _figures(imported.stdout)
    assert any(e.largest > 0 for e in result.errors), "the fixture should cost the JPEG something"
    assert str(source) in result.reads and len(result.errors) in (1, 8)


@pytest.mark.parametrize("max_error", [None, 0])
def test_check_of_art_is_tyxtool_check_json(strip, tool, max_error):
    limit = [] if max_error is None else ["--max-error", str(max_error)]
    report = json.loads(tool.run("check", "--json", strip, "--cycles", "2", *limit).stdout)
    checked = tyx.check(str(strip), cycles=2, max_error=max_error)
    assert isinstance(checked, tyx.ArtCheck)
    ours = {"name": checked.name, "cycles": checked.cycles, "frame_width": checked.frame_size[0],
            "frame_height": checked.frame_size[1], "files": checked.files,
            "views": [{"largest_error": e.largest, "mean_error": e.mean} for e in checked.errors]}
    if checked.problem is not None:
        ours["problem"] = checked.problem
    assert ours == report
    assert checked.clean == (max_error is None)


def _cut(path):
    path.write_bytes(path.read_bytes()[:100])
    return path


REFUSALS = [
    ("cut", lambda s: _cut(s), {"cycles": 2}, tyx.ArtRefused, "damaged PNG"),
    ("missing", lambda s: s.with_name("gone.png"), {}, tyx.FileNotFound, "cannot open"),
    ("a view missing", lambda s: s, {"views": 8}, tyx.FileNotFound, "cannot open"),
    ("cycles", lambda s: s, {"cycles": 3}, tyx.ArtRefused, "not a multiple of 3"),
    ("grid", lambda s: s, {"grid": "5x2"}, tyx.ArtRefused, "does not divide"),
    ("two views", lambda s: s, {"grid": "2x2"}, tyx.ArtRefused, "a sprite has 1 or 8"),
    ("over max_error", lambda s: s, {"cycles": 2, "max_error": 0}, tyx.OverMaxError,
     "over --max-error 0"),
]


def _words(options):
    words = []
    for key, value in options.items():
        words += ["--" + key.replace("_", "-"), str(value)]
    return words


@pytest.mark.parametrize("case,make,options,kind,reason", REFUSALS,
                         ids=[case[0] for case in REFUSALS])
def test_import_refusals_raise_tyxtool_words(strip, tool, tmp_path, case, make, options, kind,
                                             reason):
    source = make(strip)
    imported = tool.run("import", source, "-o", tmp_path / "tool", *_words(options))
    assert imported.returncode == 1
    with pytest.raises(kind) as raised:
        tyx.import_art(str(source), str(tmp_path / "ours"), **options)
    assert str(raised.value) == imported.stderr.strip()
    assert reason in raised.value.reason and raised.value.path
    assert list((tmp_path / "ours").iterdir()) == []
    if kind is not tyx.OverMaxError and source.exists():  # else check reads member files
        with pytest.raises(kind):
            tyx.check(str(source), **options)


def test_import_into_a_file_is_import_failed(strip, tool, tmp_path):
    blocker = tmp_path / "file"
    blocker.write_text("")
    imported = tool.run("import", strip, "-o", blocker / "sub")
    with pytest.raises(tyx.ImportFailed) as raised:
        tyx.import_art(str(strip), str(blocker / "sub"))
    assert str(raised.value) == imported.stderr.strip()


@pytest.mark.parametrize("options,words", [
    ({"views": 2}, "views"), ({"cycles": 0}, "cycles"), ({"quality": 101}, "quality"),
    ({"opaque_from": 0}, "opaque_from"), ({"max_error": 256}, "max_error"),
    ({"grid": "2x9"}, "COLSxROWS"),
])
def test_import_option_errors(strip, tmp_path, options, words):
    with pytest.raises(ValueError, match=words):
        tyx.import_art(str(strip), str(tmp_path / "ours"), **options)


@pytest.mark.parametrize("art,options,words", [
    ("strip", {"cycles": 2, "quality": 80, "scale": "area"},
     ["--cycles", "2", "--quality", "80", "--scale", "area"]),
    ("eight_strips", {"views": 8, "cycles": 2}, ["--views", "8", "--cycles", "2"]),
])
def test_pack_files_of_art_is_tyxtool_pack(request, tool, tmp_path, art, options, words):
    source = request.getfixturevalue(art)
    packed = tool.run("pack", "-q", source, "-o", tmp_path / "tool.tyx", *words)
    assert packed.returncode == 0, packed.stderr
    out = tyx.pack_files(str(source), output=str(tmp_path / "ours.tyx"), **options)
    assert open(out, "rb").read() == (tmp_path / "tool.tyx").read_bytes()


def test_pack_files_of_art_over_max_error_writes_nothing(strip, tool, tmp_path):
    packed = tool.run("pack", strip, "--cycles", "2", "--max-error", "0", "-o", tmp_path / "t.tyx")
    with pytest.raises(tyx.PackFailed) as raised:
        tyx.pack_files(str(strip), cycles=2, max_error=0, output=str(tmp_path / "ours.tyx"))
    assert str(raised.value) == packed.stderr.strip()
    assert not (tmp_path / "ours.tyx").exists()


def test_art_pipeline_example(strip, tmp_path, capsys):
    example = Path(__file__).resolve().parents[1] / "examples" / "art_pipeline.py"
    strip.with_name("broken.png").write_bytes(strip.read_bytes()[:100])
    main = runpy.run_path(str(example))["main"]
    assert not main(str(strip.parent), str(tmp_path / "out"), "2")
    printed = capsys.readouterr().out
    assert "broken.png: " in printed and "(ArtRefused)" in printed
    assert "1 of 2 sprites built" in printed
    with tyx.open(str(tmp_path / "out" / "walk.TYX")) as sprite:
        assert (sprite.views, sprite.cycles, sprite.frame_size) == (1, 2, (16, 16))
    assert (tmp_path / "out" / "walk_sheet.png").read_bytes()[:4] == b"\x89PNG"
