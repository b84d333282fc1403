// Packs member files found from a base path into a TYX container.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "container/member_copy.h"
#include "container/result.h"
#include "container/sprite_geometry.h"
#include "platform/file.h"

// Where a pack failed, with the system's reason, for messages that name the
// path; the result code alone is what the Create dialog shows.
enum class PackFaultPlace {
    None,
    TempFolder, // no temporary container could be made or written there
    Output,     // the output (or the new file beside it) could not be made or written
};
struct PackFault {
    PackFaultPlace place = PackFaultPlace::None;
    std::string path; // the temporary folder or the output
    int systemError = 0;
};

// Everything one packing needs: where from, where to, and the values the
// header carries (views and cycles as given; the packer corrects them).
struct PackRequest : SpriteGeometry {
    std::string outputPath;
    std::string basePath;
    std::string extension = "JPG";       // its first three bytes go into the header
    std::optional<std::string> maskPath; // a one-view sprite's mask; none: basePath + ".BMP"
    // Told the path of each member file that was copied whole, in container
    // order (the file really read, after the case lookup), on the caller's
    // thread once the container is written; for depfiles. Empty: nobody
    // listens.
    std::function<void(const std::string& path)> memberRead;
    // When set, told where a failure happened (member files are not named:
    // the caller looks at them itself).
    PackFault* fault = nullptr;
};

// Writes the uncompressed container into a temporary file, compresses it at
// level 6 into the output path and removes the temporary file. A container of
// 1 MiB or more is deflated on the shared pool while it is being written,
// from a copy in memory; the output is opened only once the container was
// written whole.
TyxResult PackSprite(const PackRequest& request);

// PackSprite with the thirteen arguments; null paths or extension give
// E_INVALIDARG. `maskPath` is the mask of a one-view sprite (null: basePath +
// ".BMP").
TyxResult PackTyx(const char* outputPath, const char* basePath, const char* extension,
                  uint32_t flags, int32_t cycles, int32_t views, int32_t xOffset, int32_t yOffset,
                  int32_t tileWidth, int32_t tileHeight, int32_t tileMidX, int32_t tileMidY,
                  const char* maskPath);

// Appends one member record (u32 length, then the bytes) for the file at `path`.
TyxResult AppendMemberFile(FileHandle container, const char* path);

// The same record into any record output.
TyxResult AppendMemberRecord(RecordOutput& container, const char* path);
