/*
 * Drives a camera rig of three transforms: this object orbits a centre, the camera's parent pans,
 * and the camera slides along its z to zoom. Awake finds the transforms and splits the rotation
 * between them, then Start derives the orbit's centre, radius and angle from where the scene has
 * placed the rig. Update does nothing until both have succeeded; then it sends touches to Orbit,
 * TwoTouches and Pan. Picking with ShootRaycast is separate and needs only a live camera.
 */
#include "widgets/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/log/Console.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRayLength = 2000;
float Rad(float deg) {
    return deg * kPi / 180.f;
}
float Deg(float rad) {
    return rad * 180.f / kPi;
}
}  // namespace

void CameraControl::Awake() {
    m_thisT = transform();
    if (!engine::IsAlive(camera)) {
        engine().console().LogError("CameraControl on '" + gameObject()->name() +
                                    "': no camera set; the rig stays still");
        return;
    }
    m_camZoom = camera->transform();
    m_camPan = m_camZoom->parent();
    if (!m_camPan) {
        engine().console().LogError("CameraControl on '" + gameObject()->name() + "': camera '" +
                                    camera->gameObject()->name() +
                                    "' has no parent to pan with; the rig stays still");
        return;
    }
    // The starting rotation is split: pitch goes to the pan node and yaw stays on this object,
    // while roll is dropped. Orbit can then change the yaw without touching the pitch.
    Vector3 e = m_thisT->eulerAngles();
    m_camPan->setLocalRotation(Quaternion::Euler(e.x, 0, 0));
    m_thisT->setRotation(Quaternion::Euler(0, e.y, 0));
    m_ready = true;
}

void CameraControl::Start() {
    if (!m_ready) return;
    currentZoom = m_camZoom->localPosition().z;
    auto center = engine().FindGameObject("Center");
    if (!engine::IsAlive(center) || !center->activeInHierarchy()) {
        engine().console().LogError("CameraControl on '" + gameObject()->name() +
                                    "': no active object named Center to orbit");
        return;
    }
    Vector3 base = m_thisT->position();
    Vector3 c = center->transform()->position();
    // The centre is taken at the rig's own height, which makes Radius a purely horizontal
    // distance.
    Center = {c.x, base.y, c.z};
    Radius = Vector3::Distance(Center, base);
    float dx = base.x - Center.x;
    // This is the cosine of the orbit angle; the clamp keeps rounding from pushing it outside what
    // acos and asin accept.
    float k = Radius > 0 ? std::clamp(dx / Radius, -1.f, 1.f) : 0.f;
    // This is a quaternion component, not degrees: for a pure yaw it is sin(yaw / 2), above 0.5
    // between 60 and 300 degrees. The cosine alone fits two angles, so the branch picks one: acos
    // gives 0 to 180, the positive z half, and asin - 90 gives -180 to 0, the negative half. With
    // k = 0 they give 90 and -90.
    if (m_thisT->rotation().y > 0.5f)
        Angle = Deg(std::acos(k));
    else
        Angle = Deg(std::asin(k)) - 90;
    m_started = true;
}

// Yaw and orbit angle run in opposite senses, so one grows by what the other loses and the rig
// keeps its bearing to the centre: yaw 0 with Angle -90 becomes yaw 10 with Angle -100. The height
// is kept.
void CameraControl::Orbit(float j) {
    if (!m_thisT) return;
    m_thisT->setRotation(Quaternion::Euler(0, m_thisT->eulerAngles().y + j, 0));
    Angle -= j;
    Vector3 p = m_thisT->position();
    m_thisT->setPosition(
        {Center.x + Radius * std::cos(Rad(Angle)), p.y, Center.z + Radius * std::sin(Rad(Angle))});
}

void CameraControl::Update() {
    if (!ready()) return;
    deltaT = engine().time().deltaTime();
    // Applied once per frame and not scaled by deltaT, so the turning speed follows the frame
    // rate.
    if (AutoRotation != 0) Orbit(AutoRotation);
    const engine::Input& in = engine().input();
    const int n = in.touchCount();
    if (n == 2 && (cameraZoom || rotate)) {
        TwoTouches(in.GetTouch(0), in.GetTouch(1));
    } else if (n == 1 && rotateOneTouch) {
        engine::Vector2 d = in.GetTouch(0).deltaPosition;
        // Vertical movement is folded into the sideways turn, its sign depending on the horizontal
        // direction: (4, 1) gives 3, (-4, 1) gives -3 and (4, -1) gives 5.
        float j = d.x > 0 ? d.x - d.y : d.x + d.y;
        Orbit(j * speedRotation);
    }
    // Runs without a touch as well, because it also holds the pan node inside its rectangle. One
    // finger can orbit and pan in the same frame.
    if (panning) Pan();
}

void CameraControl::TwoTouches(const engine::Touch& t0, const engine::Touch& t1) {
    using engine::TouchPhase;
    if (t0.phase != TouchPhase::Moved || t1.phase != TouchPhase::Moved) return;
    engine::Vector2 prev0 = t0.position - t0.deltaPosition, prev1 = t1.position - t1.deltaPosition;
    engine::Vector2 prevDiff = prev0 - prev1, curDiff = t0.position - t1.position;
    // Skips frames in which the line between the fingers swings by 60 to 120 degrees, where the
    // dot product of the unit vectors is at most 0.5 in size.
    if (std::fabs(engine::Vector2::Dot(prevDiff.normalized(), curDiff.normalized())) <= 0.5f)
        return;
    // A finger distance changing mostly along x counts as a pinch, anything else as a twist. With
    // rotateOneTouch off every gesture goes on to the twist.
    if (std::fabs(curDiff.y - prevDiff.y) <= std::fabs(curDiff.x - prevDiff.x) && rotateOneTouch) {
        float z = curDiff.magnitude() - prevDiff.magnitude();
        if (!cameraZoom) return;
        if (std::fabs(z) > 3) {
            // Takes the 3-pixel dead zone off the amount, so zooming starts from zero instead of
            // jumping: 5 becomes 2 and -5 becomes -2.
            float z2 = z > 3 ? z - 3 : z + 3;
            m_camZoom->Translate(Vector3::forward() * (deltaT * speedZoom * z2),
                                 engine::Space::Self);
            currentZoom += z2 * deltaT * speedZoom;
        }
        Vector3 lp = m_camZoom->localPosition();
        currentZoom = engine::Mathf::Lerp(lp.z, currentZoom, deltaT * 20);
        // The radii are positive distances while the camera sits at negative z, so 8 and 30 allow
        // -30 to -8. std::clamp needs minRadius to be no greater than maxRadius.
        currentZoom = std::clamp(currentZoom, -maxRadius, -minRadius);
        m_camZoom->setLocalPosition({lp.x, lp.y, currentZoom});
        return;
    }
    // Sorting the fingers into right and left makes the twist's sign independent of which one
    // touched first.
    const engine::Touch& r = t1.position.x > t0.position.x ? t1 : t0;
    const engine::Touch& l = &r == &t0 ? t1 : t0;
    rotY = r.deltaPosition.y - l.deltaPosition.y;
    if (rotate && std::fabs(rotY) >= 0.5f) {
        // Half a pixel of dead zone comes off first: a difference of 2.5 turns by 2 * 0.1 = 0.2
        // degrees at the default speed.
        Orbit((rotY > 0 ? rotY - 0.5f : rotY + 0.5f) * speedRotation);
        rotY = 0;
    }
}

void CameraControl::Pan() {
    const engine::Input& in = engine().input();
    if (in.touchCount() == 1) {
        engine::Touch t = in.GetTouch(0);
        Vector3 pos{t.position.x, t.position.y, 0};
        // lastTouchPos is renewed on every one-finger frame, so the 15 pixels are measured from
        // one such frame to the next, not from where the touch began.
        if (t.phase == engine::TouchPhase::Moved && Vector3::Distance(pos, lastTouchPos) > 15) {
            Vector3 d = pos - lastTouchPos;
            // Negated so that the rig moves against the finger and the scene appears to follow it.
            moveDir = -Vector3{d.x, 0, d.y}.normalized();
            Vector3 turned = Quaternion::Euler(0, m_thisT->eulerAngles().y, 0) * moveDir;
            Vector3 v = m_thisT->InverseTransformDirection(turned) * 1.5f;
            // currentZoom is negative, so panning speeds up with distance: at speedPan 20 and zoom
            // -10 the factor is 20 + 7 = 27.
            m_camPan->Translate(v * ((speedPan - 0.7f * currentZoom) * deltaT),
                                engine::Space::Self);
        }
        lastTouchPos = pos;
    }
    Vector3 lp = m_camPan->localPosition();
    // Leaving the rectangle on either axis rejects the whole step and puts the node back at its
    // last accepted place. The stored y is 0, which also removes any height gained by moving along
    // the pitched node's axes.
    if (lp.x >= minPosX && lp.x <= maxPosX && lp.z >= minPosZ && lp.z <= maxPosZ)
        lastCamV3 = {lp.x, 0, lp.z};
    m_camPan->setLocalPosition(lastCamV3);
}

// Leaves rotateOneTouch and AutoRotation alone, so one-finger and automatic orbiting go on after a
// call with false.
void CameraControl::CtrlCamera(bool ctrl) {
    cameraZoom = ctrl;
    panning = ctrl;
    rotate = ctrl;
}

void CameraControl::AddRaycastFunc(std::shared_ptr<engine::ScriptFunction> lua) {
    m_raycastFunc = std::move(lua);
}

void CameraControl::RemoveRaycastFunc() {
    if (!m_raycastFunc) return;
    m_raycastFunc->EndPCall();
    m_raycastFunc.reset();
}

void CameraControl::ShootRaycast() {
    if (!engine::IsAlive(camera)) return;
    engine::Ray ray = camera->ScreenPointToRay(engine().input().mousePosition());
    engine::RaycastHit hit;
    if (!engine().physics().Raycast(ray.origin, ray.direction, hit, kRayLength) || !hit.collider)
        return;
    if (!m_raycastFunc || !m_raycastFunc->IsValid()) return;
    // An error thrown by the script is logged here and does not reach the caller of ShootRaycast.
    try {
        m_raycastFunc->Call({engine::Value(hit.collider->gameObject()->shared())});
    } catch (const std::exception& e) {
        engine().console().LogError(std::string("CameraControl raycast callback: ") + e.what());
    }
}

void CameraControl::OnDestroy() {
    RemoveRaycastFunc();
    Util::ClearMemory(engine());
}

}  // namespace lumora
