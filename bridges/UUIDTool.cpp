/*
 * Reads the device identifier at start, keeps it in a static field and stores it as a preference.
 */
#include "bridges/UUIDTool.h"

#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

std::string UUIDTool::uuid;

void UUIDTool::Start() {
    engine::Debug::Log("获取设备唯一ID");
    uuid = engine().systemInfo().deviceUniqueIdentifier();
    SetUUID(engine(), uuid);
}

// Writes the preference only; the static uuid keeps its value.
void UUIDTool::SetUUID(engine::Engine& e, const std::string& id) {
    engine::Debug::Log("UUID:" + id);
    e.prefs().SetString("UUID", id);
}

}  // namespace lumora
