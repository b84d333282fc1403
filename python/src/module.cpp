// tyx._tyx: the sprite model, render, pack, check and export of the logic
// layers for Python. The package tyx re-exports everything here.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "cli/messages.h"
#include "cli/pack_one.h"
#include "cli/pack_values.h"
#include "export/animation.h"
#include "export/html_page.h"
#include "export/output_files.h"
#include "export/web_page.h"
#include "platform/file.h"
#include "platform/split_path.h"
#include "python/src/art_binding.h"
#include "python/src/failures.h"
#include "python/src/file_packing.h"
#include "python/src/look_options.h"
#include "python/src/pack_arrays.h"
#include "python/src/python_sprite.h"

namespace py = pybind11;

namespace {

// An export's sprite: a Sprite object, or a path opened for this call.
std::shared_ptr<PythonSprite> SpriteOf(const py::handle& sprite) {
    // An existing Sprite is handed back as the same shared object, so exporting from it does not
    // load the container again and the caller's Sprite stays usable afterwards.
    if (py::isinstance<PythonSprite>(sprite))
        return sprite.cast<std::shared_ptr<PythonSprite>>();
    // Goes through Python's str(), so a pathlib.Path works as well as a plain string. The sprite
    // made here is owned by the export alone and is freed when that call returns.
    return std::make_shared<PythonSprite>(py::str(sprite).cast<std::string>());
}

// The message is what the user reads and already names the file. The status text also travels on
// its own as the reason, so a caller can tell failures apart without parsing the message. Throws,
// so nothing after a call to it runs.
[[noreturn]] void RaiseExportFailure(const std::string& message, const ExportResult& result) {
    throw TyxFailure("ExportFailed", message, "", ExportStatusText(result.status));
}

// Turns a failed write into the exception and does nothing on success. Ask it only about a write
// that was attempted, after CheckDrawn has let the drawing pass, since a skipped write leaves its
// result at the default value.
void CheckWritten(const std::string& path, const ExportResult& result) {
    if (!result.ok())
        RaiseExportFailure(ExportFailureText(path, result), result);
}

// The counterpart of CheckWritten for the step before it. It names the sprite that could not be
// drawn, not the output file: a failure on view 3 of walk.tyx reads "walk.tyx: cannot draw view 3:
// " and then the status text.
void CheckDrawn(const PythonSprite& sprite, const std::string& what, const ExportResult& result) {
    if (!result.ok())
        RaiseExportFailure(sprite.path() + ": cannot draw " + what + ": " +
                               ExportStatusText(result.status),
                           result);
}

// tyxtool export's range.
void CheckFps(int32_t fps) {
    // Both ends are allowed: 1 and 100 pass, 0 and 101 raise ValueError.
    if (fps < 1 || fps > 100)
        throw py::value_error("fps goes from 1 to 100, got " + std::to_string(fps));
}

// Used as a template argument of ExportAnimationAs, so that each format becomes a plain function
// of its own with the same signature. A new format needs a case in WriteAnimation and a
// DefineAnimationExport line in the module.
enum class AnimationFormat { Gif, Webp, Apng };

// Called with the GIL released, so neither this nor the writers it picks may touch Python objects.
// A failure comes back in the result and is raised later by the caller.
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
    // Reached only by a value outside the three enumerators, as each case above returns; it gives
    // the function a result on every path.
    return WriteGifFile(frames, options, path);
}

// The shared body of export_gif, export_webp and export_apng. It works in three stages: turn the
// Python arguments into C++ values under the GIL, draw and write without it, then raise any
// failure once the GIL is held again. Keep new argument handling in the first stage and new
// exceptions in the last.
template <AnimationFormat Format>
void ExportAnimationAs(const py::handle& spriteArg, const std::string& path, int32_t view,
                       bool allViews, bool skipDamaged, int32_t fps, const py::handle& colors,
                       const py::handle& background, int32_t zoom) {
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    // With allViews the view number is ignored, and skipDamaged matters only then; a single
    // damaged view raises even when skipDamaged is set. Holding the shared pointer keeps the
    // loaded pictures alive through the unlocked part, whatever another Python thread does with
    // the Sprite object meanwhile.
    const std::shared_ptr<const LoadedSprite> loaded =
        allViews ? sprite->requireEveryView(skipDamaged) : sprite->requireView(view);
    CheckFps(fps);
    // colors and background are Python objects, so they have to be read here, before the GIL is
    // released.
    const SpriteLook look = LookOf(colors, background, zoom);
    AnimationOptions animation;
    animation.fps = fps;
    // The frames and both results are declared outside the block because the checks after it need
    // the results, and those checks must run with the GIL back.
    std::vector<RgbaFrame> frames;
    ExportResult drawn;
    ExportResult written;
    {
        // Other Python threads run until this object leaves the block, where its destructor takes
        // the GIL again, also when an exception passes through. Only C++ values may be used in
        // between.
        py::gil_scoped_release unlocked;
        drawn = allViews ? RenderAllViewsCycles(*loaded, look, frames)
                         : RenderViewCycles(*loaded, view, look, frames);
        // Nothing is written when drawing failed, so an existing file at path is left alone in
        // that case. written then keeps its default value, which is never looked at because
        // CheckDrawn throws first.
        if (drawn.ok())
            written = WriteAnimation(Format, frames, animation, path);
    }
    // Must come before CheckWritten: a drawing failure is the real cause, and written means
    // something only when the drawing went well.
    CheckDrawn(*sprite, allViews ? "the views" : "view " + std::to_string(view), drawn);
    CheckWritten(path, written);
}

// The browser page with the container inlined, as tyxtool export --html.
void ExportHtml(const py::handle& spriteArg, const std::string& path, int32_t view,
                const py::handle& colors, int32_t zoom) {
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    // Called only for its check, which raises for a view that cannot be shown; the returned
    // pictures are dropped. The page is made from the file at sprite->path(), not from the
    // pictures in memory, so that file must still be there when the export runs.
    sprite->requireView(view);
    HtmlSprite look;
    // Fills the colour array inside look directly. It reads Python objects, so it belongs before
    // the GIL release.
    ReadTintColors(colors, look.colors);
    look.view = view;
    // Only the zoom is kept. Passing it through LookOf with neutral colours and the grid
    // background gives it the same treatment as the zoom of the picture exports.
    look.zoom = LookOf(py::none(), py::str("grid"), zoom).zoom;
    ExportResult written;
    {
        py::gil_scoped_release unlocked;
        // Works on paths and the plain look struct alone, which is why it can run without the GIL.
        written = ExportHtmlPage(sprite->path(), look, path);
    }
    // Some failures of the page have their own wording, and an empty text means that none of those
    // applies. CheckWritten then still catches a failed result that had no special wording, so
    // both checks are needed, in this order.
    const std::string refusal = HtmlPageRefusal(written, sprite->path(), path);
    if (!refusal.empty())
        RaiseExportFailure(refusal, written);
    CheckWritten(path, written);
}

void ExportSheet(const py::handle& spriteArg, const std::optional<std::string>& path,
                 const std::optional<std::string>& json, const std::string& layout,
                 bool skipDamaged, int32_t fps, const py::handle& colors,
                 const py::handle& background, int32_t zoom) {
    // Tests whether the arguments were given, not whether they hold text: None for both raises,
    // while an empty string counts as given and goes on to the writer.
    if (!path && !json)
        throw py::value_error("export_sheet needs a picture path, a json path or both");
    // Here fps is checked before the sprite is opened, so a bad value costs no loading. The
    // animation exports open the sprite first, so with two bad arguments they report the sprite
    // instead. The rate ends up in the JSON; the picture does not depend on it.
    CheckFps(fps);
    const std::shared_ptr<PythonSprite> sprite = SpriteOf(spriteArg);
    const std::shared_ptr<const LoadedSprite> loaded = sprite->requireEveryView(skipDamaged);
    const SpriteLook look = LookOf(colors, background, zoom);
    // The layout name is turned into its enum before the GIL release, together with the look, so
    // that a bad option raises before anything is drawn or written.
    const SheetLayout sheetLayout = SheetLayoutOf(layout);
    RgbaFrame sheet;
    SheetPlan plan;
    ExportResult drawn;
    ExportResult picture;
    ExportResult data;
    {
        py::gil_scoped_release unlocked;
        // One drawing serves both outputs: sheet receives the pixels, and plan the layout that
        // SheetJson describes. It runs for a JSON-only export too, because SheetMetaOf is given
        // the drawn sheet.
        drawn = RenderSheet(*loaded, look, sheetLayout, sheet, plan);
        if (drawn.ok() && path)
            picture = WritePngFile(sheet, *path);
        // Depends on the drawing but not on the picture's write. When the PNG fails, the JSON may
        // still have been written by the time the exception is raised.
        if (drawn.ok() && json) {
            // The JSON refers to the picture by its file name, or by an empty name when no picture
            // was asked for.
            const std::string image = path ? FileNameOf(*path) : "";
            const SheetMeta meta =
                SheetMetaOf(*loaded, SplitPath(sprite->path()).name, image, zoom, fps, sheet);
            data = WriteTextFile(SheetJson(plan, meta), *json);
        }
    }
    CheckDrawn(*sprite, "the sheet", drawn);
    // Only the outputs that were asked for are checked, since the other result was never set. If
    // both writes fail, the picture's failure is the one raised.
    if (path)
        CheckWritten(*path, picture);
    if (json)
        CheckWritten(*json, data);
}

void Pack(const std::string& path, const py::handle& images, const py::handle& masks,
          int32_t cycles, const std::string& scale, std::pair<int32_t, int32_t> offsets,
          std::tuple<int32_t, int32_t, int32_t, int32_t> tile) {
    // Rejected before any pixels are copied. The frame width is later found by dividing the strip
    // width by cycles, so a count below 1 has no meaning there.
    if (cycles < 1)
        throw py::value_error("cycles must be 1 or more, got " + std::to_string(cycles));
    ArrayPack pack;
    pack.outputPath = path;
    // Checks the arrays and copies their pixels into C++ vectors while the GIL is held. PackArrays
    // can then work unlocked, and changing the numpy arrays in another thread no longer affects
    // the pack.
    pack.views = ViewPixelsOf(images, masks);
    pack.geometry.cycles = cycles;
    // Sets the scale's flags only. The mask flag is not known here; PackArrays adds it to its own
    // request when the views carry masks.
    pack.geometry.flags = ScaleFlags[ScaleIndexOf(scale)];
    pack.geometry.xOffset = offsets.first;
    pack.geometry.yOffset = offsets.second;
    // Unpacks by position, so the order of the tied fields is the public order of the tile tuple:
    // (64, 32, 30, 16) gives width 64, height 32, middle x 30 and middle y 16.
    std::tie(pack.geometry.tileWidth, pack.geometry.tileHeight, pack.geometry.tileMidX,
             pack.geometry.tileMidY) = tile;
    PackArrays(pack);
}

// pack_files and check take the same options as tyxtool pack.
PackFileOptions OptionsOf(std::optional<std::string> output, int32_t cycles, int32_t views,
                          bool mask, std::optional<std::string> maskFile, std::string scale,
                          int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
                          int32_t tileMidX, int32_t tileMidY, ArtOptions art) {
    // Gathers the flat keyword arguments into one struct for PackFiles and Check. No value is
    // checked here. Many neighbouring parameters are int32_t, so two swapped arguments at a call
    // would still compile; keep the order the same here, in both lambdas and in
    // TYX_PACK_OPTION_ARGS.
    PackFileOptions o;
    o.output = std::move(output);
    o.cycles = cycles;
    o.views = views;
    o.mask = mask;
    o.maskFile = std::move(maskFile);
    o.scale = std::move(scale);
    o.placement.xOffset = xOffset;
    o.placement.yOffset = yOffset;
    o.placement.tileWidth = tileWidth;
    o.placement.tileHeight = tileHeight;
    o.placement.tileMidX = tileMidX;
    o.placement.tileMidY = tileMidY;
    o.art = std::move(art);
    return o;
}

using AnimationExport = void (*)(const py::handle&, const std::string&, int32_t, bool, bool,
                                 int32_t, const py::handle&, const py::handle&, int32_t);

// Registers one format under its Python name. The three exports share defaults and help text here,
// so a change to an option reaches all of them. The function pointer type forces every
// instantiation to keep the same parameters.
void DefineAnimationExport(py::module_& m, const char* name, AnimationExport function) {
    // The annotations are matched to the function's parameters by position, so they must stay in
    // the order of ExportAnimationAs. Everything after the path can be given by keyword only.
    m.def(name, function, py::arg("sprite"), py::arg("path"), py::kw_only(), py::arg("view") = 0,
          py::arg("all_views") = false, py::arg("skip_damaged") = false, py::arg("fps") = 10,
          py::arg("colors") = py::none(), py::arg("background") = "grid", py::arg("zoom") = 1,
          R"doc(
Writes the cycles of one view (or of every view stacked, all_views=True) as an
animation at fps frames a second, as `tyxtool export`. sprite: a Sprite or a
path. colors, background and zoom as Sprite.frame(). A damaged view raises
tyx.Damaged; all_views with skip_damaged=True stacks the views that decoded
(Sprite.damaged_views names the others), as --skip-damaged. Raises
tyx.ExportFailed when the picture cannot be drawn or written. Runs without
the GIL.)doc");
}

} // namespace

// The pack options as keyword arguments, in tyxtool pack's order.
#define TYX_PACK_OPTION_ARGS                                                                       \
    py::kw_only(), py::arg("output") = py::none(), py::arg("cycles") = 1, py::arg("views") = 1,    \
                   py::arg("mask") = true, py::arg("mask_file") = py::none(),                      \
                   py::arg("scale") = "outdoors", py::arg("x_offset") = 0,                         \
                   py::arg("y_offset") = 0, py::arg("tile_width") = 0, py::arg("tile_height") = 0, \
                   py::arg("tile_mid_x") = 0, py::arg("tile_mid_y") = 0, TYX_ART_OPTION_ARGS

// tyxtool's art options (pack, check and import) as keyword arguments.
#define TYX_ART_OPTION_ARGS                                                                        \
    py::arg("quality") = 95, py::arg("opaque_from") = 255, py::arg("grid") = py::none(),           \
    py::arg("max_error") = py::none()

PYBIND11_MODULE(_tyx, m) {
    m.doc() = "The native part of the tyx package; import tyx instead.";
    // Runs before any binding is defined, so that what it sets up for TyxFailure is in place by
    // the first call that can throw one.
    RegisterFailures();

    // The shared_ptr holder is required: SpriteOf casts a Python Sprite to a shared_ptr, and
    // open() returns one. With the default holder, an export could not share ownership of the
    // object with Python.
    py::class_<PythonSprite, std::shared_ptr<PythonSprite>>(m, "Sprite", R"doc(
A loaded TYX sprite: per view an image strip of every cycle side by side and
its mask of codes. Made by tyx.open(); a context manager that closes itself.)doc")
        .def(py::init<std::string>(), py::arg("path"),
             "Loads the container at path (the same as tyx.open(path)).")
        .def_property_readonly("path", &PythonSprite::path, "The file the sprite was loaded from.")
        .def_property_readonly("closed", &PythonSprite::closed, "True once close() was called.")
        .def_property_readonly("views", &PythonSprite::views,
                               "The views the header declares, cut to 8 (as tyxtool counts them).")
        .def_property_readonly("damaged_views", &PythonSprite::damagedViews, R"doc(
The views whose image did not decode, in order; every other view is read and
drawn as usual (as tyxtool export loads), while reading or drawing one of
these raises tyx.Damaged.)doc")
        .def_property_readonly("cycles", &PythonSprite::cycles,
                               "Animation cycles per strip, as the header gives them.")
        .def_property_readonly(
            "frame_size", &PythonSprite::frameSize,
            "(width, height) of one frame: the first decoded view's strip width / cycles.")
        .def_property_readonly("header", &PythonSprite::header,
                               "The header values as a tyx.Header dataclass.")
        .def("image", &PythonSprite::image, py::arg("view"), R"doc(
The view's whole strip as a (h, w, 3) uint8 array, top row first. The strip
is held as RGB565 (as the viewer draws it); each channel is widened to 8 bits
by bit replication. IndexError for a view the sprite does not have,
tyx.Damaged for one of damaged_views (also for mask and frame).)doc")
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
            // Works on a closed sprite too, as only the path and the closed flag are read:
            // "<tyx.Sprite walk.tyx>" becomes "<tyx.Sprite walk.tyx closed>".
            return "<tyx.Sprite " + self.path() + (self.closed() ? " closed>" : ">");
        });

    // Makes the same object as calling Sprite(path), through the same constructor, so loading
    // errors are identical either way.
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
           int32_t tileMidX, int32_t tileMidY, int32_t quality, int32_t opaqueFrom,
           std::optional<std::string> grid, std::optional<int32_t> maxError,
           const py::handle& check) {
            // Reads the Python value first, so an unknown check mode raises before any file is
            // read or written.
            const PackCheck mode = PackCheckOf(check);
            return PackFiles(image,
                             OptionsOf(output, cycles, views, mask, maskFile, scale, xOffset,
                                       yOffset, tileWidth, tileHeight, tileMidX, tileMidY,
                                       ArtOptionsOf(quality, opaqueFrom, grid, maxError)),
                             mode);
        },
        py::arg("image"), TYX_PACK_OPTION_ARGS, py::arg("check") = "warn", R"doc(
Packs a sprite exactly as `tyxtool pack IMAGE [options]`. IMAGE is a member
file (the base path is its folder and name up to the first "_0") or an art
source that exists (.png, .gif, .webp, .ora, .ase, .aseprite, or a folder of
frames), which is imported with quality, opaque_from, grid and max_error as
tyx.import_art and packed. output without a name or extension becomes
folder + base name + ".TYX".

check: 'warn' (tyxtool's default) checks the source first and packs all the
same, issuing each problem as a tyx.CheckWarning through the warnings module
("SPRITE: TEXT [code]"), so a pipeline can log them, collect them with
warnings.catch_warnings(record=True), or make them errors with
warnings.simplefilter("error", tyx.CheckWarning) (raised after the container
is written); 'refuse' (tyxtool pack --check) writes nothing when there is a
problem; 'off' (--no-check) does not check.

Returns the container's path; raises tyx.PackFailed with tyxtool's message.
Runs without the GIL.)doc");

    m.def(
        "check",
        [](const std::string& path, std::optional<std::string> output, int32_t cycles,
           int32_t views, bool mask, std::optional<std::string> maskFile, std::string scale,
           int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
           int32_t tileMidX, int32_t tileMidY, int32_t quality, int32_t opaqueFrom,
           std::optional<std::string> grid, std::optional<int32_t> maxError) {
            // Takes the same options in the same order as pack_files, so a check can be run with
            // exactly the arguments of the pack it is meant for. There is no check mode here,
            // because checking is all it does.
            return Check(path, OptionsOf(output, cycles, views, mask, maskFile, scale, xOffset,
                                         yOffset, tileWidth, tileHeight, tileMidX, tileMidY,
                                         ArtOptionsOf(quality, opaqueFrom, grid, maxError)));
        },
        py::arg("path"), TYX_PACK_OPTION_ARGS, R"doc(
What `tyxtool check --json` reports for path, with pack's options:
- a .tyx container, or a sprite's member file: the problems as a list of
  tyx.Problem (code, view or None, text); empty when clean.
- an art source that exists (as pack_files takes it): a tyx.ArtCheck, what
  packing it would make (name, cycles, frame_size, files read) and each
  view's JPEG error; its problem is the view over max_error, or None. Art
  that cannot be read raises as tyx.import_art does.
Runs without the GIL.)doc");

    m.def(
        "import_art",
        [](const std::string& source, const std::string& folder, int32_t views, int32_t cycles,
           int32_t quality, int32_t opaqueFrom, std::optional<std::string> grid,
           std::optional<int32_t> maxError) {
            // views comes before cycles here, the reverse of OptionsOf. Both are int32_t, so the
            // compiler would not notice a swap.
            return ImportArt(source, folder, views, cycles,
                             ArtOptionsOf(quality, opaqueFrom, grid, maxError));
        },
        py::arg("source"), py::arg("folder"), py::kw_only(), py::arg("views") = 1,
        py::arg("cycles") = 1, TYX_ART_OPTION_ARGS, R"doc(
Turns art into member files in folder (made if missing), as `tyxtool import
SOURCE -o FOLDER`: NAME.JPG and NAME.BMP, or NAME_00 to NAME_07 for views=8.

source: a PNG strip (cut into cycles frames), a numbered PNG sequence
(NAME_00_000.png), a folder of frames, a GIF or WebP (its frames are the
cycles), an OpenRaster picture, or an Aseprite file (its tags the views).
views: 1 or 8 (view k's file is the base + "_0k"). grid: "COLSxROWS", one
sheet of COLS cycles x ROWS views. opaque_from: the alpha from which a pixel
is copied (below: blend or shadow). quality: the strips' JPEG quality.
max_error: refuse (writing nothing) when a view's largest JPEG error is over it.

Returns a tyx.Imported: the files written, the art files read, and each
view's JPEG error (largest and mean, in 8-bit steps). ValueError for options
out of tyxtool's ranges; raises tyx.FileNotFound, IsAFolder or CannotOpen
for art that cannot be opened, tyx.ArtRefused for art that cannot be read
or does not make a sprite, tyx.OverMaxError, and tyx.ImportFailed when the
files cannot be written, each with tyxtool's words. Runs without the GIL.)doc");

    // Each line instantiates the template for one format. The Python name and the enumerator are
    // paired by hand, and nothing else ties them together.
    DefineAnimationExport(m, "export_gif", &ExportAnimationAs<AnimationFormat::Gif>);
    DefineAnimationExport(m, "export_webp", &ExportAnimationAs<AnimationFormat::Webp>);
    DefineAnimationExport(m, "export_apng", &ExportAnimationAs<AnimationFormat::Apng>);
    // There is no background option: ExportHtml passes the grid to LookOf itself and keeps only
    // the zoom.
    m.def("export_html", &ExportHtml, py::arg("sprite"), py::arg("path"), py::kw_only(),
          py::arg("view") = 0, py::arg("colors") = py::none(), py::arg("zoom") = 1, R"doc(
Writes one self-contained HTML page showing the sprite, as `tyxtool export
--html`. sprite: a Sprite or a path. Raises tyx.ExportFailed, also when this
module was built without the browser page.)doc");
    m.def("export_sheet", &ExportSheet, py::arg("sprite"), py::arg("path") = py::none(),
          py::kw_only(), py::arg("json") = py::none(), py::arg("layout") = "grid",
          py::arg("skip_damaged") = false, py::arg("fps") = 10, py::arg("colors") = py::none(),
          py::arg("background") = "grid", py::arg("zoom") = 1, R"doc(
Writes every view x cycle in one PNG (layout 'grid': a row per view, or
'packed') and/or its JSON frame data, as `tyxtool export --sheet/--json`.
sprite: a Sprite or a path. Damaged views raise tyx.Damaged, or are left out
with skip_damaged=True (--skip-damaged). Raises tyx.ExportFailed. Runs
without the GIL.)doc");
}
