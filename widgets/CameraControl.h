#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Camera;
class ScriptFunction;
class Transform;
struct Touch;
}  // namespace lumora::engine

namespace lumora {

// A touch-driven 3D camera rig: this object orbits the scene's "Center" (yaw and orbit
// position), the camera's parent is the pan node (pitch and pan offset, kept inside a
// rectangle) and the camera moves along its own z to zoom. Touches drive it; the mouse only
// picks, through a 3D raycast whose hit object goes to a script callback.
class CameraControl : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "CameraControl"; }

    std::shared_ptr<engine::Camera> camera;
    bool panning = true;
    float speedPan = 20;
    float minPosX = -10, maxPosX = 10;
    float minPosZ = -10, maxPosZ = 10;
    bool cameraZoom = true;
    float speedZoom = 0.4f;
    float minRadius = 8, maxRadius = 30;
    bool rotate = true;
    float speedRotation = 0.1f;
    bool rotateOneTouch = true;
    float AutoRotation = 0;

    engine::Vector3 Center;
    float Radius = 0;
    float Angle = 1;
    float currentZoom = 0;
    engine::Vector3 lastTouchPos;
    engine::Vector3 moveDir;
    float deltaT = 0;
    engine::Vector3 lastCamV3;
    float rotY = 0;

    void CtrlCamera(bool ctrl);
    void AddRaycastFunc(std::shared_ptr<engine::ScriptFunction> lua);
    void RemoveRaycastFunc();
    void ShootRaycast();
    void Orbit(float degrees);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Transform* panNode() const { return m_camPan; }
    bool ready() const { return m_ready && m_started; }

private:
    void TwoTouches(const engine::Touch& t0, const engine::Touch& t1);
    void Pan();

    engine::Transform* m_thisT = nullptr;
    engine::Transform* m_camZoom = nullptr;
    engine::Transform* m_camPan = nullptr;
    std::shared_ptr<engine::ScriptFunction> m_raycastFunc;
    bool m_ready = false;
    bool m_started = false;
};

}  // namespace lumora
