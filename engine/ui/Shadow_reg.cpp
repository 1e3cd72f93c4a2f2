// Mesh effects for templates and scripts: the base of every effect and the shadow.
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Shadow.h"

namespace lumora::engine {

void RegisterShadowClasses() {
    // The effect base gets no Constructor entry, unlike Shadow below, and its graphic property is
    // registered with a getter alone.
    ClassRegistrar<BaseMeshEffect> base{
        "BaseMeshEffect", [](auto& c) {
            c.Base("UIBehaviour").Doc("Base of the effects that rewrite a UI graphic's mesh");
            c.Property("graphic", &BaseMeshEffect::graphic)
                .Doc("The graphic on the same object whose mesh it rewrites");
        }};

    ClassRegistrar<Shadow> shadow{
        "Shadow", [](auto& c) {
            // The base is named by string, so it has to match the name registered above.
            c.Base("BaseMeshEffect").Doc("Draws a moved, coloured copy of its graphic beneath it");
            c.Constructor().Doc("A new shadow, for AddComponent");
            // Registered as getter and setter pairs rather than as fields, so a write from a
            // template or script also marks the graphic dirty and the mesh follows the new value.
            c.Property("effectColor", &Shadow::effectColor, &Shadow::setEffectColor)
                .Doc("The colour of the copies");
            c.Property("effectDistance", &Shadow::effectDistance, &Shadow::setEffectDistance)
                .Doc("How far the copy stands from the graphic, in UI units");
            c.Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::setUseGraphicAlpha)
                .Doc("Whether the copies fade with the graphic's own alpha");
        }};
}

}  // namespace lumora::engine
