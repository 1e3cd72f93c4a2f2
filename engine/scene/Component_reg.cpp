#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {

void RegisterComponentClasses() {
    ClassRegistrar<Component> component{
        "Component", [](auto& c) {
            c.Base("Object");
            c.Property("gameObject", [](Component& self) { return self.gameObject(); });
            c.Property("transform", [](Component& self) { return self.transform(); });
            c.Property(
                "tag", [](Component& self) { return self.tag(); },
                [](Component& self, const std::string& t) {
                    if (GameObject* g = self.gameObject()) g->tag = t;
                });
            c.Method("GetComponent", [](Component& self, const std::string& type) {
                return self.GetComponent(type);
            });
            c.Method("CompareTag",
                     [](Component& self, const std::string& t) { return self.tag() == t; });
            c.Method("SendMessage",
                     [](Component& self, const std::string& m, const std::string& t) {
                         return self.gameObject() && self.gameObject()->SendMessage(m, t);
                     });
            c.Method("StopAllCoroutines", &Component::StopAllCoroutines);
        }};

    ClassRegistrar<Behaviour> behaviour{
        "Behaviour", [](auto& c) {
            c.Base("Component");
            c.Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
            c.Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
        }};

    ClassRegistrar<MonoBehaviour> mono{"MonoBehaviour", [](auto& c) {
                                           c.Base("Behaviour");
                                           c.Constructor();
                                       }};
}

}  // namespace lumora::engine
