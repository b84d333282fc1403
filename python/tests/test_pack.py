"""Packing from arrays and from member files, and packing on many threads."""

import warnings
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import tyx
from png_pixels import write_rgba_png


def _shows_image(codes):
    """Copy (15), blend (2) and the tints (7 to 14) draw the image."""
    return (codes == 15) | (codes == 2) | ((codes >= 7) & (codes <= 14))


@pytest.fixture(scope="module")
def sample_arrays(sample):
    with tyx.open(sample) as sprite:
        return ([sprite.image(v) for v in range(8)], [sprite.mask(v) for v in range(8)],
                sprite.header)


def test_arrays_come_back(sample_arrays, tmp_path):
    images, masks, header = sample_arrays
    out = str(tmp_path / "again.tyx")
    tyx.pack(out, images, masks, cycles=4, scale="outdoors", offsets=(24, 58),
             tile=(64, 32, 32, 16))
    with tyx.open(out) as sprite:
        assert sprite.header == header
        for view in range(8):
            assert np.array_equal(sprite.mask(view), masks[view])
            # Hidden pixels are bled over before encoding; compare the shown.
            shown = _shows_image(masks[view])
            error = np.abs(sprite.image(view).astype(int) - images[view].astype(int))[shown]
            assert error.mean() < 2.5 and error.max() < 64


def test_one_view_without_masks(tmp_path):
    gradient = np.zeros((16, 40, 3), dtype=np.uint8)
    gradient[:, :, 0] = np.arange(40) * 6
    gradient[:, :, 2] = 200
    out = str(tmp_path / "plain.tyx")
    tyx.pack(out, gradient, cycles=2, scale="area")
    with tyx.open(out) as sprite:
        assert (sprite.views, sprite.cycles, sprite.frame_size) == (1, 2, (20, 16))
        assert sprite.header.scale == "area" and not sprite.header.has_mask
        assert sprite.mask(0) is None
        frame = sprite.frame(0, 1)
    assert np.abs(frame[:, :, :3].astype(int) - gradient[:, 20:].astype(int)).max() < 24


def test_views_from_a_strided_array_and_a_stack(tmp_path):
    wide = np.full((20, 64, 3), 90, dtype=np.uint8)
    tyx.pack(str(tmp_path / "strided.tyx"), wide[::2, ::2])
    with tyx.open(str(tmp_path / "strided.tyx")) as sprite:
        assert sprite.image(0).shape == (10, 32, 3)
    stack = np.stack([np.full((8, 16, 3), 30 * v, dtype=np.uint8) for v in range(8)])
    tyx.pack(str(tmp_path / "stack.tyx"), stack, np.zeros((8, 8, 16), np.uint8) + 15, cycles=2)
    with tyx.open(str(tmp_path / "stack.tyx")) as sprite:
        assert sprite.views == 8 and (sprite.mask(7) == 15).all()


GOOD = np.zeros((8, 8, 3), dtype=np.uint8)
CODES = np.zeros((8, 8), dtype=np.uint8)


@pytest.mark.parametrize("images,masks,options,words", [
    (GOOD.astype(np.float32), None, {}, "uint8"),
    (GOOD[:, :, 0], None, {}, r"\(h, w, 3\)"),
    (np.zeros((8, 8, 4), np.uint8), None, {}, r"\(h, w, 3\)"),
    (np.zeros((0, 8, 3), np.uint8), None, {}, "empty"),
    (np.zeros((1, 65501, 3), np.uint8), None, {}, "too large"),
    ([GOOD] * 3, None, {}, "1 or 8 views"),
    ([GOOD] * 8, [CODES] * 7, {}, "7 masks"),
    (GOOD, CODES[:4], {}, "its image"),
    (GOOD, CODES + 16, {}, "code 16"),
    (GOOD, [1, 2], {}, "1 images but 2 masks"),
    (GOOD, None, {"cycles": 0}, "cycles"),
    (GOOD, None, {"scale": "huge"}, "scale"),
    ("not an array", None, {}, "numpy array"),
    (np.zeros((3, 8, 8, 3), np.uint8), None, {}, "1 or 8 views"),
])
def test_bad_arrays_are_value_errors(tmp_path, images, masks, options, words):
    with pytest.raises(ValueError, match=words):
        tyx.pack(str(tmp_path / "bad.tyx"), images, masks, **options)
    assert not (tmp_path / "bad.tyx").exists()


def test_unwritable_output_is_pack_failed(tmp_path):
    with pytest.raises(tyx.PackFailed) as raised:
        tyx.pack(str(tmp_path / "no" / "such" / "folder.tyx"), GOOD)
    assert "folder.tyx" in str(raised.value)


def _first_image(members):
    return str(sorted(members.glob("*_00.JPG"))[0])


PACK_OPTIONS = [
    ({"views": 8, "cycles": 4, "scale": "indoors", "x_offset": 24, "tile_mid_y": 16},
     ["--views", "8", "--cycles", "4", "--scale", "indoors", "--x-offset", "24",
      "--tile-mid-y", "16"]),
    ({"views": 8, "mask": False, "scale": "closeup"},
     ["--views", "8", "--no-mask", "--scale", "closeup"]),
]


@pytest.mark.parametrize("options,words", PACK_OPTIONS)
def test_pack_files_is_tyxtool_pack(sample_members, tool, tmp_path, options, words):
    theirs = tmp_path / "tool.tyx"
    packed = tool.run("pack", "-q", "-o", theirs, *words, _first_image(sample_members))
    assert packed.returncode == 0, packed.stderr
    ours = tyx.pack_files(_first_image(sample_members), output=str(tmp_path / "ours.tyx"),
                          **options)
    assert ours == str(tmp_path / "ours.tyx")
    assert (tmp_path / "ours.tyx").read_bytes() == theirs.read_bytes()


def test_pack_files_completes_the_output_path(sample_members, tmp_path):
    out = tyx.pack_files(_first_image(sample_members), output=str(tmp_path) + "/", views=8,
                         cycles=4)
    assert out == str(tmp_path) + "/sample.TYX"
    with tyx.open(out) as sprite:
        assert sprite.views == 8


@pytest.mark.parametrize("image,options,words", [
    ("missing_00.JPG", {"views": 8}, ["--views", "8"]),
    ("{members}/" + "x" * 300 + ".JPG", {}, []),
])
def test_pack_files_fails_as_tyxtool_pack(sample_members, tool, tmp_path, image, options,
                                          words):
    image = image.format(members=sample_members)
    out = tmp_path / "out.tyx"
    packed = tool.run("pack", "-o", out, *words, image)
    assert packed.returncode == 1
    with pytest.raises(tyx.PackFailed) as raised:
        tyx.pack_files(image, output=str(out), **options)
    assert str(raised.value) in packed.stderr
    assert str(raised.value).startswith("Couldn't create")


def test_pack_files_option_errors(sample_members):
    with pytest.raises(ValueError, match="views"):
        tyx.pack_files(_first_image(sample_members), views=3)
    with pytest.raises(ValueError, match="scale"):
        tyx.pack_files(_first_image(sample_members), scale="tiny")


def test_eight_packs_on_threads_give_the_sequential_bytes(sample_arrays, tmp_path):
    images, masks, _ = sample_arrays

    def pack(index, folder):
        out = folder / ("%d.tyx" % index)
        shifted = [np.roll(image, index, axis=1) for image in images]
        tyx.pack(str(out), shifted, masks, cycles=4)
        return out.read_bytes()

    (tmp_path / "seq").mkdir()
    (tmp_path / "pool").mkdir()
    sequential = [pack(i, tmp_path / "seq") for i in range(8)]
    with ThreadPoolExecutor(max_workers=8) as pool:
        threaded = list(pool.map(lambda i: pack(i, tmp_path / "pool"), range(8)))
    assert threaded == sequential
    assert len(set(sequential)) == 8


def test_frames_on_threads_match(sample):
    with tyx.open(sample) as sprite:
        wanted = [(v, c) for v in range(8) for c in range(4)]
        sequential = [sprite.frame(v, c, zoom=2).tobytes() for v, c in wanted]
        with ThreadPoolExecutor(max_workers=8) as pool:
            threaded = list(pool.map(lambda vc: sprite.frame(*vc, zoom=2).tobytes(), wanted))
    assert threaded == sequential


def test_arrays_are_encoded_as_tyxtool_import_encodes_art(tool, tmp_path):
    # Two cycles of a disc, transparent around it; the hidden pixels hold
    # noise, which only the bleed import does can make match.
    rng = np.random.default_rng(7)
    height, frame = 24, 20
    pixels = rng.integers(0, 256, (height, 2 * frame, 4), dtype=np.uint8)
    y, x = np.mgrid[0:height, 0:2 * frame]
    inside = (x % frame - 10) ** 2 + (y - 12) ** 2 < 49
    pixels[..., 3] = np.where(inside, 255, 0)
    art = tmp_path / "DISC.png"
    write_rgba_png(art, pixels)
    members = tmp_path / "members"
    imported = tool.run("import", "-q", "-o", members, "--cycles", "2", art)
    assert imported.returncode == 0, imported.stderr
    theirs = tmp_path / "tool.tyx"
    packed = tool.run("pack", "-q", "-o", theirs, "--cycles", "2", members / "DISC.JPG")
    assert packed.returncode == 0, packed.stderr
    with tyx.open(str(theirs)) as sprite:
        codes = sprite.mask(0)
    ours = tmp_path / "ours.tyx"
    tyx.pack(str(ours), np.ascontiguousarray(pixels[..., :3]), codes, cycles=2,
             scale="outdoors")
    assert ours.read_bytes() == theirs.read_bytes()


@pytest.mark.parametrize("check,flag", [("warn", None), ("refuse", "--check"),
                                        ("off", "--no-check"), (True, "--check"),
                                        (False, "--no-check")])
def test_pack_files_checks_as_tyxtool_pack(sample_members, tool, tmp_path, check, flag):
    # Five cycles do not divide the sample's strips: a problem, not a refusal.
    theirs = tmp_path / "tool.tyx"
    words = [flag] if flag else []
    packed = tool.run("pack", "--views", "8", "--cycles", "5", "-o", theirs, *words,
                      _first_image(sample_members))
    ours = tmp_path / "ours.tyx"
    options = {"views": 8, "cycles": 5, "output": str(ours)}
    if flag == "--check":
        with pytest.raises(tyx.PackFailed) as raised:
            tyx.pack_files(_first_image(sample_members), check=check, **options)
        assert packed.returncode == 1 and str(raised.value) == packed.stderr.strip()
        assert not ours.exists()
        return
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        tyx.pack_files(_first_image(sample_members), check=check, **options)
    tool_warnings = [line[len("warning: "):] for line in packed.stderr.splitlines()
                     if line.startswith("warning: ")]
    assert [str(w.message) for w in caught] == tool_warnings
    assert all(w.category is tyx.CheckWarning for w in caught)
    assert bool(tool_warnings) == (check == "warn")
    assert ours.read_bytes() == theirs.read_bytes()


def test_check_warnings_can_be_made_errors(sample_members, tmp_path):
    with warnings.catch_warnings():
        warnings.simplefilter("error", tyx.CheckWarning)
        with pytest.raises(tyx.CheckWarning, match=r"\[cycles-do-not-divide\]"):
            tyx.pack_files(_first_image(sample_members), views=8, cycles=5,
                           output=str(tmp_path / "out.tyx"))
    with pytest.raises(ValueError, match="'warn', 'refuse' or 'off'"):
        tyx.pack_files(_first_image(sample_members), check="loud")
