"""Sprite.frame() against tyxtool render, byte for byte, and the other
backgrounds against the grid."""

import numpy as np
import pytest

import tyx
from png_pixels import read_png

# (view, cycle, tint colours, zoom)
RENDERS = [
    (0, 0, None, 1),
    (1, 3, {0: "#ff0000"}, 1),
    (4, 1, ["#102030", (200, 100, 50), "00ff00"], 2),
    (7, 2, {i: (i * 30, 255 - i * 30, 128) for i in range(8)}, 3),
]


def _color_options(colors):
    if colors is None:
        return []
    pairs = colors.items() if isinstance(colors, dict) else enumerate(colors)
    options = []
    for index, color in pairs:
        text = color if isinstance(color, str) else "#%02x%02x%02x" % tuple(color)
        options += ["--color", "%d=%s" % (index, text.lstrip("#"))]
    return options


@pytest.mark.parametrize("view,cycle,colors,zoom", RENDERS)
def test_frame_is_tyxtool_render(sample, tool, tmp_path, view, cycle, colors, zoom):
    out = tmp_path / "render.png"
    rendered = tool.run("render", sample, "-o", out, "--view", view, "--cycle", cycle,
                        "--zoom", zoom, *_color_options(colors))
    assert rendered.returncode == 0, rendered.stderr
    expected = read_png(out)
    with tyx.open(sample) as sprite:
        frame = sprite.frame(view, cycle, colors=colors, zoom=zoom)
    assert frame.shape == (64 * zoom, 48 * zoom, 4)
    assert (frame[:, :, 3] == 255).all()
    assert frame[:, :, :3].tobytes() == expected[:, :, :3].tobytes()


def test_backgrounds(sample):
    with tyx.open(sample) as sprite:
        grid = sprite.frame(2, 1)
        clear = sprite.frame(2, 1, background="none")
        magenta = sprite.frame(2, 1, background=(255, 0, 255))
    left_out = clear[:, :, 3] == 0
    drawn = clear[:, :, 3] == 255
    assert left_out.any() and drawn.any()
    assert (magenta[left_out][:, :3] == (255, 0, 255)).all()
    assert np.array_equal(magenta[drawn], grid[drawn])
    assert np.array_equal(clear[drawn], grid[drawn])


@pytest.mark.parametrize("options", [
    {"zoom": 0}, {"zoom": 65}, {"colors": ["#12345"]}, {"colors": [(1, 2)]},
    {"colors": [(0, 0, 256)]}, {"colors": {8: "#000000"}}, {"colors": ["#000000"] * 9},
    {"background": "checkers"}])
def test_bad_looks_are_value_errors(sample, options):
    with tyx.open(sample) as sprite, pytest.raises(ValueError):
        sprite.frame(0, 0, **options)


def test_frame_owns_its_pixels_after_close(sample):
    sprite = tyx.open(sample)
    frame = sprite.frame(0, 0)
    sprite.close()
    del sprite
    assert frame.sum() > 0 and frame.base is not None
