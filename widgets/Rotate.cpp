/*
 * Start copies the object's angles once, and Update advances that copy and writes it back whole.
 */
#include "widgets/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace lumora {

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    angle.y += engine().time().deltaTime() * 100;
    transform()->setEulerAngles(angle);
}

}  // namespace lumora
