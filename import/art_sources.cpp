/*
 * Finds the files that make up a sprite and reads them into views of equally sized frames. ReadArt
 * clears the result, lets ReadViews choose a route by file kind and layout, and finishes with
 * CheckShape, which sets the frame size. Aseprite files and grid sheets fill all their views in
 * one go; other sources go view by view through ReadViewFrames, as numbered sequences, folders,
 * animations or strips. Single pictures and frame files pass through ReadPictures, which also
 * records each file in `files` once its bytes are in. The first failure ends the reading, with the
 * file and reason in `error`.
 */
#include "import/art_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

#include "import/layered_readers.h"
#include "import/picture_readers.h"
#include "import/source_bytes.h"
#include "platform/file.h"
#include "platform/utf8_path.h"

namespace {

enum class Kind { Png, Gif, Webp, Ora, Aseprite, Folder, Other };

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Works on the file name alone, so a dot in a folder's name is not taken for an extension. The
// result is in lower case and keeps its dot, as KindOf compares it.
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : Lower(name.substr(dot));
}

// The extension is tested before the disk, so a folder called walk.png counts as a PNG. Only names
// with no known extension cost a look at the file system.
Kind KindOf(const std::string& path) {
    const std::string ext = ExtensionOf(path);
    if (ext == ".png")
        return Kind::Png;
    if (ext == ".gif")
        return Kind::Gif;
    if (ext == ".webp")
        return Kind::Webp;
    if (ext == ".ora")
        return Kind::Ora;
    if (ext == ".ase" || ext == ".aseprite")
        return Kind::Aseprite;
    if (IsFolder(path.c_str()))
        return Kind::Folder;
    return Kind::Other;
}

std::string SizeText(int32_t w, int32_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The pictures of one file, each one frame or one strip.
bool ReadPictures(const std::string& path, Art* art, std::vector<Picture>* pictures,
                  ArtError* error) {
    std::vector<uint8_t> bytes;
    if (!ReadSourceBytes(path, &bytes, error))
        return false;
    // Recorded before decoding, so a file that was read but turns out to be damaged is listed too.
    art->files.push_back(path);
    pictures->clear();
    // PNG and OpenRaster give exactly one picture, so its slot is made here; the GIF and WebP
    // readers fill the list themselves, one picture a frame.
    switch (KindOf(path)) {
    case Kind::Png:
        pictures->emplace_back();
        return ReadPng(bytes, path, &pictures->back(), error);
    case Kind::Ora:
        pictures->emplace_back();
        return ReadOra(bytes, path, &pictures->back(), error);
    case Kind::Gif:
        return ReadGif(bytes, path, pictures, error);
    case Kind::Webp:
        return ReadWebp(bytes, path, pictures, error);
    default:
        *error = {path, "is not a picture this tool reads (PNG, GIF, WebP, OpenRaster, Aseprite)"};
        return false;
    }
}

// The rectangle must lie inside the source, as nothing here clips it; both callers get theirs from
// an exact division. Codes are copied only when the source has them, so a picture without code
// layers keeps its empty list.
Picture Cut(const Picture& from, int32_t left, int32_t top, int32_t w, int32_t h) {
    Picture out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (!from.codes.empty())
        out.codes.resize(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = from.Pixel(left, top + y);
        std::copy(row, row + static_cast<size_t>(w) * 4, out.Pixel(0, y));
        if (!from.codes.empty())
            for (int32_t x = 0; x < w; ++x)
                out.codes[static_cast<size_t>(y) * w + x] = from.CodeAt(left + x, top + y);
    }
    return out;
}

// A strip 256 wide with 8 cycles gives frames 32 wide, cut at x = 0, 32 and so on up to 224. A
// width that leaves a remainder is refused, since the frames would drift or lose columns.
bool CutStrip(const std::string& path, const Picture& strip, int32_t cycles,
              std::vector<Picture>* frames, ArtError* error) {
    if (cycles < 1 || strip.width % cycles != 0) {
        *error = {path, "is " + std::to_string(strip.width) + " pixels wide, not a multiple of " +
                            std::to_string(cycles) + " cycles"};
        return false;
    }
    const int32_t fw = strip.width / cycles;
    for (int32_t c = 0; c < cycles; ++c)
        frames->push_back(Cut(strip, c * fw, 0, fw, strip.height));
    return true;
}

// The base of a view file's name: the stem up to its first "_0", as pack
// finds members.
std::string ViewFile(const std::string& path, int32_t views, int32_t view) {
    // A single view uses the file exactly as named, even when the name holds "_0".
    if (views <= 1)
        return path;
    const std::string folder = path.substr(0, path.size() - FileNameOf(path).size());
    std::string name = FileNameOf(path);
    const std::string ext =
        name.rfind('.') == std::string::npos ? "" : name.substr(name.rfind('.'));
    std::string stem = name.substr(0, name.size() - ext.size());
    // Any view's file can be the one named: for view 3, both hero.png and hero_00.png lead to
    // hero_03.png. A folder works the same way, hero_00 leading to hero_03.
    const size_t cut = stem.find("_0");
    if (cut != std::string::npos)
        stem = stem.substr(0, cut);
    return folder + stem + "_0" + std::to_string(view) + ext;
}

// NAME_VV_FFF.ext: the sequence's name and view.
bool SequenceParts(const std::string& path, std::string* base, int* view) {
    // The first group is greedy, so the last two numbers count as view and frame: a_01_02_003.png
    // has base a_01 and view 2. Static, so the pattern is compiled once.
    static const std::regex kSequence(R"(^(.*)_([0-9][0-9])_([0-9]{3,})\.[A-Za-z]+$)");
    std::smatch m;
    const std::string name = FileNameOf(path);
    if (!std::regex_match(name, m, kSequence))
        return false;
    *base = m[1];
    *view = std::stoi(m[2]);
    return true;
}

// Returns bare names, which the caller joins to the folder again. A folder that cannot be opened
// gives an empty list through `ec`, and the callers report that as no frames.
std::vector<std::string> ArtFilesIn(const std::string& folder, const std::regex& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder), ec)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (std::regex_match(name, pattern) && KindOf(name) != Kind::Other)
            names.push_back(name);
    }
    // The directory is listed in no fixed order, and this order becomes the cycle order. Frame
    // numbers padded to the same width sort as numbers do.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

// Puts a backslash before each special character, so that a base such as hero(1) matches only
// itself when it becomes part of a pattern.
std::string RegexEscaped(const std::string& text) {
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, kSpecial, R"(\$&)");
}

// Appends, so the frames follow the order of `names`. A file may bring several, as an animated GIF
// does.
bool ReadFrameFiles(const std::string& folder, const std::vector<std::string>& names, Art* art,
                    std::vector<Picture>* frames, ArtError* error) {
    for (const std::string& name : names) {
        std::vector<Picture> pictures;
        if (!ReadPictures(Joined(folder, name), art, &pictures, error))
            return false;
        for (Picture& p : pictures)
            frames->push_back(std::move(p));
    }
    return true;
}

bool ReadSequenceView(const std::string& path, const std::string& base, int view, Art* art,
                      std::vector<Picture>* frames, ArtError* error) {
    const std::string folder = path.substr(0, path.size() - FileNameOf(path).size());
    // Two digits and the ending zero. The view fits, as it comes from the two digits in the file
    // name or from a view count of at most 8.
    char number[3];
    std::snprintf(number, sizeof number, "%02d", view);
    const std::regex pattern(RegexEscaped(base) + "_" + number + R"(_[0-9]{3,}\.[A-Za-z]+)");
    // A path without a folder searches the current one, but the names are joined to the empty
    // folder later, so the files are listed as the caller wrote them.
    const std::vector<std::string> names = ArtFilesIn(folder.empty() ? "." : folder, pattern);
    if (names.empty()) {
        *error = {Joined(folder, base + "_" + number + "_000" + ExtensionOf(path)),
                  "no frames of view " + std::to_string(view) + " were found"};
        return false;
    }
    return ReadFrameFiles(folder, names, art, frames, error);
}

bool ReadFolderView(const std::string& folder, Art* art, std::vector<Picture>* frames,
                    ArtError* error) {
    if (!IsFolder(folder.c_str())) {
        *error = {folder, "is not a folder"};
        return false;
    }
    const std::vector<std::string> names = ArtFilesIn(folder, std::regex(".*"));
    if (names.empty()) {
        *error = {folder, "holds no pictures"};
        return false;
    }
    return ReadFrameFiles(folder, names, art, frames, error);
}

// Both grid numbers must be above zero, which ReadViews checks, since they are divisors here. They
// alone decide the shape: a 4x8 grid on a 128x256 sheet gives 8 views of 4 frames, each 32x32.
bool ReadSheet(const std::string& path, const ArtLayout& layout, Art* art, ArtError* error) {
    std::vector<Picture> pictures;
    if (!ReadPictures(path, art, &pictures, error))
        return false;
    const Picture& sheet = pictures.front();
    if (sheet.width % layout.gridCols != 0 || sheet.height % layout.gridRows != 0) {
        *error = {path, "is " + SizeText(sheet.width, sheet.height) + ", which a grid of " +
                            SizeText(layout.gridCols, layout.gridRows) + " does not divide"};
        return false;
    }
    const int32_t fw = sheet.width / layout.gridCols;
    const int32_t fh = sheet.height / layout.gridRows;
    // All the rows are made first, so the loop below can add to each view by its index.
    art->views.assign(static_cast<size_t>(layout.gridRows), {});
    for (int32_t r = 0; r < layout.gridRows; ++r)
        for (int32_t c = 0; c < layout.gridCols; ++c)
            art->views[static_cast<size_t>(r)].push_back(Cut(sheet, c * fw, r * fh, fw, fh));
    return true;
}

bool ReadViewFrames(const std::string& source, const ArtLayout& layout, int32_t view, Art* art,
                    std::vector<Picture>* frames, ArtError* error) {
    std::string base;
    int firstView = 0;
    // A folder is never taken for a sequence, even when its name looks like one. With several
    // views, the view number in the given name is ignored and each is looked up in turn; with one
    // view, that number chooses the frames: hero_02_000.png reads view 2.
    if (KindOf(source) != Kind::Folder && SequenceParts(source, &base, &firstView))
        return ReadSequenceView(source, base, layout.views > 1 ? view : firstView, art, frames,
                                error);
    const std::string path = ViewFile(source, layout.views, view);
    if (KindOf(source) == Kind::Folder)
        return ReadFolderView(path, art, frames, error);
    std::vector<Picture> pictures;
    if (!ReadPictures(path, art, &pictures, error))
        return false;
    // Several pictures are already the cycles, so the layout's count is not used. A single picture
    // is taken as a strip and cut by that count, which leaves it whole when the count is 1.
    if (pictures.size() > 1) {
        *frames = std::move(pictures);
        return true;
    }
    return CutStrip(path, pictures.front(), layout.cycles, frames, error);
}

// The layout plays no part here: the tags alone set the views, in the order the file lists them,
// and their lengths set the cycles.
bool ReadAsepriteViews(const std::string& path, Art* art, ArtError* error) {
    std::vector<uint8_t> bytes;
    if (!ReadSourceBytes(path, &bytes, error))
        return false;
    art->files.push_back(path);
    AsepriteArt ase;
    if (!ReadAseprite(bytes, path, &ase, error))
        return false;
    if (ase.tags.empty()) {
        art->views.push_back(std::move(ase.frames));
        return true;
    }
    if (ase.tags.size() != 1 && ase.tags.size() != 8) {
        *error = {path, "has " + std::to_string(ase.tags.size()) +
                            " tags; the views are 8 tags, or one (or none: all frames one view)"};
        return false;
    }
    // Both ends of a tag are included, so a tag from 4 to 7 is 4 frames long.
    const int32_t length = ase.tags.front().to - ase.tags.front().from + 1;
    for (const FrameTag& tag : ase.tags) {
        if (tag.to - tag.from + 1 != length) {
            *error = {path, "tag '" + tag.name + "' has " + std::to_string(tag.to - tag.from + 1) +
                                " frames and tag '" + ase.tags.front().name + "' " +
                                std::to_string(length) + "; every view needs as many cycles"};
            return false;
        }
        // ReadAseprite has checked the tags against the frame count, so both ends are in range.
        // The frames are copied, not moved, because two tags may cover the same frame.
        art->views.emplace_back(ase.frames.begin() + tag.from, ase.frames.begin() + tag.to + 1);
    }
    return true;
}

// One frame size for every frame of every view, and as many cycles in each.
bool CheckShape(Art* art, ArtError* error) {
    // Needs at least one view with a frame in it, which ReadArt makes sure of before the call.
    // That first frame is the measure for all the others.
    const Picture& first = art->views.front().front();
    const size_t cycles = art->views.front().size();
    for (size_t v = 0; v < art->views.size(); ++v) {
        if (art->views[v].size() != cycles) {
            *error = {art->files.back(), "view " + std::to_string(v) + " has " +
                                             std::to_string(art->views[v].size()) +
                                             " cycles and view 0 " + std::to_string(cycles)};
            return false;
        }
        for (const Picture& p : art->views[v])
            if (p.width != first.width || p.height != first.height) {
                *error = {art->files.back(), "mixed frame sizes: view " + std::to_string(v) +
                                                 " has " + SizeText(p.width, p.height) +
                                                 ", view 0 " + SizeText(first.width, first.height)};
                return false;
            }
    }
    // One test is enough, since every other frame has just been found equal to this one.
    if (first.width <= 0 || first.height <= 0) {
        *error = {art->files.back(), "has empty frames"};
        return false;
    }
    art->frameWidth = first.width;
    art->frameHeight = first.height;
    return true;
}

bool ReadViews(const std::string& source, const ArtLayout& layout, Art* art, ArtError* error) {
    const Kind kind = KindOf(source);
    if (kind == Kind::Aseprite)
        return ReadAsepriteViews(source, art, error);
    if (kind == Kind::Other) {
        *error = {source,
                  "is not a picture this tool reads (PNG, GIF, WebP, OpenRaster, Aseprite)"};
        return false;
    }
    if (layout.gridCols > 0 && layout.gridRows > 0)
        return ReadSheet(source, layout, art, error);
    const int32_t views = std::clamp(layout.views, 1, 8);
    for (int32_t v = 0; v < views; ++v) {
        // The new view is filled in place through a pointer into `views`, so nothing called from
        // here may add to that list: growing it would leave the pointer dangling.
        art->views.emplace_back();
        if (!ReadViewFrames(source, layout, v, art, &art->views.back(), error))
            return false;
    }
    return true;
}

} // namespace

bool IsArtSource(const std::string& path) {
    return KindOf(path) != Kind::Other;
}

bool IsExistingArt(const std::string& path) {
    return IsArtSource(path) && PathExists(path.c_str());
}

bool ReadArt(const std::string& source, const ArtLayout& layout, Art* art, ArtError* error) {
    *art = Art();
    if (!ReadViews(source, layout, art, error) || art->views.empty() ||
        art->views.front().empty()) {
        // Readers that fail give their own reason. It is empty when they succeeded but found no
        // frames, provided the caller passed in a fresh `error`.
        if (error->reason.empty())
            *error = {source, "holds no frames"};
        return false;
    }
    return CheckShape(art, error);
}
