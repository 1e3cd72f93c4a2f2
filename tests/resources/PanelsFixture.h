/*
 * Gives each test its own installation in a temp folder, with an engine, a shell and the resource
 * and panel managers on one host object. SetUp lays out the folders before the shell is built from
 * the profile, then collects console messages in logs, where tests look for expected lines.
 * Bundles written by the helper land in the data folder, where the managers look for them. The
 * other fixtures derive from this one and must call its SetUp first and its TearDown last among
 * the steps that need the engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Message.h"
#include "core/Util.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine_services/TempDir.h"
#include "resources/PanelManager.h"
#include "resources/ResourceManager.h"
#include "support/ShellFixture.h"
#include "tools/FileUtil.h"

namespace panels {

namespace fs = std::filesystem;
using namespace lumora;

// A manual-clock engine with its data folder in a temp folder, the demo's built-in templates
// as the installation's resources, and the panel and resource managers registered.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path();
        profile.platform = engine::RuntimePlatform::LinuxPlayer;
        profile.dataPath = (root / "install").string();
        profile.streamingAssetsPath = (root / "install/StreamingAssets").string();
        profile.persistentDataPath = (root / "persistent").string();
        profile.temporaryCachePath = (root / "cache").string();
        fs::create_directories(profile.persistentDataPath);
        fs::create_directories(root / "install/Resources");
        // Works on a copy, so nothing a test does to the installation reaches the source tree.
        fs::copy(fs::path(LUMORA_SOURCE_DIR) / "demo/templates",
                 root / "install/Resources/LoadPrefabs", fs::copy_options::recursive);
        shell = std::make_unique<lumora::testing::FreshShell>(profile);
        engine = shell->EngineHandle();
        // The callback captures this, so it must be unsubscribed before the fixture goes away.
        // Only the message text is kept, not the stack or the type.
        logSub = engine::Debug::console().Subscribe([this](const std::string& c, const std::string&,
                                                           engine::LogType) { logs.push_back(c); });
        // The console is reached through a static call and shared between tests, so TearDown turns
        // printing back on.
        engine::Debug::console().SetPrintEnabled(false);
        host = engine::GameObject::Create("GameManager", *engine);
        resources = host->AddComponent<ResourceManager>();
        panels = host->AddComponent<PanelManager>();
        shell->managers().Add(ManagerName::Resource, resources);
        shell->managers().Add(ManagerName::Panel, panels);
    }

    void TearDown() override {
        // The host and managers are let go first, then the engine, then the shell that supplied
        // it. Unsubscribing comes after the managers, so a line logged as they go still reaches
        // logs.
        host.reset();
        resources.reset();
        panels.reset();
        engine::Debug::console().Unsubscribe(logSub);
        engine::Debug::console().SetPrintEnabled(true);
        engine.reset();
        shell.reset();
    }

    // A scrambled bundle in the data folder holding one template per name (a root node and a
    // child "Marker" whose name tells the copies apart).
    void WriteBundle(const std::string& file, const std::vector<std::string>& templates,
                     const std::string& marker = "") {
        // The bundle's name is the file name up to the first dot: "shop.vxb" gives "shop".
        engine::AssetBundleWriter w(file.substr(0, file.find('.')));
        for (const auto& t : templates) {
            // The names are pasted into the JSON unescaped, so they must not hold quotes or
            // backslashes.
            std::string json = R"({"name": ")" + t +
                               R"(", "ui": true, "children": [{"name": "Marker)" + marker +
                               R"("}]})";
            w.AddFile(t, "GameObject", "prefabs/" + t + ".prefab.json", std::string_view(json));
        }
        std::string error;
        auto bytes = w.Build(error);
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_FALSE(bytes.empty()) << error;
        auto scrambled = Scrambler::byteEncoding(bytes);
        fs::create_directories(Util::DataPath(*engine));
        tools::WriteFile(fs::path(Util::DataPath(*engine)) / file, scrambled);
    }

    // Compares whole lines; part of a message does not match.
    bool Logged(const std::string& line) const {
        for (auto& l : logs)
            if (l == line) return true;
        return false;
    }

    void Send(const std::string& name, engine::Value body = {}) {
        Message m(name, std::move(body));
        shell->controller().ExecuteCommand(m);
    }

    // Declared first and so destroyed last: the folder's owner outlives the members that use paths
    // inside it.
    TempDir tmp;
    fs::path root;
    engine::PlatformProfile profile;
    std::unique_ptr<lumora::testing::FreshShell> shell;
    std::shared_ptr<engine::Engine> engine;
    engine::Console::SubscriptionId logSub = 0;
    std::vector<std::string> logs;
    std::shared_ptr<engine::GameObject> host;
    std::shared_ptr<ResourceManager> resources;
    std::shared_ptr<PanelManager> panels;
};

}  // namespace panels
