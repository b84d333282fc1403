/*
 * Checks that an output file is either replaced whole or left as it was. Writers that fail
 * half-way, frames the encoders refuse and paths that cannot be written are tried in a temporary
 * folder. After each group the folder is listed, since a forgotten partial file would show up as
 * an extra entry. The last test fixes where the partial file is placed and how it is named.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "decoders.h"
#include "export/atomic_output.h"
#include "export/output_files.h"
#include "export_fixtures.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"

namespace {

namespace fs = std::filesystem;

// Windows has no permission bits to keep (std::filesystem maps these to the
// read-only attribute alone): there the check is left out.
#ifdef _WIN32
constexpr bool kHasPermissionBits = false;
#else
constexpr bool kHasPermissionBits = true;
#endif
// Mode 0640. The replacement is a new file, so it has these bits only if they are carried over
// from the old one.
constexpr fs::perms kKeptPermissions =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

// Writes some bytes before failing, so that there is partial content to clean up.
ExportResult WriteThenFail(ByteSink& sink) {
    const char partial[] = "half a picture";
    sink.Write(partial, sizeof partial);
    return ExportResult::Fail(ExportStatus::EncoderFailed);
}

TEST(WriteFileReplacing, AFailureLeavesNoFileAndTheOldOutputAsItWas) {
    fixtures::TempDir dir;
    const std::string out = dir.file("walk.png");
    // First without an old output: the folder has to be empty again afterwards.
    EXPECT_EQ(WriteFileReplacing(out, WriteThenFail).status, ExportStatus::EncoderFailed);
    EXPECT_TRUE(dir.entries().empty());

    // Now with an old output, whose three bytes must survive the same failure.
    fixtures::WriteFileBytes(out, {1, 2, 3});
    if (kHasPermissionBits)
        fs::permissions(out, kKeptPermissions);
    EXPECT_EQ(WriteFileReplacing(out, WriteThenFail).status, ExportStatus::EncoderFailed);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"walk.png"});
    EXPECT_EQ(fixtures::ReadFileBytes(out), (fixtures::Bytes{1, 2, 3}));

    // A frame the encoder refuses, through the real writers.
    EXPECT_EQ(WritePngFile(RgbaFrame{}, out).status, ExportStatus::InvalidArgument);
    // An empty frame list is refused by both animation writers, and the old file stays in place.
    EXPECT_EQ(WriteGifFile({}, {}, out).status, ExportStatus::InvalidArgument);
    EXPECT_EQ(WriteWebpFile({}, {}, out).status, ExportStatus::InvalidArgument);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"walk.png"});

    // Success replaces it whole and keeps its permissions.
    const RgbaFrame frame = FewColorFrame(5, 4, 3);
    ASSERT_TRUE(WritePngFile(frame, out).ok());
    EXPECT_EQ(DecodePng(fixtures::ReadFileBytes(out)).frame.pixels, frame.pixels);
    if (kHasPermissionBits) {
        EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, kKeptPermissions);
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"walk.png"});
}

TEST(WriteFileReplacing, OutputsThatCannotBeWrittenAreRefusedWithTheirReason) {
    fixtures::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    struct Case {
        const char* what;
        std::string path;
        ExportStatus status;
        int error;
    };
    // The error number is the system's own where creating the file failed. It is 0 where the path
    // was refused for what it is, as no system call failed then.
    std::vector<Case> cases = {
        {"missing folder", dir.file("no/such/walk.png"), ExportStatus::CannotCreate,
         fixtures::kSystem.missingFolder},
        {"a folder", dir.file("folder"), ExportStatus::NotRegularFile, 0},
        {"no name", "", ExportStatus::NotRegularFile, 0},
    };
    // The entries expected at the end, in the order in which entries() has to list them.
    std::vector<std::string> left = {"folder"};
    // Wine makes no symbolic links: the case is left out there.
    if (fixtures::MakeSymbolicLink(dir.file("target.png"), dir.file("link.png"))) {
        // The link points to a file that does not exist. Writing through it would create
        // target.png, which the last check rules out.
        cases.push_back({"a link", dir.file("link.png"), ExportStatus::NotRegularFile, 0});
        left.push_back("link.png");
    }
    const RgbaFrame frame = FewColorFrame(2, 2, 2);
    for (const auto& c : cases) {
        const ExportResult r = WritePngFile(frame, c.path);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.systemError, c.error) << c.what;
    }
    EXPECT_EQ(dir.entries(), left);
    EXPECT_FALSE(fs::exists(dir.path() / "target.png"));
}

TEST(WriteFileReplacing, TheNewFileLiesBesideTheOutput) {
    fixtures::TempDir dir;
    const std::string out = dir.file("walk.gif");
    ASSERT_TRUE(WriteGifFile(Animation(2, 3, 3, false), {}, out).ok());
    EXPECT_EQ(DecodeGif(fixtures::ReadFileBytes(out)).frames.size(), 2u);
    // The number is written as upper-case hex and the folder is that of the output. A bare output
    // name, as in the next line, gives a bare partial name.
    EXPECT_EQ(PartialFileName(out, 0xAB), dir.file(".tyx-AB.part"));
    EXPECT_EQ(PartialFileName("walk.gif", 1), ".tyx-1.part");
}

} // namespace
