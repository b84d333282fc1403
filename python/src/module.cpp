// tyx._tyx: the sprite model, render, pack, check and export of the logic
// layers for Python. The package tyx re-exports everything here.
#include <cctype>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "cli/messages.h"
#include "cli/pack_one.h"
#include "cli/pack_values.h"
#include "cli/sprite_sources.h"
#include "export/animation.h"
#include "export/html_page.h"
#include "export/output_files.h"
#include "export/web_page.h"
#include "platform/file.h"
#include "platform/split_path.h"
#include "platform/system_error.h"
#include "python/src/failures.h"
#include "python/src/look_options.h"
#include "python/src/pack_arrays.h"
#include "python/src/python_sprite.h"

namespace py = pybind11;

namespace {

// An export's sprite: a Sprite object, or a path opened for this call.
std::shared_ptr<PythonSprite> SpriteOf(const py::handle& sprite) {
    if (py::isinstance<PythonSprite>(sprite))
        return sprite.cast<std::shared_ptr<PythonSprite>>();
    return std::make_shared<PythonSprite>(py::str(sprite).cast<std::string>());
}

[[noreturn]] void RaiseExportFailure(const std::string& message, const ExportResult& result) {
    throw TyxFailure("ExportFailed", message, "", ExportStatusText(result.status));
}

void CheckWritten(const std::string& path, const ExportResult& result) {
    if (!result.ok())
        RaiseExportFailure(ExportFailureText(path, result), result);
}

void CheckDrawn(const PythonSprite& sprite, const std::string& what, const ExportResult& result) {
    if (!result.ok())
        RaiseExportFailure(sprite.path() + ": cannot draw " + what + ": " +
                               ExportStatusText(result.status),
                           result);
}

// tyxtool export's range.
void CheckFps(int32_t fps) {
    if (fps < 1 || fps > 100)
        throw py::value_error("fps goes from 1 to 100, got " + std::to_string(fps));
}

enum class AnimationFormat { Gif, Webp, Apng };

ExportResult WriteAnimation(AnimationFormat format, const std::vector<RgbaFrame>& frames,
                            const AnimationOptions& options, const std::string& path) {
    switch (format) {
    case AnimationFormat::Gif:
        return WriteGifFile(frames, options, path);
    case AnimationFormat::Webp:
        return WriteWebpFile(frames, options, path);
    case AnimationFormat::Apng:
        return WriteApngFile(frames, options, path);
    }
    return WriteGifFile(frames, options, path);
}

template <AnimationFormat Format>
void ExportAnimationAs(const py::handle& spriteArg, const std::string& path, int32_t view,
                       bool allViews, int32_t fps, const py::handle& colors,
                       const py::handle& background, int32_t zoom) {
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    const std::shared_ptr<const LoadedSprite> loaded = sprite->loaded();
    if (!allViews && (view < 0 || view >= sprite->views()))
        throw py::index_error(sprite->path() + " has " + std::to_string(sprite->views()) +
                              " views; there is no view " + std::to_string(view));
    CheckFps(fps);
    const SpriteLook look = LookOf(colors, background, zoom);
    AnimationOptions animation;
    animation.fps = fps;
    std::vector<RgbaFrame> frames;
    ExportResult drawn;
    ExportResult written;
    {
        py::gil_scoped_release unlocked;
        drawn = allViews ? RenderAllViewsCycles(*loaded, look, frames)
                         : RenderViewCycles(*loaded, view, look, frames);
        if (drawn.ok())
            written = WriteAnimation(Format, frames, animation, path);
    }
    CheckDrawn(*sprite, allViews ? "the views" : "view " + std::to_string(view), drawn);
    CheckWritten(path, written);
}

// The browser page with the container inlined, as tyxtool export --html.
void ExportHtml(const py::handle& spriteArg, const std::string& path, int32_t view,
                const py::handle& colors, int32_t zoom) {
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    if (view < 0 || view >= sprite->views())
        throw py::index_error(sprite->path() + " has " + std::to_string(sprite->views()) +
                              " views; there is no view " + std::to_string(view));
    HtmlSprite page;
    page.name = FileNameOf(sprite->path());
    ReadTintColors(colors, page.colors);
    page.view = view;
    page.zoom = LookOf(py::none(), py::str("grid"), zoom).zoom;
    const ExportResult failed = ExportResult::Fail(ExportStatus::InvalidArgument);
    if (WebViewerPage().empty())
        RaiseExportFailure(path + ": this tyxtool was built without the browser page", failed);
    if (!ReadContainerBytes(sprite->path(), &page))
        RaiseExportFailure(sprite->path() + ": cannot read: " + SystemErrorText(LastSystemError()),
                           failed);
    ExportResult written;
    {
        py::gil_scoped_release unlocked;
        written = WriteHtmlFile(page, path);
    }
    CheckWritten(path, written);
}

void ExportSheet(const py::handle& spriteArg, const std::optional<std::string>& path,
                 const std::optional<std::string>& json, const std::string& layout, int32_t fps,
                 const py::handle& colors, const py::handle& background, int32_t zoom) {
    if (!path && !json)
        throw py::value_error("export_sheet needs a picture path, a json path or both");
    CheckFps(fps);
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    const std::shared_ptr<const LoadedSprite> loaded = sprite->loaded();
    const SpriteLook look = LookOf(colors, background, zoom);
    const SheetLayout sheetLayout = SheetLayoutOf(layout);
    RgbaFrame sheet;
    SheetPlan plan;
    ExportResult drawn;
    ExportResult picture;
    ExportResult data;
    {
        py::gil_scoped_release unlocked;
        drawn = RenderSheet(*loaded, look, sheetLayout, sheet, plan);
        if (drawn.ok() && path)
            picture = WritePngFile(sheet, *path);
        if (drawn.ok() && json) {
            const std::string image = path ? FileNameOf(*path) : "";
            const SheetMeta meta =
                SheetMetaOf(*loaded, SplitPath(sprite->path()).name, image, zoom, fps, sheet);
            data = WriteTextFile(SheetJson(plan, meta), *json);
        }
    }
    CheckDrawn(*sprite, "the sheet", drawn);
    if (path)
        CheckWritten(*path, picture);
    if (json)
        CheckWritten(*json, data);
}

struct PackFileOptions {
    std::optional<std::string> output;
    int32_t cycles = 1;
    int32_t views = 1;
    bool mask = true;
    std::optional<std::string> maskFile;
    std::string scale = "outdoors";
    int32_t xOffset = 0, yOffset = 0;
    int32_t tileWidth = 0, tileHeight = 0, tileMidX = 0, tileMidY = 0;
};

// The values tyxtool pack makes of its options.
CreateValues CreateValuesOf(const std::string& image, const PackFileOptions& o) {
    if (o.views != 1 && o.views != 8)
        throw py::value_error("views is 1 or 8, got " + std::to_string(o.views));
    ScaleIndexOf(o.scale);
    PackValueText text;
    text.values.baseFileName = image;
    text.values.outputFile = o.output.value_or("");
    text.values.maskFile = o.maskFile.value_or("");
    text.values.numberCycles = o.cycles;
    text.values.xOffset = o.xOffset;
    text.values.yOffset = o.yOffset;
    text.values.tileWidth = o.tileWidth;
    text.values.tileHeight = o.tileHeight;
    text.values.tileMidX = o.tileMidX;
    text.values.tileMidY = o.tileMidY;
    text.scale = o.scale;
    text.views = o.views;
    text.noMask = !o.mask;
    return text.Finish();
}

std::string PackFiles(const std::string& image, const PackFileOptions& options, bool check) {
    const CreateValues values = CreateValuesOf(image, options);
    PackOutcome outcome;
    {
        py::gil_scoped_release unlocked;
        outcome = PackOne(values, check);
    }
    if (!outcome.ok)
        throw TyxFailure("PackFailed", outcome.failure, outcome.output, outcome.failure);
    return outcome.output;
}

bool NamesContainer(const std::string& path) {
    std::string ext = SplitPath(path).ext;
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tyx";
}

py::list Check(const std::string& path, const PackFileOptions& options) {
    const bool container = NamesContainer(path);
    const CreateValues values = container ? CreateValues{} : CreateValuesOf(path, options);
    SpriteReport report;
    {
        py::gil_scoped_release unlocked;
        report = container ? CheckContainer(path) : CheckSourceArt(values);
    }
    py::object problemType = py::module_::import("tyx._types").attr("Problem");
    py::list problems;
    for (const Problem& p : report.problems)
        problems.append(
            problemType(p.code, p.view < 0 ? py::object(py::none()) : py::int_(p.view), p.text));
    return problems;
}

void Pack(const std::string& path, const py::handle& images, const py::handle& masks,
          int32_t cycles, const std::string& scale, std::pair<int32_t, int32_t> offsets,
          std::tuple<int32_t, int32_t, int32_t, int32_t> tile) {
    if (cycles < 1)
        throw py::value_error("cycles must be 1 or more, got " + std::to_string(cycles));
    ArrayPack pack;
    pack.outputPath = path;
    pack.views = ViewPixelsOf(images, masks);
    pack.geometry.cycles = cycles;
    pack.geometry.flags = ScaleFlags[ScaleIndexOf(scale)];
    pack.geometry.xOffset = offsets.first;
    pack.geometry.yOffset = offsets.second;
    std::tie(pack.geometry.tileWidth, pack.geometry.tileHeight, pack.geometry.tileMidX,
             pack.geometry.tileMidY) = tile;
    PackArrays(pack);
}

// pack_files and check take the same options as tyxtool pack.
PackFileOptions OptionsOf(std::optional<std::string> output, int32_t cycles, int32_t views,
                          bool mask, std::optional<std::string> maskFile, std::string scale,
                          int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
                          int32_t tileMidX, int32_t tileMidY) {
    PackFileOptions o;
    o.output = std::move(output);
    o.cycles = cycles;
    o.views = views;
    o.mask = mask;
    o.maskFile = std::move(maskFile);
    o.scale = std::move(scale);
    o.xOffset = xOffset;
    o.yOffset = yOffset;
    o.tileWidth = tileWidth;
    o.tileHeight = tileHeight;
    o.tileMidX = tileMidX;
    o.tileMidY = tileMidY;
    return o;
}

using AnimationExport = void (*)(const py::handle&, const std::string&, int32_t, bool, int32_t,
                                 const py::handle&, const py::handle&, int32_t);

void DefineAnimationExport(py::module_& m, const char* name, AnimationExport function) {
    m.def(name, function, py::arg("sprite"), py::arg("path"), py::kw_only(), py::arg("view") = 0,
          py::arg("all_views") = false, py::arg("fps") = 10, py::arg("colors") = py::none(),
          py::arg("background") = "grid", py::arg("zoom") = 1, R"doc(
Writes the cycles of one view (or of every view stacked, all_views=True) as an
animation at fps frames a second, as `tyxtool export`. sprite: a Sprite or a
path. colors, background and zoom as Sprite.frame(). Raises tyx.ExportFailed.
Runs without the GIL.)doc");
}

} // namespace

// The pack options as keyword arguments, in tyxtool pack's order.
#define TYX_PACK_OPTION_ARGS                                                                       \
    py::kw_only(), py::arg("output") = py::none(), py::arg("cycles") = 1, py::arg("views") = 1,    \
                   py::arg("mask") = true, py::arg("mask_file") = py::none(),                      \
                   py::arg("scale") = "outdoors", py::arg("x_offset") = 0,                         \
                   py::arg("y_offset") = 0, py::arg("tile_width") = 0, py::arg("tile_height") = 0, \
                   py::arg("tile_mid_x") = 0, py::arg("tile_mid_y") = 0

PYBIND11_MODULE(_tyx, m) {
    m.doc() = "The native part of the tyx package; import tyx instead.";
    RegisterFailures();

    py::class_<PythonSprite, std::shared_ptr<PythonSprite>>(m, "Sprite", R"doc(
A loaded TYX sprite: per view an image strip of every cycle side by side and
its mask of codes. Made by tyx.open(); a context manager that closes itself.)doc")
        .def(py::init<std::string>(), py::arg("path"),
             "Loads the container at path (the same as tyx.open(path)).")
        .def_property_readonly("path", &PythonSprite::path, "The file the sprite was loaded from.")
        .def_property_readonly("closed", &PythonSprite::closed, "True once close() was called.")
        .def_property_readonly("views", &PythonSprite::views,
                               "Views whose image loaded, from view 0 on (1 to 8).")
        .def_property_readonly("cycles", &PythonSprite::cycles,
                               "Animation cycles per strip, as the header gives them.")
        .def_property_readonly("frame_size", &PythonSprite::frameSize,
                               "(width, height) of one frame: view 0's strip width / cycles.")
        .def_property_readonly("header", &PythonSprite::header,
                               "The header values as a tyx.Header dataclass.")
        .def("image", &PythonSprite::image, py::arg("view"), R"doc(
The view's whole strip as a (h, w, 3) uint8 array, top row first. The strip
is held as RGB565 (as the viewer draws it); each channel is widened to 8 bits
by bit replication. IndexError for a view the sprite does not have.)doc")
        .def("mask", &PythonSprite::mask, py::arg("view"), R"doc(
The view's mask as a (h, w) uint8 array of codes 0 to 15, top row first;
None when the view has no 4-bit mask.)doc")
        .def("frame", &PythonSprite::frame, py::arg("view") = 0, py::arg("cycle") = 0,
             py::kw_only(), py::arg("colors") = py::none(), py::arg("background") = "grid",
             py::arg("zoom") = 1, py::arg("image_only") = false, R"doc(
One cycle of one view drawn through its mask as an (h, w, 4) uint8 RGBA array.

colors: up to eight tint colours ('#RRGGBB' or (r, g, b)), a list or a dict
from tint index; unset ones are black. background: 'grid' (the viewer's grey
grid: the pixels of `tyxtool render`), 'none' (transparent outside the mask,
half alpha for blend and shadow codes) or a colour. zoom: 1 to 64, nearest
neighbour. image_only: copy the frame's pixels, ignoring the mask.
Runs without the GIL.)doc")
        .def("close", &PythonSprite::close, "Frees the pictures; further reads raise ValueError.")
        .def("__enter__", [](std::shared_ptr<PythonSprite> self) { return self; })
        .def("__exit__", [](PythonSprite& self, py::args) { self.close(); })
        .def("__repr__", [](const PythonSprite& self) {
            return "<tyx.Sprite " + self.path() + (self.closed() ? " closed>" : ">");
        });

    m.def(
        "open", [](const std::string& path) { return std::make_shared<PythonSprite>(path); },
        py::arg("path"), R"doc(
Loads the TYX container at path into a Sprite (runs without the GIL).
Raises a tyx.TyxError subclass: FileNotFound, IsAFolder, CannotOpen,
NotAContainer, Damaged or CannotUnpack, with tyxtool's words.)doc");

    m.def("pack", &Pack, py::arg("path"), py::arg("images"), py::arg("masks") = py::none(),
          py::kw_only(), py::arg("cycles") = 1, py::arg("scale") = "outdoors",
          py::arg("offsets") = std::pair<int32_t, int32_t>(0, 0),
          py::arg("tile") = std::tuple<int32_t, int32_t, int32_t, int32_t>(0, 0, 0, 0), R"doc(
Packs a sprite from arrays into the container at path.

images: one (h, w, 3) uint8 array, or a sequence of 1 or 8 (one per view).
masks: None (no masks) or as many (h, w) uint8 arrays of codes 0 to 15.
cycles: frames side by side in each strip. scale: 'closeup', 'indoors',
'outdoors' or 'area'. offsets: (x, y); tile: (width, height, mid_x, mid_y),
stored unchanged. Strips are encoded as tyxtool import encodes art: JPEG
(quality 95, 4:4:4), pixels the mask hides filled from the shown ones. Raises
ValueError for arrays of the wrong shape or dtype, tyx.PackFailed when the
container cannot be written. Runs without the GIL.)doc");

    m.def(
        "pack_files",
        [](const std::string& image, std::optional<std::string> output, int32_t cycles,
           int32_t views, bool mask, std::optional<std::string> maskFile, std::string scale,
           int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
           int32_t tileMidX, int32_t tileMidY, bool check) {
            return PackFiles(image,
                             OptionsOf(output, cycles, views, mask, maskFile, scale, xOffset,
                                       yOffset, tileWidth, tileHeight, tileMidX, tileMidY),
                             check);
        },
        py::arg("image"), TYX_PACK_OPTION_ARGS, py::arg("check") = false, R"doc(
Packs a sprite's member files exactly as `tyxtool pack IMAGE [options]`:
the base path is the image's folder and name up to the first "_0"; output
without a name or extension becomes folder + base name + ".TYX". With
check=True the source art is checked first and a problem refuses the pack.
Returns the container's path; raises tyx.PackFailed with tyxtool's message.
Runs without the GIL.)doc");

    m.def(
        "check",
        [](const std::string& path, std::optional<std::string> output, int32_t cycles,
           int32_t views, bool mask, std::optional<std::string> maskFile, std::string scale,
           int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
           int32_t tileMidX, int32_t tileMidY) {
            return Check(path, OptionsOf(output, cycles, views, mask, maskFile, scale, xOffset,
                                         yOffset, tileWidth, tileHeight, tileMidX, tileMidY));
        },
        py::arg("path"), TYX_PACK_OPTION_ARGS, R"doc(
The problems `tyxtool check --json` finds, as a list of tyx.Problem (code,
view or None, text); empty when clean. path is a .tyx container, or a
sprite's image with pack's options for its source art.)doc");

    DefineAnimationExport(m, "export_gif", &ExportAnimationAs<AnimationFormat::Gif>);
    DefineAnimationExport(m, "export_webp", &ExportAnimationAs<AnimationFormat::Webp>);
    DefineAnimationExport(m, "export_apng", &ExportAnimationAs<AnimationFormat::Apng>);
    m.def("export_html", &ExportHtml, py::arg("sprite"), py::arg("path"), py::kw_only(),
          py::arg("view") = 0, py::arg("colors") = py::none(), py::arg("zoom") = 1, R"doc(
Writes one self-contained HTML page showing the sprite, as `tyxtool export
--html`. sprite: a Sprite or a path. Raises tyx.ExportFailed, also when this
module was built without the browser page.)doc");
    m.def("export_sheet", &ExportSheet, py::arg("sprite"), py::arg("path") = py::none(),
          py::kw_only(), py::arg("json") = py::none(), py::arg("layout") = "grid",
          py::arg("fps") = 10, py::arg("colors") = py::none(), py::arg("background") = "grid",
          py::arg("zoom") = 1, R"doc(
Writes every view x cycle in one PNG (layout 'grid': a row per view, or
'packed') and/or its JSON frame data, as `tyxtool export --sheet/--json`.
sprite: a Sprite or a path. Raises tyx.ExportFailed. Runs without the GIL.)doc");
}
