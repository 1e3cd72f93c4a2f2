// The active scene's look for scripts: each value lives in the engine the call is made for.
#include "engine/core/Engine.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// Builds a getter from a pointer to a RenderSettings member. The pointer names a field and not an
// instance, so one getter serves whichever engine it is called with.
template <class T>
auto Get(T RenderSettings::*field) {
    // The lambda's deduced return type drops the reference, so scripts get a copy and must write
    // the property to change the setting.
    return [field](Engine& e) { return e.renderSettings().*field; };
}
template <class T>
auto Set(T RenderSettings::*field) {
    // The value arrives as the lambda's own copy, so moving it spares skybox a second string copy.
    // It is stored as given, with no range check.
    return [field](Engine& e, T v) { e.renderSettings().*field = std::move(v); };
}

}  // namespace

void RegisterRenderSettingsClasses() {
    // The numbers must match the FogMode enumerators, which are repeated here by hand.
    EnumRegistrar fogMode{"FogMode",
                          {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}},
                          "How fog thickens with distance"};
    ClassRegistrar<RenderSettings> reg{
        "RenderSettings", [](auto& c) {
            c.Static().Doc(
                "The active scene's ambient light, fog and sky, set by each scene load; kept for "
                "scripts, not drawn");
            c.StaticProperty("ambientLight", Get(&RenderSettings::ambientLight),
                             Set(&RenderSettings::ambientLight))
                .Doc("Light colour reaching every surface from all around");
            c.StaticProperty("fog", Get(&RenderSettings::fog), Set(&RenderSettings::fog))
                .Doc("Whether the scene has fog");
            c.StaticProperty("fogColor", Get(&RenderSettings::fogColor),
                             Set(&RenderSettings::fogColor))
                .Doc("Colour of the fog");
            // Starts as ExponentialSquared, the struct's default, until a scene or a script sets
            // another mode.
            c.StaticProperty("fogMode", Get(&RenderSettings::fogMode),
                             Set(&RenderSettings::fogMode))
                .Doc("How the fog thickens: FogMode.Linear, Exponential or ExponentialSquared");
            c.StaticProperty("fogDensity", Get(&RenderSettings::fogDensity),
                             Set(&RenderSettings::fogDensity))
                .Doc("Thickness of exponential fog");
            // Start and end are stored separately, so setting one does not move the other.
            c.StaticProperty("fogStartDistance", Get(&RenderSettings::fogStartDistance),
                             Set(&RenderSettings::fogStartDistance))
                .Doc("Distance from the camera where linear fog begins");
            c.StaticProperty("fogEndDistance", Get(&RenderSettings::fogEndDistance),
                             Set(&RenderSettings::fogEndDistance))
                .Doc("Distance from the camera where linear fog is whole");
            // Holds the asset's name and not the material, so setting it loads nothing.
            c.StaticProperty("skybox", Get(&RenderSettings::skybox), Set(&RenderSettings::skybox))
                .Doc("Name of the sky's Material asset; empty for none");
        }};
}

}  // namespace lumora::engine
