"""The shipped stubs and docstrings cover what the module exports."""

import ast
from pathlib import Path

import tyx

STUB = Path(__file__).resolve().parents[1] / "tyx" / "__init__.pyi"


def stub_names():
    names = set()
    for node in ast.parse(STUB.read_text()).body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.ImportFrom):
            names.update(alias.asname for alias in node.names if alias.asname)
    return names


def test_stub_declares_every_export():
    assert set(tyx.__all__) <= stub_names()


def test_every_export_is_documented():
    for name in tyx.__all__:
        assert getattr(tyx, name).__doc__, name
    for method in ("image", "mask", "frame", "close"):
        assert getattr(tyx.Sprite, method).__doc__, method
