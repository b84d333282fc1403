// The byte copy of one member record, shared by packing and extraction.
#pragma once

#include <cstdint>

#include "platform/file.h"

// Member bytes move through one buffer of this size, never the whole member.
inline constexpr uint32_t kMemberCopyChunk = 16000;
// The most one read asks for: a destination that keeps the bytes anyway
// takes them in larger pieces than the buffer.
inline constexpr uint32_t kMemberReadMost = 1u << 20;

enum class CopyEnd { Done, ReadFailed, WriteFailed };

// Where record bytes go. The destination lends the memory they are read
// into, so that one that keeps them needs no second copy.
class RecordOutput {
public:
    virtual ~RecordOutput() = default;
    // Room for the next bytes: at least one, at most `want`; its size in
    // `room`.
    virtual uint8_t* Room(uint32_t want, uint32_t* room) = 0;
    // The first `size` bytes of the last room hold the next bytes. False when
    // they could not be written.
    virtual bool Commit(uint32_t size) = 0;
};

// Writes to a file through a buffer of kMemberCopyChunk bytes.
class FileRecordOutput : public RecordOutput {
public:
    explicit FileRecordOutput(FileHandle file) : m_file(file) {}
    uint8_t* Room(uint32_t want, uint32_t* room) override;
    bool Commit(uint32_t size) override;

private:
    FileHandle m_file;
    uint8_t m_buffer[kMemberCopyChunk];
};

// Copies exactly `count` bytes from `from` to `to`. ReadFailed when a read
// fails or `from` ends before `count` bytes; the copy stops at the first
// failure.
CopyEnd CopyMemberBytes(FileHandle from, RecordOutput& to, uint64_t count);
CopyEnd CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count);

// `size` bytes from memory; false when they could not be written.
bool WriteRecordBytes(RecordOutput& to, const uint8_t* data, uint32_t size);

// True when a file of `size` bytes fits a record, whose length is 32 bits.
bool FitsMemberRecord(uint64_t size);
