#include "container/output_replace.h"

#include <functional>
#include <string>

#include "container/buffered_engine.h"
#include "container/parallel_deflate.h"
#include "platform/file.h"
#include "platform/replace_file.h"
#include "platform/unique_file.h"

namespace {

// A new empty file in the output's folder, with the ordinary permissions of a
// new file. Its name is short whatever the output's, so any output name the
// file system takes can be replaced. Empty string when none could be made.
std::string ReserveSibling(const std::string& outputPath) {
    UniqueName name;
    name.folder = FolderOf(outputPath);
    name.prefix = ".tyx-";
    name.ending = ".new";
    name.access = NewFileAccess::Ordinary;
    std::string path;
    return CreateUniqueFile(name, &path) ? path : std::string();
}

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

// Has `produce` write the file at a path it is given: the output itself, or
// a sibling renamed over it, as the output asks for.
Produced ReplaceOutput(const char* outputPath,
                       const std::function<Produced(const char* path)>& produce) {
    if (ChooseReplaceMethod(outputPath) == ReplaceMethod::InPlace)
        return produce(outputPath);
    std::string sibling = ReserveSibling(outputPath);
    if (sibling.empty())
        return Failed(LastSystemError());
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
