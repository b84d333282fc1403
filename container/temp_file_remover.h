// Removes a temporary file on every way out of a scope, an interrupt included.
#pragma once

#include "platform/file.h"
#include "platform/interrupt.h"

class TempFileRemover {
public:
    explicit TempFileRemover(const char* path) : m_path(path), m_watch(path) {}
    ~TempFileRemover() { FileDelete(m_path); }
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;

private:
    const char* m_path;
    RemoveOnInterrupt m_watch;
};
