#pragma once

namespace lumora {

// Registers the hot update and its panel (and the layers below) with the reflection registry once:
// what scripts, templates and the host can name from this layer. Safe to call again.
void RegisterHotUpdateLayer();

}  // namespace lumora
