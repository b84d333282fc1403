// What an export step reports: a status, and for file failures the system's
// error number, so the caller can name the file and the reason.
#pragma once

enum class ExportStatus {
    Ok,
    InvalidArgument, // sizes, counts or options that make no picture
    TooLarge,        // the picture would pass the largest one that can be made
    NoMask,          // the view has no 4-bit mask and the image alone was not asked for
    OutOfMemory,
    FramesTooLarge,  // the frames would need more memory than the container's size allows
    EncoderFailed,   // the picture library refused the pixels
    CannotCreate,    // the output (or its new sibling) could not be made
    WriteFailed,     // writing, closing or renaming into place failed
    NotRegularFile,  // the output path names a folder, link or device
    Unrepresentable, // a name a depfile cannot spell (line breaks, a trailing backslash)
    NoWebPage,       // an HTML page asked of a build made without the browser viewer's page
    ReadFailed       // the source file could not be read
};

struct ExportResult {
    ExportStatus status = ExportStatus::Ok;
    int systemError = 0; // errno-style number for CannotCreate, WriteFailed and ReadFailed, else 0

    bool ok() const { return status == ExportStatus::Ok; }
    static ExportResult Fail(ExportStatus s, int error = 0) { return {s, error}; }
};

// A short reason in words ("cannot create the file", ...), for messages.
const char* ExportStatusText(ExportStatus status);
