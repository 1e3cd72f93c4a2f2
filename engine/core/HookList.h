#pragma once

#include <cstdint>
#include <vector>

namespace lumora::engine {

// Live components that override one per-frame hook, in the order they became live. Removal
// during a dispatch leaves a hole that Compact closes afterwards; additions land past the
// dispatched range. Each component keeps its index here, so add and remove are O(1).
template <class T, int Kind>
class HookList {
public:
    void Add(T* c) {
        c->m_slot[Kind] = static_cast<int32_t>(m_items.size());
        m_items.push_back(c);
    }
    void Remove(T* c) {
        int32_t s = c->m_slot[Kind];
        if (s < 0) return;
        m_items[static_cast<size_t>(s)] = nullptr;
        c->m_slot[Kind] = -1;
        m_holes = true;
    }
    void Compact() {
        if (!m_holes) return;
        size_t w = 0;
        for (size_t r = 0; r < m_items.size(); ++r) {
            T* c = m_items[r];
            if (!c) continue;
            c->m_slot[Kind] = static_cast<int32_t>(w);
            m_items[w++] = c;
        }
        m_items.resize(w);
        m_holes = false;
    }
    size_t size() const { return m_items.size(); }
    T* operator[](size_t i) const { return m_items[i]; }
    void Clear() {
        m_items.clear();
        m_holes = false;
    }

private:
    std::vector<T*> m_items;
    bool m_holes = false;
};

}  // namespace lumora::engine
