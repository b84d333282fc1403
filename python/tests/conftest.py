"""Finds the build the tests run against: the tyx package, tyxtool and the
bundled sample (--tyx-build, by default the repository's build folder)."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[2]


def pytest_addoption(parser):
    parser.addoption("--tyx-build", default=str(REPOSITORY / "build"),
                     help="the CMake build folder holding python/tyx and cli/tyxtool")


def pytest_configure(config):
    build = Path(config.getoption("--tyx-build")).resolve()
    sys.path.insert(0, str(build / "python"))
    config.tyx_build = build


@pytest.fixture(scope="session")
def build(request):
    return request.config.tyx_build


@pytest.fixture(scope="session")
def tyxtool(build):
    return str(build / "cli" / "tyxtool")


@pytest.fixture(scope="session")
def sample(build):
    return str(build / "samples" / "sample.tyx")


@pytest.fixture(scope="session")
def sample_members(build, tyxtool, tmp_path_factory):
    """The sample's member files, written back by tyxtool extract."""
    folder = tmp_path_factory.mktemp("members")
    subprocess.run([tyxtool, "extract", "-d", str(folder), str(build / "samples" / "sample.tyx")],
                   check=True, capture_output=True)
    return folder


class Tool:
    """tyxtool run in a folder, its exit status and its texts."""

    def __init__(self, path):
        self.path = path

    def run(self, *args, cwd=None):
        return subprocess.run([self.path, *map(str, args)], capture_output=True, text=True,
                              cwd=cwd)


@pytest.fixture(scope="session")
def tool(tyxtool):
    return Tool(tyxtool)


@pytest.fixture
def copied_sample(sample, tmp_path):
    target = tmp_path / "sample.tyx"
    shutil.copyfile(sample, target)
    return target


@pytest.fixture
def middle_view_damaged(sample_members, tool, tmp_path):
    """The sample packed again with view 5's image cut short."""
    members = tmp_path / "members"
    shutil.copytree(sample_members, members)
    images = sorted(members.glob("*_05.JPG"))
    assert images, "extract names the members by the naming rule"
    images[0].write_bytes(b"\xff\xd8 not much of a JPEG")
    out = tmp_path / "partial.tyx"
    packed = tool.run("pack", "--views", "8", "--cycles", "4", "--no-check", "-o", out,
                      sorted(members.glob("*_00.JPG"))[0])
    assert packed.returncode == 0, packed.stderr
    return out


def pytest_report_header(config):
    return "tyx build: " + str(config.tyx_build) + " (TMPDIR " + os.environ.get("TMPDIR", "") + ")"
