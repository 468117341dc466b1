// The libFuzzer entry of one fuzz target; the build names the target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_run.h"
#include "fuzz/fuzz_targets.h"

namespace {

const FuzzTarget& Target() {
    static const FuzzTarget* target = FindFuzzTarget(KVX_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "kvx fuzz: no target named %s\n", KVX_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Target();
    FuzzDirectory();
    return 0;
}

// A check that does not hold is a finding as much as a crash is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem = Target().run(std::string(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "kvx fuzz %s: %s\n", KVX_FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
