from types import TracebackType
from typing import List, Literal, Mapping, Optional, Protocol, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from tyx._types import ArtCheck as ArtCheck
from tyx._types import ArtRefused as ArtRefused
from tyx._types import CannotOpen as CannotOpen
from tyx._types import CannotUnpack as CannotUnpack
from tyx._types import CheckWarning as CheckWarning
from tyx._types import Damaged as Damaged
from tyx._types import ExportFailed as ExportFailed
from tyx._types import FileNotFound as FileNotFound
from tyx._types import Header as Header
from tyx._types import ImportFailed as ImportFailed
from tyx._types import Imported as Imported
from tyx._types import IsAFolder as IsAFolder
from tyx._types import JpegError as JpegError
from tyx._types import NotAContainer as NotAContainer
from tyx._types import OverMaxError as OverMaxError
from tyx._types import PackFailed as PackFailed
from tyx._types import Problem as Problem
from tyx._types import RenderFailed as RenderFailed
from tyx._types import TyxError as TyxError

Color = Union[str, Tuple[int, int, int], Sequence[int]]
Colors = Union[None, Sequence[Color], Mapping[int, Color]]
Background = Union[Literal["grid", "none"], Color]
Scale = Literal["closeup", "indoors", "outdoors", "area"]
PackCheck = Union[Literal["warn", "refuse", "off"], bool]
U8Array = npt.NDArray[np.uint8]

class Sprite:
    def __init__(self, path: str) -> None: ...
    @property
    def path(self) -> str: ...
    @property
    def closed(self) -> bool: ...
    @property
    def views(self) -> int: ...
    @property
    def damaged_views(self) -> List[int]: ...
    @property
    def cycles(self) -> int: ...
    @property
    def frame_size(self) -> Tuple[int, int]: ...
    @property
    def header(self) -> Header: ...
    def image(self, view: int) -> U8Array: ...
    def mask(self, view: int) -> Optional[U8Array]: ...
    def frame(
        self,
        view: int = 0,
        cycle: int = 0,
        *,
        colors: Colors = None,
        background: Background = "grid",
        zoom: int = 1,
        image_only: bool = False,
    ) -> U8Array: ...
    def close(self) -> None: ...
    def __enter__(self) -> Sprite: ...
    def __exit__(
        self,
        exc_type: Optional[type],
        exc: Optional[BaseException],
        tb: Optional[TracebackType],
    ) -> None: ...

def open(path: str) -> Sprite: ...
def pack(
    path: str,
    images: Union[U8Array, Sequence[U8Array]],
    masks: Union[None, U8Array, Sequence[U8Array]] = None,
    *,
    cycles: int = 1,
    scale: Scale = "outdoors",
    offsets: Tuple[int, int] = (0, 0),
    tile: Tuple[int, int, int, int] = (0, 0, 0, 0),
) -> None: ...
def pack_files(
    image: str,
    *,
    output: Optional[str] = None,
    cycles: int = 1,
    views: Literal[1, 8] = 1,
    mask: bool = True,
    mask_file: Optional[str] = None,
    scale: Scale = "outdoors",
    x_offset: int = 0,
    y_offset: int = 0,
    tile_width: int = 0,
    tile_height: int = 0,
    tile_mid_x: int = 0,
    tile_mid_y: int = 0,
    quality: int = 95,
    opaque_from: int = 255,
    grid: Optional[str] = None,
    max_error: Optional[int] = None,
    check: PackCheck = "warn",
) -> str: ...
def check(
    path: str,
    *,
    output: Optional[str] = None,
    cycles: int = 1,
    views: Literal[1, 8] = 1,
    mask: bool = True,
    mask_file: Optional[str] = None,
    scale: Scale = "outdoors",
    x_offset: int = 0,
    y_offset: int = 0,
    tile_width: int = 0,
    tile_height: int = 0,
    tile_mid_x: int = 0,
    tile_mid_y: int = 0,
    quality: int = 95,
    opaque_from: int = 255,
    grid: Optional[str] = None,
    max_error: Optional[int] = None,
) -> Union[List[Problem], ArtCheck]: ...
def import_art(
    source: str,
    folder: str,
    *,
    views: Literal[1, 8] = 1,
    cycles: int = 1,
    quality: int = 95,
    opaque_from: int = 255,
    grid: Optional[str] = None,
    max_error: Optional[int] = None,
) -> Imported: ...
class _AnimationExport(Protocol):
    def __call__(
        self,
        sprite: Union[Sprite, str],
        path: str,
        *,
        view: int = 0,
        all_views: bool = False,
        skip_damaged: bool = False,
        fps: int = 10,
        colors: Colors = None,
        background: Background = "grid",
        zoom: int = 1,
    ) -> None: ...

export_gif: _AnimationExport
export_webp: _AnimationExport
export_apng: _AnimationExport

def export_html(
    sprite: Union[Sprite, str],
    path: str,
    *,
    view: int = 0,
    colors: Colors = None,
    zoom: int = 1,
) -> None: ...
def export_sheet(
    sprite: Union[Sprite, str],
    path: Optional[str] = None,
    *,
    json: Optional[str] = None,
    layout: Literal["grid", "packed"] = "grid",
    skip_damaged: bool = False,
    fps: int = 10,
    colors: Colors = None,
    background: Background = "grid",
    zoom: int = 1,
) -> None: ...
