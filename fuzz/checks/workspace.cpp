/*
 * Gives the checks a folder of their own and writes their inputs there. The first use creates the
 * folder tree, points the process's temporary folder variables into it and starts the shared
 * thread pool; a normal exit removes the tree. Inputs and temporary files are kept in separate
 * sub-folders, so an entry found in the temporary one was not put there by writeInput.
 */
#include "fuzz/checks/workspace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <zlib.h>

#include "platform/environment.h"
#include "platform/temp_folder.h"
#include "platform/thread_pool.h"
#include "platform/unique_file.h"

namespace {

std::string MakeRoot() {
    std::string root;
    if (!CreateUniqueFolder(TempFolder(), "tyx-fuzz.", &root)) {
        std::perror("tyx-fuzz: cannot make its folder");
        std::abort();
    }
    return root;
}

void MakeFolder(const std::string& path) {
    std::error_code ec;
    // create_directory also returns false for a folder that already exists, so that stops the
    // process too.
    if (!std::filesystem::create_directory(path, ec)) {
        std::fprintf(stderr, "tyx-fuzz: cannot make %s\n", path.c_str());
        std::abort();
    }
}

// The shared pool lives for the process, and so does what each of its
// threads gets from the system on its first tasks and waits (handles, on
// Windows). Started here, before any check counts descriptors, that is not
// taken for a leak of the first load.
void StartSharedPool() {
    ThreadPool& pool = ThreadPool::Shared();
    // Four tasks per thread, each sleeping briefly, keep a few quick threads from taking all the
    // work before the others have run.
    pool.ForEach(4 * static_cast<size_t>(pool.Threads()),
                 [](size_t) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

} // namespace

FuzzWorkspace& FuzzWorkspace::Get() {
    static FuzzWorkspace workspace;
    return workspace;
}

// The order matters: MakeRoot asks for the temporary folder before the variables change, so the
// root lies in the outer one and not inside itself. The two paths need m_root, which is declared
// first.
FuzzWorkspace::FuzzWorkspace()
    : m_root(MakeRoot()), m_temp(m_root + "/tmp"), m_input(m_root + "/in") {
    MakeFolder(m_temp);
    MakeFolder(m_input);
    for (const std::string& name : TempFolderVariables())
        SetEnvironmentValue(name.c_str(), m_temp);
    StartSharedPool();
}

FuzzWorkspace::~FuzzWorkspace() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_root, ignored);
}

std::string FuzzWorkspace::writeInput(const char* name, const uint8_t* data, size_t size) const {
    std::string path = inputPath(name);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return {};
    // An empty input needs no fwrite and still makes a valid empty file.
    bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    // Closed even after a failed write. Buffered bytes may reach the disk only here, so a failed
    // close counts as a failed write.
    bool closed = std::fclose(out) == 0;
    return written && closed ? path : std::string();
}

std::string FuzzWorkspace::takeTempLeftovers() const {
    std::string names;
    std::error_code ec;
    std::filesystem::directory_iterator entries(m_temp, ec);
    // A missing folder is returned as text, so a caller that expects an empty answer sees it.
    if (ec)
        return "(temporary folder gone)";
    for (const auto& entry : entries) {
        names += names.empty() ? "" : ",";
        names += entry.path().filename().string();
    }
    if (!names.empty()) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_temp, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    return names;
}

namespace {

std::vector<uint8_t> Compress(const uint8_t* data, size_t size) {
    // compressBound gives the worst-case size; compress2 then puts the real length into the same
    // variable, and the buffer is cut to it.
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(length);
    if (compress2(packed.data(), &length, data, static_cast<uLong>(size), 1) != Z_OK)
        return {};
    packed.resize(length);
    return packed;
}

} // namespace

std::string WriteContainerInput(uint8_t selector, const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    if (selector & 2)
        return workspace.writeInput("input.tyx", data, size);
    std::vector<uint8_t> packed = Compress(data, size);
    return workspace.writeInput("input.tyx", packed.data(), packed.size());
}
