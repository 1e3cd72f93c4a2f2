/*
 * Creates UI panels from prefabs and parents them under four layer transforms of one UI root.
 * Content panels come from a bundle through ResourceManager, get a script component and are handed
 * to a callback; the two built-in panels come from a local bundle or the engine's own resources,
 * and their handles are kept for closing. Both routes pass through GetLayer, which builds the root
 * on first use and again after its loss, so no separate setup call has to come first.
 */
#include "resources/PanelManager.h"

#include <filesystem>

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "resources/ResourceManager.h"
#include "scripting/LuaBehaviour.h"

namespace lumora {

using engine::Debug;
using engine::GameObject;
using engine::Transform;

void PanelManager::CreatePanel(const std::string& name, const FunctionRef& func) {
    CreatePanel(name, func, 2);
}

void PanelManager::CreatePanel(const std::string& name, const FunctionRef& func, int layer) {
    CreatePanelAsset(name, name + "Panel", func, layer);
}

// The language picks only the asset, not the bundle: name "Shop" gives "ShopPanel" for "Tc" and
// "ShopEnPanel" for "En", both from bundle "Shop". With another language assetName stays empty,
// and CreatePanelAsset returns without a panel, a log line or a call to func.
void PanelManager::CreatePanel(const std::string& name, const std::string& languageType,
                               const FunctionRef& func, int layer) {
    std::string assetName;
    if (languageType == "Tc")
        assetName = name + "Panel";
    else if (languageType == "En")
        assetName = name + "EnPanel";
    CreatePanelAsset(name, assetName, func, layer);
}

void PanelManager::CreatePanelAsset(const std::string& name, const std::string& assetName,
                                    const FunctionRef& func, int layer) {
    if (assetName.empty()) return;
    auto resources = Facade::GetManager<ResourceManager>(enginePtr(), ManagerName::Resource);
    if (!resources) {
        Debug::LogError("CreatePanel " + assetName + ": no ResourceManager");
        return;
    }
    auto prefab = resources->LoadAsset<GameObject>(name, assetName);
    if (!prefab) {
        resources->LogMissingAsset(name, assetName, "GameObject");
        return;
    }
    auto go = engine::Instantiate(*prefab);
    if (!go) return;
    go->setName(assetName);
    // Parenting and the LuaBehaviour come before the callback, so func receives a panel that is
    // already on its layer and has its script component.
    SetLayer(go->transform(), layer);
    go->AddComponent<LuaBehaviour>();
    if (func && func->IsValid()) {
        try {
            func->Call({engine::Value(go)});
        } catch (const std::exception& e) {
            // A script error ends here as a log line; the panel that was just created stays in
            // place.
            Debug::LogError("CreatePanel " + assetName + ": " + e.what());
        }
    }
}

std::shared_ptr<GameObject> PanelManager::OpenBuiltIn(const std::string& name, int layer) {
    auto prefab = ResourcesLoad(name);
    if (!prefab) {
        Debug::LogError("PanelManager: no built-in template " + name);
        return nullptr;
    }
    Transform* parent = GetLayer(layer);
    auto go = engine::Instantiate(*prefab, parent);
    if (go) go->setName(name);
    return go;
}

void PanelManager::OpenUpdatePanel() {
    // The handle is replaced only when the open succeeds; a missing template leaves the old value.
    if (auto go = OpenBuiltIn("UpdatePanel", 2)) m_UpdatePanel = go;
}

void PanelManager::OpenGameLogoPanel() {
    if (auto go = OpenBuiltIn("GameLogPanel", 1)) m_GameLogPanel = go;
}

void PanelManager::CloseTracked(std::shared_ptr<GameObject>& panel) {
    // Something else may have destroyed the panel while the handle was held, so Destroy runs only
    // on a live object; the handle is dropped either way.
    if (engine::IsAlive(panel)) engine::Destroy(panel.get());
    panel.reset();
}

void PanelManager::CloseUpdatePanel() {
    CloseTracked(m_UpdatePanel);
}
void PanelManager::CloseGameLogoPanel() {
    CloseTracked(m_GameLogPanel);
}

void PanelManager::SetLayer(Transform* transform, int layer) {
    if (!engine::IsAlive(transform)) return;
    transform->SetParent(GetLayer(layer), false);
}

// m_Layer1 doubles as the mark that the root has been built. A layer number outside 2 to 4 falls
// to the default, so 0 or 7 gives Layer1 just as 1 does. If the template cannot be loaded, the
// result is null.
Transform* PanelManager::GetLayer(int layer) {
    // A root destroyed from outside leaves the layer pointers dangling: start over.
    if (m_Layer1 && !engine::IsAlive(m_root.lock())) {
        m_Layer1 = m_Layer2 = m_Layer3 = m_Layer4 = nullptr;
        m_CanvasScaler = nullptr;
    }
    if (!m_Layer1) {
        if (auto prefab = ResourcesLoad(AppConst::Global_UI)) {
            if (auto root = engine::Instantiate(*prefab)) {
                engine::DontDestroyOnLoad(root.get());
                root->setName(AppConst::Global_UI);
                m_root = root;
                Transform* t = root->transform();
                m_Layer1 = t->Find(std::string("Canvas/") + UILayerName(UILayer::Layer1));
                m_Layer2 = t->Find(std::string("Canvas/") + UILayerName(UILayer::Layer2));
                m_Layer3 = t->Find(std::string("Canvas/") + UILayerName(UILayer::Layer3));
                m_Layer4 = t->Find(std::string("Canvas/") + UILayerName(UILayer::Layer4));
                Transform* canvas = t->Find("Canvas");
                auto scaler =
                    canvas ? canvas->gameObject()->GetComponent<engine::CanvasScaler>() : nullptr;
                m_CanvasScaler = scaler.get();
            }
        }
    }
    switch (layer) {
        case 4:
            return m_Layer4;
        case 3:
            return m_Layer3;
        case 2:
            return m_Layer2;
        default:
            return m_Layer1;
    }
}

std::shared_ptr<GameObject> PanelManager::ResourcesLoad(const std::string& assetname) {
    if (!resourcesBundle) {
        const std::string path = Util::DataPath(engine()) + kLoadPrefabsBundle;
        std::error_code ec;
        // The error_code overload reports a missing path as false instead of throwing. While no
        // bundle is held, the file is looked for again on each call, so one that arrives later is
        // picked up.
        if (std::filesystem::is_regular_file(path, ec))
            resourcesBundle = Util::LoadFromFile(path, &engine());
    }
    if (resourcesBundle) {
        if (auto go = resourcesBundle->LoadAsset<GameObject>(assetname)) return go;
    }
    // Reached without a bundle and also when the bundle lacks the asset: "UpdatePanel" then comes
    // from "LoadPrefabs/UpdatePanel". A bundle can thus replace a single template.
    return engine().resources().Load<GameObject>("LoadPrefabs/" + assetname);
}

void PanelManager::SetScreenType(engine::Vector2 referenceResolution, int orientation) {
    // Without a live root and scaler the resolution is dropped, not stored for later; the
    // orientation is set regardless.
    if (engine::IsAlive(m_CanvasScaler) && engine::IsAlive(m_root.lock()))
        m_CanvasScaler->referenceResolution = referenceResolution;
    engine().screen().setOrientation(static_cast<engine::ScreenOrientation>(orientation));
}

// Releases handles only; the panel objects are not destroyed here.
void PanelManager::OnDestroy() {
    m_UpdatePanel.reset();
    m_GameLogPanel.reset();
    resourcesBundle.reset();
}

}  // namespace lumora
