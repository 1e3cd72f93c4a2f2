/*
 * Converts between world, viewport and screen space for one camera, and gathers the cameras of an
 * engine in draw order. Screen conversions go through the viewport ones, which in turn rest on
 * pixelRect for the aspect ratio and on the transform for the pose. Nothing is cached: each call
 * works from the current fields, transform and screen size.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

Vector2 Camera::ScreenSize() const {
    // A camera without an object has no engine to ask, so its size is zero and the callers below
    // take their empty-rect branches.
    if (!gameObject()) return {0, 0};
    Screen& s = engine().screen();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

Rect Camera::pixelRect() const {
    Vector2 s = ScreenSize();
    // Both edges are clamped, not the size, so a viewport hanging off the screen is cropped. With
    // rect {0.5, 0, 1, 1} on 800x600 the right edge 1.5 becomes 1, giving x 400 and width 400.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f);
    float y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return Rect(x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Scale is left at one so that a scaled parent or object does not stretch the view.
    Matrix4x4 camToWorld =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
    // The transform looks along +Z but view space along -Z, so z is negated after the inverse: a
    // point 5 in front ends at z = -5.
    return Matrix4x4::Scale({1, 1, -1}) * camToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    // Undoes the sign flip of the view matrix; negative means behind the camera.
    float dist = -v.z;
    float hx, hy;
    if (orthographic) {
        hy = orthographicSize;
    } else {
        // At the eye's own depth the perspective divide has no answer, so the centre is returned.
        if (std::fabs(dist) < 1e-7f) return {0.5f, 0.5f, dist};
        hy = dist * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    }
    hx = hy * aspect();
    if (hx == 0 || hy == 0) return {0.5f, 0.5f, dist};
    // Maps -hx..hx to 0..1. Orthographic size 5 with aspect 2 gives hx = 10, so v.x = 5 lands at
    // (0.5 + 1) / 2 = 0.75.
    return {(v.x / hx + 1) / 2, (v.y / hy + 1) / 2, dist};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float dist = vp.z;
    float hy = orthographic ? orthographicSize : dist * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    float hx = hy * aspect();
    // The inverse of WorldToViewportPoint, except that z stays positive: this point is in the
    // transform's own space, which looks along +Z.
    Vector3 local{(vp.x * 2 - 1) * hx, (vp.y * 2 - 1) * hy, dist};
    Transform* t = transform();
    if (!t) return local;
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Ray ray;
    // The ray starts on the near plane, so distances along it count from there and not from the
    // eye.
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Transform* t = transform();
    Vector3 forward = t ? t->rotation() * Vector3::forward() : Vector3::forward();
    if (orthographic) {
        ray.direction = forward;
    } else {
        Vector3 eye = t ? t->position() : Vector3::zero();
        ray.direction = (ray.origin - eye).normalized();
    }
    return ray;
}

float Camera::WorldUnitsPerPixel(float distance) const {
    Rect r = pixelRect();
    if (r.height <= 0) return 1;
    float h =
        orthographic ? orthographicSize : distance * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    // The view is 2 * h tall: orthographic size 5 over 1000 pixels gives 0.01 units per pixel.
    return 2 * h / r.height;
}

namespace {
void CollectCameras(GameObject& go, std::vector<Camera*>& out) {
    // An inactive object ends the walk for its whole branch.
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled())
            out.push_back(cam);
    // Children follow their parent's own cameras, which sets the order kept among equal depths.
    for (const auto& child : go.transform()->children()) CollectCameras(*child, out);
}
}  // namespace

std::vector<Camera*> Camera::allCameras(Engine& engine) {
    std::vector<Camera*> out;
    allCameras(engine, out);
    return out;
}

void Camera::allCameras(Engine& engine, std::vector<Camera*>& out) {
    out.clear();
    auto visit = [&](const Scene& s) {
        for (const auto& root : s.GetRootGameObjects()) CollectCameras(*root, out);
    };
    // The persistent scene goes first, so its cameras precede others of equal depth.
    visit(engine.persistentScene());
    for (int i = 0; i < engine.sceneCount(); ++i)
        if (Scene* s = engine.GetSceneAt(i)) visit(*s);
    // By depth, keeping hierarchy order among equals; an insertion sort, since cameras are few
    // and a stable sort would take a buffer from the heap.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

Camera* Camera::main(Engine& engine) {
    // The list is already sorted by depth, so the first tagged camera is the lowest.
    for (Camera* c : allCameras(engine))
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace lumora::engine
