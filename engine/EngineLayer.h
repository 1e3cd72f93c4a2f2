#pragma once

namespace lumora::engine {

// Registers the engine's classes and enums (and the layers below) with the reflection registry
// once: what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterEngineLayer();

}  // namespace lumora::engine
