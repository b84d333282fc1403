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

bool Compress(const char* sourcePath, const char* outputPath, int level) {
    if (WorthParallel(sourcePath, level))
        return ParallelDeflateFile(sourcePath, outputPath) == S_OK;
    BufferedFileEngine engine;
    return engine.CompressFile(sourcePath, outputPath, level) == 1;
}

// How long a pack waits for another program (another pack, a reader) to let
// go of an output it writes in place, before it gives up.
constexpr unsigned kOutputWaitMs = 10000;

// The new bytes over the old ones of the output itself, held exclusively:
// room for them is made first, so a full disk leaves the old bytes whole,
// and the size is set last.
bool CopyOver(const char* fromPath, const char* outputPath) {
    ScopedFile from(FileOpenRead(fromPath, FileSharing::Read));
    uint64_t size = 0;
    if (!from.valid() || !FileSize(from.get(), &size))
        return false;
    ScopedFile output(FileOpenOverwrite(outputPath, kOutputWaitMs));
    return output.valid() && FileReserve(output.get(), size) &&
           CopyMemberBytes(from.get(), output.get(), size) == CopyEnd::Done &&
           FileSetSize(output.get(), size);
}

// Has `produce` write the file at a path it is given: a sibling renamed
// over the output, or, where the output must keep its identity, a temporary
// file whose whole bytes are then copied over it. Either way the old output
// stays whole until the new bytes exist whole.
bool ReplaceOutput(const char* outputPath, const std::function<bool(const char* path)>& produce) {
    if (ChooseReplaceMethod(outputPath) == ReplaceMethod::InPlace) {
        char temp[kPathLimit];
        if (!MakeTempName(temp, nullptr))
            return false;
        const TempFileRemover remover(temp);
        return produce(temp) && CopyOver(temp, outputPath);
    }
    std::string sibling = ReserveSibling(outputPath);
    if (sibling.empty())
        return false;
    const RemoveOnInterrupt watch(sibling);
    bool ok = produce(sibling.c_str()) && RenameOver(sibling.c_str(), outputPath);
    if (!ok)
        FileDelete(sibling.c_str());
    return ok;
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

bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level) {
    return ReplaceOutput(outputPath,
                         [&](const char* path) { return Compress(sourcePath, path, level); });
}

bool WriteOverOutput(const char* outputPath, const std::function<bool(ByteSink&)>& write) {
    return ReplaceOutput(outputPath, [&](const char* path) {
        // Created or truncated, never through a symbolic link, as a deflated file is.
        ScopedFile output(FileCreateWrite(path, FileSharing::Exclusive));
        if (!output.valid())
            return false;
        FileSink sink(output.get());
        return write(sink);
    });
}
