/*
 * Turns a sprite's art into encoded image strips and masks in memory, and later writes them out as
 * member files. MakeArtMembers comes first: it reads the art, settles the base name and passes the
 * pictures, with the choice of mask, to the strip encoder. WriteArtMembers and FirstImageMember
 * then build their paths from the same ArtMembers through the same two helpers, so the path given
 * to a packer matches the file written. A step that fails returns false with a sentence in
 * `failure`.
 */
#include "import/art_members.h"

#include <cstdio>

#include "export/atomic_output.h"
#include "image/bmp.h"
#include "import/art_sources.h"
#include "platform/block_owner.h"
#include "platform/file.h"
#include "platform/system_error.h"

namespace {

// An empty folder gives the bare name, since a separator in front would point at the root.
// Otherwise a slash is added only where the folder lacks one: both "out" and "out/" give
// "out/hero.JPG".
std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

// The number depends on how many views there are, not on which is asked for: a lone view of hero
// is hero.JPG, while view 3 of eight is hero_03.JPG.
std::string MemberName(const ArtMembers& members, size_t view, const char* ext) {
    if (members.views.size() == 1)
        return members.name + ext;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02zu", view);
    return members.name + suffix + ext;
}

// `failure` is written only when the export fails, so a message already there survives a success.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* failure) {
    const ExportResult r = WriteFileReplacing(path, [&](ByteSink& sink) {
        if (!sink.Write(bytes.data(), bytes.size()))
            return ExportResult::Fail(ExportStatus::WriteFailed);
        return ExportResult{};
    });
    if (r.ok())
        return true;
    *failure = "cannot write " + path + ": " + ExportStatusText(r.status);
    return false;
}

std::string SizeText(int32_t width, int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The codes of the mask file a one-view sprite was given, when its size fits
// the art: as wide as the strip, or as one frame (shared by every cycle).
bool ReadGivenMask(const std::string& path, const Art& art, MaskCodes* mask, std::string* failure) {
    if (art.views.size() != 1) {
        *failure = path + ": a mask file is the mask of a one-view sprite; the art has " +
                   std::to_string(art.views.size()) + " views";
        return false;
    }
    {
        // This open only finds out whether the file can be read, so that the system's own reason
        // can be reported. The scope closes the handle again before the mask is loaded by path
        // below.
        const ScopedFile file(FileOpenRead(path.c_str(), FileSharing::Read));
        if (!file.valid()) {
            *failure = path + ": " + SystemErrorText(LastSystemError());
            return false;
        }
    }
    AllocationBudget budget;
    const OwnedBlock block(LoadMaskBmpFile(path.c_str(), budget));
    const BlockLock bytes(block.get());
    if (!block || !MaskCodesOfBlock(bytes.bytes(), bytes.size(), mask)) {
        *failure = path + ": not a 4-bit BMP mask";
        return false;
    }
    // With 8 cycles of 32 pixel frames the mask may be 256 wide, a code for each strip pixel, or
    // 32 wide, one frame for all cycles. The height must equal the frame's in both cases.
    const int32_t stripWidth = art.frameWidth * art.Cycles();
    const bool widthFits = mask->width == stripWidth || mask->width == art.frameWidth;
    if (!widthFits || mask->height != art.frameHeight) {
        *failure = path + ": the mask is " + SizeText(mask->width, mask->height) +
                   "; the art's strip is " + SizeText(stripWidth, art.frameHeight) + " (frames " +
                   SizeText(art.frameWidth, art.frameHeight) + ")";
        return false;
    }
    return true;
}

} // namespace

bool ParseGrid(const std::string& text, int32_t* cols, int32_t* rows) {
    int c = 0;
    int r = 0;
    char x = 0;
    char extra = 0;
    // Exactly three conversions must succeed: "8x4" gives 3, while "8x4a" also fills `extra`,
    // gives 4 and is refused. The outputs stay untouched unless the whole text passes.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &c, &x, &r, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (c < 1 || r < 1 || c > 4096 || r > 8)
        return false;
    *cols = c;
    *rows = r;
    return true;
}

bool MakeArtMembers(const CreateValues& values, const ArtOptions& options, ArtMembers* members,
                    std::string* failure, ArtError* refusal) {
    ArtLayout layout;
    layout.views = values.multipleViews ? 8 : 1;
    layout.cycles = values.numberCycles < 1 ? 1 : values.numberCycles;
    if (!options.grid.empty())
        ParseGrid(options.grid, &layout.gridCols, &layout.gridRows);
    Art art;
    ArtError error;
    const bool read = ReadArt(values.baseFileName, layout, &art, &error);
    // Set before the result is looked at, so a refused sprite still lists the files that were
    // read.
    members->reads = art.files;
    // A sheet's grid sets its own number of views, such as 4 rows, whatever the layout asked for,
    // so the count is checked after reading.
    const bool sprite = read && (art.views.size() == 1 || art.views.size() == 8);
    if (read && !sprite)
        error = {values.baseFileName,
                 "has " + std::to_string(art.views.size()) + " views; a sprite has 1 or 8"};
    if (!sprite) {
        *failure = error.Text();
        if (refusal)
            *refusal = error;
        return false;
    }
    members->cycles = art.Cycles();
    std::string basePath;
    MakeBasePath(values.baseFileName, &basePath, &members->name);
    // When the base path gives no name, or one with a dot in it, the name is the file name up to
    // its first dot: art/hero.walk.png gives hero. Without any separator the search result plus
    // one wraps to 0, which keeps the whole text.
    if (members->name.empty() || members->name.find('.') != std::string::npos) {
        const std::string file =
            values.baseFileName.substr(values.baseFileName.find_last_of("/\\") + 1);
        members->name = file.substr(0, file.find('.'));
    }
    StripOptions strip;
    strip.quality = options.quality;
    strip.rule.opaqueFrom = static_cast<uint8_t>(options.opaqueFrom);
    strip.noMask = !values.hasMask;
    // Declared outside the branch because `strip` keeps only a pointer to it, which must stay
    // valid through EncodeMembers.
    MaskCodes given;
    if (values.hasMask && !values.maskFile.empty()) {
        members->reads.push_back(values.maskFile);
        if (!ReadGivenMask(values.maskFile, art, &given, failure))
            return false;
        strip.givenMask = &given;
    }
    if (!EncodeMembers(art, strip, &members->views)) {
        *failure = values.baseFileName + ": the encoded strip does not decode (an internal fault)";
        return false;
    }
    return true;
}

bool WriteArtMembers(const ArtMembers& members, const std::string& folder,
                     std::vector<std::string>* written, std::string* failure) {
    // Each path is listed as soon as its file is complete, so after a failure `written` still
    // names what the caller has to remove.
    for (size_t v = 0; v < members.views.size(); ++v) {
        const std::string image = JoinFolder(folder, MemberName(members, v, ".JPG"));
        if (!WriteBytes(image, members.views[v].jpeg, failure))
            return false;
        written->push_back(image);
        if (members.views[v].bmp.empty()) // no mask, or a given mask file packed as it is
            continue;
        const std::string mask = JoinFolder(folder, MemberName(members, v, ".BMP"));
        if (!WriteBytes(mask, members.views[v].bmp, failure))
            return false;
        written->push_back(mask);
    }
    return true;
}

std::string FirstImageMember(const ArtMembers& members, const std::string& folder) {
    return JoinFolder(folder, MemberName(members, 0, ".JPG"));
}

// An error equal to the limit passes; only a larger one counts.
int32_t ViewOverLimit(const ArtMembers& members, int32_t maxError) {
    for (size_t v = 0; v < members.views.size(); ++v)
        if (members.views[v].error.largest > maxError)
            return static_cast<int32_t>(v);
    return -1;
}
