/*
 * Loads a sprite once and answers Python's questions from that shared, read-only copy. The methods
 * here reach it through loaded(), which refuses a closed sprite; image, mask and frame go through
 * requireView() first, so their view is in range and its image present. Loading and rendering
 * release the GIL, while argument checks, conversions and raised errors happen with it held.
 */
#include "python/src/python_sprite.h"

#include "container/fault_text.h"
#include "container/format.h"
#include "export/sprite_export.h"
#include "image/dib.h"
#include "platform/block_owner.h"
#include "python/src/failures.h"
#include "python/src/look_options.h"
#include "python/src/pixel_arrays.h"

namespace py = pybind11;

namespace {

// Damaged views are tolerated, so the sprite can come back with null entries in its images;
// requireView() and requireEveryView() deal with those.
std::shared_ptr<const LoadedSprite> Load(const std::string& path) {
    RaiseUnlessReadable(path);
    auto sprite = std::make_shared<LoadedSprite>();
    ContainerStatus status;
    {
        // The inner scope ends before the status is looked at: raising touches Python and needs
        // the GIL back.
        py::gil_scoped_release unlocked;
        LoadOptions options;
        options.pastDamagedViews = true;
        status = LoadSprite(path.c_str(), options, sprite.get());
    }
    if (!status.ok())
        RaiseLoadFailure(path, status);
    return sprite;
}

py::object ScaleNameOf(uint32_t flags) {
    const char* name = ScaleClassName(flags);
    return name ? py::object(py::str(name)) : py::object(py::none());
}

// A field filled to its last byte has no terminator, so the text is built from the full size; find
// then gives npos and substr keeps it whole.
std::string ExtensionOf(const TyxHeader& header) {
    std::string extension(header.extension, sizeof header.extension);
    return extension.substr(0, extension.find('\0'));
}

} // namespace

// m_path is declared before m_sprite, so it is already set when Load reads it.
PythonSprite::PythonSprite(std::string path) : m_path(std::move(path)), m_sprite(Load(m_path)) {}

// Returns a shared owner, not a reference: a caller holding it keeps the sprite alive after
// close() drops m_sprite.
std::shared_ptr<const LoadedSprite> PythonSprite::loaded() const {
    if (!m_sprite)
        throw py::value_error("the sprite " + m_path + " is closed");
    return m_sprite;
}

int32_t PythonSprite::views() const {
    return loaded()->counts.views;
}

std::vector<int32_t> PythonSprite::damagedViews() const {
    return MissingViews(*loaded());
}

int32_t PythonSprite::cycles() const {
    return loaded()->header.cycles;
}

// The cycles lie side by side in a view's image, so a 384-pixel strip of 6 cycles gives a width of
// 64. The result is (0, 0) when there is no drawn view or the cycle count is not positive.
py::tuple PythonSprite::frameSize() const {
    const std::shared_ptr<const LoadedSprite> sprite = loaded();
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<int32_t> drawn = DrawnViews(*sprite);
    if (!drawn.empty()) {
        const BlockLock lock(sprite->images[drawn.front()].get());
        const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(lock.bytes());
        if (info && sprite->header.cycles > 0) {
            width = info->biWidth / sprite->header.cycles;
            height = info->biHeight;
        }
    }
    return py::make_tuple(width, height);
}

py::object PythonSprite::header() const {
    const TyxHeader& h = loaded()->header;
    py::object headerType = py::module_::import("tyx._types").attr("Header");
    // The keyword names must match what Header in tyx._types accepts.
    return headerType(py::arg("scale") = ScaleNameOf(h.flags), py::arg("flags") = h.flags,
                      py::arg("has_mask") = (h.flags & TYXF_MASK) != 0,
                      py::arg("cycles") = h.cycles, py::arg("views") = h.views,
                      py::arg("x_offset") = h.xOffset, py::arg("y_offset") = h.yOffset,
                      py::arg("tile_width") = h.tileWidth, py::arg("tile_height") = h.tileHeight,
                      py::arg("tile_mid_x") = h.tileMidX, py::arg("tile_mid_y") = h.tileMidY,
                      py::arg("extension") = ExtensionOf(h));
}

std::shared_ptr<const LoadedSprite> PythonSprite::requireView(int32_t view) const {
    std::shared_ptr<const LoadedSprite> sprite = loaded();
    // The range test comes first in the condition because images[view] needs a valid index; a bad
    // index falls through to the IndexError.
    if (view >= 0 && view < sprite->counts.views && !sprite->images[view])
        throw TyxFailure("Damaged", m_path + ": " + DamagedViewReason(view), m_path,
                         DamagedViewReason(view));
    if (view < 0 || view >= sprite->counts.views)
        throw py::index_error(m_path + " has " + std::to_string(sprite->counts.views) +
                              " views; there is no view " + std::to_string(view));
    return sprite;
}

std::shared_ptr<const LoadedSprite> PythonSprite::requireEveryView(bool skipDamaged) const {
    std::shared_ptr<const LoadedSprite> sprite = loaded();
    const std::vector<int32_t> missing = MissingViews(*sprite);
    if (missing.empty() || skipDamaged)
        return sprite;
    // The message gets one line for each missing view, but the separate reason argument carries
    // only the first one's.
    std::string lines;
    for (int32_t view : missing)
        lines += (lines.empty() ? "" : "\n") + m_path + ": " + DamagedViewReason(view);
    throw TyxFailure("Damaged", lines, m_path, DamagedViewReason(missing.front()));
}

py::array_t<uint8_t> PythonSprite::image(int32_t view) const {
    const std::shared_ptr<const LoadedSprite> sprite = requireView(view);
    return ImageArrayOf(sprite->images[view].get());
}

py::object PythonSprite::mask(int32_t view) const {
    // Only the image is checked here; a view without a mask ends as None in MaskArrayOf.
    const std::shared_ptr<const LoadedSprite> sprite = requireView(view);
    return MaskArrayOf(sprite->masks[view].get());
}

py::array_t<uint8_t> PythonSprite::frame(int32_t view, int32_t cycle, const py::handle& colors,
                                         const py::handle& background, int32_t zoom,
                                         bool imageOnly) const {
    const std::shared_ptr<const LoadedSprite> sprite = requireView(view);
    if (cycle < 0 || cycle >= sprite->header.cycles)
        throw py::index_error(m_path + " has " + std::to_string(sprite->header.cycles) +
                              " cycles; there is no cycle " + std::to_string(cycle));
    // Reads Python handles, so it must finish before the GIL is released. The local `sprite` keeps
    // the data alive during rendering if another thread closes the object.
    SpriteLook look = LookOf(colors, background, zoom);
    look.imageOnly = imageOnly;
    RgbaFrame out;
    ExportResult result;
    {
        py::gil_scoped_release unlocked;
        result = RenderSpriteFrame(*sprite, view, cycle, look, out);
    }
    if (!result.ok())
        throw TyxFailure("RenderFailed",
                         m_path + ": cannot draw view " + std::to_string(view) + " cycle " +
                             std::to_string(cycle) + ": " + ExportStatusText(result.status),
                         m_path, ExportStatusText(result.status));
    return RgbaArrayOf(std::move(out));
}
