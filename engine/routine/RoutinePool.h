#pragma once

#include <cstddef>

namespace lumora::engine::detail {

// Memory for routine frames and their tasks. A frame is resumed every frame it waits, so frames
// started together should sit together in memory rather than among the objects created between
// them; small blocks come from contiguous slabs, reused last-freed first. Blocks freed on another
// thread join that thread's lists; slabs are never given back.
void* RoutineAllocate(std::size_t size);
void RoutineDeallocate(void* p, std::size_t size) noexcept;

// An allocator for std::allocate_shared over the same blocks.
template <class T>
struct RoutineAllocator {
    using value_type = T;
    RoutineAllocator() = default;
    template <class U>
    RoutineAllocator(const RoutineAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(RoutineAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RoutineDeallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RoutineAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace lumora::engine::detail
