// The art readers on any bytes: a refusal names the file and a reason; what
// is read is consistent and within the bytes' budget.
#include "fuzz/checks/input_checks.h"

#include <vector>

#include "fuzz/checks/invariants.h"
#include "import/layered_readers.h"
#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace {

// Given to each reader as the file name, so that CheckRefusal can tell whether a refusal passes it
// on unchanged.
constexpr const char* kName = "input";

void CheckPictures(const std::vector<Picture>& pictures, size_t inputBytes, Problems& problems) {
    uint64_t total = 0;
    for (const Picture& p : pictures) {
        // Widened before multiplying, so large sides do not overflow int. A negative side turns
        // into a huge number here, but the next check reports it from the signed fields.
        const uint64_t pixels = static_cast<uint64_t>(p.width) * static_cast<uint64_t>(p.height);
        if (p.width <= 0 || p.height <= 0)
            problems.add("a picture without pixels was given");
        // Four bytes a pixel: a 3x2 picture needs 24 bytes in rgba, and its codes, when it has
        // them, need exactly 6 entries.
        if (p.rgba.size() != pixels * 4)
            problems.add("a picture's bytes disagree with its size");
        if (!p.codes.empty() && p.codes.size() != pixels)
            problems.add("a picture's codes disagree with its size");
        total += p.rgba.size() + p.codes.size();
    }
    // The sum runs over all pictures, so many small frames count against the budget just as one
    // large picture does.
    if (total > ReadBudget(inputBytes))
        problems.add("more bytes were made than the input justifies");
}

void CheckRefusal(const ArtError& error, Problems& problems) {
    if (error.file != kName)
        problems.add("a refusal names another file: " + error.file);
    if (error.reason.empty())
        problems.add("a refusal without a reason");
}

// Runs one reader on a copy of the input and picks the checks by its answer: success has its
// frames checked, refusal only its error. Frames left behind by a refused read are ignored.
template <typename Read> std::string CheckFrames(const uint8_t* data, size_t size, Read read) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::vector<Picture> frames;
    ArtError error;
    Problems problems;
    if (read(bytes, &frames, &error))
        CheckPictures(frames, size, problems);
    else
        CheckRefusal(error, problems);
    return problems.text();
}

} // namespace

std::string CheckReadPngInput(const uint8_t* data, size_t size) {
    return CheckFrames(data, size,
                       [](const std::vector<uint8_t>& b, std::vector<Picture>* f, ArtError* e) {
                           // This reader fills a single picture, so the list gets one blank entry
                           // to write into. If the read is refused the blank stays, but
                           // CheckFrames does not look at it.
                           f->emplace_back();
                           return ReadPng(b, kName, &f->back(), e);
                       });
}

std::string CheckReadGifInput(const uint8_t* data, size_t size) {
    return CheckFrames(data, size,
                       [](const std::vector<uint8_t>& b, std::vector<Picture>* f, ArtError* e) {
                           return ReadGif(b, kName, f, e);
                       });
}

std::string CheckReadWebpInput(const uint8_t* data, size_t size) {
    return CheckFrames(data, size,
                       [](const std::vector<uint8_t>& b, std::vector<Picture>* f, ArtError* e) {
                           return ReadWebp(b, kName, f, e);
                       });
}

std::string CheckReadOraInput(const uint8_t* data, size_t size) {
    return CheckFrames(data, size,
                       [](const std::vector<uint8_t>& b, std::vector<Picture>* f, ArtError* e) {
                           f->emplace_back();
                           return ReadOra(b, kName, &f->back(), e);
                       });
}

// Does not go through CheckFrames, because the result is an AsepriteArt whose tags must be checked
// against its frames.
std::string CheckReadAsepriteInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    AsepriteArt art;
    ArtError error;
    Problems problems;
    if (!ReadAseprite(bytes, kName, &art, &error)) {
        CheckRefusal(error, problems);
        return problems.text();
    }
    CheckPictures(art.frames, size, problems);
    // Both ends of a tag are inclusive. With 4 frames, 0 to 3 passes, while 2 to 4 and 3 to 1 are
    // reported; with no frames every tag is reported. A negative end becomes a huge size_t and
    // fails too.
    for (const FrameTag& tag : art.tags)
        if (tag.from > tag.to || static_cast<size_t>(tag.to) >= art.frames.size())
            problems.add("a tag runs outside the frames");
    return problems.text();
}
