/*
 * Writes an output through a temporary sibling file. WriteFileReplacing reserves the sibling, lets
 * the caller's function fill it through a StreamSink, closes it and renames it over the output.
 * PartialFile deletes the sibling unless Keep was called, and Keep comes only after the rename has
 * succeeded. The sink is declared after the PartialFile, so it is destroyed first and the stream
 * is closed before the file is deleted.
 */
#include "export/atomic_output.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/file.h"
#include "platform/interrupt.h"
#include "platform/replace_file.h"
#include "platform/stale_files.h"
#include "platform/system_error.h"
#include "platform/unique_file.h"
#include "platform/utf8_path.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPartialPrefix = ".tyx-";
constexpr const char* kPartialEnding = ".part";

// A buffered stream over the new file.
class StreamSink : public ByteSink {
public:
    explicit StreamSink(std::FILE* stream) : m_stream(stream) {}
    bool Write(const void* data, size_t size) override {
        if (!m_failed)
            ClearStreamError(); // no stale reason from an earlier call
        // The first failure sticks: later writes return false without touching the stream, and
        // m_error keeps the first reason. A write of 0 bytes skips fwrite and succeeds on a
        // healthy sink.
        if (m_failed || (size && std::fwrite(data, 1, size, m_stream) != size)) {
            if (!m_failed)
                m_error = LastStreamError();
            m_failed = true;
        }
        return !m_failed;
    }
    // Flushes and closes; false (with the reason) when any write failed.
    bool Close() {
        ClearStreamError();
        // Small writes may sit in the buffer, so a full disk can show up only here. The stream is
        // closed even when the flush fails, and an earlier reason is not overwritten.
        const bool flushed = std::fflush(m_stream) == 0;
        if (!flushed && !m_failed)
            m_error = LastStreamError();
        const bool closed = std::fclose(m_stream) == 0;
        if (!closed && !m_failed && flushed)
            m_error = LastStreamError();
        // fclose ends the stream even when it reports an error, so the pointer is dropped and the
        // destructor cannot close it twice.
        m_stream = nullptr;
        return !m_failed && flushed && closed;
    }
    ~StreamSink() override {
        if (m_stream)
            std::fclose(m_stream);
    }
    int error() const { return m_error; }

private:
    std::FILE* m_stream;
    bool m_failed = false;
    int m_error = 0;
};

// The new file beside the output: removed on every way out unless it was
// renamed into place, and on an interrupt too.
class PartialFile {
public:
    ~PartialFile() {
        // An empty path means there is nothing to delete: either no file was created or Keep gave
        // it up.
        if (!m_path.empty())
            FileDelete(m_path.c_str());
    }
    std::FILE* Reserve(const std::string& outputPath, int* error) {
        RemoveStaleFilesOnce(FolderOf(outputPath), PartialOutputPattern());
        UniqueName name;
        name.folder = FolderOf(outputPath);
        name.prefix = kPartialPrefix;
        name.ending = kPartialEnding;
        name.access = NewFileAccess::Ordinary;
        if (!CreateUniqueFile(name, &m_path)) {
            *error = LastSystemError();
            m_path.clear();
            return nullptr;
        }
        // From here m_path is set, so a failure to open the file still ends in the destructor
        // deleting it.
        m_watch = std::make_unique<RemoveOnInterrupt>(m_path);
        FileHandle file = FileCreateWrite(m_path.c_str(), FileSharing::Exclusive);
        std::FILE* stream = file == kNoFile ? nullptr : OpenStream(file, "wb");
        if (!stream) {
            *error = LastSystemError();
            FileClose(file);
        }
        return stream;
    }
    const std::string& path() const { return m_path; }
    void Keep() { m_path.clear(); }

private:
    std::string m_path;
    std::unique_ptr<RemoveOnInterrupt> m_watch;
};

bool IsReplaceable(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, not its target, so a link is refused here. A
    // missing file passes, since there is nothing to protect.
    const fs::file_status st = fs::symlink_status(PathFromUtf8(path), ec);
    return ec || !fs::exists(st) || fs::is_regular_file(st);
}

} // namespace

std::string PartialFileName(const std::string& path, unsigned number) {
    char digits[16];
    // Number 255 gives ".tyx-FF.part" after the folder.
    std::snprintf(digits, sizeof digits, "%X", number);
    return FolderOf(path) + kPartialPrefix + digits + kPartialEnding;
}

ExportResult WriteFileReplacing(const std::string& path, const ProduceBytes& produce) {
    if (path.empty() || !IsReplaceable(path))
        return ExportResult::Fail(ExportStatus::NotRegularFile);
    PartialFile partial;
    int error = 0;
    std::FILE* stream = partial.Reserve(path, &error);
    if (!stream)
        return ExportResult::Fail(ExportStatus::CannotCreate, error);
    StreamSink sink(stream);
    ExportResult produced = produce(sink);
    // Checked before the producer's own result, because a failed write usually makes the encoder
    // fail too, and only the sink knows the system's error number.
    if (!sink.Close())
        return ExportResult::Fail(ExportStatus::WriteFailed, sink.error());
    if (!produced.ok())
        return produced;
    if (!RenameOver(partial.path().c_str(), path.c_str()))
        return ExportResult::Fail(ExportStatus::WriteFailed, LastSystemError());
    partial.Keep();
    return {};
}
