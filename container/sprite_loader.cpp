#include "container/sprite.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "container/member_names.h"
#include "container/streamed_records.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "image/bmp.h"
#include "image/jpeg.h"
#include "platform/cursor.h"
#include "platform/interrupt.h"
#include "platform/spin_wait.h"

namespace {

MemHandle DecodeImage(const char* path, int32_t depth, AllocationBudget& budget) {
    return depth == 16 ? LoadJpegFile565Within(path, budget) : LoadJpegFile24Within(path, budget);
}

// The loader shows the wait cursor around the whole load on its caller's
// thread; a pool thread must not touch it.
MemHandle DecodeMask(const char* path, AllocationBudget& budget) {
    return LoadMaskBmpFile(path, budget);
}

// The container's own bytes, not what they inflate to, bound the pictures.
// A pipe has no size to ask (and opening it would take its bytes from the
// engine): it gets the floor.
uint64_t MemoryBoundFor(const char* path, const LoadOptions& options) {
    if (options.memoryBound != 0)
        return options.memoryBound;
    if (!IsPlainFile(path))
        return AllocationBound(0);
    ScopedFile file(FileOpenRead(path, FileSharing::Read));
    uint64_t size = 0;
    if (!file.valid() || !FileSize(file.get(), &size))
        size = 0;
    return AllocationBound(size);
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
    ContainerStatus ExtractNext(InflatedStream& container, const std::string& ending,
                                MemberKind kind) {
        char path[kPathLimit];
        if (!MakeTempName(path, ending.c_str()))
            return ContainerStatus{ContainerFault::NoTempName, LastSystemError()};
        Member& m = m_members.at(m_extracting);
        m.path = path;
        m.watch = std::make_unique<RemoveOnInterrupt>(m.path);
        m.kind = kind;
        ContainerStatus status = ExtractStreamRecord(container, path);
        if (!status.ok()) {
            Remove(m);
            return status;
        }
        ++m_extracting;
        {
            std::lock_guard lock(m_mutex);
            m_extracted = m_extracting;
        }
        // Only this member's decoder: waking every waiting one would let
        // them crowd onto the extracting thread's processor and hold it up.
        m.extracted.notify_one();
        return status;
    }

    // No member follows; every waiting decoder goes on.
    void Finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        for (Member& m : m_members)
            m.extracted.notify_one();
    }

    // Waits until member `index` is extracted (true) or will never be.
    bool WaitFor(size_t index) {
        SpinThenWait(
            m_mutex, m_members[index].extracted,
            [&] { return index < m_extracted.load() || m_finished.load(); }, kSpinBeforeSleep);
        return index < m_extracted.load();
    }

    // Once every task has finished.
    size_t count() const { return m_extracting; }

    // Decodes member `index` into its own block and removes its file. Calls
    // for different members may run at the same time.
    void Decode(size_t index, const MemberDecoders& decoders, int32_t depth,
                AllocationBudget& budget) {
        Member& m = m_members[index];
        m.block.reset(m.kind == MemberKind::Image ? decoders.image(m.path.c_str(), depth, budget)
                                                  : decoders.mask(m.path.c_str(), budget));
        Remove(m);
    }

    OwnedBlock TakeBlock(size_t index) { return std::move(m_members[index].block); }

private:
    struct Member {
        std::string path; // empty: no file
        std::unique_ptr<RemoveOnInterrupt> watch;
        MemberKind kind = MemberKind::Image;
        OwnedBlock block;
        std::condition_variable extracted; // with m_mutex, for its one decoder
    };

    static void Remove(Member& m) {
        if (!m.path.empty())
            FileDelete(m.path.c_str());
        m.path.clear();
        m.watch.reset();
    }

    std::vector<Member> m_members;
    size_t m_extracting = 0; // the extracting thread's own count
    std::mutex m_mutex;
    std::atomic<size_t> m_extracted = 0; // set under m_mutex, as is m_finished
    std::atomic<bool> m_finished = false;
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
ContainerStatus ExtractViews(InflatedStream& container, const TyxHeader& header, int32_t views,
                             ExtractedMembers& members) {
    const std::string ext(header.extension, sizeof header.extension);
    const std::string imageEnding = MemberFileEnding(MemberKind::Image, ext);
    const std::string maskEnding = MemberFileEnding(MemberKind::Mask, ext);
    for (int32_t i = 0; i < views; ++i) {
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
// with success (unless asked to go past it); a member that was not extracted
// ends them with the status of its extraction. Blocks past the end are freed.
ContainerStatus StoreViews(ExtractedMembers& members, const ContainerStatus& extraction,
                           bool pastDamagedViews, LoadedSprite* sprite) {
    const bool masks = sprite->header.flags & TYXF_MASK;
    size_t next = 0;
    for (int32_t i = 0; i < sprite->views; ++i) {
        if (next == members.count())
            return extraction;
        sprite->images[i] = members.TakeBlock(next++);
        sprite->imageSlots = i + 1;
        const bool damaged = !sprite->images[i];
        if (damaged && !pastDamagedViews)
            return {};
        if (masks) {
            if (next == members.count())
                return extraction;
            OwnedBlock mask = members.TakeBlock(next++);
            if (!damaged)
                sprite->masks[i] = std::move(mask);
        }
        sprite->maskSlots = i + 1;
    }
    return extraction;
}

// Which pictures got their share of an exhausted budget depends on the order
// the decodes ran in; none is kept, so every run ends alike.
void DropPictures(LoadedSprite* sprite) {
    for (int32_t i = 0; i < kTyxMaxViews; ++i) {
        sprite->images[i].reset();
        sprite->masks[i].reset();
    }
    sprite->imageSlots = 0;
    sprite->maskSlots = 0;
}

// What the reading side of a load found, in the order a reader of the
// finished temporary file would have found it.
struct ReadOutcome {
    ContainerStatus inflation, header, extraction;
    bool inflationFailedLate = false; // past what memory holds
    TyxHeader fields;
};

// The reading side: the header, then the members the views need.
void ReadViews(InflatedStream& stream, int32_t maxViews, ExtractedMembers& members,
               ReadOutcome& out) {
    FinishOnExit finish(members);
    out.header = ReadStreamHeader(stream, &out.fields);
    if (out.header.ok())
        out.extraction =
            ExtractViews(stream, out.fields, std::min(out.fields.views, maxViews), members);
    stream.Abandon();
}

// Tasks 0 and 1 inflate and read (see InflationRoles), task k > 1 decodes
// member k - 2 as soon as it is out. Tasks are claimed in order, so every
// waiting task waits on work that is under way.
ReadOutcome LoadMembers(const char* path, const char* tempPath, const LoadOptions& options,
                        int32_t maxViews, ExtractedMembers& members, size_t capacity,
                        AllocationBudget& budget) {
    const MemberDecoders& decoders = options.decoders ? *options.decoders : StandardDecoders();
    ThreadPool& pool = options.pool ? *options.pool : ThreadPool::Shared();
    InflatedStream stream(options.heldInflated);
    InflationRoles roles(path, tempPath, stream);
    ScopedFile inflated;
    ReadOutcome out;
    pool.ForEach(capacity + 2, [&](size_t task) {
        if (task == 0 ? roles.Inflate(&out.inflation, &inflated)
                      : task == 1 && roles.WriteUnlessReading(&out.inflation, &inflated))
            ReadViews(stream, maxViews, members, out);
        else if (task > 1 && members.WaitFor(task - 2))
            members.Decode(task - 2, decoders, options.depth, budget);
    });
    out.inflationFailedLate = roles.failedPastHeld();
    return out;
}

} // namespace

const MemberDecoders& StandardDecoders() {
    static const MemberDecoders decoders{DecodeImage, DecodeMask};
    return decoders;
}

ContainerStatus LoadSprite(const char* path, const LoadOptions& options, LoadedSprite* sprite) {
    WaitCursor wait;
    if (!path)
        return ContainerStatus{ContainerFault::NullPath, 0};
    char tempPath[kPathLimit];
    if (!MakeTempName(tempPath, nullptr))
        return ContainerStatus{ContainerFault::NoTempName, LastSystemError()};
    TempFileRemover removeInflated(tempPath);
    // A negative maximum counts like 0; the arrays hold eight views.
    const int32_t maxViews = std::min(options.maxViews, kTyxMaxViews);
    const size_t capacity = static_cast<size_t>(std::max(maxViews, 0)) * 2;
    ExtractedMembers members(capacity);
    AllocationBudget budget(MemoryBoundFor(path, options));
    const ReadOutcome read =
        LoadMembers(path, tempPath, options, maxViews, members, capacity, budget);
    // A container larger than memory holds is inflated only until the reader
    // has every member the views need: what the stream holds past that point
    // (damage, more than the temporary space allows) is not read, so it
    // cannot fail the load, whether or not the inflation got there first.
    // Smaller ones are inflated whole, and any damage fails the load.
    const bool membersOut = read.header.ok() && read.extraction.ok();
    if (!read.inflation.ok() && !(membersOut && read.inflationFailedLate))
        return read.inflation;
    if (!read.header.ok())
        return read.header;
    sprite->header = read.fields;
    sprite->headerRead = true;
    sprite->views = std::min(sprite->header.views, maxViews);
    sprite->counts = ValidatedCounts(sprite->header);
    sprite->counts.views = std::clamp(sprite->views, 0, sprite->counts.views);
    sprite->memoryBound = budget.limit();
    const ContainerStatus stored =
        StoreViews(members, read.extraction, options.pastDamagedViews, sprite);
    if (budget.refused()) {
        DropPictures(sprite);
        return ContainerStatus{ContainerFault::PicturesTooLarge, 0};
    }
    return stored;
}

void HandOverBlocks(LoadedSprite& sprite, MemHandle* images, MemHandle* masks) {
    for (int32_t i = 0; i < sprite.imageSlots; ++i)
        images[i] = sprite.images[i].release();
    for (int32_t i = 0; i < sprite.maskSlots; ++i)
        masks[i] = sprite.masks[i].release();
}
