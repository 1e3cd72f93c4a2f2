#pragma once

#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ScriptFunction.h"
#include "resources/UILayer.h"

namespace lumora::engine {
class GameObject;
class Transform;
class CanvasScaler;
}  // namespace lumora::engine

namespace lumora {

// Owns the UI root (the template named by AppConst::Global_UI) and places panels on its four
// layers; opens and closes the two built-in panels that exist before any content download.
class PanelManager : public Manager {
public:
    using FunctionRef = std::shared_ptr<engine::ScriptFunction>;

    const char* TypeName() const override { return "PanelManager"; }

    engine::Transform* m_Layer1 = nullptr;
    engine::Transform* m_Layer2 = nullptr;
    engine::Transform* m_Layer3 = nullptr;
    engine::Transform* m_Layer4 = nullptr;
    engine::CanvasScaler* m_CanvasScaler = nullptr;
    std::shared_ptr<engine::GameObject> m_UpdatePanel;
    std::shared_ptr<engine::GameObject> m_GameLogPanel;
    std::shared_ptr<engine::AssetBundle> resourcesBundle;

    // The file a hot update may ship to replace the built-in templates.
    static constexpr const char* kLoadPrefabsBundle = "loadprefabs.vxb";

    void CreatePanel(const std::string& name, const FunctionRef& func);
    void CreatePanel(const std::string& name, const FunctionRef& func, int layer);
    void CreatePanel(const std::string& name, const std::string& languageType,
                     const FunctionRef& func, int layer);
    void OpenUpdatePanel();
    void CloseUpdatePanel();
    void OpenGameLogoPanel();
    void CloseGameLogoPanel();
    void SetLayer(engine::Transform* transform, int layer);
    engine::Transform* GetLayer(int layer);
    std::shared_ptr<engine::GameObject> ResourcesLoad(const std::string& assetname);
    void SetScreenType(engine::Vector2 referenceResolution, int orientation);
    void SetScreenType(float width, float height, int orientation) {
        SetScreenType({width, height}, orientation);
    }

    void OnDestroy() override;

private:
    void CreatePanelAsset(const std::string& name, const std::string& assetName,
                          const FunctionRef& func, int layer);
    std::shared_ptr<engine::GameObject> OpenBuiltIn(const std::string& name, int layer);
    void CloseTracked(std::shared_ptr<engine::GameObject>& panel);
    // The root's lifetime is the run's; held weakly so a root destroyed elsewhere is noticed.
    std::weak_ptr<engine::GameObject> m_root;
};

}  // namespace lumora
