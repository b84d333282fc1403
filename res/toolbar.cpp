// Toolbar 128 and its bitmap: eight 16 x 15 images in 16 colours, drawn
// here as one grid per button and joined into the strip at first use.
#include <array>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "res/tyx_resources.h"

namespace {

// Every image has this size. The array bound fixes the number of rows, but a row's length is
// unchecked: each string needs 16 characters, or the images after it shift and the strip's row no
// longer matches the width in its header. A grid with a row too few would end in a null pointer,
// which StripRows would append.
constexpr int kWidth = 16, kHeight = 15;
using Image = std::array<const char*, kHeight>;

// clang-format off
constexpr Image kNew = {
    "................",
    "...kkkkkkkk.....",
    "...kwwwwwwkk....",
    "...kwwwwwwkwk...",
    "...kwwwwwwkkkk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................",
};
constexpr Image kOpen = {
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyyyyykkkkkkk...",
    "kyyyyyyyyyyyk...",
    "kyyyyyyyyyyyk...",
    "kyyykkkkkkkkkkkk",
    "kyykoooooooooook",
    "kykoooooooooook.",
    "kkoooooooooook..",
    "kkkkkkkkkkkkk...",
    "................",
    "................",
};
constexpr Image kSave = {
    "................",
    ".kkkkkkkkkkkkk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbbkkkkkkkbbk..",
    ".kbbbbbbbbbbbk..",
    ".kbbkkkkkkkbbk..",
    ".kbbkssgsskbbk..",
    ".kbbkssgsskbbk..",
    ".kbbkssgsskbbk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
};
constexpr Image kCut = {
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "......rkr.......",
    "....rrr.rrr.....",
    "...r..r.r..r....",
    "...r..r.r..r....",
    "...r..r.r..r....",
    "....rr...rr.....",
};
constexpr Image kCopy = {
    "kkkkkkkkk.......",
    "kwwwwwwwk.......",
    "kwkkkkkwk.......",
    "kwwwwwwwk.......",
    "kwkkkkkwk.......",
    "kwwwwwkkkkkkkkkk",
    "kwkkkkkwwwwwwwwk",
    "kwwwwwkwbbbbbbwk",
    "kwkkkkkwwwwwwwwk",
    "kkkkkkkwbbbbbbwk",
    "......kwwwwwwwwk",
    "......kwbbbbbbwk",
    "......kwwwwwwwwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkkk",
};
constexpr Image kPaste = {
    "....kkkkk.......",
    ".kkkksssskkk....",
    "kooookkkkoook...",
    "koooooooooook...",
    "koooooooooook...",
    "kooooookkkkkkkkk",
    "kooooookwwwwwwwk",
    "kooooookwbbbbbwk",
    "kooooookwwwwwwwk",
    "kooooookwbbbbbwk",
    "kooooookwwwwwwwk",
    "kooooookwbbbbbwk",
    "kkkkkkkkwwwwwwwk",
    ".......kwwwwwwwk",
    ".......kkkkkkkkk",
};
constexpr Image kPrint = {
    "................",
    ".....kkkkkkk....",
    ".....kwwwwwk....",
    ".....kwwwwwk....",
    ".....kwwwwwk....",
    ".kkkkkkkkkkkkkkk",
    ".ksssssssssssssk",
    ".ksssssssssssRsk",
    ".kgggggggggggggk",
    ".kkkkkkkkkkkkkkk",
    "...kwwwwwwwwwk..",
    "...kwbbbbbbbwk..",
    "...kwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................",
};
constexpr Image kAbout = {
    "................",
    ".....bbbbbb.....",
    "....bbb..bbb....",
    "....bbb..bbb....",
    ".........bbb....",
    "........bbb.....",
    ".......bbb......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "................",
    "......bbb.......",
    "......bbb.......",
    "................",
    "................",
};
// clang-format on

// In the order of the toolbar's buttons.
constexpr std::array<const Image*, 8> kImages = {&kNew,  &kOpen,  &kSave,  &kCut,
                                                 &kCopy, &kPaste, &kPrint, &kAbout};

// XPM colour lines, keyed by their first character. A letter used in a grid needs its line here,
// and case counts: r is dark red, R bright red. The dot is transparent.
constexpr const char* kPalette[] = {
    ". c None",    "k c #000000", "w c #FFFFFF", "g c #808080", "s c #C0C0C0",
    "y c #FFFF00", "o c #808000", "b c #000080", "r c #800000", "R c #FF0000",
};

// Builds the XPM text once, in the order the format demands: header, colours, pixel rows. The
// strings must stay unchanged afterwards, because StripXpm hands out pointers into them.
const std::vector<std::string>& StripRows() {
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> lines;
        // Width, height, number of colours and characters per pixel: 16 * 8 images gives "128 15
        // 10 1".
        lines.push_back(std::to_string(kWidth * int(kImages.size())) + " " +
                        std::to_string(kHeight) + " " + std::to_string(std::size(kPalette)) + " 1");
        for (const char* colour : kPalette)
            lines.emplace_back(colour);
        // Row y of the strip is row y of the eight images end to end, so image i starts at column
        // 16 * i; kCut, at index 3, fills columns 48 to 63.
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (const Image* image : kImages)
                row += (*image)[size_t(y)];
            lines.push_back(row);
        }
        return lines;
    }();
    return rows;
}

// The same lines as the array of C strings an XPM reader takes: 1 header, 10 colours and 15 rows,
// 26 pointers in all. No null ends it, as the header gives the counts.
const char* const* StripXpm() {
    static const std::vector<const char*> pointers = [] {
        std::vector<const char*> all;
        for (const std::string& row : StripRows())
            all.push_back(row.c_str());
        return all;
    }();
    return pointers.data();
}

// Separators have no image, so only the other eight entries pair up with kImages: ID_EDIT_CUT is
// the fifth entry here but takes image 3.
const UINT kButtons[] = {
    ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,  ID_SEPARATOR, ID_EDIT_CUT,  ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT,
};

// Shares its id with the bitmap below and its image size with the grids.
const ToolBarResource kToolBars[] = {{IDR_MAINFRAME, kWidth, kHeight, kButtons}};

} // namespace

// Built on the first call from pointers that are static too, so the reference stays good until
// exit.
const BitmapResource& ToolBarBitmap() {
    static const BitmapResource bitmap{IDR_MAINFRAME, StripXpm()};
    return bitmap;
}

std::span<const ToolBarResource> TyxToolBars() {
    return kToolBars;
}
