"""A PEP 517 backend that builds the tyx wheel with the project's CMake.

It configures a logic-only build for the running interpreter in
build-wheel/ at the repository root (TYX_WHEEL_BUILD to change it), builds
the module, installs its component into a staging folder and zips that as a
wheel. Only the standard library; nothing is fetched."""

import base64
import hashlib
import os
import shutil
import subprocess
import sys
import sysconfig
import zipfile
from pathlib import Path

NAME = "tyx"
VERSION = "1.0.0"
ROOT = Path(__file__).resolve().parents[2]
SUMMARY = "TYX sprites for Python pipelines: open, render, pack, check and export"


def _tag():
    interpreter = "cp%d%d" % sys.version_info[:2]
    abi = interpreter + sys.abiflags
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return "%s-%s-%s" % (interpreter, abi, platform)


def _run(*command):
    subprocess.run([str(part) for part in command], check=True)


def _build_module(staging):
    build = Path(os.environ.get("TYX_WHEEL_BUILD", ROOT / "build-wheel"))
    jobs = os.environ.get("JOBS", str(os.cpu_count() or 2))
    _run("cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
         "-DTYX_LOGIC_ONLY=ON", "-DTYX_BUILD_TESTS=OFF", "-DTYX_PYTHON=ON",
         "-DTYX_PYTHON_INSTALL_DIR=.", "-DPython_EXECUTABLE=" + sys.executable)
    _run("cmake", "--build", build, "--target", "tyx_python", "-j", jobs)
    _run("cmake", "--install", build, "--component", "python", "--prefix", staging, "--strip")


def _metadata():
    return ("Metadata-Version: 2.1\nName: %s\nVersion: %s\nSummary: %s\n"
            "Requires-Python: >=3.11\nRequires-Dist: numpy\n" % (NAME, VERSION, SUMMARY))


def _wheel_info(tag):
    return ("Wheel-Version: 1.0\nGenerator: tyx_build\nRoot-Is-Purelib: false\nTag: %s\n" % tag)


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return "%s,sha256=%s,%d" % (name, digest, len(data))


def _write_wheel(staging, wheel_directory, tag):
    wheel_name = "%s-%s-%s.whl" % (NAME, VERSION, tag)
    info = "%s-%s.dist-info" % (NAME, VERSION)
    files = sorted(p for p in (staging / NAME).rglob("*") if p.is_file())
    records = []
    path = Path(wheel_directory) / wheel_name
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as wheel:
        entries = [(p.relative_to(staging).as_posix(), p.read_bytes()) for p in files]
        entries += [(info + "/METADATA", _metadata().encode()),
                    (info + "/WHEEL", _wheel_info(tag).encode())]
        for name, data in entries:
            wheel.writestr(name, data)
            records.append(_record_line(name, data))
        records.append(info + "/RECORD,,")
        wheel.writestr(info + "/RECORD", "\n".join(records) + "\n")
    return wheel_name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    staging = Path(wheel_directory) / "tyx-staging"
    shutil.rmtree(staging, ignore_errors=True)
    try:
        _build_module(staging)
        return _write_wheel(staging, wheel_directory, _tag())
    finally:
        shutil.rmtree(staging, ignore_errors=True)


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    info = Path(metadata_directory) / ("%s-%s.dist-info" % (NAME, VERSION))
    info.mkdir(parents=True, exist_ok=True)
    (info / "METADATA").write_text(_metadata())
    (info / "WHEEL").write_text(_wheel_info(_tag()))
    return info.name


def get_requires_for_build_wheel(config_settings=None):
    return []
