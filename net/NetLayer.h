#pragma once

namespace lumora {

// Registers the network manager and the byte buffer (and the layers below) with the reflection
// registry once: what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterNetLayer();

}  // namespace lumora
