"""Opening containers: the sample's model and arrays, and every failure kind
with the words tyxtool prints."""

import json
import shutil
import zlib

import numpy as np
import pytest

import tyx


def test_sample_model(sample):
    with tyx.open(sample) as sprite:
        assert (sprite.views, sprite.cycles, sprite.frame_size) == (8, 4, (48, 64))
        assert sprite.header == tyx.Header(
            scale="outdoors", flags=0x40001, has_mask=True, cycles=4, views=8, x_offset=24,
            y_offset=58, tile_width=64, tile_height=32, tile_mid_x=32, tile_mid_y=16,
            extension="JPG")
        image = sprite.image(3)
        mask = sprite.mask(3)
    assert image.shape == (64, 192, 3) and image.dtype == np.uint8
    assert mask.shape == (64, 192) and mask.dtype == np.uint8


def test_mask_codes_are_the_ones_check_counts(sample, tool):
    report = json.loads(tool.run("check", "--json", sample).stdout)
    with tyx.open(sample) as sprite:
        for view in report["views"]:
            codes, counts = np.unique(sprite.mask(view["view"]), return_counts=True)
            found = {str(c): int(n) for c, n in zip(codes, counts)}
            assert found == view["mask"]["codes"]


def test_image_is_what_an_image_only_frame_shows(sample):
    with tyx.open(sample) as sprite:
        width = sprite.frame_size[0]
        for view, cycle in [(0, 0), (5, 3)]:
            frame = sprite.frame(view, cycle, image_only=True)
            strip = sprite.image(view)[:, cycle * width:(cycle + 1) * width]
            assert np.array_equal(frame[:, :, :3], strip)
            assert (frame[:, :, 3] == 255).all()


def test_closed_sprite_refuses_reads(sample):
    with tyx.open(sample) as sprite:
        pass
    assert sprite.closed
    for read in (lambda: sprite.image(0), lambda: sprite.frame(), lambda: sprite.views):
        with pytest.raises(ValueError, match="closed"):
            read()


@pytest.mark.parametrize("read", [
    lambda s: s.image(8), lambda s: s.mask(-1), lambda s: s.frame(0, 4), lambda s: s.frame(9, 0)])
def test_views_and_cycles_outside_the_sprite(sample, read):
    with tyx.open(sample) as sprite, pytest.raises(IndexError):
        read(sprite)


def _inflated(sample):
    return zlib.decompress(open(sample, "rb").read())


# Each kind of bad file, made from the sample, and the exception it gives.
BAD_FILES = {
    "missing": (None, tyx.FileNotFound),
    "not zlib": (lambda s: b"GIF89a not a container at all", tyx.NotAContainer),
    "cut zlib": (lambda s: open(s, "rb").read()[:-40], tyx.Damaged),
    "not tyx": (lambda s: zlib.compress(b"PNG and then some bytes of something else"),
                tyx.NotAContainer),
    "header cut": (lambda s: zlib.compress(_inflated(s)[:20]), tyx.Damaged),
    "record cut": (lambda s: zlib.compress(_inflated(s)[:-100]), tyx.Damaged),
}


@pytest.mark.parametrize("kind", BAD_FILES)
def test_bad_files_raise_with_tyxtool_words(kind, sample, tool, tmp_path):
    make, error = BAD_FILES[kind]
    path = tmp_path / "bad.tyx"
    if make:
        path.write_bytes(make(sample))
    with pytest.raises(error) as raised:
        tyx.open(str(path))
    assert isinstance(raised.value, tyx.TyxError)
    assert raised.value.path == str(path) and raised.value.reason
    rendered = tool.run("render", path, "-o", tmp_path / "out.png")
    assert rendered.returncode == 1
    assert rendered.stderr.strip() == str(raised.value)


def test_folder_and_unreadable_file(tmp_path, tool):
    with pytest.raises(tyx.IsAFolder) as raised:
        tyx.open(str(tmp_path))
    assert str(raised.value) == tool.run("render", tmp_path, "-o", "x.png").stderr.strip()
    assert isinstance(raised.value, IsADirectoryError)
    with pytest.raises(FileNotFoundError):
        tyx.open(str(tmp_path / "nothing.tyx"))


def test_a_damaged_middle_view_is_left_out_as_export_leaves_it(middle_view_damaged, sample, tool):
    exported = tool.run("export", middle_view_damaged, "--view", "5", "--gif",
                        middle_view_damaged.with_suffix(".gif"))
    with tyx.open(str(middle_view_damaged)) as sprite, tyx.open(sample) as whole:
        assert (sprite.views, sprite.damaged_views, sprite.header.views) == (8, [5], 8)
        assert sprite.frame_size == whole.frame_size
        for read in (sprite.image, sprite.mask, sprite.frame):
            with pytest.raises(tyx.Damaged) as raised:
                read(5)
            assert str(raised.value) == exported.stderr.strip()
        with pytest.raises(IndexError):
            sprite.image(8)
        for view in (4, 6, 7):  # the views after the damaged one too
            assert np.array_equal(sprite.image(view), whole.image(view))
            assert np.array_equal(sprite.frame(view, 3, zoom=2), whole.frame(view, 3, zoom=2))
