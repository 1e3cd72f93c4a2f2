#pragma once

#include <chrono>
#include <functional>

#include "PanelsFixture.h"
#include "engine/assets/AssetWorkers.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "resources/SceneLoadManager.h"
#include "resources/TPAtlasManager.h"
#include "tools/BundlePacker.h"

namespace panels {

// A script callback that keeps every argument list it was called with.
struct CallRecorder : engine::ScriptFunction {
    engine::ValueList Call(const engine::ValueList& args) override {
        calls.push_back(args);
        return {};
    }
    bool IsValid() const override { return true; }
    void Dispose() override {}
    std::vector<engine::ValueList> calls;
};

// The panel fixture with the atlas and scene managers registered as well, and bundles built
// with the writer or packed from a folder.
class BundlesTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        engine->DontDestroyOnLoad(*host);  // the manager host survives scene loads
        atlas = host->AddComponent<TPAtlasManager>();
        scenes = host->AddComponent<SceneLoadManager>();
        shell->managers().Add(ManagerName::TPManager, atlas);
        shell->managers().Add(ManagerName::Scene, scenes);
    }
    void TearDown() override {
        atlas.reset();
        scenes.reset();
        PanelsTest::TearDown();
    }

    void WriteScrambled(const std::string& file, std::vector<uint8_t> plain) {
        auto scrambled = Scrambler::byteEncoding(plain);
        fs::create_directories(fs::path(Util::DataPath(*engine) + file).parent_path());
        tools::WriteFile(fs::path(Util::DataPath(*engine)) / file, scrambled);
    }
    void Write(const std::string& file, const engine::AssetBundleWriter& w) {
        std::string error;
        auto bytes = w.Build(error);
        ASSERT_FALSE(bytes.empty()) << error;
        WriteScrambled(file, std::move(bytes));
    }
    void WriteText(const std::string& rel, const std::string& text) {
        tools::WriteText(fs::path(Util::DataPath(*engine)) / rel, text);
    }

    // Frames until pred holds, blocking on the asset workers rather than spinning.
    bool Pump(const std::function<bool()>& pred, int limit = 2000, float dt = 1 / 60.f) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            if (engine::AssetWorkers::pending() > 0)
                engine::AssetWorkers::WaitForAny(std::chrono::seconds(5));
            engine->Step(dt);
        }
        return pred();
    }
    size_t LoggedCount(const std::string& line) const {
        size_t n = 0;
        for (auto& l : logs) n += l == line;
        return n;
    }
    bool LoggedStart(const std::string& prefix) const {
        for (auto& l : logs)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::shared_ptr<TPAtlasManager> atlas;
    std::shared_ptr<SceneLoadManager> scenes;
};

}  // namespace panels
