#include "fuzz/checks/input_checks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "container/format.h"
#include "container/sprite.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"

namespace {

LoadOptions OptionsFor(uint8_t selector) {
    LoadOptions options;
    options.depth = (selector & 1) ? 24 : 16;
    // The high four bits give -2 to 13, so negative and zero limits are tried too. Selector 0xA1
    // means depth 24, compressed here, and 10 - 2 = 8 views. Bits 2 and 3 are not read.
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
    // The view count may be negative, in which case no image slot is allowed. Masks may trail
    // images by one, for the view at which loading ended: with 3 image slots, 2 or 3 mask slots
    // pass, while 1 or 4 are reported.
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

// What a load ended with, its blocks reduced to their size and checksum, so
// that a second load can be held against it once the first one's pictures
// are gone: the two never hold the input's memory bound twice over.
struct LoadPrint {
    ContainerStatus status;
    bool headerRead = false;
    int32_t views = 0, imageSlots = 0, maskSlots = 0;
    std::vector<uint64_t> images, masks;
};

uint64_t BlockPrint(const OwnedBlock& block) {
    if (!block)
        return 0;
    BlockLock lock(block.get());
    const uLong sum = crc32(crc32(0, nullptr, 0), lock.bytes(), static_cast<uInt>(lock.size()));
    return (uint64_t{lock.size()} << 32) ^ sum ^ 1;
}

LoadPrint PrintOf(const LoadedSprite& sprite, const ContainerStatus& status) {
    LoadPrint print;
    print.status = status;
    print.headerRead = sprite.headerRead;
    print.views = sprite.views;
    print.imageSlots = sprite.imageSlots;
    print.maskSlots = sprite.maskSlots;
    for (int32_t i = 0; i < kTyxMaxViews; ++i) {
        print.images.push_back(BlockPrint(sprite.images[i]));
        print.masks.push_back(BlockPrint(sprite.masks[i]));
    }
    return print;
}

// The load on the shared pool against the same load on one thread, whose
// member copying reads the inflated bytes back from the temporary file: the
// members are copied out during the inflation and decode concurrently, the
// result must not show it.
void CheckSameOnOneThread(const std::string& path, const LoadOptions& options,
                          const LoadPrint& pooled, Problems& problems) {
    static ThreadPool one(1);
    LoadOptions sequential = options;
    sequential.pool = &one;
    sequential.heldInflated = 1;
    LoadedSprite aloneSprite;
    const ContainerStatus aloneStatus = LoadSprite(path.c_str(), sequential, &aloneSprite);
    const LoadPrint alone = PrintOf(aloneSprite, aloneStatus);
    if (alone.status.fault != pooled.status.fault ||
        alone.status.systemError != pooled.status.systemError ||
        alone.headerRead != pooled.headerRead || alone.views != pooled.views ||
        alone.imageSlots != pooled.imageSlots || alone.maskSlots != pooled.maskSlots)
        problems.add("the load on one thread ends elsewhere");
    for (int32_t i = 0; i < kTyxMaxViews; ++i)
        if (alone.images[i] != pooled.images[i] || alone.masks[i] != pooled.masks[i])
            problems.add(ViewName(i) + ": other blocks on one thread");
}

} // namespace

std::string CheckUnpackTyxInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    std::string path = WriteContainerInput(data[0], data + 1, size - 1);
    if (path.empty())
        return "cannot write the input file";
    Problems problems;
    ResourceSnapshot before = TakeSnapshot();
    const LoadOptions options = OptionsFor(data[0]);
    {
        LoadPrint pooled;
        {
            LoadedSprite sprite;
            const ContainerStatus status = LoadSprite(path.c_str(), options, &sprite);
            if (status.ok() && !sprite.headerRead)
                problems.add("success without the header values");
            CheckProgress(sprite, options, problems);
            CheckViews(sprite, status, static_cast<uint16_t>(options.depth), problems);
            pooled = PrintOf(sprite, status);
        }
        CheckSameOnOneThread(path, options, pooled, problems);
    }
    CheckNothingLeaked(before, problems);
    return problems.text();
}
