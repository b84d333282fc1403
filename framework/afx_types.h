// The small vocabulary of the window layer: integer kinds, colours, dialog
// results and the command numbers the framework itself handles.
#pragma once

#include <cstdint>

using BOOL = int32_t; // 32-bit flag, as the document and dialog fields store it
inline constexpr BOOL TRUE = 1, FALSE = 0;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using COLORREF = uint32_t; // 0x00BBGGRR

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return BYTE((c >> 16) & 0xFF);
}

inline constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
inline constexpr UINT IDC_STATIC = 0xFFFF; // a template control without an id

inline constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_CLOSE = 0xE102, ID_FILE_SAVE = 0xE103,
                      ID_FILE_SAVE_AS = 0xE104, ID_FILE_PRINT = 0xE107,
                      ID_FILE_PRINT_DIRECT = 0xE108, ID_FILE_PRINT_PREVIEW = 0xE109,
                      ID_FILE_MRU_FILE1 = 0xE110, ID_FILE_MRU_FILE16 = 0xE11F;
inline constexpr UINT ID_WINDOW_NEW = 0xE130, ID_WINDOW_ARRANGE = 0xE131,
                      ID_WINDOW_CASCADE = 0xE132, ID_WINDOW_TILE_HORZ = 0xE133,
                      ID_APP_EXIT = 0xE141;
