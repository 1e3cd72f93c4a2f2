#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Material;
class RectMask2D;
class ScrollRect;
}  // namespace lumora::engine

namespace lumora {

// Keeps a particle effect inside the scroll view it sits in: the mask's world rectangle goes
// to the particle material whenever the view scrolls.
class ParticleMask : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "ParticleMask"; }
    std::shared_ptr<engine::RectMask2D> mask;
    std::shared_ptr<engine::Material> mt;

    void Awake() override;
    void OnDestroy() override;
    void Clip();

private:
    std::weak_ptr<engine::ScrollRect> m_scroll;
    uint64_t m_listener = 0;
};

}  // namespace lumora
