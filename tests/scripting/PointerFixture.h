#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/ILuaCaller.h"
#include "core/ManagerName.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "support/ShellFixture.h"

namespace lumora::testing {

// Records the Lua calls the shell makes, standing in for the Lua manager.
class RecordingLua : public engine::Object, public ILuaCaller {
public:
    struct Call {
        std::string func;
        engine::ValueList args;
    };
    std::vector<Call> calls;
    std::optional<engine::ValueList> CallFunction(const std::string& f,
                                                  const engine::ValueList& a) override {
        calls.push_back({f, a});
        return engine::ValueList{};
    }
    void LuaGC() override { ++gcs; }
    int gcs = 0;
};

// A screen-space canvas with an event system; pointer input injected through the engine's
// Input and delivered by real frames on the manual clock.
struct PointerFixture : ::testing::Test {
    lumora::testing::FreshShell shell;
    engine::Engine& engine = shell.engine();
    std::shared_ptr<engine::GameObject> canvas;
    std::shared_ptr<RecordingLua> lua = std::make_shared<RecordingLua>();

    void SetUp() override {
        shell.managers().Add(ManagerName::Lua, lua);
        canvas = engine::GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem", engine)->AddComponent<engine::EventSystem>();
        engine.Step(1.f / 60);
    }

    // A raycast target of w x h centred at (x, y) in screen pixels, under `parent` or the canvas.
    std::shared_ptr<engine::GameObject> Box(const char* name, float x, float y, float w = 100,
                                            float h = 50, engine::GameObject* parent = nullptr) {
        auto go = engine::GameObject::CreateUI(name, engine);
        go->transform()->SetParent((parent ? parent : canvas.get())->transform(), false);
        go->rectTransform()->setSizeDelta({w, h});
        go->rectTransform()->setPosition({x, y, 0});
        go->AddComponent<engine::Image>();
        return go;
    }

    engine::Input& input() { return engine.input(); }
    void Frame(float dt = 1.f / 60) { engine.Step(dt); }
    void MoveTo(float x, float y) {
        input().InjectMousePosition({x, y});
        Frame();
    }
    void Press(float x, float y) {
        input().InjectMousePosition({x, y});
        input().InjectMouseButton(0, true);
        Frame();
    }
    void Release(float x, float y) {
        input().InjectMousePosition({x, y});
        input().InjectMouseButton(0, false);
        Frame();
    }
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    // Holds the pointer still for `seconds` of frames.
    void Hold(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }
};

}  // namespace lumora::testing
