/*
 * Carries failures of the C++ layers into Python as typed exceptions. A TyxFailure names its
 * Python class as text; once RegisterFailures has run, the translator makes an object of that
 * class and sets its path and reason. The other functions choose the class for a loader's fault or
 * for a path that cannot be opened.
 */
#include "python/src/failures.h"

#include "cli/open_container.h"
#include "container/fault_text.h"
#include "platform/file.h"

namespace py = pybind11;

TyxFailure::TyxFailure(std::string kind_, std::string message, std::string path_,
                       std::string reason_)
    : std::runtime_error(std::move(message)), kind(std::move(kind_)), path(std::move(path_)),
      reason(std::move(reason_)) {}

namespace {

void SetPythonError(const TyxFailure& failure) {
    py::object types = py::module_::import("tyx._types");
    // The kind is used as an attribute name, so every kind thrown needs a class of exactly that
    // name in tyx._types.
    py::object error = types.attr(failure.kind.c_str())(failure.what());
    error.attr("path") = failure.path.empty() ? py::object(py::none()) : py::str(failure.path);
    error.attr("reason") = py::str(failure.reason);
    // Raises the finished object instead of a class and a text, so the attributes set above arrive
    // with it.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
}

} // namespace

void RegisterFailures() {
    py::register_exception_translator([](std::exception_ptr thrown) {
        // Only TyxFailure is caught; another exception leaves the lambda again and pybind11 offers
        // it to the next translator.
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const TyxFailure& failure) {
            SetPythonError(failure);
        }
    });
}

const char* FailureKindOf(ContainerFault fault) {
    switch (fault) {
    case ContainerFault::NotTyx:
    case ContainerFault::NotCompressed:
        return "NotAContainer";
    case ContainerFault::NotInflated:
    case ContainerFault::HeaderCut:
    case ContainerFault::LengthCut:
    case ContainerFault::RecordCut:
    case ContainerFault::TooManyRecords:
        return "Damaged";
    case ContainerFault::InflatedTooLarge:
    case ContainerFault::PicturesTooLarge:
        return "CannotUnpack"; // sound, but beyond what this run may spend on it
    default:
        return "CannotUnpack";
    }
}

void RaiseUnlessReadable(const std::string& path) {
    std::string error;
    if (CanOpenContainerFile(path, &error))
        return;
    // Asked before PathExists, so a folder is never reported as CannotOpen.
    if (IsFolder(path.c_str()))
        throw TyxFailure("IsAFolder", error, path, "is a folder");
    const char* kind = PathExists(path.c_str()) ? "CannotOpen" : "FileNotFound";
    // Cut at the last ": ", as the path may hold one too: "a: b.tyx: denied" gives "denied". A
    // text without one is the reason as a whole.
    const size_t colon = error.rfind(": ");
    const std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
    throw TyxFailure(kind, error, path, reason);
}

void RaiseLoadFailure(const std::string& path, const ContainerStatus& status) {
    throw TyxFailure(FailureKindOf(status.fault), ContainerFaultText(path, status), path,
                     ContainerFaultReason(status));
}
