"""The value types and exceptions of tyx; the native module makes them."""

from __future__ import annotations

from dataclasses import dataclass
from typing import Optional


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


@dataclass(frozen=True)
class Header:
    """The header values of a container, as stored."""

    scale: Optional[str]  # 'closeup', 'indoors', 'outdoors', 'area', or None
    flags: int
    has_mask: bool
    cycles: int
    views: int  # as declared; Sprite.views counts the views that loaded
    x_offset: int
    y_offset: int
    tile_width: int
    tile_height: int
    tile_mid_x: int
    tile_mid_y: int
    extension: str


@dataclass(frozen=True)
class Problem:
    """One problem `tyxtool check` reports: a stable code, the view (None
    for the sprite as a whole) and a sentence naming the file and fault."""

    code: str
    view: Optional[int]
    text: str
