/*
 * Keeps a renderer's layer as a name and its material as either shared or its own, with
 * m_instanced telling which, so that a private copy is made once at most until another material is
 * set.
 */
#include "engine/graphics/Renderer.h"

#include "engine/assets/Material.h"
#include "engine/graphics/SortingLayer.h"

namespace lumora::engine {

void Renderer::setSortingLayerName(std::string name) {
    m_sortingLayerName = std::move(name);
}

int Renderer::sortingLayerID() const {
    return SortingLayer::NameToID(m_sortingLayerName);
}

void Renderer::setSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    // An id outside the list comes back as an empty name and falls to "Default".
    m_sortingLayerName = name.empty() ? "Default" : name;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    m_shared = std::move(m);
    // Clearing the flag makes the next material() call copy again.
    m_instanced = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!m_instanced) {
        auto copy = m_shared ? std::make_shared<Material>(*m_shared)
                             : std::make_shared<Material>("Sprites/Default");
        copy->setName((m_shared ? m_shared->name() : std::string("Default")) + " (Instance)");
        m_shared = std::move(copy);
        m_instanced = true;
    }
    return m_shared;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    // An assigned material becomes this renderer's own.
    m_shared = std::move(m);
    // Null stays uninstanced, so material() then builds a default.
    m_instanced = m_shared != nullptr;
}

}  // namespace lumora::engine
