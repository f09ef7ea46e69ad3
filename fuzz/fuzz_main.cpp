// The libFuzzer entry of one target, the one named by GAME_FUZZ_TARGET when it is built.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target* const target = [] {
        const fuzz::Target* found = fuzz::FindTarget(GAME_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target is named %s\n", GAME_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return target->run(data, size);
}
