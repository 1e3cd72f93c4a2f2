#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

void RegisterGameObjectClasses() {
    ClassRegistrar<GameObject> reg{
        "GameObject", [](auto& c) {
            c.Base("Object");
            c.Factory([]() { return GameObject::Create(); });
            c.Factory([](const std::string& n) { return GameObject::Create(n); });
            c.Property("activeSelf", &GameObject::activeSelf);
            c.Property("activeInHierarchy", &GameObject::activeInHierarchy);
            c.Method("SetActive", &GameObject::SetActive);
            c.Field("layer", &GameObject::layer);
            c.Field("tag", &GameObject::tag);
            c.Method("CompareTag", &GameObject::CompareTag);
            c.Property("transform", [](GameObject& g) { return g.transform(); });
            c.Method("AddComponent",
                     [](GameObject& g, const std::string& type) { return g.AddComponent(type); });
            c.Method("GetComponent",
                     [](GameObject& g, const std::string& type) { return g.GetComponent(type); });
            c.Method("SendMessage", [](GameObject& g, const std::string& m, const std::string& t) {
                return g.SendMessage(m, t);
            });
            c.Method("SendMessage",
                     [](GameObject& g, const std::string& m) { return g.SendMessage(m, ""); });
            c.StaticMethod("Find", [](const std::string& name) { return GameObject::Find(name); });
        }};
}

}  // namespace lumora::engine
