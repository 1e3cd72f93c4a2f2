// Sprite atlases:
//  - TPAtlasManager.GetSprite from Lua, 100,000 calls on an open atlas, against a plain Lua
//    table lookup of the same sprites plus one binding call that hands a sprite back
//    (Image.sprite);
//  - packing 2,000 sprites: the page fill of mixed random sizes (info), and of the demo's Fish
//    sprites (goal).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/ManagerName.h"
#include "core/ShellContext.h"
#include "core/Util.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "luahost/LuaManager.h"
#include "resources/ResourceManager.h"
#include "resources/TPAtlasManager.h"
#include "support/Bench.h"
#include "tools/AtlasPacker.h"
#include "tools/FileUtil.h"

namespace fs = std::filesystem;
using namespace lumora;
using tools::AtlasPacker;

namespace {

// Loop length of the Lua benchmarks and also the divisor in NsPerCall; the two must agree for the
// ns figures to hold.
constexpr int kCalls = 100000;
constexpr int kPacked = 2000;

// The demo's Fish sprites, read as the publisher reads them.
std::vector<AtlasPacker::Input> DemoSprites() {
    // The path starts at the source directory fixed at build time, so the benchmark can run from
    // any working directory.
    return AtlasPacker::ReadFolder(fs::path(LUMORA_SOURCE_DIR) /
                                   "demo/games/FishInfo/atlases/FishAtlas");
}

// n copies of `from`, cycled, each its own sprite.
std::vector<AtlasPacker::Input> Cycled(const std::vector<AtlasPacker::Input>& from, int n) {
    std::vector<AtlasPacker::Input> out;
    for (int i = 0; i < n; ++i) {
        // The index wraps round the list: with 3 sprites, i = 4 copies from[1]. `from` must not be
        // empty, as its size is the divisor.
        auto in = from[static_cast<size_t>(i) % from.size()];
        // The number makes each name unique, so repeated sprites stay separate inputs: copy 4 of
        // "a.png" becomes "4_a.png".
        in.name = std::to_string(i) + "_" + in.name;
        out.push_back(std::move(in));
    }
    return out;
}

// n opaque images of mixed sizes, 8 to 128 pixels a side.
std::vector<AtlasPacker::Input> Mixed(int n) {
    // A fixed seed, so repeated runs of one build pack the same set of sizes.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> side(8, 128);
    std::vector<AtlasPacker::Input> out;
    for (int i = 0; i < n; ++i) {
        auto image = std::make_shared<engine::Texture2D>(side(rng), side(rng));
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                image->SetPixel32(x, y, {uint8_t(x), uint8_t(y), uint8_t(i), 255});
        out.push_back({"s" + std::to_string(i) + ".png", image, {0.5f, 0.5f}, {0, 0, 0, 0}});
    }
    return out;
}

// Packs both sets with default options. Only the demo sprites' fill is held to a goal; the random
// mix is printed for information.
void BenchPacking() {
    const auto demo = DemoSprites();
    tools::AtlasResult mixed;
    const double mixedSeconds =
        bench::Seconds([&] { mixed = AtlasPacker::Pack(Mixed(kPacked), {}); });
    std::printf(
        "info: %d mixed sprites (8..128 px a side) packed in %.3f s: %zu page(s), fill %.3f\n",
        kPacked, mixedSeconds, mixed.pages.size(), mixed.fill());
    tools::AtlasResult fish;
    const double fishSeconds =
        bench::Seconds([&] { fish = AtlasPacker::Pack(Cycled(demo, kPacked), {}); });
    std::printf("info: %d of the demo's %zu Fish sprites packed in %.3f s: %zu page(s)\n", kPacked,
                demo.size(), fishSeconds, fish.pages.size());
    bench::Goal("atlas_fill_demo_sprites", fish.fill(), "fill", bench::Rel::AtLeast, 0.75);
}

// Runs the chunk seven times and keeps the fastest, which filters out interruptions by other
// processes. A best run of 0.01 s over 100,000 calls is 100 ns a call. The loop text must make
// exactly kCalls iterations.
double NsPerCall(LuaManager& lua, const std::string& loop) {
    double best = 1e30;
    for (int run = 0; run < 7; ++run) {
        const double s = bench::Seconds([&] { lua.DoString(loop, "bench"); });
        best = std::min(best, s * 1e9 / kCalls);
    }
    return best;
}

// Sets up a shell in a temporary folder, writes a packed atlas where the resource code will look
// for it, then times two Lua loops over the same six sprites.
void BenchLookup() {
    // The process id keeps simultaneous runs out of each other's folders.
    const fs::path work =
        fs::temp_directory_path() / ("lumora-bench-atlas-" + std::to_string(::getpid()));
    engine::PlatformProfile profile;
    profile.platform = engine::RuntimePlatform::LinuxPlayer;
    profile.dataPath = (work / "install").string();
    profile.streamingAssetsPath = (work / "install/StreamingAssets").string();
    profile.persistentDataPath = (work / "persistent").string();
    fs::create_directories(profile.persistentDataPath);
    ShellContext shell(profile);
    engine::Engine& engine = shell.engine();
    engine::Debug::console().SetPrintEnabled(false);
    auto host = engine::GameObject::Create("GameManager", engine);
    auto lua = host->AddComponent<LuaManager>();
    auto resources = host->AddComponent<ResourceManager>();
    auto atlas = host->AddComponent<TPAtlasManager>();
    // The managers are registered before any script runs, because the setup script asks LuaHelper
    // for the atlas manager.
    shell.managers().Add(ManagerName::Lua, lua);
    shell.managers().Add(ManagerName::Resource, resources);
    shell.managers().Add(ManagerName::TPManager, atlas);

    // The setup script finds this object by name, so it has to exist first.
    engine::GameObject::CreateUI("Holder", engine)->AddComponent<engine::Image>();
    const tools::AtlasResult packed = AtlasPacker::Pack(DemoSprites(), {});
    // The bundle is encoded and on disk before the first GetSprite("fishatlas") below asks for it.
    tools::WriteFile(fs::path(Util::DataPath(engine)) / "fishatlas.vxb",
                     Scrambler::byteEncoding(AtlasPacker::BuildBundle(packed, "fishatlas")));
    // These variables are global on purpose: the timed chunks are separate DoString calls and pick
    // them up again. Fetching every sprite here also means the timed loops start with the atlas
    // already open.
    const auto ok = lua->DoString(R"(
      names = {"goldfish", "bluefish", "redfish", "shark", "bubble", "button"}
      tp = LuaHelper.GetTPManager()
      plain = {}
      for _, n in ipairs(names) do plain[n] = tp:GetSprite("fishatlas", n) end
      holder = GameObject.Find("Holder"):GetComponent("Image")
      holder.sprite = plain.goldfish
      return plain.shark ~= nil and holder.sprite ~= nil
    )");
    // Without the sprites the timings would mean nothing, so the goal is reported as failed
    // instead.
    if (ok.empty() || !ok[0].AsBool()) {
        std::printf("the atlas did not open in Lua\n");
        bench::Failed("atlas_lua_lookup_vs_table_plus_binding", "x", bench::Rel::AtMost, 2);
        return;
    }
    const std::string n = std::to_string(kCalls);
    // Globals are copied to locals first, which keeps global lookups out of the loop. The index i
    // % 6 + 1 runs from 1 to 6, matching the six names: i = 5 gives 6 and i = 6 gives 1.
    const double subject = NsPerCall(*lua, R"(
      local tp, names, s = tp, names
      for i = 1, )" + n + R"( do s = tp:GetSprite("fishatlas", names[i % 6 + 1]) end
      return s)");
    // The same index and loop shape, with a table lookup and one property read through the binding
    // in place of GetSprite.
    const double anchor = NsPerCall(*lua, R"(
      local plain, names, holder, s, t = plain, names, holder
      for i = 1, )" + n + R"( do s = plain[names[i % 6 + 1]]; t = holder.sprite end
      return s, t)");
    std::printf("GetSprite from Lua: %.0f ns a call; table lookup plus Image.sprite: %.0f ns\n",
                subject, anchor);
    bench::Goal("atlas_lua_lookup_vs_table_plus_binding", subject / anchor, "x", bench::Rel::AtMost,
                2);
    host.reset();
    // With an error code, a failed cleanup does not throw after the results are printed.
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace

int main() {
    BenchPacking();
    BenchLookup();
    return 0;
}
