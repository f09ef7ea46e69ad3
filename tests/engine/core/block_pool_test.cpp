#include "engine/core/block_pool.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Block {
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

// Blocks of mixed sizes (also past the pooled range and across slabs) stay apart, aligned,
// and keep their contents while others are taken and given back.
TEST(BlockPoolTest, BlocksOfEverySizeStayApartAlignedAndIntact) {
    const std::size_t sizes[] = {1, 8, 16, 17, 24, 32, 100, 512, 1000, 1024, 1025, 4096};
    std::vector<Block> live;
    auto take = [&](std::size_t size, int count) {
        for (int i = 0; i < count; ++i) {
            auto* memory = static_cast<unsigned char*>(engine::block_pool::Allocate(size));
            auto mark = static_cast<unsigned char>(live.size() * 7 + 1);
            std::memset(memory, mark, size);
            live.push_back({memory, size, mark});
        }
    };
    auto intact = [&] {
        for (const Block& b : live) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.memory) % 16, 0u) << b.size;
            for (std::size_t k = 0; k < b.size; ++k) {
                if (b.memory[k] != b.mark) {
                    ADD_FAILURE() << "a block of " << b.size << " bytes was overwritten";
                    return;
                }
            }
        }
    };
    for (std::size_t size : sizes) take(size, 300);
    intact();
    // Give back every other block, then take as many again: freed blocks are reused without
    // touching the ones still held.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2) {
            engine::block_pool::Release(live[i].memory, live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    live = kept;
    for (std::size_t size : sizes) take(size, 150);
    intact();
    for (const Block& b : live) engine::block_pool::Release(b.memory, b.size);
}

}  // namespace
