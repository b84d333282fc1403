// One libFuzzer entry per target: the target's check runs on every input and
// a broken invariant ends the run like a crash, so libFuzzer keeps the input.
// Each input is held to the allocation bound its size justifies: the peak of
// live heap bytes while it runs, and the largest memory block asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/checks/input_checks.h"
#include "fuzz/checks/workspace.h"
#include "fuzz/live_bytes_meter.h"
#include "platform/allocation_budget.h"
#include "platform/memory_block.h"

namespace {

const FuzzTarget& Target() {
    for (const FuzzTarget& target : kFuzzTargets)
        if (std::strcmp(target.name, TYX_FUZZ_TARGET) == 0)
            return target;
    std::fprintf(stderr, "tyx-fuzz: no target %s\n", TYX_FUZZ_TARGET);
    std::abort();
}

// What this input made the process hold beyond its bound, or empty.
std::string BudgetProblems(size_t size) {
    const uint64_t bound = AllocationBound(size);
    const uint64_t peak = LiveBytesPeakAboveReset();
    const uint64_t largest = MemGetUsage().largestRequest;
    std::string problems;
    if (peak > bound)
        problems += "live heap bytes peaked at " + std::to_string(peak) + ", above the bound " +
                    std::to_string(bound) + "; ";
    if (largest > bound)
        problems += "a memory block of " + std::to_string(largest) + " bytes was asked for, " +
                    "above the bound " + std::to_string(bound) + "; ";
    return problems;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorkspace::Get(); // TMPDIR now names a folder of our own
    Target();
    InstallLiveBytesMeter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetLiveBytesPeak();
    MemResetUsage();
    std::string problems = Target().check(data, size);
    problems += BudgetProblems(size);
    if (!problems.empty()) {
        std::fprintf(stderr, "tyx-fuzz %s: %s\n", TYX_FUZZ_TARGET, problems.c_str());
        std::abort();
    }
    return 0;
}
