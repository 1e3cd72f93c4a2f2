// The player with the demo content, measured from outside as whole processes:
//  - the time from process start to Game.OnInitOK when the data folder is already up to date,
//    `lumora run --unpaced --until-initok` against the demo served on loopback (frames are not
//    slept; the frames the update must wait for its requests still count), against a plain
//    program that reads every file of the same data folder, unscrambles and hashes it, and runs
//    every script of its script bundles in a bare LuaJIT (this executable with --anchor);
//  - resident memory at Game.OnInitOK (`lumora demo`, which prints it).
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "content/Scrambler.h"
#include "luabind/Lua.h"
#include "support/Bench.h"

namespace fs = std::filesystem;

namespace {

std::string Run(const std::string& cmd, double& wallMs) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        ::pclose(p);
    }
    wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return out;
}

std::vector<unsigned char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plain program: what an up-to-date start must at least do with the same files.
int Anchor(const fs::path& data) {
    unsigned long long hashed = 0;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(data, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::vector<unsigned char> bytes = ReadAll(e.path());
        if (lumora::Scrambler::IsScrambled(bytes)) lumora::Scrambler::DecodeInPlace(bytes);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned n = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr);
        hashed += bytes.size() + digest[0];
        if (e.path().extension() != ".vxb" || bytes.empty()) continue;
        zip_error_t err;
        zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
        zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
        if (!z) {
            if (src) zip_source_free(src);
            continue;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            const std::string name = zip_get_name(z, i, 0);
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lua") != 0) continue;
            zip_stat_t st;
            zip_stat_index(z, i, 0, &st);
            std::string text(st.size, '\0');
            if (zip_file_t* f = zip_fopen_index(z, i, 0)) {
                zip_fread(f, text.data(), st.size);
                zip_fclose(f);
            }
            // The scripts call into the shell, which a bare machine lacks: they run until then.
            if (luaL_loadbuffer(L, text.data(), text.size(), name.c_str()) == 0)
                lua_pcall(L, 0, 0, 0);
            lua_settop(L, 0);
        }
        zip_close(z);
    }
    lua_close(L);
    std::printf("anchor: %llu\n", hashed);
    return 0;
}

bool ParseMemory(const std::string& out, double& mb) {
    const auto at = out.find("[demo] Game.OnInitOK after ");
    double ms = 0;
    return at != std::string::npos &&
           std::sscanf(out.c_str() + at,
                       "[demo] Game.OnInitOK after %lf ms from process start; resident memory "
                       "%lf MB",
                       &ms, &mb) == 2;
}

// `lumora serve DIR --port-file F` in the background; its pid, and the port once it listens.
pid_t Serve(const fs::path& bin, const fs::path& dir, const fs::path& portFile, int& port) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execl(bin.c_str(), bin.c_str(), "serve", dir.c_str(), "--port-file", portFile.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    port = 0;
    for (int i = 0; i < 1000 && port == 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port)) port = 0;
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--anchor") return Anchor(argv[2]);

    const char* env = std::getenv("LUMORA_BIN");
    const fs::path bin =
        env ? fs::path(env) : fs::absolute(argv[0]).parent_path().parent_path() / "bin/lumora";
    const fs::path self = fs::absolute(argv[0]);
    const fs::path source = fs::path(LUMORA_SOURCE_DIR) / "demo";
    const fs::path work =
        fs::temp_directory_path() / ("lumora-demo-bench-" + std::to_string(::getpid()));
    double wall = 0;

    // Start-up: the demo published for a loopback server, one first run to bring the data folder
    // up to date, then the measured runs.
    fs::create_directories(work / "out/server");
    int port = 0;
    const pid_t server = Serve(bin, work / "out/server", work / "port", port);
    Run(bin.string() + " publish " + source.string() + " " + (work / "out").string() +
            " --base-url http://127.0.0.1:" + std::to_string(port) + "/",
        wall);
    const std::string player =
        bin.string() + " run --unpaced --until-initok --quiet --audio none --install " +
        (work / "out/install").string() + " --data " + (work / "data").string();
    const bool reached =
        Run(player, wall).find("Game.OnInitOK reached") != std::string::npos && port != 0;
    const std::string anchor = self.string() + " --anchor " + (work / "data").string();
    double bestPlayer = 1e18, bestAnchor = 1e18;
    for (int i = 0; i < 5 && reached; ++i) {
        Run(player, wall);
        bestPlayer = std::min(bestPlayer, wall);
        Run(anchor, wall);
        bestAnchor = std::min(bestAnchor, wall);
    }
    if (server > 0) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }

    // Memory: the whole demo (content server, game server and player in one process).
    double mb = 0;
    const std::string demo = bin.string() + " demo --quiet --unpaced --until-initok --audio none " +
                             "--work " + (work / "demo").string();
    Run(demo, wall);  // first run: extraction and downloads, not measured
    const bool memoryOk = ParseMemory(Run(demo, wall), mb);
    fs::remove_all(work);

    if (reached)
        std::printf("start to Game.OnInitOK, up to date: player %.0f ms, plain program %.0f ms\n",
                    bestPlayer, bestAnchor);
    else
        bench::Failed("demo_start_to_initok_up_to_date_vs_plain", "x", bench::Rel::AtMost, 1.5);
    if (reached)
        bench::Goal("demo_start_to_initok_up_to_date_vs_plain", bestPlayer / bestAnchor, "x",
                    bench::Rel::AtMost, 1.5);
    if (memoryOk)
        bench::Goal("demo_resident_memory_at_initok", mb, "MB", bench::Rel::AtMost, 60);
    else
        bench::Failed("demo_resident_memory_at_initok", "MB", bench::Rel::AtMost, 60);
    return reached && memoryOk ? 0 : 1;
}
