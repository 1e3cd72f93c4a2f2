#pragma once

namespace lumora {

// Registers the panel and resource managers (and the layers below) with the reflection registry
// once: what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterResourcesLayer();

}  // namespace lumora
