// The process's resident memory as Linux reports it, for the memory peaks
// of the benchmarks.
#pragma once

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), or -1.
long StatusKilobytes(const char* field);

// Starts the peak (VmHWM) afresh from the current resident size; false where
// the system does not allow it.
bool ResetPeakResidentSize();
