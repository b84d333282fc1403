#include "container/packer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "container/format.h"
#include "container/header_io.h"
#include "container/member_names.h"
#include "container/output_replace.h"
#include "container/pack_overlap.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "platform/temp_folder.h"
#include "platform/thread_pool.h"

namespace {

TyxHeader MakeHeader(const SpriteGeometry& geometry, const std::string& extension) {
    TyxHeader header;
    static_cast<SpriteGeometry&>(header) = geometry;
    // A shorter extension is padded with zero bytes rather than read past.
    std::memset(header.extension, 0, sizeof header.extension);
    std::memcpy(header.extension, extension.data(),
                std::min(extension.size(), sizeof header.extension));
    return header;
}

// The uncompressed container into the temporary file: the header, then each
// member record in order; every byte is also kept in `copy`. The paths of
// the members copied whole go to `read`.
TyxResult WriteContainer(const char* tempPath, const TyxHeader& header,
                         const std::vector<std::string>& members, OverlappedDeflate& copy,
                         std::vector<std::string>& read) {
    ScopedFile container(FileCreateWrite(tempPath, FileSharing::Exclusive));
    if (!container.valid())
        return LastSystemError();
    if (!WriteTyxHeader(container.get(), header))
        return E_ACCESSDENIED;
    const std::vector<uint8_t> headerBytes = TyxHeaderBytes(header);
    copy.Keep(headerBytes.data(), headerBytes.size());
    OverlappedRecordOutput output(container.get(), copy);
    for (const std::string& path : members) {
        TyxResult result = AppendMemberRecord(output, path.c_str());
        if (result != S_OK)
            return result;
        read.push_back(path);
    }
    return S_OK;
}

// Marks the copy finished on every way out of the writer, so that no
// compressor waits for ever.
class FinishOnExit {
public:
    explicit FinishOnExit(OverlappedDeflate& copy) : m_copy(copy) {}
    ~FinishOnExit() { Finish(false); }
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;
    void Finish(bool whole) {
        if (m_pending)
            m_copy.Finish(whole);
        m_pending = false;
    }

private:
    OverlappedDeflate& m_copy;
    bool m_pending = true;
};

// Whether the members are likely to make a container worth deflating on the
// pool while it is written: a guess from their sizes now, which only chooses
// the route (each packs any container), and keeps small packs off the pool.
bool WorthSharing(const std::vector<std::string>& members) {
    uint64_t total = kTyxHeaderSize;
    for (const std::string& path : members) {
        ScopedFile file(FileOpenRead(path.c_str(), FileSharing::Unlocked));
        uint64_t size = 0;
        if (file.valid() && FileSize(file.get(), &size))
            total += 4 + size;
    }
    return total >= kParallelDeflateFrom;
}

struct PackOutcome {
    TyxResult container = E_FAIL; // of writing the temporary container
    int containerError = 0;       // the system's reason when that failed
    bool streamed = false;        // the output was written from the copy in memory...
    bool written = false;         // ...and successfully
    int outputError = 0;          // the system's reason when not
    std::vector<std::string> read;
};

// Writes the container while the pool deflates it, then the stream over the
// output. Task 0 writes and then compresses too, the others compress blocks
// as their bytes arrive. Task 0 is always claimed first and waits only on
// blocks that are under way, so this finishes on any pool. Without `share`
// nothing is kept: the container is only written, on this thread.
PackOutcome WriteAndDeflate(const char* tempPath, const TyxHeader& header,
                            const std::vector<std::string>& members, const char* outputPath,
                            bool share) {
    OverlappedDeflate copy(kParallelDeflateFrom, share ? kOverlapLimit : 0);
    PackOutcome outcome;
    auto run = [&](size_t task) {
        if (task == 0) {
            FinishOnExit finish(copy);
            outcome.container = WriteContainer(tempPath, header, members, copy, outcome.read);
            if (outcome.container != S_OK)
                outcome.containerError = LastSystemError(); // this thread's
            finish.Finish(outcome.container == S_OK);
            outcome.streamed = copy.Streams();
            if (outcome.streamed) {
                outcome.written = WriteOverOutput(
                    outputPath, [&](ByteSink& sink) { return copy.WriteStream(sink); },
                    &outcome.outputError);
                copy.Stop(); // when the output could not be made: nothing left to do
                return;
            }
        }
        copy.CompressBlocks();
    };
    if (share)
        ThreadPool::Shared().ForEach(ThreadPool::Shared().Threads(), run);
    else
        run(0);
    return outcome;
}

void Tell(PackFault* fault, PackFaultPlace place, const std::string& path, int systemError) {
    if (fault)
        *fault = PackFault{place, path, systemError};
}

// A member file that cannot be opened is the members' fault, told by its
// own code; any other failure to write the container is the temporary
// folder's.
TyxResult ContainerFailure(const PackRequest& request, const PackOutcome& outcome) {
    const bool memberUnopened = outcome.container > 0;
    if (!memberUnopened)
        Tell(request.fault, PackFaultPlace::TempFolder, TempFolder(), outcome.containerError);
    return outcome.container;
}

TyxResult OutputFailure(const PackRequest& request, int systemError) {
    Tell(request.fault, PackFaultPlace::Output, request.outputPath, systemError);
    return E_FAIL;
}

} // namespace

TyxResult PackSprite(const PackRequest& request) {
    SpriteGeometry geometry = request;
    TyxResult result = CorrectGeometry(&geometry);
    if (result != S_OK)
        return result;
    // Every name is composed before anything is created, so a name too long
    // for the path limit is refused with nothing on disk.
    std::vector<MemberName> members;
    const char* mask = request.maskPath ? request.maskPath->c_str() : nullptr;
    result = ComposeMemberNames(request.basePath.c_str(), request.extension.c_str(), geometry.flags,
                                geometry.views, mask, &members);
    if (result != S_OK)
        return result;
    // Composed names end in ".JPG" and ".BMP": each is looked up once (walk.jpg
    // for walk.JPG), for the route and the copy alike.
    std::vector<std::string> paths;
    for (const MemberName& member : members)
        paths.push_back(ResolvePathIgnoringCase(member.path.c_str()));

    char tempPath[kPathLimit];
    if (!MakeTempName(tempPath, nullptr)) {
        Tell(request.fault, PackFaultPlace::TempFolder, TempFolder(), LastSystemError());
        return E_FAIL;
    }
    TempFileRemover remover(tempPath);
    const char* output = request.outputPath.c_str();
    PackOutcome outcome;
    try {
        outcome = WriteAndDeflate(tempPath, MakeHeader(geometry, request.extension), paths, output,
                                  WorthSharing(paths));
    } catch (...) { // the pool could not take the batch, or memory ran out
        return E_FAIL;
    }
    // On the caller's thread, in container order, once the writing is over.
    if (request.memberRead)
        for (const std::string& path : outcome.read)
            request.memberRead(path);
    if (outcome.container != S_OK)
        return ContainerFailure(request, outcome);
    if (outcome.streamed)
        return outcome.written ? S_OK : OutputFailure(request, outcome.outputError);
    // Small, or too large to keep in memory: from the file.
    int outputError = 0;
    if (!CompressOverOutput(tempPath, output, kPackLevel, &outputError))
        return OutputFailure(request, outputError);
    return S_OK;
}

TyxResult PackTyx(const char* outputPath, const char* basePath, const char* extension,
                  uint32_t flags, int32_t cycles, int32_t views, int32_t xOffset, int32_t yOffset,
                  int32_t tileWidth, int32_t tileHeight, int32_t tileMidX, int32_t tileMidY,
                  const char* maskPath) {
    if (!outputPath || !basePath || !extension)
        return E_INVALIDARG;
    PackRequest request;
    request.outputPath = outputPath;
    request.basePath = basePath;
    request.extension = extension;
    request.flags = flags;
    request.cycles = cycles;
    request.views = views;
    request.xOffset = xOffset;
    request.yOffset = yOffset;
    request.tileWidth = tileWidth;
    request.tileHeight = tileHeight;
    request.tileMidX = tileMidX;
    request.tileMidY = tileMidY;
    if (maskPath)
        request.maskPath = maskPath;
    return PackSprite(request);
}
