/*
 * Registers the test component and its helper types with the reflection registry, so templates and
 * scenes can name them in JSON. Static objects do the work while the program starts, so no test
 * calls a setup function. Probes are then made through the factory, and their members are set by
 * the registered names.
 */
#include "TemplateProbe.h"

#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine::test {

static ClassRegistrar<TemplateProbe> g_probe{
    "TemplateProbe", [](auto& c) {
        c.Base("MonoBehaviour");
        // Made through CloneAs so that Instantiate can copy it (a plain make_shared has no cloner).
        c.Factory([] {
            TemplateProbe blank;
            return std::static_pointer_cast<TemplateProbe>(CloneAs<TemplateProbe>(blank));
        });
        c.Field("count", &TemplateProbe::count);
        c.Field("speed", &TemplateProbe::speed);
        c.Field("label", &TemplateProbe::label);
        c.Field("flag", &TemplateProbe::flag);
        c.Field("items", &TemplateProbe::items);
        c.Field("target", &TemplateProbe::target);
        c.Field("peer", &TemplateProbe::peer);
        c.Field("icon", &TemplateProbe::icon);
        // Only a getter is given, so a template that sets it gets the read-only error.
        c.Property("fixed", &TemplateProbe::fixed);
        c.Field("offset", &TemplateProbe::offset);
        c.Field("position", &TemplateProbe::position);
        c.Field("size", &TemplateProbe::size);
        c.Field("tint", &TemplateProbe::tint);
        c.Field("tint32", &TemplateProbe::tint32);
        c.Field("rotation", &TemplateProbe::rotation);
        c.Field("area", &TemplateProbe::area);
    }};

}  // namespace lumora::engine::test

namespace lumora::engine::test {
// Busy is 7 although it is the second entry, so using its position instead of its value would give
// a wrong count.
static EnumRegistrar g_mood{"ProbeMood", {{"Calm", 0}, {"Busy", 7}}};
static ClassRegistrar<ProbeVec> g_vec{
    "ProbeVec", [](auto& c) {
        // Two or three numbers match these factories, with z as 0 for two; four numbers match none
        // and fail.
        c.Factory([](double x, double y) { return std::make_shared<ProbeVec>(x, y, 0); });
        c.Factory([](double x, double y, double z) { return std::make_shared<ProbeVec>(x, y, z); });
    }};
}  // namespace lumora::engine::test
