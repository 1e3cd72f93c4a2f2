#include "core/Facade.h"

namespace lumora {

void Facade::DestroyManager(const std::shared_ptr<engine::Object>& manager) {
    // Components are destroyed once the scene layer is available here.
    (void)manager;
}

}  // namespace lumora
