#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

class CloneMap;

// A listener set in a template: a method of an object in the same tree, called by name through
// the registry. With no arguments of its own it receives the event's arguments. Kept as data, not
// a closure, so an instantiated copy can point it at the copy's objects.
struct PersistentCall {
    std::weak_ptr<Object> target;
    std::string method;
    ValueList args;
};

namespace detail {
void InvokePersistent(const PersistentCall& call, const ValueList& eventArgs);
void RemapPersistent(std::vector<PersistentCall>& calls, const CloneMap& map);
// [[target, "Method", arg?], ...] as a template gives them; throws ReflectError on a bad entry.
std::vector<PersistentCall> ParsePersistent(const ValueList& entries);
}  // namespace detail

// A control's event (a button's onClick, a toggle's onValueChanged). It keeps the listeners
// configured in a template (persistent) apart from those added at run time, because the shell
// removes only the latter: RemoveAllListeners never touches a persistent listener.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle AddListener(Listener fn) { return Add(std::move(fn), false); }
    Handle AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }

    bool RemoveListener(Handle h) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->handle == h && !it->persistent) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes every run-time listener; the template's listeners stay.
    void RemoveAllListeners() {
        std::erase_if(m_entries, [](const Entry& e) { return !e.persistent; });
    }

    // Template listeners given as data (see PersistentCall); they run before every other one.
    void SetPersistentCalls(std::vector<PersistentCall> calls) { m_calls = std::move(calls); }
    const std::vector<PersistentCall>& persistentCalls() const { return m_calls; }
    void RemapPersistentCalls(const CloneMap& map) { detail::RemapPersistent(m_calls, map); }

    int GetPersistentEventCount() const {
        int n = static_cast<int>(m_calls.size());
        for (const auto& e : m_entries) n += e.persistent ? 1 : 0;
        return n;
    }
    int GetRuntimeListenerCount() const {
        return static_cast<int>(m_entries.size() + m_calls.size()) - GetPersistentEventCount();
    }
    bool empty() const { return m_entries.empty() && m_calls.empty(); }

    // A copy with the template's listeners only (what an instantiated copy of a control gets).
    UIEvent PersistentOnly() const {
        UIEvent e;
        for (const auto& en : m_entries)
            if (en.persistent) e.m_entries.push_back(en);
        e.m_calls = m_calls;
        e.m_next = m_next;
        return e;
    }

    // Persistent listeners run first, then run-time ones, each in the order added. The list is
    // snapshotted so a listener may add or remove listeners while the event is raised.
    void Invoke(Args... args) {
        if (!m_calls.empty()) {
            std::vector<PersistentCall> calls = m_calls;
            ValueList eventArgs{Value(args)...};
            for (const auto& c : calls) detail::InvokePersistent(c, eventArgs);
        }
        if (m_entries.empty()) return;
        // Events raised every frame (a scroll view's) have a listener or two: the snapshot
        // stays on the stack for those.
        constexpr size_t kInline = 4;
        std::shared_ptr<Listener> inlineSnap[kInline];
        std::vector<std::shared_ptr<Listener>> heapSnap;
        const size_t n = m_entries.size();
        if (n > kInline) heapSnap.resize(n);
        std::shared_ptr<Listener>* snap = n > kInline ? heapSnap.data() : inlineSnap;
        size_t k = 0;
        for (const auto& e : m_entries)
            if (e.persistent) snap[k++] = e.fn;
        for (const auto& e : m_entries)
            if (!e.persistent) snap[k++] = e.fn;
        for (size_t i = 0; i < k; ++i) (*snap[i])(args...);
    }

private:
    struct Entry {
        Handle handle;
        bool persistent;
        std::shared_ptr<Listener> fn;
    };
    Handle Add(Listener fn, bool persistent) {
        Handle h = ++m_next;
        m_entries.push_back({h, persistent, std::make_shared<Listener>(std::move(fn))});
        return h;
    }
    std::vector<Entry> m_entries;
    std::vector<PersistentCall> m_calls;
    Handle m_next = 0;
};

}  // namespace lumora::engine
