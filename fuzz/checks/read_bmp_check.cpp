/*
 * Reads the input as a BMP file twice, once through an open handle and once by its path, and
 * checks each returned block against the size and depth in the file's own header. The read by path
 * also has to leave the arrow cursor behind. Both reads free their blocks before the leak check.
 */
#include "fuzz/checks/input_checks.h"

#include "fuzz/checks/invariants.h"
#include "fuzz/checks/workspace.h"
#include "image/bmp.h"
#include "platform/block_owner.h"
#include "platform/cursor.h"

namespace {

CursorShape g_lastCursor = CursorShape::Arrow;

void RecordCursor(CursorShape shape) {
    g_lastCursor = shape;
}

// What the file's info header promises (the same offsets in every header kind
// that is read).
BlockShape PromisedShape(const uint8_t* data, size_t size) {
    // The offsets are 4, 8 and 14 in the info header, after the 14-byte file header. A field past
    // the end reads as 0, and a bit count of 0 equals kAnyBmpDepth, so it accepts every depth.
    BlockShape shape;
    shape.bitCount = LoadU16(data, size, 28);
    shape.width = static_cast<int32_t>(LoadU32(data, size, 18));
    shape.height = static_cast<int32_t>(LoadU32(data, size, 22));
    shape.fullRows = false;
    return shape;
}

// Takes ownership of the handle, so the block is freed on return. A null handle counts as a
// refusal and passes.
void CheckAndFree(MemHandle handle, const uint8_t* data, size_t size, const char* what,
                  Problems& problems) {
    const OwnedBlock block(handle);
    if (block)
        CheckBlock(block.get(), PromisedShape(data, size), what, problems);
}

void ReadThroughHandle(const std::string& path, const uint8_t* data, size_t size,
                       Problems& problems) {
    FileHandle file = FileOpenRead(path.c_str(), FileSharing::Read);
    if (file == kNoFile) {
        problems.add("cannot open the input file");
        return;
    }
    CheckAndFree(ReadBmp(file), data, size, "ReadBmp", problems);
    FileClose(file);
}

void ReadThroughPath(const std::string& path, const uint8_t* data, size_t size,
                     Problems& problems) {
    CursorHook previous = SetCursorHook(RecordCursor);
    // Starting from Wait means a load that never sets the arrow is reported as well.
    g_lastCursor = CursorShape::Wait;
    CheckAndFree(LoadBmpFile(path.c_str(), true), data, size, "LoadBmpFile", problems);
    SetCursorHook(previous);
    if (g_lastCursor != CursorShape::Arrow)
        problems.add("LoadBmpFile left the wait cursor");
}

} // namespace

std::string CheckReadBmpInput(const uint8_t* data, size_t size) {
    std::string path = FuzzWorkspace::Get().writeInput("input.bmp", data, size);
    if (path.empty())
        return "cannot write the input file";
    Problems problems;
    ResourceSnapshot before = TakeSnapshot();
    ReadThroughHandle(path, data, size, problems);
    ReadThroughPath(path, data, size, problems);
    CheckNothingLeaked(before, problems);
    return problems.text();
}
