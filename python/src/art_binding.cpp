/*
 * Builds a sprite's members from artists' files, to write them to a folder or only to report on
 * them. Both entry points go through MembersOf, which works without the GIL and turns a failure
 * into a TyxFailure after taking it back. The error limit is tested on the finished members:
 * ImportArt refuses before writing any, while CheckArt hands the same text back as a value. The
 * result classes are looked up in tyx._types at each call.
 */
#include "python/src/art_binding.h"

#include <filesystem>
#include <vector>

#include <pybind11/stl.h>

#include "cli/messages.h"
#include "platform/file.h"
#include "platform/utf8_path.h"
#include "python/src/failures.h"

namespace py = pybind11;

namespace {

// Both ends are allowed, so quality 1 and 100 pass and 0 and 101 raise.
void CheckRange(const char* name, int32_t value, int32_t low, int32_t high) {
    if (value < low || value > high)
        throw py::value_error(std::string(name) + " goes from " + std::to_string(low) + " to " +
                              std::to_string(high) + ", got " + std::to_string(value));
}

// The reader has one kind for a file it could not open, so the disk is asked afterwards whether
// the file is there at all. Refused leaves the switch for the last return.
const char* RefusalKindOf(const ArtError& error) {
    switch (error.kind) {
    case ArtErrorKind::NotOpened:
        return PathExists(error.file.c_str()) ? "CannotOpen" : "FileNotFound";
    case ArtErrorKind::IsAFolder:
        return "IsAFolder";
    case ArtErrorKind::Refused:
        break;
    }
    return "ArtRefused";
}

ArtMembers MembersOf(const CreateValues& values, const ArtOptions& options) {
    ArtMembers members;
    std::string failure;
    ArtError refusal;
    bool made = false;
    {
        // Only plain C++ values may be used while this lives. The block ends before the result is
        // examined, so the GIL is held again for whatever follows.
        py::gil_scoped_release unlocked;
        made = MakeArtMembers(values, options, &members, &failure, &refusal);
    }
    if (made)
        return members;
    if (refusal.reason.empty()) // not the art's fault: the encoder's
        throw TyxFailure("ImportFailed", failure, values.baseFileName, failure);
    throw TyxFailure(RefusalKindOf(refusal), failure, refusal.file, refusal.reason);
}

py::list JpegErrorsOf(const ArtMembers& members) {
    py::object jpegError = py::module_::import("tyx._types").attr("JpegError");
    py::list errors;
    for (const ViewMembers& view : members.views)
        errors.append(jpegError(view.error.largest, view.error.mean));
    return errors;
}

py::tuple FrameSizeOf(const ArtMembers& members) {
    const ViewMembers& first = members.views.front();
    // A view's picture holds its cycles side by side, so a first view 640 wide with 4 cycles gives
    // frames 160 wide. There must be at least one view, as front() of an empty vector is
    // undefined.
    return py::make_tuple(first.width / members.cycles, first.height);
}

std::string OverLimit(const ArtMembers& members, const ArtOptions& options) {
    // No limit and a limit that is kept both give an empty text, so callers test only for that. A
    // limit of 0 still counts, because the optional is tested and not its number.
    return options.maxError ? ErrorOverLimit(members, *options.maxError) : std::string();
}

void MakeFolder(const std::string& folder) {
    std::error_code ec;
    // A folder that already exists is no error here, so importing into it again works. The
    // error_code form keeps filesystem exceptions from reaching Python in place of a TyxFailure.
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    if (ec)
        throw TyxFailure("ImportFailed", "cannot make the folder " + folder + ": " + ec.message(),
                         folder, ec.message());
}

} // namespace

ArtOptions ArtOptionsOf(int32_t quality, int32_t opaqueFrom, const std::optional<std::string>& grid,
                        std::optional<int32_t> maxError) {
    CheckRange("quality", quality, 1, 100);
    CheckRange("opaque_from", opaqueFrom, 1, 255);
    if (maxError)
        CheckRange("max_error", *maxError, 0, 255);
    // Parsed only to check the text: the numbers are dropped and the options carry the text
    // itself.
    int32_t cols = 0;
    int32_t rows = 0;
    if (grid && !ParseGrid(*grid, &cols, &rows))
        throw py::value_error("grid: expected COLSxROWS (ROWS 1 to 8), got '" + *grid + "'");
    ArtOptions options;
    options.quality = quality;
    options.opaqueFrom = opaqueFrom;
    options.grid = grid.value_or("");
    options.maxError = maxError;
    return options;
}

py::object ImportArt(const std::string& source, const std::string& folder, int32_t views,
                     int32_t cycles, const ArtOptions& options) {
    if (views != 1 && views != 8)
        throw py::value_error("views is 1 or 8, got " + std::to_string(views));
    CheckRange("cycles", cycles, 1, 4096);
    // Comes before the art is read, so a folder that cannot be made fails early; a refusal further
    // down leaves the new folder in place.
    MakeFolder(folder);
    CreateValues values;
    values.baseFileName = source;
    // Only 1 and 8 get this far, so one flag is enough to carry the number.
    values.multipleViews = views == 8;
    values.numberCycles = cycles;
    const ArtMembers members = MembersOf(values, options);
    const std::string over = OverLimit(members, options);
    if (!over.empty())
        throw TyxFailure("OverMaxError", over + "; nothing written for " + source, source, over);
    std::vector<std::string> written;
    std::string failure;
    bool wrote = false;
    {
        py::gil_scoped_release unlocked;
        wrote = WriteArtMembers(members, folder, &written, &failure);
    }
    if (!wrote)
        throw TyxFailure("ImportFailed", failure, folder, failure);
    py::object imported = py::module_::import("tyx._types").attr("Imported");
    return imported(py::arg("name") = members.name, py::arg("cycles") = members.cycles,
                    py::arg("frame_size") = FrameSizeOf(members), py::arg("written") = written,
                    py::arg("reads") = members.reads, py::arg("errors") = JpegErrorsOf(members));
}

// Art that cannot be read still raises, from MembersOf. Only an error over the limit comes back as
// a value, in problem, which is None otherwise.
py::object CheckArt(const CreateValues& values, const ArtOptions& options) {
    const ArtMembers members = MembersOf(values, options);
    const std::string over = OverLimit(members, options);
    py::object artCheck = py::module_::import("tyx._types").attr("ArtCheck");
    return artCheck(py::arg("name") = members.name, py::arg("cycles") = members.cycles,
                    py::arg("frame_size") = FrameSizeOf(members), py::arg("files") = members.reads,
                    py::arg("errors") = JpegErrorsOf(members),
                    py::arg("problem") = over.empty() ? py::object(py::none()) : py::str(over));
}
