// Failures of the logic layers as Python exceptions: each kind is a class in
// tyx._types (a TyxError subclass), raised with the words tyxtool prints.
#pragma once

#include <stdexcept>
#include <string>

#include <pybind11/pybind11.h>

#include "container/container_fault.h"

// Thrown by the binding with the GIL held or not; the translator registered
// by RegisterFailures turns it into `tyx.<kind>(message)` with `.path` and
// `.reason` set.
struct TyxFailure : std::runtime_error {
    TyxFailure(std::string kind, std::string message, std::string path, std::string reason);

    std::string kind;
    std::string path;
    std::string reason;
};

void RegisterFailures();

// The exception class of a loader fault: NotAContainer, Damaged, CannotUnpack.
const char* FailureKindOf(ContainerFault fault);

// FileNotFound, IsAFolder or CannotOpen when `path` cannot be opened for
// reading, in tyxtool's words; nothing otherwise.
void RaiseUnlessReadable(const std::string& path);

// The loader's failure, in tyxtool's words.
[[noreturn]] void RaiseLoadFailure(const std::string& path, const ContainerStatus& status);
