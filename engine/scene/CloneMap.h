#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace lumora::engine {

// Original -> copy, for every object of a tree being instantiated. Components remap their
// references through it so that a reference inside the tree points into the copy; references
// to objects outside the tree stay as they are.
class CloneMap {
public:
    void Add(const Object* original, std::shared_ptr<Object> copy) {
        m_map[original] = std::move(copy);
    }

    std::shared_ptr<Object> Find(const Object* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }

    template <class T>
    T* Remap(T* p) const {
        if (!p) return p;
        auto c = Find(p);
        return c ? dynamic_cast<T*>(c.get()) : p;
    }
    template <class T>
    std::shared_ptr<T> Remap(const std::shared_ptr<T>& p) const {
        if (!p) return p;
        auto c = Find(p.get());
        return c ? std::dynamic_pointer_cast<T>(c) : p;
    }
    template <class T>
    std::weak_ptr<T> Remap(const std::weak_ptr<T>& w) const {
        auto p = w.lock();
        if (!p) return w;
        return Remap(p);
    }
    // In place, for any of the pointer kinds above.
    template <class P>
    void Fix(P& ref) const {
        ref = Remap(ref);
    }

    size_t size() const { return m_map.size(); }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> m_map;
};

}  // namespace lumora::engine
