#include "fuzz/checks/workspace.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

std::string MakeRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tyx-fuzz.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror("tyx-fuzz: mkdtemp");
        std::abort();
    }
    return name.data();
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0) {
        std::perror("tyx-fuzz: mkdir");
        std::abort();
    }
}

} // namespace

FuzzWorkspace& FuzzWorkspace::Get() {
    static FuzzWorkspace workspace;
    return workspace;
}

FuzzWorkspace::FuzzWorkspace()
    : m_root(MakeRoot()), m_temp(m_root + "/tmp"), m_input(m_root + "/in") {
    MakeFolder(m_temp);
    MakeFolder(m_input);
    setenv("TMPDIR", m_temp.c_str(), 1);
}

FuzzWorkspace::~FuzzWorkspace() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::string FuzzWorkspace::writeInput(const char* name, const uint8_t* data, size_t size) const {
    std::string path = inputPath(name);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return {};
    bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    bool closed = std::fclose(out) == 0;
    return written && closed ? path : std::string();
}

std::string FuzzWorkspace::takeTempLeftovers() const {
    std::string names;
    DIR* dir = opendir(m_temp.c_str());
    if (!dir)
        return "(temporary folder gone)";
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        names += names.empty() ? "" : ",";
        names += name;
    }
    closedir(dir);
    if (!names.empty()) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_temp, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    return names;
}
