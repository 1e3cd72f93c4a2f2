// Any bytes given to AssetBundle::LoadFromMemory: open, list, load every asset (templates and
// scenes included), unload.
#include <cstddef>
#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/SceneManager.h"

using namespace lumora::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Templates and scenes in a bundle are built in an engine.
    static Engine* engine = [] {
        Debug::console().SetPrintEnabled(false);
        return new Engine();
    }();
    auto bundle = AssetBundle::LoadFromMemory(data, size);
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    bundle->LoadAllAssets();
    for (const auto& r : bundle->manifest().assets)
        if (r.type == "Scene") engine->scenes().LoadScene(r.name);
    bundle->Unload(true);
    return 0;
}
