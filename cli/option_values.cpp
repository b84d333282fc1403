/*
 * Turns option text into typed values, strictly: the whole text must fit, with no blanks or
 * trailing characters. The public parsers store a result only on success, so a refused value
 * leaves the caller's variables as they were. Names and extensions are compared in lower case, and
 * numbers go through one shared whole-text parser.
 */
#include "cli/option_values.h"

#include <cctype>
#include <charconv>

#include "container/create_paths.h"

namespace {

// tolower is undefined for negative values, so each char, perhaps part of a UTF-8 sequence, is
// passed as unsigned.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ParseWhole(const std::string& text, int base, uint32_t* value) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value, base);
    // from_chars stops at the first character that is no digit, so "12px" parses as 12 but leaves
    // `ptr` short of the end and is refused. A number beyond 32 bits fails through `ec`.
    return ec == std::errc() && ptr == end;
}

bool ParseSide(const std::string& text, int32_t* side) {
    uint32_t value = 0;
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !ParseWhole(text, 10, &value) || value < 1 || value > kMaxSurfaceSide)
        return false;
    *side = static_cast<int32_t>(value);
    return true;
}

} // namespace

bool ParseScaleName(const std::string& text, int32_t* index) {
    static const char* const names[kScaleCount] = {"closeup", "indoors", "outdoors", "area"};
    const std::string lower = Lower(text);
    for (int32_t i = 0; i < kScaleCount; ++i)
        if (lower == names[i]) {
            *index = i;
            return true;
        }
    return false;
}

bool ParseColorAssignment(const std::string& text, int* index, uint32_t* colorRef) {
    if (text.size() < 3 || text[0] < '0' || text[0] > '7' || text[1] != '=')
        return false;
    std::string hex = text.substr(2);
    if (!hex.empty() && hex[0] == '#')
        hex.erase(0, 1);
    uint32_t rgb = 0;
    // Exactly six digits are needed, so a short form such as "3=fff" is refused.
    if (hex.size() != 6 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
        !ParseWhole(hex, 16, &rgb))
        return false;
    *index = text[0] - '0';
    // COLORREF keeps red in its lowest byte: "2=#FF8000" gives red 0xFF, green 0x80 and blue 0,
    // stored as 0x000080FF.
    const uint32_t red = rgb >> 16, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    *colorRef = red | green << 8 | blue << 16;
    return true;
}

bool ParseSurfaceSize(const std::string& text, SurfaceSize* size) {
    // Lowering keeps the length, so the position also holds in `text`: "640X480" splits at 3. A
    // second x ends up in the height and fails there.
    const size_t x = Lower(text).find('x');
    if (x == std::string::npos)
        return false;
    SurfaceSize parsed{};
    if (!ParseSide(text.substr(0, x), &parsed.width) ||
        !ParseSide(text.substr(x + 1), &parsed.height))
        return false;
    *size = parsed;
    return true;
}

bool EndsInExtension(const std::string& path, const std::string& ending) {
    const std::string lower = Lower(path);
    const std::string e = Lower(ending);
    return lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
}

PictureFormat PictureFormatOf(const std::string& path) {
    if (EndsInExtension(path, ".bmp"))
        return PictureFormat::Bmp;
    if (EndsInExtension(path, ".png"))
        return PictureFormat::Png;
    return PictureFormat::Unknown;
}

bool ParseBackground(const std::string& text, Background* background) {
    Background parsed;
    const std::string lower = Lower(text);
    // Needed only to call the color parser, which expects an index: "#102030" is passed as
    // "0=#102030" and the 0 it yields is not used.
    int index = 0;
    if (lower == "grid") {
        parsed.kind = BackgroundKind::Grid;
    } else if (lower == "none") {
        parsed.kind = BackgroundKind::None;
    } else if (ParseColorAssignment("0=" + text, &index, &parsed.color)) {
        parsed.kind = BackgroundKind::Solid;
    } else {
        return false;
    }
    if (background)
        *background = parsed;
    return true;
}
