"""tyx.check() gives the problems tyxtool check --json reports."""

import json
import shutil
import zlib

import pytest

import tyx


def _tool_problems(tool, *args):
    report = json.loads(tool.run("check", "--json", *args).stdout)
    return [tyx.Problem(p["code"], p["view"], p["text"]) for p in report["problems"]]


def _damaged_members(members, folder):
    shutil.copytree(members, folder)
    (folder / "sample_02.BMP").unlink()
    (folder / "sample_04.JPG").write_bytes(b"\xff\xd8\xff not a whole JPEG")
    bmp = bytearray((folder / "sample_06.BMP").read_bytes())
    bmp[22:26] = (-64).to_bytes(4, "little", signed=True)  # top-down rows
    (folder / "sample_06.BMP").write_bytes(bytes(bmp))
    return folder


def test_clean_sample(sample, sample_members):
    assert tyx.check(sample) == []
    assert tyx.check(str(sample_members / "sample_00.JPG"), views=8, cycles=4) == []


def test_source_art_problems(sample_members, tool, tmp_path):
    folder = _damaged_members(sample_members, tmp_path / "art")
    image = str(folder / "sample_00.JPG")
    problems = tyx.check(image, views=8, cycles=5)
    assert problems == _tool_problems(tool, image, "--views", "8", "--cycles", "5")
    codes = {p.code for p in problems}
    assert len(codes) >= 3 and all(isinstance(p, tyx.Problem) for p in problems)


@pytest.mark.parametrize("cut", [20, 100])
def test_container_problems(sample, tool, tmp_path, cut):
    path = tmp_path / "cut.TYX"
    path.write_bytes(zlib.compress(zlib.decompress(open(sample, "rb").read())[:-cut]))
    problems = tyx.check(str(path))
    assert problems and problems == _tool_problems(tool, path)


def test_missing_file(tool, tmp_path):
    path = str(tmp_path / "gone.tyx")
    assert tyx.check(path) == _tool_problems(tool, path) != []
