/*
 * Tests reading TYX containers back into memory blocks, through UnpackTyx with its out values and
 * arrays, through LoadSprite with its owning result, and one record at a time through
 * ExtractMemberFile. Containers are packed by PackTyx or put together from header fields and
 * members, then compressed and written to a folder of the test's own. Loaded blocks are compared
 * with what the decoders give for the same bytes from a plain file. The fixture checks after each
 * of its tests that the temporary folder is empty and that no memory block is left, so whatever a
 * test loads must be freed before its body ends.
 */
#include <array>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "container/format.h"
#include "container/loader.h"
#include "container/packer.h"
#include "container/sprite.h"
#include "container_bytes.h"
#include "image/bmp.h"
#include "image/dib.h"
#include "image/jpeg.h"
#include "platform/cursor.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::WriteFileBytes;

namespace {

// Stands in an array entry the loader must not write; never dereferenced.
const MemHandle kUntouched = reinterpret_cast<MemHandle>(uintptr_t{0x5EA1});
// No header in these tests holds this number, so finding it in an out value proves that nothing
// was written there.
constexpr int32_t kUnwritten = -777;

// One UnpackTyx call with every out value and entry watched.
struct Load {
    TyxResult result = S_OK;
    std::array<int32_t, 9> outs; // views, cycles, flags, x, y, tile w, h, mid x, mid y
    std::vector<MemHandle> images;
    std::vector<MemHandle> masks;

    // The arrays have 12 entries, more than the 8 views asked for at most, so a write past the
    // maximum lands in memory the test owns and shows up as a lost marker.
    Load(const char* path, int32_t depth, int32_t maxViews, size_t entries = 12)
        : images(entries, kUntouched), masks(entries, kUntouched) {
        outs.fill(kUnwritten);
        int32_t* o = outs.data();
        result = UnpackTyx(path, depth, maxViews, images.data(), masks.data(), o, o + 1, o + 2,
                           o + 3, o + 4, o + 5, o + 6, o + 7, o + 8);
    }
    // The marker is no real handle and must not reach FreeDib. The object owns the rest, so it
    // must not be copied, or the blocks would be freed twice.
    ~Load() {
        for (MemHandle h : images)
            if (h != kUntouched)
                FreeDib(h);
        for (MemHandle h : masks)
            if (h != kUntouched)
                FreeDib(h);
    }
    // True only if all nine values still hold the marker; a single early write makes it false.
    bool OutsUnwritten() const {
        for (int32_t v : outs)
            if (v != kUnwritten)
                return false;
        return true;
    }
};

// Copies the block so that it can be compared after the lock is given back. A block that cannot be
// locked gives an empty result, which is why callers check for null first.
Bytes BlockBytes(MemHandle block) {
    const uint8_t* p = static_cast<const uint8_t*>(MemLock(block));
    if (!p)
        return {};
    Bytes b(p, p + MemSize(block));
    MemUnlock(block);
    return b;
}

// The bit count is the 16-bit field at offset 14 of a bitmap info header, low byte first: 10 00
// means 16. A block too short to hold it gives 0, which matches no expected depth.
uint16_t BitCount(MemHandle block) {
    Bytes b = BlockBytes(block);
    return b.size() >= 16 ? static_cast<uint16_t>(b[14] | b[15] << 8) : 0;
}

class UnpackTyxTest : public ::testing::Test {
protected:
    fixtures::TempDir art;      // made first: outside the watched temporary folder
    fixtures::ScopedTmpDir tmp; // checked empty after every call
    std::string tyx = art.file("sprite.tyx");
    // Taken while the fixture is built, before the test body loads anything.
    size_t liveBefore = MemLiveBlockCount();

    // Runs after the body has returned, when its local loads and sprites have already freed their
    // blocks.
    void TearDown() override {
        EXPECT_TRUE(tmp.entries().empty()) << "temporary files left behind";
        EXPECT_EQ(MemLiveBlockCount(), liveBefore);
    }

    // The size differs from view to view, 24 x 16 for view 0 and 40 x 18 for view 2, so views
    // stored in each other's place cannot compare equal.
    static Bytes Jpeg(int view) {
        return fixtures::EncodeJpeg(fixtures::PatternImage(24 + 8 * view, 16 + view, view));
    }
    // The codes shift by one with each view: view 1 starts at 1 where view 0 starts at 0. Nine
    // columns also make the rows need padding.
    static Bytes Mask(int view) {
        std::vector<uint8_t> codes(static_cast<size_t>(9 * 5));
        for (size_t i = 0; i < codes.size(); ++i)
            codes[i] = static_cast<uint8_t>((i + view) % 16);
        return fixtures::MakeBmp4(9, 5, codes);
    }

    // What the decoders give for the same bytes read straight from a file.
    MemHandle Decoded(const Bytes& bytes, const char* name, int depth) {
        // Depth 0 stands for a mask here, 16 and 24 for an image. The caller owns the block
        // returned.
        std::string path = art.file(name);
        WriteFileBytes(path, bytes);
        MemHandle h = depth == 0    ? LoadBmpFile(path.c_str(), false)
                      : depth == 16 ? LoadJpegFile565(path.c_str())
                                    : LoadJpegFile24(path.c_str());
        // The file has to go, since a test further down expects the container to be the only entry
        // left in this folder.
        fs::remove(path);
        return h;
    }
    // Frees the block it decodes for comparison but leaves `got` to its owner. A failed ASSERT
    // only leaves this helper, not the test that called it.
    void ExpectSameBlock(MemHandle got, const Bytes& file, int depth) {
        MemHandle want = Decoded(file, "expected.bin", depth);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(BlockBytes(got), BlockBytes(want));
        FreeDib(want);
    }

    void WriteContainer(const HeaderFields& h, const std::vector<Bytes>& members) {
        WriteFileBytes(tyx, fixtures::ZlibCompress(BuildContainer(h, members)));
    }
    // Views 0..n-1, image then (with masks) mask.
    static std::vector<Bytes> Members(int n, bool masks) {
        // With masks, view v has its image at index 2 * v and its mask at 2 * v + 1; the tests
        // that spoil one member rely on this. Without masks the index is v.
        std::vector<Bytes> m;
        for (int v = 0; v < n; ++v) {
            m.push_back(Jpeg(v));
            if (masks)
                m.push_back(Mask(v));
        }
        return m;
    }
};

TEST_F(UnpackTyxTest, OneViewRoundTrip) {
    std::string base = art.file("walk");
    WriteFileBytes(base + ".JPG", Jpeg(0));
    WriteFileBytes(base + ".BMP", Mask(0));
    // PackTyx takes the cycles before the views, here 3 then 1, while the out values come back
    // with the views first. The negative offsets show that signs survive the trip.
    ASSERT_EQ(PackTyx(tyx.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_CLOSEUP, 3, 1, 5, -6, 64,
                      32, 31, -16, nullptr),
              S_OK);
    Load load(tyx.c_str(), 16, 8);
    ASSERT_EQ(load.result, S_OK);
    EXPECT_EQ(load.outs,
              (std::array<int32_t, 9>{1, 3, TYXF_MASK | TYXF_CLOSEUP, 5, -6, 64, 32, 31, -16}));
    ExpectSameBlock(load.images[0], Jpeg(0), 16);
    EXPECT_EQ(BitCount(load.images[0]), 16);
    ExpectSameBlock(load.masks[0], Mask(0), 0);
    EXPECT_EQ(BitCount(load.masks[0]), 4);
    // One view was stored, so entry 1 keeps its marker although 8 were allowed.
    EXPECT_EQ(load.images[1], kUntouched);
}

TEST_F(UnpackTyxTest, EightViewRoundTripAtBothDepths) {
    std::string base = art.file("walk");
    for (int k = 0; k < 8; ++k) {
        // A sprite of eight views is packed from numbered files, walk_00 to walk_07, where the
        // single view above has no number.
        std::string stem = base + "_0" + std::to_string(k);
        WriteFileBytes(stem + ".JPG", Jpeg(k));
        WriteFileBytes(stem + ".BMP", Mask(k));
    }
    ASSERT_EQ(PackTyx(tyx.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_AREA, 4, 8, 0, 0, 0, 0, 0,
                      0, nullptr),
              S_OK);
    // The depth is chosen when loading, so one container serves both turns; the masks stay 4-bit
    // in each.
    for (int depth : {16, 24}) {
        SCOPED_TRACE(depth);
        Load load(tyx.c_str(), depth, 8);
        ASSERT_EQ(load.result, S_OK);
        EXPECT_EQ(load.outs[0], 8);
        EXPECT_EQ(load.outs[1], 4);
        for (int k = 0; k < 8; ++k) {
            ExpectSameBlock(load.images[k], Jpeg(k), depth);
            EXPECT_EQ(BitCount(load.images[k]), depth);
            ExpectSameBlock(load.masks[k], Mask(k), 0);
        }
        EXPECT_EQ(load.images[8], kUntouched);
    }
}

TEST_F(UnpackTyxTest, ReadsOnlyTheViewsTheHeaderAnnouncesUpToTheMaximum) {
    struct Case {
        const char* name;
        // The declared count goes into the header, the stored one is the number of members really
        // written, and the count reported is the smaller of declared and maximum: 12 and 8 give 8.
        // A negative count is passed on as it is, with no view read.
        int32_t declared;
        int stored;
        int32_t maxViews;
        int32_t expectedViews;
    };
    const Case cases[] = {
        {"12 declared, 8 at most", 12, 12, 8, 8}, {"3 declared of 8 stored", 3, 8, 8, 3},
        {"maximum lowers the count", 8, 8, 2, 2}, {"no views", 0, 0, 8, 0},
        {"negative views", -3, 1, 8, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderFields h;
        h.views = c.declared;
        WriteContainer(h, Members(c.stored, false));
        Load load(tyx.c_str(), 16, c.maxViews);
        ASSERT_EQ(load.result, S_OK);
        EXPECT_EQ(load.outs[0], c.expectedViews);
        for (int i = 0; i < 12; ++i) {
            // For a count of 0 or -3 this never holds, so all 12 entries must still be markers.
            if (i < c.expectedViews) {
                ExpectSameBlock(load.images[i], Jpeg(i), 16);
                EXPECT_EQ(load.masks[i], nullptr) << "no masks without TYXF_MASK";
            } else {
                EXPECT_EQ(load.images[i], kUntouched) << i;
                EXPECT_EQ(load.masks[i], kUntouched) << i;
            }
        }
    }
}

TEST_F(UnpackTyxTest, UndecodableImageStopsTheViewsWithSuccess) {
    std::vector<Bytes> members = Members(8, true);
    // Only the contents are spoilt; the record's length is right, so the container itself can
    // still be read to its end.
    members[2 * 2] = Bytes(500, 0xAB); // view 2's image is no JPEG
    HeaderFields h;
    h.views = 8;
    h.flags = TYXF_MASK;
    WriteContainer(h, members);
    Load load(tyx.c_str(), 16, 8);
    ASSERT_EQ(load.result, S_OK);
    EXPECT_EQ(load.outs[0], 8) << "the count written stays";
    EXPECT_NE(load.images[1], nullptr);
    EXPECT_NE(load.masks[1], nullptr);
    // The failed image is written as null while its mask and the later views keep their markers,
    // which lets a caller tell where loading stopped.
    EXPECT_EQ(load.images[2], nullptr);
    EXPECT_EQ(load.masks[2], kUntouched);
    EXPECT_EQ(load.images[3], kUntouched);
}

TEST_F(UnpackTyxTest, UnreadableMaskIsNullAndLoadingGoesOn) {
    std::vector<Bytes> members = Members(3, true);
    // Index 3 is the mask of view 1. A bad mask costs only that entry, unlike a bad image, which
    // ends the views.
    members[2 * 1 + 1] = Bytes{'n', 'o', 't', ' ', 'B', 'M'};
    HeaderFields h;
    h.views = 3;
    h.flags = TYXF_MASK;
    WriteContainer(h, members);
    Load load(tyx.c_str(), 16, 8);
    ASSERT_EQ(load.result, S_OK);
    EXPECT_NE(load.masks[0], nullptr);
    EXPECT_EQ(load.masks[1], nullptr);
    ExpectSameBlock(load.images[2], Jpeg(2), 16);
    ExpectSameBlock(load.masks[2], Mask(2), 0);
}

TEST_F(UnpackTyxTest, FilesThatAreNoContainerFail) {
    // Kept uncompressed so that it can be cut at a known byte and compressed afterwards; the
    // stream then inflates well and only its contents are short.
    Bytes good = BuildContainer(HeaderFields{}, Members(1, false));
    Bytes z = fixtures::ZlibCompress(good);
    HeaderFields wrongMagic;
    wrongMagic.magic = "TYX!";
    struct Case {
        const char* name;
        Bytes file;
        TyxResult expected;
    };
    const Case cases[] = {
        {"a JPEG file", Jpeg(0), E_FAIL},
        {"empty file", {}, E_FAIL},
        {"truncated stream", Bytes(z.begin(), z.end() - 10), E_FAIL},
        {"wrong magic", fixtures::ZlibCompress(BuildContainer(wrongMagic, Members(1, false))),
         E_FAIL},
        {"ends inside the header", fixtures::ZlibCompress(Bytes(good.begin(), good.begin() + 20)),
         E_ACCESSDENIED},
        {"ends inside the extension",
         fixtures::ZlibCompress(Bytes(good.begin(), good.begin() + 46)), E_ACCESSDENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(tyx, c.file);
        Load load(tyx.c_str(), 16, 8);
        EXPECT_EQ(load.result, c.expected);
        EXPECT_TRUE(load.OutsUnwritten());
        EXPECT_EQ(load.images[0], kUntouched);
        // Checked in each turn, so that a file left behind is reported under the case that caused
        // it.
        EXPECT_TRUE(tmp.entries().empty());
    }
    std::string missing = art.file("missing.tyx");
    EXPECT_EQ(Load(missing.c_str(), 16, 8).result, E_FAIL);
}

TEST_F(UnpackTyxTest, ContainerEndingInsideAMemberKeepsWhatWasLoaded) {
    HeaderFields h;
    h.views = 2;
    h.flags = TYXF_MASK;
    Bytes full = BuildContainer(h, Members(2, true));
    // Where view 1's first record begins: the 47 header bytes, then a 4-byte length and the data
    // for view 0's image and again for its mask.
    size_t view1Image = 47 + 4 + Jpeg(0).size() + 4 + Mask(0).size();
    struct Case {
        const char* name;
        size_t length;
        bool image1Written;
    };
    const Case cases[] = {
        {"inside view 0's image", 47 + 100, false},
        {"inside view 0's mask length", 47 + 4 + Jpeg(0).size() + 2, false},
        {"inside view 1's image length", view1Image + 3, false},
        {"inside view 1's image", view1Image + 200, false},
        {"inside view 1's mask", full.size() - 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(tyx, fixtures::ZlibCompress(
                                Bytes(full.begin(), full.begin() + static_cast<long>(c.length))));
        Load load(tyx.c_str(), 16, 8);
        EXPECT_EQ(load.result, E_ACCESSDENIED);
        EXPECT_EQ(load.outs[0], 2) << "out values are written before the members";
        bool view0Whole = c.length >= view1Image;
        // Image 0 counts as loaded once the cut lies beyond its last byte, at 47 + 4 + its size. A
        // cut two bytes further, inside the mask's length, still keeps it.
        EXPECT_EQ(load.images[0] != kUntouched && load.images[0] != nullptr,
                  c.length > 47 + 4 + Jpeg(0).size());
        EXPECT_EQ(load.masks[0] != kUntouched, view0Whole);
        EXPECT_EQ(load.images[1] != kUntouched, c.image1Written);
        // No case reaches the end of the last mask, so this entry is not written in any of them.
        EXPECT_EQ(load.masks[1], kUntouched);
    }
}

TEST_F(UnpackTyxTest, ArgumentsAndTemporaryFolderFailures) {
    WriteContainer(HeaderFields{}, Members(1, false));
    EXPECT_EQ(Load(nullptr, 16, 8).result, E_INVALIDARG);
    // The path is valid here, so the missing arrays alone must bring the refusal.
    EXPECT_EQ(UnpackTyx(tyx.c_str(), 16, 8, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr),
              E_INVALIDARG);

    // Every out pointer may be null.
    MemHandle image = nullptr, mask = kUntouched;
    // A maximum of one view lets single variables stand for the arrays; with a larger one the call
    // could write past them.
    ASSERT_EQ(UnpackTyx(tyx.c_str(), 16, 1, &image, &mask, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_NE(image, nullptr);
    // The variable began as the marker, so null shows that the entry was written and not skipped.
    EXPECT_EQ(mask, nullptr);
    FreeDib(image);

    fixtures::PointTempFolderAt(tmp.file("missing"));
    Load noTemp(tyx.c_str(), 16, 8);
    // Put back before the results are checked, so that nothing later works with a folder that does
    // not exist.
    fixtures::PointTempFolderAt(Utf8FromPath(tmp.path()));
    EXPECT_NE(noTemp.result, S_OK);
    EXPECT_TRUE(noTemp.OutsUnwritten());
}

TEST_F(UnpackTyxTest, ExtensionBytesFromTheFileStayInsideTheTemporaryFolder) {
    HeaderFields h;
    // Three characters like any other extension, but as part of a file name they would lead up out
    // of the temporary folder.
    h.extension = "/..";
    WriteContainer(h, Members(1, false));
    Load load(tyx.c_str(), 16, 8);
    EXPECT_EQ(load.result, S_OK);
    ExpectSameBlock(load.images[0], Jpeg(0), 16);
    EXPECT_EQ(FolderEntries(art.path().string()), std::vector<std::string>{"sprite.tyx"});
}

// The decoders see the member files under their own kind's ending; the
// JPEG and BMP readers do not care, but a person looking at the temporary
// folder (and any decoder keyed on the name) does. They run on pool threads.
std::mutex g_decodedMutex;
// Globals, because the decoders are plain functions and have no object to keep the paths in.
std::vector<std::string> g_imagePaths, g_maskPaths;

MemHandle RecordImage(const char* path, int32_t depth) {
    {
        // Held only while the path is added. Holding it through the decoding as well would make
        // the threads wait for one another.
        std::lock_guard lock(g_decodedMutex);
        g_imagePaths.push_back(path);
    }
    return StandardDecoders().image(path, depth);
}

MemHandle RecordMask(const char* path) {
    {
        std::lock_guard lock(g_decodedMutex);
        g_maskPaths.push_back(path);
    }
    // Hands over to the standard decoder, so the sprite loads as usual and only the paths are
    // noted.
    return StandardDecoders().mask(path);
}

bool EndsWith(const std::string& text, const std::string& ending) {
    // The length is compared first: for a shorter text the unsigned subtraction would wrap, and
    // compare would throw.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

TEST_F(UnpackTyxTest, MemberFilesAreDecodedUnderTheirKindsEnding) {
    HeaderFields h;
    h.flags = TYXF_MASK;
    h.views = 2;
    WriteContainer(h, Members(2, true));
    static const MemberDecoders recording{RecordImage, RecordMask};
    LoadOptions options;
    options.decoders = &recording;
    // The lists outlast a test, so they are emptied before the load to make the count of two below
    // hold.
    g_imagePaths.clear();
    g_maskPaths.clear();
    {
        LoadedSprite sprite;
        ASSERT_TRUE(LoadSprite(tyx.c_str(), options, &sprite).ok());
        EXPECT_TRUE(sprite.images[1] && sprite.masks[1]);
    }
    for (const auto& [paths, ending] : {std::pair{&g_imagePaths, ".JPG"}, {&g_maskPaths, ".BMP"}}) {
        ASSERT_EQ(paths->size(), 2u);
        for (const std::string& path : *paths) {
            EXPECT_TRUE(EndsWith(path, ending)) << path;
            // rfind with start 0 can match only at the very beginning, so this asks whether the
            // path starts with the temporary folder.
            EXPECT_EQ(path.rfind(tmp.path().string(), 0), 0u) << path;
        }
    }
}

// Where the cursor was asked for, and on which thread.
std::vector<std::pair<CursorShape, std::thread::id>> g_cursor;

// Notes the thread as well as the shape, since a call from a pool thread is just what the test has
// to notice.
void RecordCursor(CursorShape shape) {
    g_cursor.emplace_back(shape, std::this_thread::get_id());
}

// The hook drives the window system's cursor, so only the loading thread
// may call it, however many threads decode: once around the whole load.
TEST_F(UnpackTyxTest, WaitCursorShowsAroundTheWholeLoadOnTheCallersThread) {
    HeaderFields h;
    h.flags = TYXF_MASK;
    h.views = 3;
    WriteContainer(h, Members(3, true));
    const auto caller = std::this_thread::get_id();
    const std::vector<std::pair<CursorShape, std::thread::id>> once = {
        {CursorShape::Wait, caller}, {CursorShape::Arrow, caller}};
    // Four threads give the decoding a chance to run elsewhere; without them the thread check
    // would prove little.
    ThreadPool pool(4);
    LoadOptions options;
    options.pool = &pool;
    // The hook is shared by the whole process. Between here and its return below only EXPECT is
    // used, as an ASSERT that failed would leave it in place for later tests.
    CursorHook previous = SetCursorHook(RecordCursor);
    // The second turn fails early, and the arrow has to come back then too.
    for (bool container : {true, false}) {
        SCOPED_TRACE(container ? "a sprite with masks" : "not a container");
        if (!container)
            WriteFileBytes(tyx, Bytes{1, 2, 3});
        g_cursor.clear();
        LoadedSprite sprite;
        EXPECT_EQ(LoadSprite(tyx.c_str(), options, &sprite).ok(), container);
        EXPECT_EQ(g_cursor, once);
    }
    SetCursorHook(previous);
}

// The sprite owns what it loaded and frees it; the reason says what failed.
TEST_F(UnpackTyxTest, LoadedSpriteOwnsItsBlocksAndTellsWhyItFailed) {
    HeaderFields h;
    h.flags = TYXF_MASK;
    h.views = 2;
    h.cycles = 3;
    h.tileMidY = -9;
    WriteContainer(h, Members(2, true));
    {
        LoadedSprite sprite;
        ASSERT_TRUE(LoadSprite(tyx.c_str(), LoadOptions{}, &sprite).ok());
        EXPECT_EQ(sprite.views, 2);
        EXPECT_EQ(sprite.header.cycles, 3);
        EXPECT_EQ(sprite.header.tileMidY, -9);
        // Two views with one image and one mask each make four blocks.
        EXPECT_EQ(MemLiveBlockCount(), liveBefore + 4);
    }
    EXPECT_EQ(MemLiveBlockCount(), liveBefore);

    std::vector<Bytes> cut = Members(2, true);
    Bytes data = BuildContainer(h, cut);
    const struct {
        const char* name;
        Bytes inflated;
        ContainerFault fault;
    } cases[] = {
        {"wrong magic", Bytes{'T', 'Y', 'Z', ' ', 0}, ContainerFault::NotTyx},
        {"inside the header", Bytes(data.begin(), data.begin() + 30), ContainerFault::HeaderCut},
        {"inside a length", Bytes(data.begin(), data.begin() + 49), ContainerFault::LengthCut},
        {"inside a member", Bytes(data.begin(), data.end() - 5), ContainerFault::RecordCut},
    };
    for (const auto& c : cases) {
        WriteFileBytes(tyx, fixtures::ZlibCompress(c.inflated));
        LoadedSprite sprite;
        EXPECT_EQ(LoadSprite(tyx.c_str(), LoadOptions{}, &sprite).fault, c.fault) << c.name;
    }
    // Bytes that are no zlib stream at all, or none: no container. A zlib
    // stream cut short: a damaged one.
    Bytes cutStream = fixtures::ZlibCompress(data);
    // The first half keeps the stream's own header, so it is still recognised as zlib and fails
    // only while inflating. The other inputs do not begin such a stream.
    cutStream.resize(cutStream.size() / 2);
    const std::pair<Bytes, ContainerFault> files[] = {
        {Bytes{1, 2, 3}, ContainerFault::NotCompressed},
        {Bytes{}, ContainerFault::NotCompressed},
        {Bytes{0xFF, 0xD8, 0xFF, 0xE0}, ContainerFault::NotCompressed},
        {cutStream, ContainerFault::NotInflated}};
    for (const auto& [bytes, fault] : files) {
        WriteFileBytes(tyx, bytes);
        LoadedSprite sprite;
        EXPECT_EQ(LoadSprite(tyx.c_str(), LoadOptions{}, &sprite).fault, fault) << bytes.size();
    }
}

TEST(ExtractMemberFile, CopiesOneRecordAndStopsAfterIt) {
    fixtures::TempDir dir;
    std::string container = dir.file("container");
    Bytes data;
    fixtures::PutU32(data, 20000); // longer than one copy chunk
    Bytes first(20000);
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<uint8_t>(i * 7);
    data.insert(data.end(), first.begin(), first.end());
    fixtures::PutU32(data, 0);
    fixtures::PutU32(data, 5);
    data.insert(data.end(), {1, 2, 3});
    // The container now holds three records: 20000 bytes, none, and one that announces 5 bytes but
    // has only 3.
    WriteFileBytes(container, data);

    ScopedFile in(FileOpenRead(container.c_str(), FileSharing::Exclusive));
    ASSERT_TRUE(in.valid());
    std::string out = dir.file("member");
    // The calls share one open file, and each starts where the last one stopped, so their order
    // matters.
    ASSERT_EQ(ExtractMemberFile(in.get(), out.c_str()), S_OK);
    EXPECT_EQ(fixtures::ReadFileBytes(out), first);
    // The output still holds the 20000 bytes of the first record; finding it empty proves that it
    // was cut before writing.
    ASSERT_EQ(ExtractMemberFile(in.get(), out.c_str()), S_OK);
    EXPECT_TRUE(fixtures::ReadFileBytes(out).empty()) << "truncated, then nothing written";
    EXPECT_EQ(ExtractMemberFile(in.get(), out.c_str()), E_ACCESSDENIED) << "ends inside";
    EXPECT_EQ(fixtures::ReadFileBytes(out), (Bytes{1, 2, 3})) << "left in place for the caller";
    EXPECT_EQ(ExtractMemberFile(in.get(), out.c_str()), E_ACCESSDENIED) << "no length left";
    std::string noFolder = dir.file("missing/member");
    // The container has no bytes left, yet the missing folder is what is reported: the output is
    // opened before the length is read.
    EXPECT_EQ(ExtractMemberFile(in.get(), noFolder.c_str()), fixtures::kSystem.missingFolder);
}

TEST(ExtractMemberFile, FailedWriteIsAccessDenied) {
    // This device can be opened, but writes to it fail as on a full disk, which is hard to bring
    // about otherwise. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    fixtures::TempDir dir;
    std::string container = dir.file("container");
    Bytes data;
    fixtures::PutU32(data, 3);
    data.insert(data.end(), {7, 8, 9});
    WriteFileBytes(container, data);

    ScopedFile in(FileOpenRead(container.c_str(), FileSharing::Exclusive));
    ASSERT_TRUE(in.valid());
    EXPECT_EQ(ExtractMemberFile(in.get(), "/dev/full"), E_ACCESSDENIED);
}

} // namespace
