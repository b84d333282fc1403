"""The README's Python example runs as written, next to a copy of the sample."""

import os
import re
import runpy
from pathlib import Path

import tyx

README = Path(__file__).resolve().parents[2] / "README.md"


def python_example():
    section = README.read_text().split("## Python\n", 1)[1].split("\n## ", 1)[0]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


def test_readme_example(copied_sample, monkeypatch, capsys):
    example = python_example()
    assert 8 <= len(example.strip().splitlines()) <= 12
    monkeypatch.chdir(copied_sample.parent)
    script = copied_sample.parent / "example.py"
    script.write_text(example)
    runpy.run_path(str(script), run_name="__main__")
    assert capsys.readouterr().out == "8 4 (48, 64) outdoors\n"
    assert (copied_sample.parent / "walk.gif").read_bytes()[:6] == b"GIF89a"
    with tyx.open("again.tyx") as sprite:
        assert sprite.views == 8 and sprite.header.x_offset == 24
