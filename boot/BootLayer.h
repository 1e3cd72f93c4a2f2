#pragma once

namespace lumora {

// Registers the entry component and every shell layer (and the layers below) with the reflection
// registry once: what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterBootLayer();

}  // namespace lumora
