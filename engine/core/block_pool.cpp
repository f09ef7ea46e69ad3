#include "engine/core/block_pool.hpp"

#include <array>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::block_pool {

namespace {

// GCC tells of AddressSanitizer by a macro, clang only by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLOCK_POOL_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BLOCK_POOL_UNDER_ASAN)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
constexpr std::size_t GRANULE = 16;  // the heap's own alignment, enough for every pooled type
constexpr std::size_t MAX_BLOCK = 1024;
// One large page: a big scene's objects are spread over many slabs, and with small pages
// nearly every visit to one of them would also miss the address translation cache.
constexpr std::size_t SLAB_BYTES = 2 * 1024 * 1024;
constexpr std::size_t CLASS_COUNT = MAX_BLOCK / GRANULE;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
};

struct Slab {
    Slab* previous;
};

struct Pool {
    std::array<SizeClass, CLASS_COUNT> classes;
    // The rest of the newest slab, shared by every class: the parts of one object (its
    // blocks, its life record, its transform and components) are carved side by side.
    char* next = nullptr;
    char* end = nullptr;
    Slab* slabs = nullptr;  // every slab, so that the memory stays reachable to leak checks
};

// Never destroyed: objects held by static handles are freed after static destructors run.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + GRANULE - 1) / GRANULE - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!POOLED || size == 0 || size > MAX_BLOCK) return ::operator new(size);
    Pool& pool = ThePool();
    std::size_t index = ClassOf(size);
    SizeClass& c = pool.classes[index];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    std::size_t bytes = (index + 1) * GRANULE;
    if (!pool.next || static_cast<std::size_t>(pool.end - pool.next) < bytes) {
        char* memory = static_cast<char*>(::operator new (SLAB_BYTES, std::align_val_t{SLAB_BYTES}));
#if defined(MADV_HUGEPAGE)
        madvise(memory, SLAB_BYTES, MADV_HUGEPAGE);  // a hint: refused, the slab keeps small pages
#endif
        auto* slab = reinterpret_cast<Slab*>(memory);
        slab->previous = pool.slabs;
        pool.slabs = slab;
        pool.next = memory + GRANULE;
        pool.end = memory + SLAB_BYTES;
    }
    void* block = pool.next;
    pool.next += bytes;
    return block;
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!POOLED || size == 0 || size > MAX_BLOCK) {
        // Unsized: clang declares the sized form only under -fsized-deallocation.
        ::operator delete(block);
        return;
    }
    SizeClass& c = ThePool().classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}

}  // namespace engine::block_pool
