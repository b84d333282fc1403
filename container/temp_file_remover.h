// Removes a temporary file on every way out of a scope.
#pragma once

#include "platform/file.h"

class TempFileRemover {
public:
    explicit TempFileRemover(const char* path) : m_path(path) {}
    ~TempFileRemover() { FileDelete(m_path); }
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;

private:
    const char* m_path;
};
