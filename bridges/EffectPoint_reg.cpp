/*
 * Makes the start-up reporter available to scripts: its instance, its address setting and the call
 * that sends a point.
 */
#include "bridges/EffectPoint.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterEffectPointClasses() {
    engine::ClassRegistrar<EffectPoint> reg{
        "EffectPoint", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Reports the numbered steps of the first start-up to the record service");
            c.Constructor().Doc("A new reporter, for AddComponent");
            // Locking the weak pointer gives null once the reporter is gone and creates nothing,
            // whereas Instance makes a new one.
            c.StaticProperty("_instance", [] {
                 return EffectPoint::_instance.lock();
             }).Doc("The reporter last created, or nil");
            c.StaticProperty("Instance", &EffectPoint::Instance)
                .Doc("The reporter, created (outside the scene) when there is none");
            c.StaticField("url", &EffectPoint::url).Doc("The record service's address");
            // The wrapper takes the engine as a parameter of its own, while the documented list
            // holds just the two values a script passes.
            c.Method("SendEffectPoint",
                     [](EffectPoint& self, engine::Engine& e, const std::string& pointType,
                        const std::string& value) { self.SendEffectPoint(e, pointType, value); })
                .Doc("Posts a step and its value, without waiting for an answer",
                     {"pointType", "value"});
        }};
}

}  // namespace lumora
