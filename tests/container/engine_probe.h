// A ZlibEngine that records its status reports and passes, with hooks to
// raise the abort flag or throw part-way through a run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "container/zlib_engine.h"

#ifdef _WIN32
#include <windows.h>
#endif

class EngineProbe : public ZlibEngine {
public:
    std::vector<std::string> statuses;
    int fills = 0;
    int flushes = 0;
    std::function<void(EngineProbe&)> beforeFill;
    bool throwInStatus = false;

    void OnStatus(const char* text) override {
        statuses.push_back(text);
        if (throwInStatus)
            throw std::runtime_error("status hook");
    }

protected:
    int FillInput() override {
        ++fills;
        if (beforeFill)
            beforeFill(*this);
        return ZlibEngine::FillInput();
    }
    int FlushOutput() override {
        ++flushes;
        return ZlibEngine::FlushOutput();
    }
};

// Open descriptors of this process, to prove a run closed what it opened.
#ifdef _WIN32
inline size_t OpenFileCount() {
    DWORD n = 0;
    GetProcessHandleCount(GetCurrentProcess(), &n);
    return n;
}
#else
inline size_t OpenFileCount() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}
#endif
