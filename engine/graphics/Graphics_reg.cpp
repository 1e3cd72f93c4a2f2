// Cameras, renderers and sorting layers for templates and scripts.
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {
namespace {

// Empty type that serves as the template argument for the SortingLayer registration below; the
// functions it lists are those of SortingLayer itself.
struct SortingLayerTag {};

}  // namespace

void RegisterGraphicsClasses() {
    // The numbers repeat the CameraClearFlags enumerators by hand, so a change to the enum has to
    // be made here too.
    EnumRegistrar clearFlags{"CameraClearFlags",
                             {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}}};

    ClassRegistrar<Camera> camera{
        "Camera", [](auto& c) {
            c.Base("Behaviour");
            c.Constructor();
            // Fields bind straight to the data members with no setter in between. Camera caches
            // nothing computed from them, so a script's write shows in the next matrix or point
            // conversion.
            c.Field("orthographic", &Camera::orthographic);
            c.Field("orthographicSize", &Camera::orthographicSize);
            c.Field("fieldOfView", &Camera::fieldOfView);
            c.Field("nearClipPlane", &Camera::nearClipPlane);
            c.Field("farClipPlane", &Camera::farClipPlane);
            c.Field("clearFlags", &Camera::clearFlags);
            c.Field("backgroundColor", &Camera::backgroundColor);
            c.Field("depth", &Camera::depth);
            c.Field("cullingMask", &Camera::cullingMask);
            c.Field("rect", &Camera::rect);
            // These four are computed from rect and the screen size on each read and have no
            // setter; scripts change them through rect.
            c.Property("pixelRect", &Camera::pixelRect);
            c.Property("pixelWidth", &Camera::pixelWidth);
            c.Property("pixelHeight", &Camera::pixelHeight);
            c.Property("aspect", &Camera::aspect);
            c.Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
            c.Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
            c.Method("WorldToViewportPoint", &Camera::WorldToViewportPoint);
            c.Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
            // A ray reaches scripts as {origin, direction}.
            c.Method("ScreenPointToRay", [](Camera& cam, Vector3 p) {
                Ray r = cam.ScreenPointToRay(p);
                // The order is fixed: index 0 is the origin on the near plane, index 1 the
                // direction.
                return ValueList{Value(r.origin), Value(r.direction)};
            });
            // Each read walks the scenes and sorts the cameras again, and gives null when no
            // enabled camera carries the tag.
            c.StaticProperty("main", [](Engine& eng) { return Camera::main(eng); });
            c.StaticProperty("allCameras", [](Engine& eng) { return Camera::allCameras(eng); });
            // Builds the full list just to count it, so disabled cameras and those on inactive
            // objects are left out.
            c.StaticProperty("allCamerasCount", [](Engine& eng) {
                return static_cast<int>(Camera::allCameras(eng).size());
            });
        }};

    ClassRegistrar<Renderer> renderer{
        "Renderer", [](auto& c) {
            // No constructor is registered, as Renderer's own is protected; SpriteRenderer below
            // is the creatable one.
            c.Base("Behaviour");
            c.Field("sortingOrder", &Renderer::sortingOrder);
            c.Property("sortingLayerName", &Renderer::sortingLayerName,
                       &Renderer::setSortingLayerName);
            // Name and ID are two views of one stored name. The ID is the name's index in the
            // layer list, so it can change when the list is replaced, while the name stays.
            c.Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::setSortingLayerID);
            // Reading this hands out the common object, so edits to it reach the other renderers
            // that use it.
            c.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
            // Reading has a side effect: the first read swaps the shared material for a private
            // copy, and sharedMaterial then returns that copy as well.
            c.Property("material", &Renderer::material, &Renderer::setMaterial);
            // True for an active, enabled renderer, whether or not a camera has it in view.
            c.Property("isVisible", &Renderer::isVisible);
        }};

    ClassRegistrar<SpriteRenderer> spriteRenderer{"SpriteRenderer", [](auto& c) {
                                                      c.Base("Renderer");
                                                      c.Constructor();
                                                      c.Field("sprite", &SpriteRenderer::sprite);
                                                      c.Field("color", &SpriteRenderer::color);
                                                      c.Field("flipX", &SpriteRenderer::flipX);
                                                      c.Field("flipY", &SpriteRenderer::flipY);
                                                  }};

    ClassRegistrar<SortingLayerTag> sortingLayer{
        "SortingLayer", [](auto& c) {
            c.Static();
            // NameToID forwards to this function, so both give the same number, and an unknown
            // name gives the index of "Default".
            c.StaticMethod("GetLayerValueFromName", &SortingLayer::GetLayerValueFromName);
            c.StaticMethod("NameToID", &SortingLayer::NameToID);
            c.StaticMethod("IDToName", &SortingLayer::IDToName);
            // Replaces the list for the whole process, not just for the calling engine.
            c.StaticMethod("SetLayers", &SortingLayer::SetLayers);
        }};
}

}  // namespace lumora::engine
