#include "Checks/FuzzChecks.hpp"

// One libFuzzer program per check; the build names the check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KESTROVANE_FUZZ_CHECK(kestrovane::fuzz::Input(data, size));
    return 0;
}
