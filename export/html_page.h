// One self-contained HTML file that shows a sprite: the browser viewer's
// page with the container's bytes (base64) and the tint colours written
// into it, so it opens from anywhere with nothing beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_result.h"
#include "viewer/compose/tint_table.h"

struct HtmlSprite {
    std::string name;                  // the file name the page shows and its reasons give
    std::vector<uint8_t> bytes;        // the container as it is on disk
    uint32_t colors[kTintColors] = {}; // COLORREF 0x00BBGGRR
    int32_t view = 0;
    int32_t zoom = 1; // whole picture, as render --zoom
};

// The page with the sprite inlined before its script, or empty when `page`
// has no place for it (not the viewer's page).
std::string HtmlWithSprite(std::string_view page, const HtmlSprite& sprite);

// Reads the container at `path` into `sprite->bytes`. False with the
// system's reason in LastSystemError().
bool ReadContainerBytes(const std::string& path, HtmlSprite* sprite);

// Writes HtmlWithSprite of the viewer page tyxtool was built with; fails with
// InvalidArgument when it was built without one.
ExportResult WriteHtmlFile(const HtmlSprite& sprite, const std::string& path);

// The page of the container at `containerPath` as it is on disk, named by
// its file name, in `look`'s colours, view and zoom, written to `path`.
// NoWebPage in a build without the page (nothing read or written);
// ReadFailed with the system's error when the container cannot be read.
ExportResult ExportHtmlPage(const std::string& containerPath, const HtmlSprite& look,
                            const std::string& path);

std::string Base64(const uint8_t* bytes, size_t size);
