// The script surface of the panel manager and the resource manager.
#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PanelManager.h"
#include "resources/ResourceManager.h"

namespace lumora {
namespace {

using namespace engine;
using Fn = std::shared_ptr<ScriptFunction>;

}  // namespace

void RegisterPanelManagerClasses() {
    ClassRegistrar<PanelManager> panelManager{
        "PanelManager", [](auto& c) {
            c.Base("Manager");
            c.Constructor();
            c.Method("CreatePanel", [](PanelManager& m, const std::string& n, const Fn& f) {
                m.CreatePanel(n, f);
            });
            c.Method("CreatePanel", [](PanelManager& m, const std::string& n, const Fn& f,
                                       int layer) { m.CreatePanel(n, f, layer); });
            c.Method("CreatePanel",
                     [](PanelManager& m, const std::string& n, const std::string& lang, const Fn& f,
                        int layer) { m.CreatePanel(n, lang, f, layer); });
            c.Method("OpenUpdatePanel", [](PanelManager& m) { m.OpenUpdatePanel(); });
            c.Method("CloseUpdatePanel", [](PanelManager& m) { m.CloseUpdatePanel(); });
            c.Method("OpenGameLogoPanel", [](PanelManager& m) { m.OpenGameLogoPanel(); });
            c.Method("CloseGameLogoPanel", [](PanelManager& m) { m.CloseGameLogoPanel(); });
            c.Method("SetLayer",
                     [](PanelManager& m, Transform* t, int layer) { m.SetLayer(t, layer); });
            c.Method("SetScreenType",
                     [](PanelManager& m, Vector2 res, int o) { m.SetScreenType(res, o); });
        }};

    ClassRegistrar<ResourceManager> resourceManager{
        "ResourceManager", [](auto& c) {
            c.Base("Manager");
            c.Constructor();
            c.Method("LoadAssetBundle",
                     [](ResourceManager& m, const std::string& n) { return m.LoadAssetBundle(n); });
        }};

    EnumRegistrar uiLayer{"UILayer", {{"Layer1", 1}, {"Layer2", 2}, {"Layer3", 3}, {"Layer4", 4}}};

    ManagerTypeRegistrar<PanelManager> panelType{"PanelManager"};

    ManagerTypeRegistrar<ResourceManager> resourceType{"ResourceManager"};
}

}  // namespace lumora
