// How much inflated data a run may put into temporary files: a container
// that inflates to more is refused rather than allowed to fill the disk.
#pragma once

#include <cstdint>

#include "platform/number_setting.h"

inline constexpr uint64_t kDefaultMaxInflated = uint64_t(4) << 30;

// TYX_MAX_INFLATED as read: a number of bytes, at least 1.
NumberSetting MaxInflatedSetting();

// TYX_MAX_INFLATED when it is valid, else kDefaultMaxInflated.
uint64_t MaxInflatedBytes();
