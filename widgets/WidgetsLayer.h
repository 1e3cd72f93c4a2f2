#pragma once

namespace lumora {

// Registers the widgets (the lists and the carousel), and the layers below, with the reflection
// registry once: what scripts and templates can name from this layer. Safe to call again.
void RegisterWidgetsLayer();

}  // namespace lumora
