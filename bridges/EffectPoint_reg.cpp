#include "bridges/EffectPoint.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {

engine::ClassRegistrar<EffectPoint> reg{"EffectPoint", [](auto& c) {
    c.Base("MonoBehaviour");
    c.StaticProperty("_instance", [] { return EffectPoint::_instance; });
    c.StaticProperty("Instance", [] { return EffectPoint::Instance(); });
    c.Method("SendEffectPoint", &EffectPoint::SendEffectPoint);
}};

}  // namespace
}  // namespace lumora
