// The resource update's heavy phases against their anchors, in one run:
//  - the comparison of 2,000 up-to-date files (200 MB) against md5sum over the same files,
//    hashing every file and with the verified-state index warm;
//  - downloading 1,000 changed 16 KB files from a loopback server against curl fetching the
//    same URLs over one connection;
//  - the same kind of files from a server that adds 50 ms to every answer: eight at a time
//    against the one-at-a-time chain, and the chain against curl;
//  - a 100 MB file cut at 90 % and fetched again: the bytes the second attempt costs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "content/Md5.h"
#include "content/ResourceList.h"
#include "core/AppConst.h"
#include "core/IMessage.h"
#include "core/IView.h"
#include "core/NotiConst.h"
#include "core/ShellContext.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebRequestManager.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/UpdateSettings.h"
#include "hotupdate/VerifiedIndex.h"
#include "support/Bench.h"
#include "tools/ContentServer.h"
#include "tools/FileUtil.h"

namespace fs = std::filesystem;
using namespace lumora;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Writes n files of `size` random bytes in 20 folders below dir/AssetBundleInfo/ and their
// list, sorted by path as lumora publish writes it.
std::vector<std::string> MakeFiles(const fs::path& dir, int n, size_t size, std::string& list) {
    std::mt19937_64 rng(42);
    std::vector<std::string> rels;
    std::vector<std::string> lines;
    std::vector<uint8_t> bytes(size);
    for (int i = 0; i < n; ++i) {
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        std::string rel = "res/" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".bin";
        tools::WriteFile(dir / "AssetBundleInfo" / rel, bytes);
        lines.push_back(rel + "|" + Md5Hex(bytes) + "|" + std::to_string(size) + "\n");
        rels.push_back(rel);
    }
    std::sort(lines.begin(), lines.end());
    for (auto& line : lines) list += line;
    tools::WriteText(dir / "AssetBundleInfo/files.txt", list);
    return rels;
}

// The moment the update announces its list's line count, which it does once it holds the list
// and before it compares the first file: the comparison phase starts there. The download's
// announcements split the rest: its file count once compared, each file's size once placed,
// and the success once committed.
struct ListTakenView : IView {
    Clock::time_point at{}, compared{}, firstFile{}, lastFile{}, committed{};
    void OnMessage(IMessage& m) override {
        const auto now = Clock::now();
        if (m.Name() == NotiConst::UPDATE_MESSAGE_Count && at == Clock::time_point{}) at = now;
        if (m.Name() == NotiConst::UPDATE_MESSAGE_FileCount) compared = now;
        if (m.Name() == NotiConst::UPDATE_MESSAGE_FileSize) {
            if (firstFile == Clock::time_point{}) firstFile = now;
            lastFile = now;
        }
        if (m.Name() == NotiConst::UPDATE_SUCCEEDED) committed = now;
    }
};
std::shared_ptr<ListTakenView> g_listTaken;

struct Run {
    double seconds = 0;
    // list fetched, compared, first file placed, every file placed, committed, handed over
    double phaseMs[6] = {};
    double compareSeconds = 0;  // from the list taken to the hand-over (or the routines' end)
    int frames = 0;
    size_t downloads = 0;
    bool handedOver = false;
};

// One resource update against base on a manual-clock engine, as at a start of the player: until
// the hand-over, or until its routines ended without one (a failed download).
Run UpdateOnce(const fs::path& work, const std::string& base, const UpdateSettings& settings) {
    engine::PlatformProfile p;
    p.platform = engine::RuntimePlatform::LinuxPlayer;
    p.dataPath = (work / "install").string();
    p.streamingAssetsPath = (work / "install/StreamingAssets").string();
    p.persistentDataPath = (work / "persistent").string();
    ShellContext shell(p);
    engine::Engine& engine = shell.engine();
    shell.controller().RegisterViewCommand(
        g_listTaken, {NotiConst::UPDATE_MESSAGE_Count, NotiConst::UPDATE_MESSAGE_FileCount,
                      NotiConst::UPDATE_MESSAGE_FileSize, NotiConst::UPDATE_SUCCEEDED});
    engine::Debug::console().SetPrintEnabled(false);
    auto& web = engine.web();
    int handOvers = 0;
    GameManager::SetHandOver([&](GameManager& gm) {
        ++handOvers;
        gm.initialize = true;
    });
    AppConst::DebugMode = 2;  // the start hands over at once; the update is started below
    engine.prefs().SetInt("isWriteLocal", 1);
    auto host = engine::GameObject::Create("GameManager", engine);
    auto gm = host->AddComponent<GameManager>();
    gm->settings = settings;
    engine.Step(0.02f);
    handOvers = 0;
    gm->initialize = false;
    AppConst::DebugMode = 0;  // the player's data folder again
    AppConst::UpdateMode = true;
    AppConst::WebUrl = AppConst::WebUrl1 = AppConst::WebUrl2 = base + "AssetBundleInfo/";
    Run r;
    *g_listTaken = ListTakenView{};
    auto t0 = Clock::now();
    gm->CheckExtractResource();
    while (handOvers == 0 && r.frames < 1000000) {
        if (web.pendingCount() > 0) web.WaitForCompletion(std::chrono::milliseconds(2000));
        engine.Step(0.02f);
        ++r.frames;
        if (!gm->updateHandle.running() && !gm->downloadHandle.running()) break;
    }
    const auto t1 = Clock::now();
    r.seconds = Seconds(t0, t1);
    if (g_listTaken->at != Clock::time_point{}) r.compareSeconds = Seconds(g_listTaken->at, t1);
    const ListTakenView& v = *g_listTaken;
    const Clock::time_point marks[] = {t0,         v.at,        v.compared, v.firstFile,
                                       v.lastFile, v.committed, t1};
    for (int i = 0; i < 6; ++i)
        if (marks[i] != Clock::time_point{} && marks[i + 1] != Clock::time_point{})
            r.phaseMs[i] = 1000 * Seconds(marks[i], marks[i + 1]);
    r.downloads = gm->downloadFiles.size();
    r.handedOver = handOvers > 0;
    GameManager::SetHandOver(nullptr);
    host.reset();
    gm.reset();
    AppConst::Reset();
    return r;
}

}  // namespace

int main() {
    g_listTaken = std::make_shared<ListTakenView>();
    const fs::path work =
        fs::temp_directory_path() / ("lumora-bench-hotupdate-" + std::to_string(::getpid()));
    fs::create_directories(work);

    // --- Comparison: 2,000 files, 200 MB, all up to date ---
    std::string list;
    const fs::path server = work / "server";
    auto rels = MakeFiles(server, 2000, 100 * 1024, list);
    const std::string data = (work / "persistent/lumora/").string();
    fs::create_directories(data);
    fs::copy(server / "AssetBundleInfo", data, fs::copy_options::recursive);
    tools::ContentServer::Options o;
    o.log = [](const std::string&) {};
    tools::ContentServer content(server, o);
    content.Start();
    std::string base = content.url();
    if (!base.ends_with("/")) base += "/";

    // Both sides read from the page cache: warm it once.
    bench::Command("cat $(find " + data + "res -type f) > /dev/null");
    // Best of three on each side: the machine is shared and noisy.
    UpdateSettings hashAll;
    hashAll.verifiedIndex = false;
    Run compare;
    double md5sum = 1e9;
    for (int i = 0; i < 3; ++i) {
        Run r = UpdateOnce(work, base, hashAll);
        if (i == 0 || r.seconds < compare.seconds) compare = r;
        md5sum = std::min(
            md5sum, bench::Command("cd " + data +
                                   " && find res -type f -print0 | xargs -0 md5sum > /dev/null"));
    }
    // The hashing alone, for the split between hashing and the routine's own work.
    double hashOnly = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto t0 = Clock::now();
        for (auto& rel : rels) (void)Util::md5file(data + rel);
        hashOnly = std::min(hashOnly, Seconds(t0, Clock::now()));
    }
    std::printf("md5file alone: %.3f s\n", hashOnly);
    const double mb = 2000.0 * 100 * 1024 / (1024 * 1024);
    std::printf(
        "comparison: %.3f s for %.0f MB (%.0f MB/s), %d frames (at least 80 yields), %.2f ms per "
        "frame\n",
        compare.seconds, mb, mb / compare.seconds, compare.frames,
        1000 * compare.seconds / compare.frames);
    std::printf("md5sum: %.3f s (%.0f MB/s)\n", md5sum, mb / md5sum);
    const double hashRatio = md5sum / compare.seconds;
    bench::Goal("comparison_hash_throughput_vs_md5sum", hashRatio, "x", bench::Rel::AtLeast, 0.9);

    // The same comparison with the verified-state index warm: it should read no file bytes.
    // Timed from the list taken (its line count announced) to the hand-over, since fetching the
    // list is no part of comparing; best of five, as each run is short against the noise.
    const UpdateSettings indexed;
    (void)UpdateOnce(work, base, indexed);  // fills the index
    Run warm;
    const uint64_t hashedBefore = VerifiedIndex::HashedBytes();
    for (int i = 0; i < 5; ++i) {
        Run r = UpdateOnce(work, base, indexed);
        if (i == 0 || r.compareSeconds < warm.compareSeconds) warm = r;
    }
    const uint64_t warmHashed = VerifiedIndex::HashedBytes() - hashedBefore;
    // Opening the index (its quick_check included) happens before the list is announced.
    const double indexOpen = bench::Best(5, [&] {
        VerifiedIndex index(data);
        bench::Keep(index.isOpen());
    });
    std::printf("verified index open: %.4f s\n", indexOpen);
    std::printf(
        "comparison, index warm: %.4f s from the list taken (%.4f s with the list fetch), %zu "
        "files to download, %llu file bytes hashed in 5 runs\n",
        warm.compareSeconds, warm.seconds, warm.downloads,
        static_cast<unsigned long long>(warmHashed));
    if (warm.handedOver && warm.compareSeconds > 0)
        bench::Goal("comparison_index_warm_vs_md5sum", md5sum / warm.compareSeconds, "x",
                    bench::Rel::AtLeast, 20);
    else
        bench::Failed("comparison_index_warm_vs_md5sum", "x", bench::Rel::AtLeast, 20);

    // --- Download: 1,000 changed 16 KB files ---
    fs::remove_all(server);
    fs::remove_all(work / "persistent");
    list.clear();
    rels = MakeFiles(server, 1000, 16 * 1024, list);
    Run download = UpdateOnce(work, base, UpdateSettings{});
    std::string curlConfig;
    for (auto& rel : rels)
        curlConfig += "url = \"" + base + "AssetBundleInfo/" + rel + "\"\noutput = \"/dev/null\"\n";
    tools::WriteText(work / "curl.cfg", curlConfig);
    const double curl = bench::Command("curl -s -K " + (work / "curl.cfg").string());
    std::printf("download: %.3f s for %zu files, %d frames; curl: %.3f s\n", download.seconds,
                download.downloads, download.frames, curl);
    std::printf(
        "download phases: list %.1f ms, comparison %.1f ms, to the first file %.1f ms, the other "
        "files %.1f ms, commit %.1f ms, hand-over %.1f ms\n",
        download.phaseMs[0], download.phaseMs[1], download.phaseMs[2], download.phaseMs[3],
        download.phaseMs[4], download.phaseMs[5]);
    const double dlRatio = curl / download.seconds;
    bench::Goal("download_throughput_vs_curl", dlRatio, "x", bench::Rel::AtLeast, 0.8);

    // --- Download over a 50 ms round trip: 200 changed 16 KB files ---
    // Every request pays the latency, so 200 files show the same ratios as 1,000 at a fifth of
    // the run time (the chain alone would take 50 s for 1,000).
    constexpr int kSlowFiles = 200;
    content.Stop();
    fs::remove_all(server);
    fs::remove_all(work / "persistent");
    list.clear();
    rels = MakeFiles(server, kSlowFiles, 16 * 1024, list);
    tools::ContentServer::Options slowOptions = o;
    slowOptions.latencyMs = 50;
    tools::ContentServer slow(server, slowOptions);
    slow.Start();
    std::string slowBase = slow.url();
    if (!slowBase.ends_with("/")) slowBase += "/";
    UpdateSettings chain;  // the defaults: one file at a time
    UpdateSettings eight;
    eight.parallel = 8;
    // curl gets the list and then each file, one after the other over one connection.
    curlConfig = "url = \"" + slowBase + "AssetBundleInfo/files.txt\"\noutput = \"/dev/null\"\n";
    for (auto& rel : rels)
        curlConfig +=
            "url = \"" + slowBase + "AssetBundleInfo/" + rel + "\"\noutput = \"/dev/null\"\n";
    tools::WriteText(work / "curl-slow.cfg", curlConfig);
    // Best of two, the three sides alternating, so a load spike does not decide a ratio.
    Run sequential, parallel;
    auto keepBest = [](Run& best, const Run& r) {
        if (!best.handedOver || (r.handedOver && r.seconds < best.seconds)) best = r;
    };
    double slowCurl = 1e9;
    for (int i = 0; i < 2; ++i) {
        fs::remove_all(work / "persistent");
        keepBest(sequential, UpdateOnce(work, slowBase, chain));
        fs::remove_all(work / "persistent");
        keepBest(parallel, UpdateOnce(work, slowBase, eight));
        slowCurl =
            std::min(slowCurl, bench::Command("curl -s -K " + (work / "curl-slow.cfg").string()));
    }
    fs::remove_all(work / "persistent");
    slow.Stop();
    std::printf(
        "50 ms latency, %d files of 16 KB: sequential %.3f s (%zu files, %s), parallel 8 %.3f s "
        "(%zu files, %s), curl one by one %.3f s\n",
        kSlowFiles, sequential.seconds, sequential.downloads,
        sequential.handedOver ? "handed over" : "NOT handed over", parallel.seconds,
        parallel.downloads, parallel.handedOver ? "handed over" : "NOT handed over", slowCurl);
    if (sequential.handedOver && parallel.handedOver) {
        bench::Goal("download_latency_parallel8_vs_sequential",
                    sequential.seconds / parallel.seconds, "x", bench::Rel::AtLeast, 6);
        bench::Goal("download_latency_sequential_vs_curl", slowCurl / sequential.seconds, "x",
                    bench::Rel::AtLeast, 0.8);
    } else {
        bench::Failed("download_latency_parallel8_vs_sequential", "x", bench::Rel::AtLeast, 6);
        bench::Failed("download_latency_sequential_vs_curl", "x", bench::Rel::AtLeast, 0.8);
    }

    // --- Resume: one 100 MB file, its first answer cut at 90 % ---
    fs::remove_all(server);
    list.clear();
    constexpr size_t kBig = 100u * 1024 * 1024;
    (void)MakeFiles(server, 1, kBig, list);
    std::mutex sentMutex;
    uint64_t sent = 0;
    std::string resumeLines;
    tools::ContentServer::Options cutOptions;
    cutOptions.cutPercent = 90;
    cutOptions.cutPath = "*.bin";
    cutOptions.cutCount = 1;
    // Log lines are "GET PATH STATUS BYTES TIMEms...": the body bytes the server sent.
    cutOptions.log = [&](const std::string& line) {
        std::lock_guard lock(sentMutex);
        unsigned long long bytes = 0;
        char method[16], path[512];
        int status = 0;
        if (std::sscanf(line.c_str(), "%15s %511s %d %llu", method, path, &status, &bytes) == 4)
            sent += bytes;
        resumeLines += "  " + line + "\n";
    };
    tools::ContentServer cut(server, cutOptions);
    cut.Start();
    std::string cutBase = cut.url();
    if (!cutBase.ends_with("/")) cutBase += "/";
    Run first = UpdateOnce(work, cutBase, UpdateSettings{});
    uint64_t firstSent = 0;
    {
        std::lock_guard lock(sentMutex);
        firstSent = sent;
        sent = 0;
    }
    Run second = UpdateOnce(work, cutBase, UpdateSettings{});
    cut.Stop();
    uint64_t secondSent = 0;
    {
        std::lock_guard lock(sentMutex);
        secondSent = sent;
    }
    std::string placed;
    try {
        placed = Util::md5file(data + rels.front());
    } catch (const Md5FileError&) {
    }
    const bool whole = placed == Md5Hex(tools::ReadFile(server / "AssetBundleInfo" / rels.front()));
    std::printf(
        "resume of %zu MB: first attempt sent %llu bytes (%s), second %llu bytes in %.3f s (%s, "
        "file %s)\n%s",
        kBig >> 20, static_cast<unsigned long long>(firstSent),
        first.handedOver ? "handed over" : "failed, as cut",
        static_cast<unsigned long long>(secondSent), second.seconds,
        second.handedOver ? "handed over" : "NOT handed over", whole ? "verified" : "NOT in place",
        resumeLines.c_str());
    if (!first.handedOver && second.handedOver && whole)
        bench::Goal("resume_bytes_share_of_file", 100.0 * double(secondSent) / double(kBig), "%",
                    bench::Rel::AtMost, 12);
    else
        bench::Failed("resume_bytes_share_of_file", "%", bench::Rel::AtMost, 12);

    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
