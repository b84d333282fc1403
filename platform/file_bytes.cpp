/*
 * Moves whole fields through the file layer: the integer readers fill four bytes through
 * ReadExactly and leave the caller's value unchanged on failure, and the signed versions pass
 * through the unsigned ones.
 */
#include "platform/file_bytes.h"

#include "platform/byte_order.h"

bool ReadExactly(FileHandle file, void* buffer, uint32_t size) {
    auto* p = static_cast<uint8_t*>(buffer);
    while (size > 0) {
        uint32_t got = 0;
        // The end of the file fails too, but sets no new error number for LastSystemError().
        if (!FileRead(file, p, size, &got) || got == 0)
            return false;
        p += got;
        size -= got;
    }
    return true;
}

bool ReadU32Le(FileHandle file, uint32_t* value) {
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    *value = GetU32Le(bytes);
    return true;
}

bool ReadI32Le(FileHandle file, int32_t* value) {
    uint32_t raw;
    if (!ReadU32Le(file, &raw))
        return false;
    *value = static_cast<int32_t>(raw);
    return true;
}

bool WriteU32Le(FileHandle file, uint32_t value) {
    // Low byte first on any machine: 0x01020304 goes out as 04 03 02 01.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return FileWrite(file, bytes, sizeof bytes);
}

bool WriteI32Le(FileHandle file, int32_t value) {
    return WriteU32Le(file, static_cast<uint32_t>(value));
}
