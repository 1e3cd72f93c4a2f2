#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Transform;
}

namespace lumora {

// Swims the object along the children of `path` (waypoints in its parent's space), turning it
// along its way, and hides it after the last one.
class EditorFishPath : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "EditorFishPath"; }
    float delayTime = 0;
    float speed = 0;
    std::shared_ptr<engine::Transform> path;
    int posIndex = 0;
    engine::Vector3 lastPoint;
    float startTime = 0;
    engine::Vector3 lastnormalized;

    void Start() override;
    void Update() override;
};

}  // namespace lumora
