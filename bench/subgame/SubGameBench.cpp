// The sub-game update of a package of 500 changed 16 KB files from a loopback server, against
// curl fetching the same URLs in one process (one connection).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/Md5.h"
#include "core/AppConst.h"
#include "core/ShellContext.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebRequestManager.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/GameManager.h"
#include "support/Bench.h"
#include "tools/ContentServer.h"
#include "tools/FileUtil.h"

namespace fs = std::filesystem;
using namespace lumora;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 500;
// Size of each package file. The written count in UpdateOnce compares against it too, so files of
// another size would need that check changed as well. 500 files of 16,384 bytes make 8,192,000
// bytes per update.
constexpr size_t kSize = 16 * 1024;
const std::string kPackage = "BenchInfo";

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The package's files below server/<P>/ and its list <P>.txt.
std::vector<std::string> MakePackage(const fs::path& server) {
    // The fixed seed gives the same bytes on every execution.
    std::mt19937_64 rng(7);
    std::vector<uint8_t> bytes(kSize);
    std::vector<std::string> rels;
    std::string list;
    for (int i = 0; i < kFiles; ++i) {
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        // Spreads the files over ten folders of 50: i = 137 becomes bench/7/g137.bin.
        const std::string rel =
            "bench/" + std::to_string(i % 10) + "/g" + std::to_string(i) + ".bin";
        tools::WriteFile(server / kPackage / rel, bytes);
        // One line per file: path, MD5 and size, split by '|'. The hash is taken while the buffer
        // still holds this file's bytes; the next pass overwrites them.
        list += rel + "|" + Md5Hex(bytes) + "|" + std::to_string(kSize) + "\n";
        rels.push_back(rel);
    }
    tools::WriteText(server / kPackage / (kPackage + ".txt"), list);
    return rels;
}

struct Run {
    double seconds = 0;
    int frames = 0;
    int written = 0;  // files of the package in the data folder afterwards
};

// One on-demand update of the package into an empty data folder, on a manual-clock engine.
Run UpdateOnce(const fs::path& work, const std::string& base, const std::vector<std::string>& rels,
               int parallel) {
    // Without this, files left by the previous run would be counted as written by this one.
    fs::remove_all(work / "persistent");
    engine::PlatformProfile p;
    p.platform = engine::RuntimePlatform::LinuxPlayer;
    p.dataPath = (work / "install").string();
    p.streamingAssetsPath = (work / "install/StreamingAssets").string();
    p.persistentDataPath = (work / "persistent").string();
    ShellContext shell(p);
    engine::Engine& engine = shell.engine();
    engine::Debug::console().SetPrintEnabled(false);
    auto& web = engine.web();
    // The hook is static and outlives this run, so it is cleared again at the end.
    GameManager::SetHandOver([](GameManager& gm) { gm.initialize = true; });
    AppConst::DebugMode = 2;  // the start hands over at once
    engine.prefs().SetInt("isWriteLocal", 1);
    auto host = engine::GameObject::Create("GameManager", engine);
    auto gm = host->AddComponent<GameManager>();
    gm->settings.parallel = parallel;
    // Runs the component's start while DebugMode is still 2; the switch to 0 below has to come
    // after this step.
    engine.Step(0.02f);
    AppConst::DebugMode = 0;
    AppConst::UpdateMode = true;
    // The base must end in a slash, which main sees to. Curl's URLs carry the package name where
    // {0} stands here.
    DownloadUrlManager::Instance().url = base + "{0}/";

    Run r;
    // Building the shell, the engine and the component stays outside the timing.
    const auto t0 = Clock::now();
    gm->CheckExtractSignGameResource(kPackage);
    while (gm->signGameHandle.valid() && gm->signGameHandle.running() && r.frames < 1000000) {
        // Sleeps only while requests are out, so frames are not burnt waiting for the network.
        // With none pending the engine steps on at once. Engine time moves 0.02 s a frame however
        // long the wait was.
        if (web.pendingCount() > 0) web.WaitForCompletion(std::chrono::milliseconds(2000));
        engine.Step(0.02f);
        ++r.frames;
    }
    r.seconds = Since(t0);
    const fs::path data = work / "persistent/lumora";
    for (const auto& rel : rels) {
        std::error_code ec;
        // The error code keeps a missing file from throwing; it is simply not counted. Only the
        // size is compared, not the contents.
        if (fs::file_size(data / rel, ec) == kSize && !ec) ++r.written;
    }
    // The hook and AppConst are global, so both go back before the next run. The object and its
    // component are released while the shell they live in still exists.
    GameManager::SetHandOver(nullptr);
    host.reset();
    gm.reset();
    AppConst::Reset();
    return r;
}

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("lumora-bench-subgame-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path server = work / "server";
    const auto rels = MakePackage(server);
    tools::ContentServer::Options o;
    o.log = [](const std::string&) {};
    tools::ContentServer content(server, o);
    content.Start();
    std::string base = content.url();
    if (!base.ends_with("/")) base += "/";

    std::string curlConfig;
    // Curl discards the bodies, while the update writes its files to disk.
    for (const auto& rel : rels)
        curlConfig += "url = \"" + base + kPackage + "/" + rel + "\"\noutput = \"/dev/null\"\n";
    tools::WriteText(work / "curl.cfg", curlConfig);

    // The default (one file at a time) as information; the goal with LUMORA_UPDATE_PARALLEL=4.
    Run single, best;
    double curl = 1e9;
    // The three contenders take turns in each round and the fastest time of each is kept. The i ==
    // 0 test is needed because a fresh Run holds 0 seconds, which no real run could beat.
    for (int i = 0; i < 3; ++i) {
        Run one = UpdateOnce(work, base, rels, 1);
        if (i == 0 || one.seconds < single.seconds) single = one;
        Run r = UpdateOnce(work, base, rels, 4);
        if (i == 0 || r.seconds < best.seconds) best = r;
        curl = std::min(curl, bench::Command("curl -s -K " + (work / "curl.cfg").string()));
    }
    std::printf("info: one file at a time: %.3f s for %d of %d files (%.2fx curl)\n",
                single.seconds, single.written, kFiles, curl / single.seconds);
    std::printf("sub-game update, 4 at once: %.3f s for %d of %d files (%d frames); curl: %.3f s\n",
                best.seconds, best.written, kFiles, best.frames, curl);
    // An incomplete update counts as missed, whatever its speed. Otherwise the ratio is curl's
    // time over ours: 0.6 s against 0.5 s gives 1.2, and 0.8 allows the update 1.25 times curl's
    // time.
    if (best.written != kFiles)
        bench::Failed("subgame_update_vs_curl", "x", bench::Rel::AtLeast, 0.8);
    else
        bench::Goal("subgame_update_vs_curl", curl / best.seconds, "x", bench::Rel::AtLeast, 0.8);

    // The server stops before the folder it serves is deleted.
    content.Stop();
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
