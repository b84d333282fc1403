// Sources made by outside programs and by a writer of the Aseprite layout,
// read into art and encoded: the mask codes of every frame, the error
// figures' coverage, and refusals of damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "art_fixtures.h"
#include "import/art_sources.h"
#include "import/strip_encoder.h"

namespace art_test {
namespace {

// The two frames differ in every row, so swapping or repeating a cycle shows up in the codes. Both
// must stay 6 by 4, since kW and kH are used for the sizes expected of them.
const Grid kFrame0 = {"..##..", ".####.", "bb##ss", "......"};
const Grid kFrame1 = {"...##.", "..####", "ss##bb", "#....#"};
// GIF has no partial alpha.
const Grid kGif0 = {"..##..", ".####.", "######", "......"};
// Row 2 is clear at both ends where kGif0 is opaque. The expected codes therefore come out only
// when the first frame has been disposed of before this one is drawn; otherwise its pixels would
// show through.
const Grid kGif1 = {"...##.", "..####", "..##..", "#....#"};

// Size of one frame, not of a strip: a view of two cycles is expected to be 2 * 6 = 12 wide.
constexpr int kW = 6;
constexpr int kH = 4;

// One row of the table run by EverySourceGivesTheCodesOfEveryFrame. A make function sets the
// source path and changes the layout only where the files cannot tell it themselves, as with a
// plain strip.
struct SourceCase {
    const char* name;
    // Null when the case writes its file without outside help. A named program that is not found
    // fails the test instead of skipping the case.
    const char* program; // needed on PATH
    // Makes the files in the folder; gives the path to read and its layout.
    std::function<bool(const std::string& folder, std::string* source, ArtLayout* layout)> make;
    // Expected grids, indexed by view and then by cycle. The outer size is also the number of
    // views the reader must find.
    std::vector<std::vector<Grid>> views;
};

// The width is taken from the first row, so the grid must not be empty and its rows must be
// equally long. The seed goes to RgbaOf along with the grid; callers vary it between frames or
// views.
bool Png(const std::string& folder, const Grid& grid, int seed, const std::string& name) {
    return WriteWithImageMagick(folder, RgbaOf(grid, seed), static_cast<int>(grid[0].size()),
                                static_cast<int>(grid.size()), name);
}

// Views share the expected grids even where their files were drawn with different seeds, because
// only the mask codes are compared with them.
std::vector<std::vector<Grid>> EightViews(const std::vector<Grid>& cycles) {
    return std::vector<std::vector<Grid>>(8, cycles);
}

// Joins grids from top to bottom, where SideBySide makes the cycles of a strip. They must be
// equally wide, as Png measures only the first row.
Grid Stacked(const std::vector<Grid>& rows) {
    Grid out;
    for (const Grid& g : rows)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

// Python's zipfile writes the OpenRaster files as the format asks: the
// mimetype first and stored, then stack.xml and the layers.
bool WriteOra(const std::string& folder, const std::string& name, const std::string& stackXml,
              const std::vector<std::string>& layers) {
    // The script opens stack.xml and the layers by bare name, so they must lie in this folder
    // before it runs there.
    fixtures::WriteFileBytes(folder + "/stack.xml", Bytes(stackXml.begin(), stackXml.end()));
    // The names are pasted into Python string literals as they are, so they must hold no quotes or
    // backslashes.
    std::string script =
        "import zipfile\n"
        "z = zipfile.ZipFile('" +
        name +
        "', 'w')\n"
        "z.writestr('mimetype', 'image/openraster', compress_type=zipfile.ZIP_STORED)\n"
        "z.write('stack.xml', 'stack.xml', compress_type=zipfile.ZIP_DEFLATED)\n";
    // A layer is stored under data/, which is the path the src attributes in kOraStack use.
    for (const std::string& layer : layers)
        script +=
            "z.write('" + layer + "', 'data/" + layer + "', compress_type=zipfile.ZIP_DEFLATED)\n";
    // Closing writes the zip's central directory, which readers use to find the entries.
    script += "z.close()\n";
    fixtures::WriteFileBytes(folder + "/make_ora.py", Bytes(script.begin(), script.end()));
    return RunIn(folder, "python3 make_ora.py");
}

// OpenRaster lists the topmost layer first, so the art lies at the bottom. The shadow gets its
// place from the nested stack's offset, not its own, and the comment and the escaped ampersand
// give the XML parsing something to handle.
const char* kOraStack =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<image version=\"0.0.5\" w=\"6\" h=\"4\">\n"
    " <stack>\n"
    "  <layer name=\"cover\" src=\"data/cover.png\" visibility=\"hidden\" />\n"
    "  <layer name=\"Tint2\" src=\"data/tint.png\" x=\"2\" y=\"0\" />\n"
    "  <stack x=\"2\" y=\"2\"><layer name=\"shadow\" src=\"data/shadow.png\" /></stack>\n"
    "  <!-- the art itself -->\n"
    "  <layer name=\"art &amp; more\" src=\"data/art.png\" opacity=\"1.0\" />\n"
    " </stack>\n"
    "</image>\n";

// The layer PNGs are smaller than the canvas where the stack gives an offset: the tint is 2x2 and
// the shadow 2x1. The cover fills the whole canvas, so ignoring its hidden state would change the
// codes everywhere.
bool MakeOra(const std::string& folder, std::string* source) {
    const Grid art = {"..gg..", ".#gg#.", "##..##", "......"};
    const Grid grey2x2 = {"gg", "gg"};
    const Grid shadow = {"##"};
    const Grid cover = {"######", "######", "######", "######"};
    // The tint keeps the alpha RgbaOf gave it, but its colour becomes a flat 100, a value that
    // TintLayersSetTheGreenTheTintReads can tell from the art's own.
    Bytes tint = RgbaOf(grey2x2, 0);
    for (size_t i = 0; i < tint.size(); i += 4)
        tint[i] = tint[i + 1] = tint[i + 2] = 100;
    *source = folder + "/hero.ora";
    // The chain stops at the first failure, and WriteOra comes last because it zips the PNGs made
    // before it.
    return Png(folder, art, 0, "art.png") && Png(folder, shadow, 0, "shadow.png") &&
           Png(folder, cover, 0, "cover.png") &&
           WriteWithImageMagick(folder, tint, 2, 2, "tint.png") &&
           WriteOra(folder, "hero.ora", kOraStack,
                    {"art.png", "shadow.png", "cover.png", "tint.png"});
}

// The tint at (2, 0) covers columns 2 and 3 of rows 0 and 1, giving the 9s. The shadow, moved by
// its stack to (2, 2), fills the gap the art leaves in row 2.
const Grid kOraCodes = {"..99..", ".#99#.", "##ss##", "......"};

// Turns a grid into the cel bytes of one Aseprite colour depth: four bytes a pixel at 32, value
// and alpha at 16, and a palette index otherwise.
Bytes GridPixels(const Grid& grid, int depth, int seed) {
    const Bytes rgba = RgbaOf(grid, seed);
    Bytes out;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint8_t alpha = rgba[i + 3];
        if (depth == 32) {
            out.insert(out.end(), rgba.begin() + i, rgba.begin() + i + 4);
        } else if (depth == 16) {
            // Transparent pixels and those without red become 0, the rest one flat grey. Alpha is
            // passed on unchanged, so partly transparent kinds stay so.
            out.push_back(alpha == 0 || rgba[i] == 0 ? 0 : 150); // value
            out.push_back(alpha);
        } else {
            // i / 4 is the pixel number, split into row and column: in a grid 6 wide, pixel 8 is
            // row 1, column 2.
            const char kind = grid[(i / 4) / grid[0].size()][(i / 4) % grid[0].size()];
            // These indices must match the palette order in MakeAsepriteIndexed, with 0 as its
            // transparent index. Any kind other than '.', '#' and 'b' falls to 3.
            out.push_back(kind == '.' ? 0 : kind == '#' ? 1 : kind == 'b' ? 2 : 3);
        }
    }
    return out;
}

// The cel takes its size from the grid. Its position is not set here, so a caller that wants an
// offset sets it afterwards, as the shadow cel does with y.
AseCel WholeCel(int layer, const Grid& grid, int depth, int seed, bool compressed = true) {
    AseCel cel;
    cel.layer = layer;
    cel.width = static_cast<int>(grid[0].size());
    cel.height = static_cast<int>(grid.size());
    cel.pixels = GridPixels(grid, depth, seed);
    cel.compressed = compressed;
    return cel;
}

// Eight tags of one frame each; a shadow layer with a raw cel in frame 0 at
// (0, 3); frame 2's body is a linked cel of frame 0's.
bool MakeAsepriteRgba(const std::string& folder, std::string* source) {
    AseFile file;
    file.width = kW;
    file.height = kH;
    // Cels refer to layers by their index in this list. The third layer is hidden yet has an
    // opaque cel over the whole canvas in each frame, so the expected codes hold only if it is
    // left out.
    file.layers = {{"body"}, {"shadow"}, {"hidden", false}};
    for (int f = 0; f < 8; ++f) {
        std::vector<AseCel> cels;
        // The link brings over the body cel alone. Frame 0's shadow is on another layer, so view 2
        // is expected to be plain kFrame0.
        if (f == 2) {
            AseCel link;
            link.layer = 0;
            link.linkTo = 0;
            cels.push_back(link);
        } else {
            cels.push_back(WholeCel(0, f % 2 ? kFrame1 : kFrame0, 32, f));
        }
        // A single '#' pixel placed where kFrame0 is empty. It is expected as 's', not '#', so the
        // layer it lies on decides its code.
        if (f == 0) {
            AseCel shadow = WholeCel(1, {"#"}, 32, 0, false);
            shadow.y = 3;
            cels.push_back(shadow);
        }
        cels.push_back(WholeCel(2, {"######", "######", "######", "######"}, 32, 0));
        file.frames.push_back(cels);
        // The tag starts and ends on the same frame. The layout is left alone, so the eight views
        // of one cycle have to come from the tags.
        file.tags.push_back({"dir" + std::to_string(f), f, f});
    }
    *source = folder + "/hero.aseprite";
    fixtures::WriteFileBytes(*source, WriteAseprite(file));
    return true;
}

// The grid is taken by value, so the shared kFrame0 is not changed. Indexing is row first: x 0, y
// 3 is g[3][0].
Grid WithShadowAt03(Grid g) {
    g[3][0] = 's';
    return g;
}

// With no tags, both frames are expected as the cycles of a single view.
bool MakeAsepriteGrey(const std::string& folder, std::string* source) {
    AseFile file;
    file.width = kW;
    file.height = kH;
    file.depth = 16;
    file.layers = {{"Layer 1"}};
    file.frames = {{WholeCel(0, kFrame0, 16, 0)}, {WholeCel(0, kFrame1, 16, 1)}};
    *source = folder + "/grey.ase";
    fixtures::WriteFileBytes(*source, WriteAseprite(file));
    return true;
}

// Three frames, one tag over frames 1 and 2; index 0 is transparent.
bool MakeAsepriteIndexed(const std::string& folder, std::string* source) {
    AseFile file;
    file.width = kW;
    file.height = kH;
    file.depth = 8;
    file.transparentIndex = 0;
    // Entry 0 has the same top byte as the opaque entry 1, so it is transparentIndex that hides
    // it, not its colour. Entries 2 and 3 have 0x80 there and serve the 'b' and 's' pixels.
    file.palette = {0xFF000000, 0xFF0000FF, 0x803C3228, 0x80000000};
    file.layers = {{"pixels"}};
    // Frame 0 lies outside the tag, so this full grid must not appear in the result, which has two
    // cycles although the file has three frames.
    const Grid junk = {"######", "######", "######", "######"};
    file.frames = {
        {WholeCel(0, junk, 8, 0)}, {WholeCel(0, kFrame0, 8, 0)}, {WholeCel(0, kFrame1, 8, 0)}};
    file.tags = {{"walk", 1, 2}};
    *source = folder + "/indexed.aseprite";
    fixtures::WriteFileBytes(*source, WriteAseprite(file));
    return true;
}

std::vector<SourceCase> Cases() {
    return {
        {"png strip",
         "convert",
         [](const std::string& d, std::string* s, ArtLayout* l) {
             // A plain PNG does not say where its frames end: the 12x4 image becomes two 6x4
             // frames only through this count.
             l->cycles = 2;
             *s = d + "/walk.png";
             return Png(d, SideBySide({kFrame0, kFrame1}), 0, "walk.png");
         },
         {{kFrame0, kFrame1}}},
        {"png sequence",
         "convert",
         [](const std::string& d, std::string* s, ArtLayout*) {
             *s = d + "/walk_00_000.png";
             // Only the first file's path is given and the layout stays at its defaults, so the
             // second frame has to be found by its numbered name.
             return Png(d, kFrame0, 0, "walk_00_000.png") && Png(d, kFrame1, 1, "walk_00_001.png");
         },
         {{kFrame0, kFrame1}}},
        {"folder of frames",
         "convert",
         [](const std::string& d, std::string* s, ArtLayout*) {
             std::filesystem::create_directories(d + "/walk");
             *s = d + "/walk";
             // The second frame is written first, so the expected order follows the file names and
             // not the order in which they were made.
             return Png(d + "/walk", kFrame1, 1, "2.png") && Png(d + "/walk", kFrame0, 0, "1.png");
         },
         {{kFrame0, kFrame1}}},
        {"eight png strips", "convert",
         [](const std::string& d, std::string* s, ArtLayout* l) {
             l->cycles = 2;
             l->views = 8;
             *s = d + "/walk_00.png";
             // The views get different seeds, so the strips need not hold the same pixels, though
             // their codes are the same. Only the path of view 0 is handed to the reader.
             for (int v = 0; v < 8; ++v)
                 if (!Png(d, SideBySide({kFrame0, kFrame1}), v,
                          "walk_0" + std::to_string(v) + ".png"))
                     return false;
             return true;
         },
         EightViews({kFrame0, kFrame1})},
        {"sheet grid", "convert",
         [](const std::string& d, std::string* s, ArtLayout* l) {
             // Columns are cycles and rows are views: the sheet is 12x32, cut into two by eight
             // frames of 6x4.
             l->gridCols = 2;
             l->gridRows = 8;
             *s = d + "/sheet.png";
             const Grid row = SideBySide({kFrame0, kFrame1});
             return Png(d, Stacked(std::vector<Grid>(8, row)), 0, "sheet.png");
         },
         EightViews({kFrame0, kFrame1})},
        {"gif with disposal",
         "convert",
         [](const std::string& d, std::string* s, ArtLayout*) {
             *s = d + "/walk.gif";
             return Png(d, kGif0, 0, "a.png") && Png(d, kGif1, 1, "b.png") &&
                    RunIn(d, "convert -dispose Background a.png -dispose None b.png -layers "
                             "Optimize walk.gif");
         },
         {{kGif0, kGif1}}},
        {"gif, background disposal and an offset frame",
         "convert",
         [](const std::string& d, std::string* s, ArtLayout*) {
             *s = d + "/patch.gif";
             // The patch is only 2x2, placed at column 2, row 1. The first frame is cleared before
             // it, so the expected second frame is empty outside the patch.
             return Png(d, kGif0, 0, "a.png") && Png(d, {"##", "##"}, 1, "p.png") &&
                    RunIn(d, "convert -dispose Background a.png -page +2+1 p.png patch.gif");
         },
         {{kGif0, {"......", "..##..", "..##..", "......"}}}},
        {"webp animation",
         "img2webp",
         [](const std::string& d, std::string* s, ArtLayout*) {
             *s = d + "/walk.webp";
             return Png(d, kFrame0, 0, "a.png") && Png(d, kFrame1, 1, "b.png") &&
                    RunIn(d, "img2webp -lossless a.png b.png -o walk.webp");
         },
         {{kFrame0, kFrame1}}},
        {"openraster saved by krita",
         "krita",
         [](const std::string& d, std::string* s, ArtLayout* l) {
             l->cycles = 2;
             *s = d + "/walk.ora";
             // Krita's batch export needs an X display, and a home of its own
             // for the settings it writes.
             return Png(d, SideBySide({kFrame0, kFrame1}), 0, "walk.png") &&
                    RunIn(d, "env -u QT_QPA_PLATFORM HOME=\"$PWD/home\" "
                             "XDG_CONFIG_HOME=\"$PWD/home\" XDG_DATA_HOME=\"$PWD/home\" "
                             "xvfb-run -a krita walk.png --export --export-filename walk.ora");
         },
         {{kFrame0, kFrame1}}},
        {"openraster",
         "python3",
         [](const std::string& d, std::string* s, ArtLayout*) { return MakeOra(d, s); },
         {{kOraCodes}}},
        {"aseprite rgba, eight tags",
         nullptr,
         [](const std::string& d, std::string* s, ArtLayout*) { return MakeAsepriteRgba(d, s); },
         {{WithShadowAt03(kFrame0)},
          {kFrame1},
          {kFrame0},
          {kFrame1},
          {kFrame0},
          {kFrame1},
          {kFrame0},
          {kFrame1}}},
        {"aseprite greyscale, no tags",
         nullptr,
         [](const std::string& d, std::string* s, ArtLayout*) { return MakeAsepriteGrey(d, s); },
         {{kFrame0, kFrame1}}},
        {"aseprite indexed, one tag",
         nullptr,
         [](const std::string& d, std::string* s, ArtLayout*) { return MakeAsepriteIndexed(d, s); },
         {{kFrame0, kFrame1}}},
    };
}

// Counts the colour channels that matter under a mask: three for codes 15 and 2, one for the tints
// 7 to 14, none for the rest. Codes 15, 2, 9 and 0 give 3 + 3 + 1 + 0 = 7.
uint64_t ShownChannels(const std::vector<uint8_t>& codes) {
    uint64_t n = 0;
    for (const uint8_t c : codes)
        n += c == 15 || c == 2 ? 3 : (c >= 7 && c <= 14) ? 1 : 0;
    return n;
}

TEST(ArtSources, EverySourceGivesTheCodesOfEveryFrame) {
    for (const SourceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A missing program fails its own case and the loop goes on, whereas a failed ASSERT below
        // ends the whole test, later cases included.
        if (c.program && !HasProgram(c.program)) {
            ADD_FAILURE() << c.program << " is not installed";
            continue;
        }
        // A fresh folder for each case, because they reuse names such as walk.png and a.png, and a
        // leftover numbered file could be taken for part of a sequence.
        fixtures::TempDir dir;
        std::string source;
        ArtLayout layout;
        ASSERT_TRUE(c.make(Utf8FromPath(dir.path()), &source, &layout));
        Art art;
        ArtError error;
        ASSERT_TRUE(ReadArt(source, layout, &art, &error)) << error.Text();
        std::vector<ViewMembers> members;
        ASSERT_TRUE(EncodeMembers(art, StripOptions(), &members));
        ASSERT_EQ(members.size(), c.views.size());
        for (size_t v = 0; v < members.size(); ++v) {
            SCOPED_TRACE("view " + std::to_string(v));
            // A view's codes cover its whole strip, so the expected cycles are set side by side
            // before they are turned into codes.
            const std::vector<uint8_t> want = CodesOf(SideBySide(c.views[v]));
            EXPECT_EQ(members[v].codes, want);
            EXPECT_EQ(members[v].width, kW * static_cast<int>(c.views[v].size()));
            // The figures cover exactly the channels the viewer draws from.
            EXPECT_EQ(members[v].error.channels, ShownChannels(want));
            // JPEG is lossy, so the error gets an upper bound instead of an exact value.
            EXPECT_LE(members[v].error.largest, 24);
        }
    }
}

TEST(ArtSources, TintLayersSetTheGreenTheTintReads) {
    fixtures::TempDir dir;
    std::string source;
    ASSERT_TRUE(MakeOra(Utf8FromPath(dir.path()), &source));
    Art art;
    ArtError error;
    ASSERT_TRUE(ReadArt(source, ArtLayout(), &art, &error)) << error.Text();
    ViewMembers strip;
    // The strip is built directly, without EncodeMembers, so its colours can be compared exactly.
    BuildStrip(art, 0, StripOptions(), &strip);
    // The four pixels under the 2x2 tint layer. The strip has one cycle and is kW wide, with three
    // bytes a pixel: the green of (3, 1) is at (1 * 6 + 3) * 3 + 1 = 28.
    for (const auto& [x, y] : {std::pair{2, 0}, {3, 0}, {2, 1}, {3, 1}}) {
        EXPECT_EQ(strip.rgb[(y * kW + x) * 3 + 1], 100) << x << "," << y; // the layer's grey
        EXPECT_EQ(strip.rgb[(y * kW + x) * 3 + 0], 180);                  // the art's red stays
    }
}

TEST(ArtSources, ViewsMustShareOneFrameSize) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    // Only view 5 differs, so the sizes must be compared beyond the first files. The message has
    // to name both sizes.
    for (int v = 0; v < 8; ++v)
        ASSERT_TRUE(
            Png(d, v == 5 ? Grid{"##", "##"} : kFrame0, v, "walk_0" + std::to_string(v) + ".png"));
    Art art;
    ArtError error;
    ArtLayout layout;
    layout.views = 8;
    EXPECT_FALSE(ReadArt(d + "/walk_00.png", layout, &art, &error));
    EXPECT_NE(error.reason.find("mixed frame sizes"), std::string::npos) << error.Text();
    EXPECT_NE(error.reason.find("2x2"), std::string::npos) << error.Text();
    EXPECT_NE(error.reason.find("6x4"), std::string::npos) << error.Text();
}

TEST(ArtSources, AStripMustDivideIntoItsCycles) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    ASSERT_TRUE(Png(d, kFrame0, 0, "walk.png"));
    Art art;
    ArtError error;
    ArtLayout layout;
    // The frame is 6 wide and 6 % 4 leaves 2, so no whole frame width exists and the read must
    // fail, naming the file.
    layout.cycles = 4;
    EXPECT_FALSE(ReadArt(d + "/walk.png", layout, &art, &error));
    EXPECT_EQ(error.file, d + "/walk.png");
    EXPECT_NE(error.reason.find("not a multiple of 4 cycles"), std::string::npos);
}

} // namespace
} // namespace art_test
