#include "container/output_replace.h"

#include <functional>
#include <string>

#include "container/buffered_engine.h"
#include "container/format.h"
#include "container/member_copy.h"
#include "container/parallel_deflate.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "platform/file.h"
#include "platform/interrupt.h"
#include "platform/replace_file.h"
#include "platform/stale_files.h"
#include "platform/unique_file.h"

namespace {

bool WorthParallel(const char* sourcePath, int level) {
    if (level != kParallelDeflateLevel)
        return false;
    ScopedFile source(FileOpenRead(sourcePath, FileSharing::Read));
    uint64_t size = 0;
    return source.valid() && FileSize(source.get(), &size) && size >= kParallelDeflateFrom;
}

// How producing a file went: on failure, the system's reason (0 when the
// failed call gave none).
struct Produced {
    bool ok = true;
    int systemError = 0;
};

Produced Failed(int error) {
    return {false, error};
}

// The engine knows when its output failed; anything else is the file
// layer's last failure.
Produced Compress(const char* sourcePath, const char* outputPath, int level) {
    if (WorthParallel(sourcePath, level)) {
        const TyxResult result = ParallelDeflateFile(sourcePath, outputPath);
        if (result == S_OK)
            return {};
        return Failed(result > 0 ? result : LastSystemError());
    }
    BufferedFileEngine engine;
    if (engine.CompressFile(sourcePath, outputPath, level) == 1)
        return {};
    return Failed(engine.OutputError() != 0 ? engine.OutputError() : LastSystemError());
}

// How long a pack waits for another program (another pack, a reader) to let
// go of an output it writes in place, before it gives up.
constexpr unsigned kOutputWaitMs = 10000;

// The new bytes over the old ones of the output itself, held exclusively:
// room for them is made first, so a full disk leaves the old bytes whole,
// and the size is set last.
Produced CopyOver(const char* fromPath, const char* outputPath) {
    ScopedFile from(FileOpenRead(fromPath, FileSharing::Read));
    uint64_t size = 0;
    if (!from.valid() || !FileSize(from.get(), &size))
        return Failed(LastSystemError());
    ScopedFile output(FileOpenOverwrite(outputPath, kOutputWaitMs));
    if (output.valid() && FileReserve(output.get(), size) &&
        CopyMemberBytes(from.get(), output.get(), size) == CopyEnd::Done &&
        FileSetSize(output.get(), size))
        return {};
    return Failed(LastSystemError());
}

// Has `produce` write the file at a path it is given: a sibling renamed
// over the output, or, where the output must keep its identity, a temporary
// file whose whole bytes are then copied over it. Either way the old output
// stays whole until the new bytes exist whole.
Produced ReplaceOutput(const char* outputPath,
                       const std::function<Produced(const char* path)>& produce) {
    if (ChooseReplaceMethod(outputPath) == ReplaceMethod::InPlace) {
        char temp[kPathLimit];
        if (!MakeTempName(temp, nullptr))
            return Failed(LastSystemError());
        const TempFileRemover remover(temp);
        Produced produced = produce(temp);
        return produced.ok ? CopyOver(temp, outputPath) : produced;
    }
    std::string sibling = ReserveSibling(outputPath);
    if (sibling.empty())
        return Failed(LastSystemError());
    const RemoveOnInterrupt watch(sibling);
    Produced produced = produce(sibling.c_str());
    if (produced.ok && !RenameOver(sibling.c_str(), outputPath))
        produced = Failed(LastSystemError());
    if (!produced.ok)
        FileDelete(sibling.c_str());
    return produced;
}

bool Report(const Produced& produced, int* systemError) {
    if (!produced.ok && systemError)
        *systemError = produced.systemError;
    return produced.ok;
}

} // namespace

std::string ReserveSibling(const std::string& outputPath) {
    RemoveStaleFilesOnce(FolderOf(outputPath), NewOutputPattern());
    UniqueName name;
    name.folder = FolderOf(outputPath);
    name.prefix = ".tyx-";
    name.ending = ".new";
    name.access = NewFileAccess::Ordinary;
    std::string path;
    return CreateUniqueFile(name, &path) ? path : std::string();
}

bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level,
                        int* systemError) {
    return Report(
        ReplaceOutput(outputPath,
                      [&](const char* path) { return Compress(sourcePath, path, level); }),
        systemError);
}

bool WriteOverOutput(const char* outputPath, const std::function<bool(ByteSink&)>& write,
                     int* systemError) {
    const auto writeAt = [&](const char* path) {
        // Created or truncated, never through a symbolic link, as a deflated file is.
        ScopedFile output(FileCreateWrite(path, FileSharing::Exclusive));
        if (!output.valid())
            return Failed(LastSystemError());
        FileSink sink(output.get());
        return write(sink) ? Produced{} : Failed(LastSystemError());
    };
    return Report(ReplaceOutput(outputPath, writeAt), systemError);
}
