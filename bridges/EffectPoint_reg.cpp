#include "bridges/EffectPoint.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterEffectPointClasses() {
    engine::ClassRegistrar<EffectPoint> reg{
        "EffectPoint", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.StaticProperty("_instance", [] { return EffectPoint::_instance.lock(); });
            c.StaticProperty("Instance", &EffectPoint::Instance);
            c.StaticField("url", &EffectPoint::url);
            c.Method("SendEffectPoint", &EffectPoint::SendEffectPoint);
        }};
}

}  // namespace lumora
