// One libFuzzer entry per target: the target's check runs on every input and
// a broken invariant ends the run like a crash, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/checks/input_checks.h"
#include "fuzz/checks/workspace.h"

namespace {

const FuzzTarget& Target() {
    for (const FuzzTarget& target : kFuzzTargets)
        if (std::strcmp(target.name, TYX_FUZZ_TARGET) == 0)
            return target;
    std::fprintf(stderr, "tyx-fuzz: no target %s\n", TYX_FUZZ_TARGET);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorkspace::Get(); // TMPDIR now names a folder of our own
    Target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problems = Target().check(data, size);
    if (!problems.empty()) {
        std::fprintf(stderr, "tyx-fuzz %s: %s\n", TYX_FUZZ_TARGET, problems.c_str());
        std::abort();
    }
    return 0;
}
