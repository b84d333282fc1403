#include "fuzz/checks/input_checks.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

#include "container/format.h"
#include "container/loader.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"
#include "image/dib.h"

namespace {

constexpr int32_t kUnwritten = 0x7EEEEEEE;

// Marks an array entry the loader must not touch; never names a live block.
MemHandle UntouchedEntry() {
    static char marker;
    return reinterpret_cast<MemHandle>(&marker);
}

struct LoadCall {
    int32_t depth = 16;
    int32_t maxViews = 0;
    std::vector<MemHandle> images;
    std::vector<MemHandle> masks;
    int32_t out[9]; // views, cycles, flags, then the six geometry values
    TyxResult result = S_OK;
};

std::vector<uint8_t> Compress(const uint8_t* data, size_t size) {
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(length);
    if (compress2(packed.data(), &length, data, static_cast<uLong>(size), 1) != Z_OK)
        return {};
    packed.resize(length);
    return packed;
}

std::string WriteContainer(uint8_t selector, const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    if (selector & 2)
        return workspace.writeInput("input.tyx", data, size);
    std::vector<uint8_t> packed = Compress(data, size);
    return workspace.writeInput("input.tyx", packed.data(), packed.size());
}

LoadCall PrepareCall(uint8_t selector) {
    LoadCall call;
    call.depth = (selector & 1) ? 24 : 16;
    call.maxViews = (selector >> 4) - 2;
    size_t entries = static_cast<size_t>(std::max(call.maxViews, 1));
    call.images.assign(entries, UntouchedEntry());
    call.masks.assign(entries, UntouchedEntry());
    std::fill(std::begin(call.out), std::end(call.out), kUnwritten);
    return call;
}

void Run(const std::string& path, LoadCall& call) {
    int32_t* o = call.out;
    call.result =
        UnpackTyx(path.c_str(), call.depth, call.maxViews, call.images.data(), call.masks.data(),
                  &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8]);
}

bool KnownResult(TyxResult result) {
    return result == S_OK || result == E_FAIL || result == E_ACCESSDENIED || result > 0;
}

void CheckOutValues(const LoadCall& call, Problems& problems) {
    bool anyWritten = std::any_of(std::begin(call.out), std::end(call.out),
                                  [](int32_t v) { return v != kUnwritten; });
    if (call.out[0] == kUnwritten && anyWritten)
        problems.add("some out values written, the view count not");
    if (call.out[0] != kUnwritten && call.out[0] > call.maxViews)
        problems.add("view count " + std::to_string(call.out[0]) + " above the largest " +
                     std::to_string(call.maxViews));
    if (call.out[0] == kUnwritten && call.result == S_OK)
        problems.add("S_OK without the header values");
}

void CheckLoadedView(const LoadCall& call, size_t i, bool hasMasks, Problems& problems) {
    std::string name = "view " + std::to_string(i);
    CheckBlock(call.images[i], {static_cast<uint16_t>(call.depth), -1, -1, true}, name.c_str(),
               problems);
    if (!call.masks[i])
        return;
    if (!hasMasks) {
        problems.add(name + ": mask block without TYXF_MASK");
        return;
    }
    // The loader stores what the BMP reader gives, at any depth it reads;
    // the compositor treats a mask that is not 4-bit as no mask.
    CheckBlock(call.masks[i], {kAnyBmpDepth, -1, -1, false}, (name + " mask").c_str(), problems);
}

// The view at which loading ended: its mask entry is not written; an image
// block made before a failure stays; on S_OK the image is null.
void CheckEndingView(const LoadCall& call, size_t i, Problems& problems) {
    std::string name = "view " + std::to_string(i);
    MemHandle image = call.images[i];
    if (call.masks[i] != UntouchedEntry())
        problems.add(name + ": mask written for a view that did not load");
    if (image && image != UntouchedEntry())
        CheckBlock(image, {static_cast<uint16_t>(call.depth), -1, -1, true}, name.c_str(),
                   problems);
    if (call.result == S_OK && image != nullptr)
        problems.add(name + ": S_OK with a view neither loaded nor null");
}

// Loaded views, then at most one view where loading ended, then untouched
// entries only.
void CheckEntries(const LoadCall& call, Problems& problems) {
    int32_t views = call.out[0] == kUnwritten ? 0 : std::max(call.out[0], 0);
    bool hasMasks = call.out[2] != kUnwritten && (static_cast<uint32_t>(call.out[2]) & TYXF_MASK);
    bool ended = false;
    for (size_t i = 0; i < call.images.size(); ++i) {
        MemHandle image = call.images[i];
        bool untouched = image == UntouchedEntry() && call.masks[i] == UntouchedEntry();
        if (ended || static_cast<int32_t>(i) >= views) {
            if (!untouched)
                problems.add("view " + std::to_string(i) + " written after the loading ended");
        } else if (image && image != UntouchedEntry() && call.masks[i] != UntouchedEntry()) {
            CheckLoadedView(call, i, hasMasks, problems);
        } else {
            ended = true;
            CheckEndingView(call, i, problems);
        }
    }
    if (!ended && call.result != S_OK && views > 0)
        problems.add("failure " + std::to_string(call.result) + " with every view loaded");
}

void FreeEntries(const LoadCall& call) {
    for (size_t i = 0; i < call.images.size(); ++i) {
        FreeDib(call.images[i]);
        FreeDib(call.masks[i]);
    }
}

} // namespace

std::string CheckUnpackTyxInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    std::string path = WriteContainer(data[0], data + 1, size - 1);
    if (path.empty())
        return "cannot write the input file";
    Problems problems;
    ResourceSnapshot before = TakeSnapshot();
    LoadCall call = PrepareCall(data[0]);
    Run(path, call);
    if (!KnownResult(call.result))
        problems.add("unexpected result " + std::to_string(call.result));
    CheckOutValues(call, problems);
    CheckEntries(call, problems);
    FreeEntries(call);
    CheckNothingLeaked(before, problems);
    return problems.text();
}
