#pragma once

#include "engine/graphics/Renderer.h"

namespace lumora::engine {

class ParticleSystem;

// Draws the particle system on the same object as camera-facing quads with its material: the
// main texture (untextured when none), "_Color" as a tint and the blend of its shader. A material
// with "_UseClipRect" set to 1 keeps the particles inside its "_ClipRect" world rectangle
// (xMin, yMin, xMax, yMax).
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
    const char* TypeName() const override { return "ParticleSystemRenderer"; }

    // The system drawn (the one on the same object), or null.
    ParticleSystem* system() const;
};

}  // namespace lumora::engine
