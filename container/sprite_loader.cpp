#include "container/sprite.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "container/buffered_engine.h"
#include "container/member_names.h"
#include "container/record_reader.h"
#include "container/temp_name.h"
#include "image/bmp.h"
#include "image/jpeg.h"
#include "platform/cursor.h"

namespace {

MemHandle DecodeImage(const char* path, int32_t depth) {
    return depth == 16 ? LoadJpegFile565(path) : LoadJpegFile24(path);
}

// The loader shows the wait cursor around the whole load on its caller's
// thread; a pool thread must not touch it.
MemHandle DecodeMask(const char* path) {
    return LoadBmpFile(path, false);
}

// The wait cursor from the start of a load to its end, whatever the way out.
class WaitCursor {
public:
    WaitCursor() { SetPlatformCursor(CursorShape::Wait); }
    ~WaitCursor() { SetPlatformCursor(CursorShape::Arrow); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The member files of one load, in container order. One thread extracts
// them while others wait for theirs to decode it. Each file is removed as
// soon as it is decoded, and whatever is left when the load ends.
class ExtractedMembers {
public:
    // Room for `capacity` members; no more are extracted.
    explicit ExtractedMembers(size_t capacity) : m_members(capacity) {}
    ~ExtractedMembers() {
        for (Member& m : m_members)
            Remove(m);
    }
    ExtractedMembers(const ExtractedMembers&) = delete;
    ExtractedMembers& operator=(const ExtractedMembers&) = delete;

    // Copies the container's next record into a new temporary file ending in
    // `ending`. On failure that file is gone and the member is not counted.
    ContainerStatus ExtractNext(const InflatedContainer& container, const std::string& ending,
                                MemberKind kind) {
        char path[kPathLimit];
        if (!MakeTempName(path, ending.c_str()))
            return ContainerStatus{ContainerFault::NoTempName, 0};
        Member& m = m_members.at(m_extracting);
        m.path = path;
        m.kind = kind;
        ContainerStatus status = container.ExtractNext(path);
        if (!status.ok()) {
            Remove(m);
            return status;
        }
        ++m_extracting;
        {
            std::lock_guard lock(m_mutex);
            m_extracted = m_extracting;
        }
        m_ready.notify_all();
        return status;
    }

    // No member follows; every waiting decoder goes on.
    void Finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_ready.notify_all();
    }

    // Waits until member `index` is extracted (true) or will never be.
    bool WaitFor(size_t index) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return index < m_extracted || m_finished; });
        return index < m_extracted;
    }

    // Once every task has finished.
    size_t count() const { return m_extracting; }

    // Decodes member `index` into its own block and removes its file. Calls
    // for different members may run at the same time.
    void Decode(size_t index, const MemberDecoders& decoders, int32_t depth) {
        Member& m = m_members[index];
        m.block.reset(m.kind == MemberKind::Image ? decoders.image(m.path.c_str(), depth)
                                                  : decoders.mask(m.path.c_str()));
        Remove(m);
    }

    DibBlock TakeBlock(size_t index) { return std::move(m_members[index].block); }

private:
    struct Member {
        std::string path; // empty: no file
        MemberKind kind = MemberKind::Image;
        DibBlock block;
    };

    static void Remove(Member& m) {
        if (!m.path.empty())
            FileDelete(m.path.c_str());
        m.path.clear();
    }

    std::vector<Member> m_members;
    size_t m_extracting = 0; // the extracting thread's own count
    std::mutex m_mutex;
    std::condition_variable m_ready;
    size_t m_extracted = 0; // guarded by m_mutex, as is m_finished
    bool m_finished = false;
};

// Ends the extraction whatever the way out of it, so no decoder waits forever.
class FinishOnExit {
public:
    explicit FinishOnExit(ExtractedMembers& members) : m_members(members) {}
    ~FinishOnExit() { m_members.Finish(); }
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;

private:
    ExtractedMembers& m_members;
};

// The members the views need, in order, until one cannot be extracted: the
// status of that one, or success.
ContainerStatus ExtractViews(const InflatedContainer& container, const LoadedSprite& sprite,
                             ExtractedMembers& members) {
    const TyxHeader& header = sprite.header;
    const std::string ext(header.extension, sizeof header.extension);
    const std::string imageEnding = MemberFileEnding(MemberKind::Image, ext);
    const std::string maskEnding = MemberFileEnding(MemberKind::Mask, ext);
    for (int32_t i = 0; i < sprite.views; ++i) {
        ContainerStatus status = members.ExtractNext(container, imageEnding, MemberKind::Image);
        if (status.ok() && (header.flags & TYXF_MASK))
            status = members.ExtractNext(container, maskEnding, MemberKind::Mask);
        if (!status.ok())
            return status;
    }
    return {};
}

// Stores the decoded blocks view by view with the rules of a load that
// decodes each member as it extracts it: the first null image ends the views
// with success; a member that was not extracted ends them with the status of
// its extraction. Blocks past the end are freed.
ContainerStatus StoreViews(ExtractedMembers& members, const ContainerStatus& extraction,
                           LoadedSprite* sprite) {
    const bool masks = sprite->header.flags & TYXF_MASK;
    size_t next = 0;
    for (int32_t i = 0; i < sprite->views; ++i) {
        if (next == members.count())
            return extraction;
        sprite->images[i] = members.TakeBlock(next++);
        sprite->imageSlots = i + 1;
        if (!sprite->images[i])
            return {};
        if (masks) {
            if (next == members.count())
                return extraction;
            sprite->masks[i] = members.TakeBlock(next++);
        }
        sprite->maskSlots = i + 1;
    }
    return extraction;
}

// Success also when a view's image cannot be decoded: loading stops there.
ContainerStatus LoadViews(const InflatedContainer& container, const LoadOptions& options,
                          LoadedSprite* sprite) {
    const MemberDecoders& decoders = options.decoders ? *options.decoders : StandardDecoders();
    ThreadPool& pool = options.pool ? *options.pool : ThreadPool::Shared();
    const size_t perView = (sprite->header.flags & TYXF_MASK) ? 2 : 1;
    const size_t capacity = static_cast<size_t>(std::max(sprite->views, 0)) * perView;
    ExtractedMembers members(capacity);
    ContainerStatus extraction;
    // Task 0 extracts in one pass over the container; task k decodes member
    // k - 1 as soon as it is out. Task 0 is always claimed first, so every
    // waiting decoder waits on work that is under way.
    pool.ForEach(capacity + 1, [&](size_t task) {
        if (task == 0) {
            FinishOnExit finish(members);
            extraction = ExtractViews(container, *sprite, members);
        } else if (members.WaitFor(task - 1)) {
            members.Decode(task - 1, decoders, options.depth);
        }
    });
    return StoreViews(members, extraction, sprite);
}

} // namespace

const MemberDecoders& StandardDecoders() {
    static const MemberDecoders decoders{DecodeImage, DecodeMask};
    return decoders;
}

ContainerStatus LoadSprite(const char* path, const LoadOptions& options, LoadedSprite* sprite) {
    WaitCursor wait;
    InflatedContainer container;
    ContainerStatus status = container.Open(path, EngineOptions{BufferedFileEngine::kStreamBuffer});
    if (!status.ok())
        return status;
    sprite->header = container.header();
    sprite->headerRead = true;
    // A negative maximum counts like 0; the arrays hold eight views.
    const int32_t maxViews = std::min(options.maxViews, kTyxMaxViews);
    sprite->views = std::min(sprite->header.views, maxViews);
    return LoadViews(container, options, sprite);
}

void HandOverBlocks(LoadedSprite& sprite, MemHandle* images, MemHandle* masks) {
    for (int32_t i = 0; i < sprite.imageSlots; ++i)
        images[i] = sprite.images[i].release();
    for (int32_t i = 0; i < sprite.maskSlots; ++i)
        masks[i] = sprite.masks[i].release();
}
