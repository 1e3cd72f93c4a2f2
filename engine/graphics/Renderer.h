#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace lumora::engine {

class Material;

// Something a camera draws in the world. Within a camera, renderers draw by sorting layer, then
// sorting order, then farthest first.
class Renderer : public Behaviour {
public:
    Renderer(const Renderer&) = default;
    const char* TypeName() const override { return "Renderer"; }

    int sortingOrder = 0;
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void setSortingLayerName(std::string name);
    int sortingLayerID() const;
    void setSortingLayerID(int id);

    // Shared with every renderer that uses it.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy, made from the shared one on first read.
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> m);

    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    Renderer() = default;

private:
    std::string m_sortingLayerName = "Default";
    std::shared_ptr<Material> m_shared;
    bool m_instanced = false;
};

}  // namespace lumora::engine
