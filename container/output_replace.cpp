#include "container/output_replace.h"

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

// From this size on the container is deflated in blocks on the pool; the
// stream is then the same for any thread count and within a fraction of a
// percent of the one-stream size. Below it the engine's one stream is as fast.
constexpr uint64_t kParallelFrom = 1 << 20;

bool WorthParallel(const char* sourcePath, int level) {
    if (level != kParallelDeflateLevel)
        return false;
    ScopedFile source(FileOpenRead(sourcePath, FileSharing::Read));
    uint64_t size = 0;
    return source.valid() && FileSize(source.get(), &size) && size >= kParallelFrom;
}

bool Compress(const char* sourcePath, const char* outputPath, int level) {
    if (WorthParallel(sourcePath, level))
        return ParallelDeflateFile(sourcePath, outputPath) == S_OK;
    BufferedFileEngine engine;
    return engine.CompressFile(sourcePath, outputPath, level) == 1;
}

} // namespace

bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level) {
    if (ChooseReplaceMethod(outputPath) == ReplaceMethod::InPlace)
        return Compress(sourcePath, outputPath, level);
    std::string sibling = ReserveSibling(outputPath);
    if (sibling.empty())
        return false;
    bool ok =
        Compress(sourcePath, sibling.c_str(), level) && RenameOver(sibling.c_str(), outputPath);
    if (!ok)
        FileDelete(sibling.c_str());
    return ok;
}
