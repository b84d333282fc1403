"""tyx: TYX sprites for Python pipelines.

Open a container as arrays and frames, pack one from arrays or from member
files, check source art and containers, and export GIFs, WebPs and sprite
sheets, with the same logic as tyxtool.
"""

from tyx._types import (
    CannotOpen,
    CannotUnpack,
    Damaged,
    ExportFailed,
    FileNotFound,
    Header,
    IsAFolder,
    NotAContainer,
    PackFailed,
    Problem,
    RenderFailed,
    TyxError,
)
from tyx._tyx import (
    Sprite,
    check,
    export_gif,
    export_html,
    export_sheet,
    export_webp,
    export_apng,
    open,
    pack,
    pack_files,
)

__all__ = [
    "CannotOpen",
    "CannotUnpack",
    "Damaged",
    "ExportFailed",
    "FileNotFound",
    "Header",
    "IsAFolder",
    "NotAContainer",
    "PackFailed",
    "Problem",
    "RenderFailed",
    "Sprite",
    "TyxError",
    "check",
    "export_gif",
    "export_html",
    "export_sheet",
    "export_webp",
    "export_apng",
    "open",
    "pack",
    "pack_files",
]
