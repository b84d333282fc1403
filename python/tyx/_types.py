"""The value types and exceptions of tyx; the native module makes them."""

from __future__ import annotations

from dataclasses import dataclass
from typing import List, Optional, Tuple


class TyxError(Exception):
    """A failure of the logic layers. `path` names the file (or None) and
    `reason` holds tyxtool's reason words; str() is tyxtool's message."""

    path: Optional[str] = None
    reason: str = ""


class FileNotFound(TyxError, FileNotFoundError):
    """The file does not exist."""


class IsAFolder(TyxError, IsADirectoryError):
    """The path names a folder."""


class CannotOpen(TyxError, PermissionError):
    """The file exists but the system refuses to open it."""


class NotAContainer(TyxError):
    """The inflated data does not start as a TYX container does."""


class Damaged(TyxError):
    """The compressed data, the header or a member record is damaged or cut short."""


class CannotUnpack(TyxError):
    """The loader's temporary or member files could not be made or read, or the
    container needs more memory or temporary space than it may take."""


class RenderFailed(TyxError):
    """A frame could not be drawn (no mask, out of memory, ...)."""


class PackFailed(TyxError):
    """A container could not be packed; str() is tyxtool pack's message."""


class ExportFailed(TyxError):
    """A picture could not be drawn or written."""


class ArtRefused(TyxError):
    """Art that cannot be read or does not make a sprite: a damaged or cut
    file, a kind not read, frames that do not fit the cycles, grid or views.
    `path` names the art file at fault, `reason` the reader's words."""


class OverMaxError(TyxError):
    """A view's largest JPEG error is over the max_error asked for; nothing
    was written."""


class ImportFailed(TyxError):
    """The member files (or their folder) could not be written, or the
    encoded strip did not decode (a fault of ours)."""


class CheckWarning(UserWarning):
    """A problem the check found in a sprite packed all the same, in
    tyxtool pack's words: "SPRITE: TEXT [code]"."""


@dataclass(frozen=True)
class Header:
    """The header values of a container, as stored."""

    scale: Optional[str]  # 'closeup', 'indoors', 'outdoors', 'area', or None
    flags: int
    has_mask: bool
    cycles: int
    views: int  # as declared; Sprite.views is this cut to 8
    x_offset: int
    y_offset: int
    tile_width: int
    tile_height: int
    tile_mid_x: int
    tile_mid_y: int
    extension: str


@dataclass(frozen=True)
class JpegError:
    """What the JPEG did to one view's strip, in 8-bit channel steps over
    the pixels its mask shows: the largest and the mean error."""

    largest: int
    mean: float


@dataclass(frozen=True)
class Imported:
    """The member files tyx.import_art wrote and what the JPEG did per view."""

    name: str  # the sprite's base name
    cycles: int
    frame_size: Tuple[int, int]
    written: List[str]  # NAME.JPG, NAME.BMP (or NAME_0k.* for eight views)
    reads: List[str]  # every art file read, in order
    errors: List[JpegError]  # one a view


@dataclass(frozen=True)
class ArtCheck:
    """What `tyxtool check --json` reports for an art source: what packing
    it would make and the JPEG error of each view; `problem` is the view
    over max_error, in tyxtool's words, or None."""

    name: str
    cycles: int
    frame_size: Tuple[int, int]
    files: List[str]
    errors: List[JpegError]
    problem: Optional[str]

    @property
    def clean(self) -> bool:
        return self.problem is None


@dataclass(frozen=True)
class Problem:
    """One problem `tyxtool check` reports: a stable code, the view (None
    for the sprite as a whole) and a sentence naming the file and fault."""

    code: str
    view: Optional[int]
    text: str
