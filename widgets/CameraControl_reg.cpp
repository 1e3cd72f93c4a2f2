/*
 * Describes the camera rig to the engine's reflection layer, binding text names to the fields and
 * methods of the C++ class. Only settings, orbit state and the calls for control and picking are
 * listed. Orbit, the touch bookkeeping fields and the ready check stay reachable from C++ alone.
 */
#include "engine/graphics/Camera.h"
#include "engine/reflect/ClassBuilder.h"
#include "widgets/CameraControl.h"

namespace lumora {

void RegisterCameraControlClasses() {
    using C = CameraControl;
    engine::ClassRegistrar<C> reg{
        "CameraControl", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Touch camera rig: orbit, twist, pinch zoom, bounded pan, picking");
            c.Constructor().Doc("A new rig controller, for AddComponent");
            // Has to be set before Awake, which looks up the camera and its parent once and leaves
            // the rig still if either is absent.
            c.Field("camera", &C::camera).Doc("The rig's camera; its parent is the pan node");
            c.Field("panning", &C::panning).Doc("Whether one finger pans");
            c.Field("speedPan", &C::speedPan).Doc("Pan speed");
            c.Field("minPosX", &C::minPosX).Doc("Least local x of the pan node");
            c.Field("maxPosX", &C::maxPosX).Doc("Greatest local x of the pan node");
            c.Field("minPosZ", &C::minPosZ).Doc("Least local z of the pan node");
            c.Field("maxPosZ", &C::maxPosZ).Doc("Greatest local z of the pan node");
            c.Field("cameraZoom", &C::cameraZoom).Doc("Whether pinching zooms");
            c.Field("speedZoom", &C::speedZoom).Doc("Zoom speed");
            // Given as a positive distance and negated in use: 8 stops the camera at local z -8.
            // It must not exceed maxRadius, since the two bound one clamp.
            c.Field("minRadius", &C::minRadius).Doc("Nearest the camera comes along its z");
            c.Field("maxRadius", &C::maxRadius).Doc("Farthest the camera goes along its z");
            c.Field("rotate", &C::rotate).Doc("Whether a two-finger twist orbits");
            c.Field("speedRotation", &C::speedRotation)
                .Doc("Degrees of orbit per pixel of movement");
            c.Field("rotateOneTouch", &C::rotateOneTouch)
                .Doc("Whether one finger orbits (pinch zoom needs it too)");
            c.Field("AutoRotation", &C::AutoRotation)
                .Doc("Degrees of automatic orbit per frame; 0 off");
            // Start computes the centre, radius and angle from the scene, so values written
            // earlier are replaced.
            c.Field("Center", &C::Center).Doc("The point orbited");
            c.Field("Radius", &C::Radius).Doc("Distance of the base from the centre");
            c.Field("Angle", &C::Angle).Doc("Orbit angle in degrees");
            // Normally negative. Start takes it from the camera's own local z, and a pinch then
            // changes it.
            c.Field("currentZoom", &C::currentZoom).Doc("The camera's target local z");
            c.Method("CtrlCamera", &C::CtrlCamera)
                .Doc("Turns zoom, panning and twist rotation on or off together", {"ctrl"});
            // One function is held at a time, so a second call replaces the first.
            c.Method("AddRaycastFunc", &C::AddRaycastFunc)
                .Doc("Sets the function that receives picked objects", {"lua"});
            c.Method("RemoveRaycastFunc", &C::RemoveRaycastFunc).Doc("Clears the picking function");
            c.Method("ShootRaycast", &C::ShootRaycast)
                .Doc("Picks the object under the mouse and hands it to the picking function");
        }};
}

}  // namespace lumora
