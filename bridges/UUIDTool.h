#pragma once

#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// In the start scene: stores the engine's device identifier as the preference "UUID", read by
// the equipment code.
class UUIDTool : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "UUIDTool"; }
    static std::string uuid;
    void Start() override;
    static void SetUUID(engine::Engine& e, const std::string& uuid);
};

}  // namespace lumora
