"""tyx: TYX sprites for Python pipelines.

Open a container as arrays and frames, import art into member files, pack
one from arrays, member files or art, check source art and containers, and
export GIFs, WebPs and sprite sheets, with the same logic as tyxtool.
"""

from tyx._types import (
    ArtCheck,
    ArtRefused,
    CannotOpen,
    CannotUnpack,
    CheckWarning,
    Damaged,
    ExportFailed,
    FileNotFound,
    Header,
    ImportFailed,
    Imported,
    IsAFolder,
    JpegError,
    NotAContainer,
    OverMaxError,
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
    import_art,
    open,
    pack,
    pack_files,
)

__all__ = [
    "ArtCheck",
    "ArtRefused",
    "CannotOpen",
    "CannotUnpack",
    "CheckWarning",
    "Damaged",
    "ExportFailed",
    "FileNotFound",
    "Header",
    "ImportFailed",
    "Imported",
    "IsAFolder",
    "JpegError",
    "NotAContainer",
    "OverMaxError",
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
    "import_art",
    "open",
    "pack",
    "pack_files",
]
