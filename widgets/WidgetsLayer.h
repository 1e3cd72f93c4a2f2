#pragma once

namespace lumora {

// Registers the widgets and view components (and the layers below) with the reflection
// registry once. Safe to call again.
void RegisterWidgetsLayer();

}  // namespace lumora
