#pragma once

namespace lumora {

// Registers the components that forward events to Lua (and the layers below) with the reflection
// registry once: what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterScriptingLayer();

}  // namespace lumora
