#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lumora::engine {

class Engine;
class GameObject;

// A set of root objects. The Engine holds the loaded scenes; one is active (new roots go
// there) and one, "DontDestroyOnLoad", holds what survives scene loads.
class Scene {
public:
    Scene(Engine& e, std::string name, int handle)
        : m_engine(&e), m_name(std::move(name)), m_handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    void setPath(std::string p) { m_path = std::move(p); }
    int handle() const { return m_handle; }
    int buildIndex() const { return m_buildIndex; }
    void setBuildIndex(int i) { m_buildIndex = i; }
    bool isLoaded() const { return m_loaded; }
    Engine& engine() const { return *m_engine; }

    int rootCount() const { return static_cast<int>(m_roots.size()); }
    const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return m_roots; }

private:
    friend class Engine;
    friend class GameObject;
    friend struct SceneAccess;
    friend class Transform;
    Engine* m_engine;
    std::string m_name, m_path;
    int m_handle;
    int m_buildIndex = -1;
    bool m_loaded = true;
    std::vector<std::shared_ptr<GameObject>> m_roots;  // in sibling order
};

}  // namespace lumora::engine
