#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumora::engine {

// Base of everything the engine, the shell and scripts can name and hold. Objects live in
// shared_ptrs; "absent" means null or destroyed, exactly as scripts see it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    explicit Object(std::string name);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int32_t GetInstanceID() const { return m_instanceId; }
    // Virtual: a component's name is its object's.
    virtual const std::string& name() const { return m_name; }
    virtual void setName(std::string n) { m_name = std::move(n); }
    bool destroyed() const { return m_destroyed; }

    // The registered class name scripts and templates use ("GameObject", "Button").
    virtual const char* TypeName() const { return "Object"; }

    // Marks the object dead; only the engine's destroy paths call this.
    void MarkDestroyed() { m_destroyed = true; }

protected:
    // Copies make a new object: a fresh instance id, the same name, alive. Used by clones.
    Object(const Object& o);

private:
    int32_t m_instanceId;
    bool m_destroyed = false;
    std::string m_name;
};

template <class T>
bool IsAlive(const std::shared_ptr<T>& p) {
    return p && !p->destroyed();
}
template <class T>
bool IsAlive(const T* p) {
    return p && !p->destroyed();
}

}  // namespace lumora::engine
