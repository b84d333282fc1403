"""The exports write the bytes tyxtool export writes."""

import pytest

import tyx

EXPORTS = [
    ("gif", {"view": 2, "fps": 12}, ["--view", "2", "--fps", "12"]),
    ("gif", {"all_views": True, "background": "none"}, ["--all-views", "--background", "none"]),
    ("webp", {"view": 5, "zoom": 2, "colors": {1: "#ff8000"}},
     ["--view", "5", "--zoom", "2", "--color", "1=ff8000"]),
    ("apng", {"view": 3, "fps": 6, "background": "none"},
     ["--view", "3", "--fps", "6", "--background", "none"]),
    ("apng", {"all_views": True}, ["--all-views"]),
]


@pytest.mark.parametrize("kind,options,words", EXPORTS)
def test_animations_are_tyxtool_exports(sample, tool, tmp_path, kind, options, words):
    suffix = "png" if kind == "apng" else kind
    theirs = tmp_path / ("tool." + suffix)
    exported = tool.run("export", sample, "--" + kind, theirs, *words)
    assert exported.returncode == 0, exported.stderr
    ours = tmp_path / ("ours." + suffix)
    export = getattr(tyx, "export_" + kind)
    with tyx.open(sample) as sprite:
        export(sprite, str(ours), **options)
    assert ours.read_bytes() == theirs.read_bytes()


@pytest.mark.parametrize("layout", ["grid", "packed"])
def test_sheet_and_json_are_tyxtool_exports(sample, tool, tmp_path, layout):
    (tmp_path / "tool").mkdir()
    (tmp_path / "ours").mkdir()
    exported = tool.run("export", sample, "--sheet", tmp_path / "tool" / "s.png", "--json",
                        tmp_path / "tool" / "s.json", "--layout", layout, "--background", "#00ff00")
    assert exported.returncode == 0, exported.stderr
    tyx.export_sheet(sample, str(tmp_path / "ours" / "s.png"), json=str(tmp_path / "ours" / "s.json"),
                     layout=layout, background="#00ff00")
    for name in ("s.png", "s.json"):
        assert (tmp_path / "ours" / name).read_bytes() == (tmp_path / "tool" / name).read_bytes()


def test_html_page_is_tyxtool_export(sample, tool, tmp_path):
    theirs = tmp_path / "tool.html"
    exported = tool.run("export", sample, "--html", theirs, "--view", "4", "--zoom", "2",
                        "--color", "0=20c040")
    ours = tmp_path / "ours.html"
    if exported.returncode != 0:
        # Built without the browser page: the same refusal, in the same words.
        with pytest.raises(tyx.ExportFailed) as failure:
            tyx.export_html(sample, str(ours), view=4, zoom=2, colors={0: "#20c040"})
        assert str(failure.value).replace(str(ours), "OUT") == \
            exported.stderr.strip().replace(str(theirs), "OUT")
        assert not ours.exists()
        return
    tyx.export_html(sample, str(ours), view=4, zoom=2, colors={0: "#20c040"})
    assert ours.read_bytes() == theirs.read_bytes()


def test_export_failures(sample, tmp_path):
    with tyx.open(sample) as sprite:
        with pytest.raises(tyx.ExportFailed, match="cannot create"):
            tyx.export_gif(sprite, str(tmp_path / "no" / "a.gif"))
        with pytest.raises(IndexError):
            tyx.export_webp(sprite, str(tmp_path / "a.webp"), view=8)
        with pytest.raises(ValueError):
            tyx.export_gif(sprite, str(tmp_path / "a.gif"), fps=0)
        with pytest.raises(ValueError):
            tyx.export_sheet(sprite)
        with pytest.raises(ValueError):
            tyx.export_sheet(sprite, str(tmp_path / "a.png"), layout="round")
    with pytest.raises(tyx.FileNotFound):
        tyx.export_sheet(str(tmp_path / "missing.tyx"), str(tmp_path / "a.png"))


def test_damaged_middle_view_exports_as_tyxtool(middle_view_damaged, tool, tmp_path):
    sprite_path = str(middle_view_damaged)
    refused = tool.run("export", sprite_path, "--all-views", "--gif", tmp_path / "t.gif")
    assert refused.returncode == 1
    with tyx.open(sprite_path) as sprite:
        with pytest.raises(tyx.Damaged) as raised:
            tyx.export_gif(sprite, str(tmp_path / "o.gif"), all_views=True)
        assert str(raised.value) == refused.stderr.strip()
        with pytest.raises(tyx.Damaged):
            tyx.export_sheet(sprite, str(tmp_path / "o.png"))
        with pytest.raises(tyx.Damaged):
            tyx.export_webp(sprite, str(tmp_path / "o.webp"), view=5)
        cases = [
            (lambda out: tyx.export_gif(sprite, out, all_views=True, skip_damaged=True),
             ["--all-views", "--skip-damaged", "--gif"], "gif"),
            (lambda out: tyx.export_apng(sprite, out, view=6), ["--view", "6", "--apng"], "png"),
            (lambda out: tyx.export_sheet(sprite, out, layout="packed", skip_damaged=True),
             ["--layout", "packed", "--skip-damaged", "--sheet"], "png"),
        ]
        for number, (export, words, suffix) in enumerate(cases):
            theirs = tmp_path / ("tool%d.%s" % (number, suffix))
            exported = tool.run("export", sprite_path, *words, theirs)
            assert exported.returncode == 0, exported.stderr
            ours = tmp_path / ("ours%d.%s" % (number, suffix))
            export(str(ours))
            assert ours.read_bytes() == theirs.read_bytes()
