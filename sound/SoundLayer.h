#pragma once

namespace lumora {

// Registers the sound manager (and the layers below) with the reflection registry and the
// manager types once. Safe to call again.
void RegisterSoundLayer();

}  // namespace lumora
