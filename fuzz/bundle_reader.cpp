// Any bytes given to AssetBundle::LoadFromMemory: open, list, load every asset, unload.
#include <cstddef>
#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/log/Console.h"

using namespace lumora::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Debug::console().SetPrintEnabled(false), true);
    (void)quiet;
    auto bundle = AssetBundle::LoadFromMemory(data, size);
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    bundle->LoadAllAssets();
    bundle->Unload(true);
    return 0;
}
