#pragma once

#include <memory>
#include <string>

#include "engine/log/Console.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "luabind/LuaState.h"
#include "scripting/PointerFixture.h"
#include "widgets/WidgetsLayer.h"

namespace lumora::testing {

// Pointer input on the manual clock, plus a live Lua state bound to every registered class;
// errors logged by the engine are collected.
struct WidgetsFixture : PointerFixture {
    luabind::LuaState lua;
    std::vector<std::string> errors;

    void SetUp() override {
        PointerFixture::SetUp();
        lua.setEngine(&engine);
        RegisterWidgetsLayer();
        lua.OpenNativeModules();
        lua.BindClasses();
        lua.OpenCoroutines();
        lua.Start();
        engine.console().SetPrintEnabled(false);
        engine.console().Subscribe(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error || t == engine::LogType::Exception)
                    errors.push_back(m);
            });
    }
    double Num(const std::string& expr) {
        auto v = lua.DoString("return " + expr, "read");
        return v.empty() ? -1e9 : v[0].AsNumber();
    }
    std::string Str(const std::string& expr) {
        auto v = lua.DoString("return tostring(" + expr + ")", "read");
        return v.empty() ? "" : v[0].AsText();
    }

    // A scroll view of w x h centred at (x, y) on screen, its content top-anchored and stretched
    // across; `vertical` picks the scroll axis.
    std::shared_ptr<engine::ScrollRect> ScrollView(float x, float y, float w, float h,
                                                   bool vertical,
                                                   engine::GameObject* parent = nullptr) {
        auto view = Box("ScrollView", x, y, w, h, parent);
        auto sr = view->AddComponent<engine::ScrollRect>();
        sr->vertical = vertical;
        sr->horizontal = !vertical;
        auto content = engine::GameObject::CreateUI("Content", engine);
        content->transform()->SetParent(view->transform(), false);
        auto* rt = content->rectTransform();
        if (vertical) {
            rt->setAnchorMin({0, 1});
            rt->setAnchorMax({1, 1});
            rt->setPivot({0.5f, 1});
            rt->setSizeDelta({0, h});
        } else {
            rt->setAnchorMin({0, 0});
            rt->setAnchorMax({0, 1});
            rt->setPivot({0, 0.5f});
            rt->setSizeDelta({w, 0});
        }
        rt->setAnchoredPosition({0, 0});
        sr->content = std::static_pointer_cast<engine::RectTransform>(rt->shared_from_this());
        return sr;
    }

    // An item template: an image with a text child "Label" and, optionally, a toggle.
    std::shared_ptr<engine::GameObject> ItemTemplate(engine::Transform* parent, float w, float h,
                                                     bool toggle) {
        auto go = engine::GameObject::CreateUI("Item", engine);
        go->transform()->SetParent(parent, false);
        go->rectTransform()->setSizeDelta({w, h});
        go->AddComponent<engine::Image>();
        auto label = engine::GameObject::CreateUI("Label", engine);
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<engine::Text>()->raycastTarget = false;
        if (toggle) go->AddComponent<engine::Toggle>();
        return go;
    }
};

}  // namespace lumora::testing
