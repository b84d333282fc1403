// Result codes of the packer and the loader: zero is success; failures are
// the negative codes below or the positive error number the system reported
// for a file it could not create or open.
#pragma once

#include <cstdint>

using TyxResult = int32_t;

inline constexpr TyxResult S_OK = 0;
inline constexpr TyxResult E_INVALIDARG = static_cast<TyxResult>(0x80070057u);
inline constexpr TyxResult E_ACCESSDENIED = static_cast<TyxResult>(0x80070005u);
inline constexpr TyxResult E_FAIL = static_cast<TyxResult>(0x80004005u);
