/*
 * Turns Python arguments for drawing sprites into the logic layers' types, with a ValueError that
 * names the accepted forms when a value does not fit. LookOf gathers tint colours, background and
 * zoom into one SpriteLook; tint colours, and a background that is not text, are read by
 * ColorRefOf. Scale and sheet layout names are read on their own.
 */
#include "python/src/look_options.h"

#include <string>

#include "cli/option_values.h"

namespace py = pybind11;

namespace {

uint32_t ColorFromText(const std::string& text) {
    int index = 0;
    uint32_t colorRef = 0;
    // The parser wants INDEX=COLOUR, so an index is put in front and ignored afterwards: "#FF8000"
    // is read as "0=#FF8000".
    if (!ParseColorAssignment("0=" + text, &index, &colorRef))
        throw py::value_error("expected a colour as '#RRGGBB' or (r, g, b), got '" + text + "'");
    return colorRef;
}

uint32_t ColorFromSequence(const py::sequence& rgb) {
    if (rgb.size() != 3)
        throw py::value_error("expected a colour as (r, g, b), got " + std::to_string(rgb.size()) +
                              " values");
    uint32_t colorRef = 0;
    for (size_t channel = 0; channel < 3; ++channel) {
        const int value = rgb[channel].cast<int>();
        if (value < 0 || value > 255)
            throw py::value_error("colour channels go from 0 to 255, got " + std::to_string(value));
        // The first value lands in the lowest byte: (255, 128, 0) gives 0x0080FF.
        colorRef |= static_cast<uint32_t>(value) << (8 * channel);
    }
    return colorRef;
}

// The index stays 64 bits wide until it is checked, so a large dict key is refused and not cut
// down to a number in range.
void SetTint(uint32_t out[kTintColors], int64_t index, const py::handle& color) {
    if (index < 0 || index >= kTintColors)
        throw py::value_error("tint colours are numbered 0 to 7, got " + std::to_string(index));
    out[index] = ColorRefOf(color);
}

} // namespace

uint32_t ColorRefOf(const py::handle& color) {
    // Text has to be tested first, because a Python str is a sequence as well and would be read as
    // channels.
    if (py::isinstance<py::str>(color))
        return ColorFromText(color.cast<std::string>());
    if (py::isinstance<py::sequence>(color))
        return ColorFromSequence(color.cast<py::sequence>());
    throw py::value_error("expected a colour as '#RRGGBB' or (r, g, b)");
}

void ReadTintColors(const py::handle& colors, uint32_t out[kTintColors]) {
    // None leaves the array as the caller filled it, which in LookOf means SpriteLook's own
    // defaults.
    if (colors.is_none())
        return;
    // A dict sets just the colours it names, so {3: "#FF0000"} changes out[3] alone; a sequence
    // fills from 0 upwards and may stop short.
    if (py::isinstance<py::dict>(colors)) {
        for (auto [index, color] : colors.cast<py::dict>())
            SetTint(out, index.cast<int64_t>(), color);
        return;
    }
    const py::sequence list = colors.cast<py::sequence>();
    // Tested before the loop, so too long a list changes nothing; a bad colour inside the loop
    // raises after the earlier ones are set.
    if (list.size() > kTintColors)
        throw py::value_error("at most 8 tint colours, got " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        SetTint(out, static_cast<int64_t>(i), list[i]);
}

Background BackgroundOf(const py::handle& background) {
    Background parsed;
    if (py::isinstance<py::str>(background)) {
        const std::string text = background.cast<std::string>();
        if (!ParseBackground(text, &parsed))
            throw py::value_error("background is 'grid', 'none' or a colour, got '" + text + "'");
        return parsed;
    }
    // Whatever is not text can only be a colour, so the words for a grid or no background are
    // handled above.
    parsed.kind = BackgroundKind::Solid;
    parsed.color = ColorRefOf(background);
    return parsed;
}

SpriteLook LookOf(const py::handle& colors, const py::handle& background, int32_t zoom) {
    if (zoom < 1 || zoom > 64)
        throw py::value_error("zoom goes from 1 to 64, got " + std::to_string(zoom));
    SpriteLook look;
    ReadTintColors(colors, look.colors);
    look.background = BackgroundOf(background);
    look.zoom = zoom;
    return look;
}

int32_t ScaleIndexOf(const std::string& scale) {
    int32_t index = 0;
    if (!ParseScaleName(scale, &index))
        throw py::value_error("scale is 'closeup', 'indoors', 'outdoors' or 'area', got '" + scale +
                              "'");
    return index;
}

// The names must match exactly: "Grid" is refused.
SheetLayout SheetLayoutOf(const std::string& layout) {
    if (layout == "grid")
        return SheetLayout::Grid;
    if (layout == "packed")
        return SheetLayout::Packed;
    throw py::value_error("layout is 'grid' or 'packed', got '" + layout + "'");
}
