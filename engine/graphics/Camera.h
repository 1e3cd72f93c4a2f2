#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace lumora::engine {

class Engine;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world onto a part of the screen. The camera looks along its transform's +Z;
// screen points are pixels from the bottom left, with z the distance in front of the camera.
class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    const char* TypeName() const override { return "Camera"; }

    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Skybox clears draw this colour too: there is no sky here.
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    float depth = 0;        // cameras draw in rising depth
    int cullingMask = -1;   // bit per object layer
    Rect rect{0, 0, 1, 1};  // viewport, normalised

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // View space looks down -Z (as GL does); the projection maps the frustum to -1..1.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    // The world size of one screen pixel at `distance` in front of the camera.
    float WorldUnitsPerPixel(float distance) const;

    bool CullsLayer(int layer) const {
        return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
    }

    // The enabled camera tagged "MainCamera" (lowest depth first), or null.
    static Camera* main(Engine& engine);
    // Every enabled camera on an active object, in draw order (depth, then scene order).
    static std::vector<Camera*> allCameras(Engine& engine);
    // The same into `out`, reusing its storage (the renderer asks every frame).
    static void allCameras(Engine& engine, std::vector<Camera*>& out);

private:
    Vector2 ScreenSize() const;
};

}  // namespace lumora::engine
