/*
 * Start puts the object on the first child, and once delayTime has passed Update moves it towards
 * lastPoint, the current waypoint. Coming within kArrive only picks the next waypoint, so movement
 * resumes on the following frame.
 */
#include "widgets/EditorFishPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {

namespace {
constexpr float kArrive = 5;
constexpr float kTurnThreshold = 0.0005f;
}  // namespace

void EditorFishPath::Start() {
    startTime = engine().time().time() + delayTime;
    if (!engine::IsAlive(path) || path->childCount() == 0) {
        gameObject()->SetActive(false);
        return;
    }
    posIndex = 0;
    lastPoint = path->GetChild(0)->localPosition();
    transform()->setLocalPosition(lastPoint);
}

void EditorFishPath::Update() {
    if (engine().time().time() < startTime || !engine::IsAlive(path)) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    float dist = (lastPoint - p).magnitude();
    if (dist >= kArrive) {
        engine::Vector3 d = (lastPoint - p).normalized();
        lastnormalized = d;
        // Covers a fifteenth of speed per second: speed 150 over 0.02 s gives 0.2 units. The cap
        // at dist keeps a long frame from overshooting the waypoint.
        float step = std::min(dist, speed / 15 * engine().time().deltaTime());
        engine::Vector3 move = d * step;
        t->setLocalPosition(p + move);
        // A step with almost no x keeps the previous rotation.
        if (std::fabs(move.x) > kTurnThreshold)
            t->setLocalRotation(engine::Quaternion::LookRotation(move));
        return;
    }
    ++posIndex;
    if (posIndex < path->childCount())
        lastPoint = path->GetChild(posIndex)->localPosition();
    else
        gameObject()->SetActive(false);
}

}  // namespace lumora
