#pragma once

namespace lumora {

// Registers the host bridges (and the layers below) with the reflection registry once: what
// scripts, templates and the host can name from this layer. Safe to call again.
void RegisterBridgesLayer();

}  // namespace lumora
