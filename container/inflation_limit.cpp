/*
 * Turns the TYX_MAX_INFLATED setting into a byte limit, 4 GiB by default.
 */
#include "container/inflation_limit.h"

NumberSetting MaxInflatedSetting() {
    return ReadNumberSetting("TYX_MAX_INFLATED", 1, UINT64_MAX);
}

uint64_t MaxInflatedBytes() {
    return MaxInflatedSetting().value.value_or(kDefaultMaxInflated);
}
