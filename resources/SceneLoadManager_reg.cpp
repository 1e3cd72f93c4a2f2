/*
 * Makes the scene loader and its loading panel known by name, with the methods and fields scripts
 * and templates can use. Both forms of LoadSceneAsync share one script name, and the panel's
 * fields expose its parts and its fade state.
 */
#include "core/ManagerTypes.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "resources/SceneLoadManager.h"
#include "resources/SceneLoadingPanel.h"

namespace lumora {

using Fn = std::shared_ptr<engine::ScriptFunction>;

void RegisterSceneLoadManagerClasses() {
    engine::ClassRegistrar<SceneLoadManager> manager{
        "SceneLoadManager", [](auto& c) {
            c.Base("Manager").Doc("Loads scenes by name, behind the loading panel if wanted");
            c.Constructor().Doc("A new scene loader, for AddComponent");
            // The bool result is not passed on: a refused request returns nothing to the script,
            // and its func is not called.
            c.Method("LoadSceneAsync", [](SceneLoadManager& m, const std::string& n,
                                          const Fn& f) { m.LoadSceneAsync(n, f); })
                .Doc(
                    "Loads the scene behind the loading panel (unless the three-argument form "
                    "said otherwise), then calls func with {1}",
                    {"name", "func"});
            // Told apart from the form above by its third argument. The member is overloaded, so a
            // bare member pointer would be ambiguous and a lambda picks the form.
            c.Method("LoadSceneAsync", [](SceneLoadManager& m, const std::string& n, const Fn& f,
                                          bool show) { m.LoadSceneAsync(n, f, show); })
                .Doc("Loads the scene, with or without the loading panel, then calls func with {1}",
                     {"name", "func", "showLoading"});
            c.Field("m_SceneName", &SceneLoadManager::m_SceneName).Doc("The scene being loaded");
            // Setting this to true before the two-argument call skips the panel for that load; the
            // loader sets it back to false when the load ends.
            c.Field("m_IsShowFinished", &SceneLoadManager::m_IsShowFinished)
                .Doc("True when the load may start at once (no panel, or it has faded in)");
        }};

    engine::ClassRegistrar<SceneLoadingPanel> panel{
        "SceneLoadingPanel", [](auto& c) {
            c.Base("MonoBehaviour").Doc("The loading panel that fades over a scene change");
            c.Constructor().Doc("A new loading panel, for templates");
            c.Field("Img", &SceneLoadingPanel::Img).Doc("The full-screen overlay that fades");
            c.Field("loadingBg", &SceneLoadingPanel::loadingBg)
                .Doc("The loading background shown while the scene loads");
            // At the default of 2 a full fade takes 1 / 2 = 0.5 seconds.
            c.Field("m_SmoothSpeed", &SceneLoadingPanel::m_SmoothSpeed)
                .Doc("Fade speed in alpha units per second");
            c.Field("m_IsBegin", &SceneLoadingPanel::m_IsBegin).Doc("Whether a fade is running");
            c.Field("m_IsShow", &SceneLoadingPanel::m_IsShow)
                .Doc("The fade's direction: true fades in");
            // Each call flips the direction, so two calls in a row leave the fade going the way it
            // was.
            c.Method("Reverse", &SceneLoadingPanel::Reverse)
                .Doc("Hides the loading background and reverses the fade");
            c.Method("IOSLoadingBgHandle", &SceneLoadingPanel::IOSLoadingBgHandle)
                .Doc("Hides the loading background");
            c.StaticMethod("Show", [](engine::Engine& e) {
                 return SceneLoadingPanel::Show(e);
             }).Doc("Creates the loading panel on layer 4; nil when its template is missing");
        }};

    // The panel gets no such entry: it is a plain component, found on the object cloned from its
    // template.
    ManagerTypeRegistrar<SceneLoadManager> type{"SceneLoadManager"};
}

}  // namespace lumora
