#include "fuzz/checks/input_checks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "container/format.h"
#include "container/sprite.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"

namespace {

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

LoadOptions OptionsFor(uint8_t selector) {
    LoadOptions options;
    options.depth = (selector & 1) ? 24 : 16;
    options.maxViews = (selector >> 4) - 2;
    return options;
}

std::string ViewName(int32_t i) {
    return "view " + std::to_string(i);
}

// How far the load got must agree with the views and with what was read.
void CheckProgress(const LoadedSprite& sprite, const LoadOptions& options, Problems& problems) {
    const int32_t limit = std::min(options.maxViews, kTyxMaxViews);
    if (!sprite.headerRead && (sprite.views != 0 || sprite.imageSlots != 0))
        problems.add("views loaded without a header");
    if (sprite.headerRead && (sprite.views > limit || sprite.views > sprite.header.views))
        problems.add("view count " + std::to_string(sprite.views) + " above the largest " +
                     std::to_string(limit));
    if (sprite.imageSlots > std::max(sprite.views, 0) || sprite.maskSlots > sprite.imageSlots ||
        sprite.maskSlots < sprite.imageSlots - 1)
        problems.add("images set for " + std::to_string(sprite.imageSlots) + " views, masks for " +
                     std::to_string(sprite.maskSlots) + ", of " + std::to_string(sprite.views));
}

void CheckLoadedView(const LoadedSprite& sprite, int32_t i, uint16_t depth, Problems& problems) {
    const std::string name = ViewName(i);
    CheckBlock(sprite.images[i].get(), {depth, -1, -1, true}, name.c_str(), problems);
    if (!sprite.masks[i])
        return;
    if (!(sprite.header.flags & TYXF_MASK)) {
        problems.add(name + ": mask block without TYXF_MASK");
        return;
    }
    // A mask that is not 4-bit is refused from its header.
    CheckBlock(sprite.masks[i].get(), {4, -1, -1, false}, (name + " mask").c_str(), problems);
}

// Loaded views, then at most one view where loading ended (its image made
// before a failure, or null on success, and no mask), then nothing.
void CheckViews(const LoadedSprite& sprite, const ContainerStatus& status, uint16_t depth,
                Problems& problems) {
    for (int32_t i = 0; i < kTyxMaxViews; ++i) {
        const bool image = static_cast<bool>(sprite.images[i]);
        const bool mask = static_cast<bool>(sprite.masks[i]);
        if (i < sprite.maskSlots) {
            if (!image)
                problems.add(ViewName(i) + ": loaded without an image");
            else
                CheckLoadedView(sprite, i, depth, problems);
        } else if (i < sprite.imageSlots) {
            if (image)
                CheckBlock(sprite.images[i].get(), {depth, -1, -1, true}, ViewName(i).c_str(),
                           problems);
            if (status.ok() && image)
                problems.add(ViewName(i) + ": success with a view neither loaded nor null");
            if (mask)
                problems.add(ViewName(i) + ": mask set for a view that did not load");
        } else if (image || mask) {
            problems.add(ViewName(i) + " set after the loading ended");
        }
    }
    const bool allLoaded = sprite.maskSlots == sprite.views && sprite.views > 0;
    if (status.fault == ContainerFault::PicturesTooLarge && sprite.imageSlots != 0)
        problems.add("pictures kept from a load beyond its memory bound");
    if (!status.ok() && allLoaded)
        problems.add("failure with every view loaded");
    if (status.ok() && sprite.views > 0 && !allLoaded && sprite.imageSlots != sprite.maskSlots + 1)
        problems.add("success with views left unread");
}

bool SameBlock(const DibBlock& a, const DibBlock& b) {
    if (!a || !b)
        return !a && !b;
    BlockLock x(a.get()), y(b.get());
    return x.size() == y.size() && std::memcmp(x.bytes(), y.bytes(), x.size()) == 0;
}

// The load on the shared pool against the same load on one thread, whose
// member copying reads the inflated bytes back from the temporary file: the
// members are copied out during the inflation and decode concurrently, the
// result must not show it.
void CheckSameOnOneThread(const std::string& path, const LoadOptions& options,
                          const LoadedSprite& sprite, const ContainerStatus& status,
                          Problems& problems) {
    static ThreadPool one(1);
    LoadOptions sequential = options;
    sequential.pool = &one;
    sequential.heldInflated = 1;
    LoadedSprite alone;
    const ContainerStatus aloneStatus = LoadSprite(path.c_str(), sequential, &alone);
    if (aloneStatus.fault != status.fault || aloneStatus.systemError != status.systemError ||
        alone.headerRead != sprite.headerRead || alone.views != sprite.views ||
        alone.imageSlots != sprite.imageSlots || alone.maskSlots != sprite.maskSlots)
        problems.add("the load on one thread ends elsewhere");
    for (int32_t i = 0; i < kTyxMaxViews; ++i)
        if (!SameBlock(alone.images[i], sprite.images[i]) ||
            !SameBlock(alone.masks[i], sprite.masks[i]))
            problems.add(ViewName(i) + ": other blocks on one thread");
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
    const LoadOptions options = OptionsFor(data[0]);
    {
        LoadedSprite sprite;
        const ContainerStatus status = LoadSprite(path.c_str(), options, &sprite);
        if (status.ok() && !sprite.headerRead)
            problems.add("success without the header values");
        CheckProgress(sprite, options, problems);
        CheckViews(sprite, status, static_cast<uint16_t>(options.depth), problems);
        CheckSameOnOneThread(path, options, sprite, status, problems);
    }
    CheckNothingLeaked(before, problems);
    return problems.text();
}
