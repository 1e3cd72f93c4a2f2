// The script surface of the resource manager and the atlas manager.
#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "resources/ResourceManager.h"
#include "resources/TPAtlasManager.h"

namespace lumora {
namespace {

using namespace engine;
using Fn = std::shared_ptr<ScriptFunction>;
using Names = std::vector<std::string>;

}  // namespace

// The registrars are locals wanted for the effect of building them; nothing reads them afterwards.
// The names given here are what scripts use, so renaming one breaks its callers even though the
// C++ still compiles.
void RegisterResourceManagerClasses() {
    ClassRegistrar<ResourceManager> resourceManager{
        "ResourceManager", [](auto& c) {
            c.Base("Manager").Doc(
                "Opens the scrambled content bundles once each and hands out their assets");
            c.Constructor().Doc("A new resource manager, for AddComponent");
            c.Method("LoadAssetBundle",
                     [](ResourceManager& m, const std::string& n) { return m.LoadAssetBundle(n); })
                .Doc(
                    "The bundle of this name (\".vxb\" added), opened on first use; nil when "
                    "missing",
                    {"name"});
            // The callback's argument is nested one level deeper than for LoadPrefab: two
            // materials arrive as {{m1, m2}}, two prefabs as {p1, p2}. A script that changes from
            // one call to the other must unpack the argument differently.
            c.Method("LoadMaterial", [](ResourceManager& m, const std::string& n, const Names& a,
                                        const Fn& f) { m.LoadMaterial(n, a, f); })
                .Doc("Loads the named materials, then calls func with {materials}",
                     {"abname", "assetNames", "func"});
            c.Method("LoadPrefab", [](ResourceManager& m, const std::string& n, const Names& a,
                                      const Fn& f) { m.LoadPrefab(n, a, f); })
                .Doc("Loads the named assets, then calls func with the list of them",
                     {"abname", "assetNames", "func"});
            // The callback gets the nested form {{p1, p2}} again, unlike the immediate LoadPrefab.
            // The binding returns nothing, so the assets reach the script through func alone.
            c.Method("LoadPrefabAsync", [](ResourceManager& m, const std::string& n, const Names& a,
                                           const Fn& f) { m.LoadPrefabAsync(n, a, f); })
                .Doc(
                    "Opens the bundle and loads the assets over frames, then calls func with "
                    "{assets}",
                    {"abname", "assetNames", "func"});
            // The call gives no result of its own; whether the bundle opened is known when func
            // runs. Requests made while asynclock is set wait their turn.
            c.Method("LoadAssetBundleAsync", [](ResourceManager& m, const std::string& n,
                                                const Fn& f) { m.LoadAssetBundleAsync(n, f); })
                .Doc(
                    "Opens the bundle in the background (one at a time), then calls func with "
                    "{opened}",
                    {"abname", "func"});
            c.Method("UnloadAssetBundle", &ResourceManager::UnloadAssetBundle)
                .Doc("Closes the bundle, destroying what was loaded from it, and drops its atlas",
                     {"abname"});
            c.Method("UnloadAllAssetBundle", &ResourceManager::UnloadAllAssetBundle)
                .Doc(
                    "Closes the bundles of earlier sub-game lists that neither files.txt nor "
                    "csvExclude..\".txt\" names",
                    {"csvExclude"});
            c.Method("LoadSceneBundle", &ResourceManager::LoadSceneBundle)
                .Doc("Opens the data folder's scene bundle so its scenes can load; nil if missing",
                     {"sceneName"});
            c.Method("LoadSignGameAllAssetBundle", &ResourceManager::LoadSignGameAllAssetBundle)
                .Doc("Starts the sub-game update of this package", {"csvFileName"});
            // The method has an empty body, so the key goes nowhere. The entry lets scripts that
            // call it run on.
            c.Method("AddManifestMap", &ResourceManager::AddManifestMap)
                .Doc("Accepted and ignored", {"key"});
            // Just a getter is passed, so a script can poll the flag but is given no setter that
            // could disturb the lock of a running open.
            c.Property("asynclock", [](ResourceManager& m) {
                 return m.asynclock;
             }).Doc("Whether a background bundle open is in flight");
        }};

    ClassRegistrar<TPAtlasManager> atlasManager{
        "TPAtlasManager", [](auto& c) {
            c.Base("Manager").Doc("Serves the sprites of atlas bundles by name");
            c.Constructor().Doc("A new atlas manager, for AddComponent");
            // sprName is matched against names already cut at their last full stop, so the sprite
            // "icon.png" is asked for as "icon".
            c.Method("GetSprite", &TPAtlasManager::GetSprite)
                .Doc("The sprite of the atlas bundle, loading the atlas first; nil if absent",
                     {"abname", "sprName"});
            c.Method("LoadAtlas", [](TPAtlasManager& m, const std::string& n) -> Value {
                 // The pointer leads into the manager's atlas vector, which a later load or unload
                 // may move. The map is therefore copied out at once and the pointer is not kept.
                 const TPAtlasManager::SpriteMap* map = m.LoadAtlas(n);
                 // Nil covers both a missing bundle and one without sprites. An empty list is
                 // never returned, because LoadAtlas records no atlas without at least one sprite.
                 if (!map) return Value();
                 // Sprite names in order, each followed by its sprite.
                 ValueList out;
                 // The list is flat, so 3 sprites give 6 entries. The map sorts by character code,
                 // which puts "Z" before "a".
                 for (const auto& [name, sprite] : *map) {
                     out.emplace_back(name);
                     // The list shares ownership of the sprite, so the object outlives an unload
                     // of the atlas, though UnloadAtlas will have marked it destroyed.
                     out.emplace_back(sprite);
                 }
                 return Value(std::move(out));
             }).Doc("Loads the atlas; a list of name, sprite pairs, or nil", {"abname"});
            c.Method("UnloadAtlas", &TPAtlasManager::UnloadAtlas)
                .Doc("Releases the atlas and unloads its bundle", {"abname"});
            c.Method("UnloadAllAtlas", &TPAtlasManager::UnloadAllAtlas)
                .Doc("Unloads every atlas, the last loaded first");
        }};

    // Both types are entered under the same strings as their class registrations above and their
    // TypeName results; keep all three alike when renaming.
    ManagerTypeRegistrar<ResourceManager> resourceType{"ResourceManager"};
    ManagerTypeRegistrar<TPAtlasManager> atlasType{"TPAtlasManager"};
}

}  // namespace lumora
