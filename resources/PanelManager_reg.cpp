// The script surface of the panel manager.
#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PanelManager.h"

namespace lumora {
namespace {

using namespace engine;
using Fn = std::shared_ptr<ScriptFunction>;

}  // namespace

// Publishes the panel manager to scripts through three registrars, for the class, the layer enum
// and the manager type. They are locals that end with this function, so nothing may rely on the
// registrar objects afterwards. Methods are wrapped in lambdas that forward to the C++ member,
// which also settles which overload is meant.
void RegisterPanelManagerClasses() {
    ClassRegistrar<PanelManager> panelManager{
        "PanelManager", [](auto& c) {
            c.Base("Manager").Doc(
                "Places panels on the four UI layers and opens the built-in update and logo "
                "panels");
            c.Constructor().Doc("A new panel manager, for AddComponent");
            // The three CreatePanel entries share one name and differ in argument count: two,
            // three and four. A further overload with one of these counts would differ from an
            // existing one by types alone.
            c.Method("CreatePanel", [](PanelManager& m, const std::string& n,
                                       const Fn& f) { m.CreatePanel(n, f); })
                .Doc(
                    "Creates name..\"Panel\" from the bundle name on layer 2 (with a "
                    "LuaBehaviour), then calls func with it",
                    {"name", "func"});
            c.Method("CreatePanel", [](PanelManager& m, const std::string& n, const Fn& f,
                                       int layer) { m.CreatePanel(n, f, layer); })
                .Doc(
                    "Creates name..\"Panel\" from the bundle name on the layer, then calls func "
                    "with it",
                    {"name", "func", "layer"});
            // The language comes second, ahead of func, in the same order as the C++ overload.
            c.Method("CreatePanel",
                     [](PanelManager& m, const std::string& n, const std::string& lang, const Fn& f,
                        int layer) { m.CreatePanel(n, lang, f, layer); })
                .Doc(
                    "As CreatePanel, choosing the asset by language: \"Tc\" name..\"Panel\", "
                    "\"En\" name..\"EnPanel\"",
                    {"name", "languageType", "func", "layer"});
            c.Method("OpenUpdatePanel", [](PanelManager& m) {
                 m.OpenUpdatePanel();
             }).Doc("Opens the built-in update panel on layer 2");
            c.Method("CloseUpdatePanel", [](PanelManager& m) {
                 m.CloseUpdatePanel();
             }).Doc("Destroys the update panel");
            c.Method("OpenGameLogoPanel", [](PanelManager& m) {
                 m.OpenGameLogoPanel();
             }).Doc("Opens the built-in logo panel on layer 1");
            c.Method("CloseGameLogoPanel", [](PanelManager& m) {
                 m.CloseGameLogoPanel();
             }).Doc("Destroys the logo panel");
            c.Method("SetLayer",
                     [](PanelManager& m, Transform* t, int layer) { m.SetLayer(t, layer); })
                .Doc("Moves a transform onto a layer, keeping its local placement",
                     {"transform", "layer"});
            // Only the Vector2 form is offered here; the C++ overload taking width and height
            // separately has no script entry.
            c.Method("SetScreenType",
                     [](PanelManager& m, Vector2 res, int o) { m.SetScreenType(res, o); })
                .Doc("Sets the UI's reference resolution and the screen orientation",
                     {"referenceResolution", "orientation"});
        }};

    // The numbers must agree with the switch in PanelManager::GetLayer, since scripts pass them as
    // plain layer arguments: Layer3 is 3 and selects m_Layer3. Layer1 has no case there and is
    // reached through the default.
    EnumRegistrar uiLayer{"UILayer",
                          {{"Layer1", 1}, {"Layer2", 2}, {"Layer3", 3}, {"Layer4", 4}},
                          "The panel manager's four UI layers"};

    // The same string as the class entry above and PanelManager::TypeName(). ResourceManager shows
    // why this matters: it finds a manager's class in the registry by its TypeName().
    ManagerTypeRegistrar<PanelManager> panelType{"PanelManager"};
}

}  // namespace lumora
