/*
 * Hands out small blocks from per-thread free lists, cutting new ones from 64 KiB slabs when a
 * list is empty, and leaves larger requests to operator new. Only the list of slabs is shared
 * between threads, so the lock is taken just when a slab is added.
 */
#include "engine/routine/RoutinePool.h"

#include <mutex>
#include <new>
#include <vector>

namespace lumora::engine::detail {

namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kClasses = 16;  // blocks of 32 .. 512 bytes
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Every slab stays listed here, so the blocks stay reachable after a thread ends.
std::mutex g_slabsLock;
std::vector<void*>* g_slabs = nullptr;

struct Lists {
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;
};
thread_local Lists t_lists;

void* Carve(Lists& l, std::size_t bytes) {
    // Both pointers start out null, so a thread's first request also lands here.
    if (static_cast<std::size_t>(l.end - l.cursor) < bytes) {
        char* slab = static_cast<char*>(::operator new(kSlab));
        {
            std::lock_guard lock(g_slabsLock);
            if (!g_slabs) g_slabs = new std::vector<void*>();
            g_slabs->push_back(slab);
        }
        l.cursor = slab;
        l.end = slab + kSlab;
    }
    void* p = l.cursor;
    l.cursor += bytes;
    return p;
}

}  // namespace

void* RoutineAllocate(std::size_t size) {
    // Rounds up to whole grains: 100 bytes give (100 + 31) / 32 = 4, a 128-byte block from list 3.
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (c == 0 || c > kClasses) return ::operator new(size);
    Lists& l = t_lists;
    if (FreeBlock* b = l.free[c - 1]) {
        l.free[c - 1] = b->next;
        return b;
    }
    return Carve(l, c * kGrain);
}

void RoutineDeallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    // The size must match the allocation's, because it alone selects the list.
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    Lists& l = t_lists;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = l.free[c - 1];
    l.free[c - 1] = b;
}

}  // namespace lumora::engine::detail
