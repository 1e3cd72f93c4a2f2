#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lumora::engine {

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

    int GetPersistentEventCount() const {
        int n = 0;
        for (const auto& e : m_entries) n += e.persistent ? 1 : 0;
        return n;
    }
    int GetRuntimeListenerCount() const {
        return static_cast<int>(m_entries.size()) - GetPersistentEventCount();
    }
    bool empty() const { return m_entries.empty(); }

    // A copy with the template's listeners only (what an instantiated copy of a control gets).
    UIEvent PersistentOnly() const {
        UIEvent e;
        for (const auto& en : m_entries)
            if (en.persistent) e.m_entries.push_back(en);
        e.m_next = m_next;
        return e;
    }

    // Persistent listeners run first, then run-time ones, each in the order added. The list is
    // snapshotted so a listener may add or remove listeners while the event is raised.
    void Invoke(Args... args) {
        if (m_entries.empty()) return;
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(m_entries.size());
        for (const auto& e : m_entries)
            if (e.persistent) snapshot.push_back(e.fn);
        for (const auto& e : m_entries)
            if (!e.persistent) snapshot.push_back(e.fn);
        for (auto& fn : snapshot) (*fn)(args...);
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
    Handle m_next = 0;
};

}  // namespace lumora::engine
