// How much memory a file's bytes can justify: any file 64 MiB of pixels,
// beyond that one input byte for every 2048 bytes made (the bound of the
// other readers), so a few header bytes cannot ask for gigabytes.
#pragma once

#include <cstdint>

inline constexpr uint64_t kBudgetAnyFile = uint64_t{64} << 20;
inline constexpr uint64_t kBudgetBytesPerInputByte = 2048;

// The most bytes a reader may allocate for an input of `inputBytes`.
uint64_t ReadBudget(uint64_t inputBytes);

// What a reader holds beside the pictures and entries it counts (decoder
// tables, row tables, records of what it read): reckoned with them.
inline constexpr uint64_t kBudgetReaderState = uint64_t{1} << 20;

// Whether `held` counted bytes, with the reader's own state, fit the budget.
bool HeldFitsBudget(uint64_t held, uint64_t inputBytes);

// width x height x bytesPerPixel x count, false when it overflows or is over
// the budget; `bytes` gets the product.
bool FitsBudget(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t count,
                uint64_t inputBytes, uint64_t* bytes = nullptr);
