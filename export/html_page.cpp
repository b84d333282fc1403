/*
 * Builds a standalone page by splicing a script element, which holds the sprite's settings and its
 * base64 data, into the viewer page. ExportHtmlPage covers the whole path: it fills in the name
 * and bytes from the container and passes the sprite to WriteHtmlFile, which splices with
 * HtmlWithSprite and saves with WriteTextFile. An empty string stands for a page without the mark,
 * so callers test for it before they write.
 */
#include "export/html_page.h"

#include <cstdio>
#include <new>

#include "export/output_files.h"
#include "export/web_page.h"
#include "platform/file.h"
#include "platform/file_bytes.h"

namespace {

// Where the page takes a sprite: a comment just before its script.
constexpr std::string_view kSpriteMark = "<!--@EMBEDDED_SPRITE@-->";

// A JSON string of a file name: quotes, backslashes and control characters
// escaped, and "<" too so that "</script>" in a name cannot end the element.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as below 0x20 and pass through
    // unchanged.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string SpriteScript(const HtmlSprite& sprite) {
    std::string colors;
    for (int i = 0; i < kTintColors; ++i)
        colors += (i ? "," : "") + std::to_string(sprite.colors[i]);
    // Only the name needs escaping: the other values are decimal numbers, and the base64 alphabet
    // has neither a quote nor "<".
    return "<script>window.TYX_EMBEDDED = {name: " + JsonString(sprite.name) +
           ", view: " + std::to_string(sprite.view) + ", zoom: " + std::to_string(sprite.zoom) +
           ", colors: [" + colors + "], data: \"" +
           Base64(sprite.bytes.data(), sprite.bytes.size()) + "\"};</script>";
}

} // namespace

std::string Base64(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of 3 bytes makes 4 digits: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const size_t left = size - i;
        // Bytes past the end count as zero bits, and "=" replaces the digits that would hold
        // nothing else. The single byte 0x4D gives the group 0x4D0000, digits 19 and 16, so
        // "TQ==".
        const uint32_t group = uint32_t{bytes[i]} << 16 |
                               (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += left > 1 ? kDigits[group >> 6 & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

std::string HtmlWithSprite(std::string_view page, const HtmlSprite& sprite) {
    const size_t at = page.find(kSpriteMark);
    if (at == std::string_view::npos)
        return "";
    std::string html(page.substr(0, at));
    html += SpriteScript(sprite);
    html += page.substr(at + kSpriteMark.size());
    return html;
}

bool ReadContainerBytes(const std::string& path, HtmlSprite* sprite) {
    ScopedFile file(FileOpenRead(path.c_str(), FileSharing::Read));
    uint64_t size = 0;
    // ReadExactly is given a 32-bit length, so a larger file is refused here, before the cast
    // below could cut its size.
    if (!file.valid() || !FileSize(file.get(), &size) || size > UINT32_MAX)
        return false;
    try {
        sprite->bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReadExactly(file.get(), sprite->bytes.data(), static_cast<uint32_t>(size));
}

ExportResult WriteHtmlFile(const HtmlSprite& sprite, const std::string& path) {
    const std::string html = HtmlWithSprite(WebViewerPage(), sprite);
    if (html.empty())
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    return WriteTextFile(html, path);
}

ExportResult ExportHtmlPage(const std::string& containerPath, const HtmlSprite& look,
                            const std::string& path) {
    if (WebViewerPage().empty())
        return ExportResult::Fail(ExportStatus::NoWebPage);
    // `look` supplies colours, view and zoom; its name and bytes are replaced from the container.
    HtmlSprite sprite = look;
    sprite.name = FileNameOf(containerPath);
    if (!ReadContainerBytes(containerPath, &sprite))
        return ExportResult::Fail(ExportStatus::ReadFailed, LastSystemError());
    return WriteHtmlFile(sprite, path);
}
