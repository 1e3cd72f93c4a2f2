#pragma once

namespace lumora {

// Registers the widgets (lists, carousel, camera control, view components) and the layers
// below with the reflection registry once: what scripts and templates can name from this layer.
// Safe to call again.
void RegisterWidgetsLayer();

}  // namespace lumora
