#include "export/atomic_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/file.h"
#include "platform/utf8_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 100;

unsigned NextUniqueNumber() {
    static std::atomic<unsigned> counter{std::random_device{}()};
    return counter.fetch_add(0x9E3779B9u);
}

// A buffered stream over the new file.
class StreamSink : public ByteSink {
public:
    explicit StreamSink(std::FILE* stream) : m_stream(stream) {}
    bool Write(const void* data, size_t size) override {
        if (m_failed || (size && std::fwrite(data, 1, size, m_stream) != size)) {
            if (!m_failed)
                m_error = errno;
            m_failed = true;
        }
        return !m_failed;
    }
    // Flushes and closes; false (with the reason) when any write failed.
    bool Close() {
        errno = 0;
        const bool flushed = std::fflush(m_stream) == 0;
        if (!flushed && !m_failed)
            m_error = errno;
        const bool closed = std::fclose(m_stream) == 0;
        if (!closed && !m_failed && flushed)
            m_error = errno;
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

// Removes the new file on every way out unless it was renamed into place.
class PartialFile {
public:
    ~PartialFile() {
        if (!m_path.empty())
            FileDelete(m_path.c_str());
    }
    std::FILE* Reserve(const std::string& outputPath, int* error) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string candidate = PartialFileName(outputPath, NextUniqueNumber());
            FileHandle file = FileCreateNew(candidate.c_str(), NewFileAccess::Ordinary);
            if (file != kNoFile) {
                m_path = std::move(candidate);
                if (std::FILE* stream = OpenStream(file, "wb"))
                    return stream;
                FileClose(file);
                break;
            }
            if (LastSystemError() != kErrorFileExists)
                break;
        }
        *error = LastSystemError();
        return nullptr;
    }
    const std::string& path() const { return m_path; }
    void Keep() { m_path.clear(); }

private:
    std::string m_path;
};

bool IsReplaceable(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(PathFromUtf8(path), ec);
    return ec || !fs::exists(st) || fs::is_regular_file(st);
}

void KeepPermissions(const std::string& outputPath, const std::string& replacement) {
    std::error_code ec;
    const fs::file_status old = fs::symlink_status(PathFromUtf8(outputPath), ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(PathFromUtf8(replacement), old.permissions(), ec);
}

} // namespace

std::string PartialFileName(const std::string& path, unsigned number) {
    const std::string folder = FolderOf(path);
    char name[32];
    std::snprintf(name, sizeof name, ".tyx-%08X.part", number);
    return folder + name;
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
    if (!sink.Close())
        return ExportResult::Fail(ExportStatus::WriteFailed, sink.error());
    if (!produced.ok())
        return produced;
    KeepPermissions(path, partial.path());
    std::error_code ec;
    fs::rename(PathFromUtf8(partial.path()), PathFromUtf8(path), ec);
    if (ec)
        return ExportResult::Fail(ExportStatus::WriteFailed, ec.value());
    partial.Keep();
    return {};
}
