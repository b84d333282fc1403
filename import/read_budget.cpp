/*
 * Works out how much memory an input may claim and tests sizes against it without wrapping. Files
 * up to 32768 bytes all get the 64 MiB floor, since 32768 * 2048 is exactly that.
 */
#include "import/read_budget.h"

#include <algorithm>
#include <limits>

uint64_t ReadBudget(uint64_t inputBytes) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    if (inputBytes > kMax / kBudgetBytesPerInputByte)
        return kMax;
    return std::max(kBudgetAnyFile, inputBytes * kBudgetBytesPerInputByte);
}

bool HeldFitsBudget(uint64_t held, uint64_t inputBytes) {
    // The budget is at least 64 MiB, so taking off the 1 MiB cannot wrap.
    return held <= ReadBudget(inputBytes) - kBudgetReaderState;
}

bool FitsBudget(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t count,
                uint64_t inputBytes, uint64_t* bytes) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t total = 1;
    for (uint64_t factor : {width, height, bytesPerPixel, count}) {
        if (factor != 0 && total > kMax / factor)
            return false;
        total *= factor;
    }
    if (bytes)
        *bytes = total;
    return total <= ReadBudget(inputBytes);
}
