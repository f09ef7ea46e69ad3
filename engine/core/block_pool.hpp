#pragma once
// Memory for the engine's many small objects that come and go every frame (scene objects,
// components, their life records). Blocks of every size are carved in order from the same
// large slabs and reused last freed first, one list per size class: objects made together,
// and an object's parts, lie together, so a pass
// over a scene streams through memory instead of chasing the heap, and freeing one never
// makes the heap merge or sort its chunks. A class keeps its memory for the life of the
// process. Used from the scene model's one thread only. Under AddressSanitizer every block
// is a heap allocation of its own, so use after free is still caught.
#include <cstddef>
#include <new>

namespace engine::block_pool {

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

// The pool as a standard allocator, for std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) {
        return true;
    }
};

}  // namespace engine::block_pool
