#include "sound/SoundLayer.h"

#include <mutex>

#include "resources/ResourcesLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterSoundManagerClasses();
}  // namespace lumora

namespace lumora {

void RegisterSoundLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterResourcesLayer();
        RegisterSoundManagerClasses();
    });
}

}  // namespace lumora
