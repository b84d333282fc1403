// The fuzzers' allocation budget: every heap allocation of the process, seen
// through the sanitizer allocator's hooks, so the peak of live bytes while
// one input runs can be held to the bound that input may justify. Only in
// the fuzzer binaries, which always run under ASan.
#pragma once

#include <cstdint>

// Installs the hooks once; later calls do nothing.
void InstallLiveBytesMeter();

// Starts a measurement: the peak becomes the bytes live now.
void ResetLiveBytesPeak();

// Most bytes live at once since the reset, beyond those live at the reset.
uint64_t LiveBytesPeakAboveReset();
