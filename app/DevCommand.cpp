// `lumora dev SRC`: the author's loop. Publishes SRC for a content server of its own, serves it
// and republishes whenever a file under SRC changes, so the next `lumora run` downloads just the
// change.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/Command.h"
#include "app/PortFile.h"
#include "app/SourceWatcher.h"
#include "tools/FileUtil.h"
#include "tools/Publisher.h"
#include "tools/ServeModule.h"

namespace {

using namespace lumora;
namespace fs = std::filesystem;

// An empty `work` means SRC/.lumora, and an empty `portFile` means that no port file is written.
struct DevArgs {
    std::string src;
    std::string work;
    int port = 0;
    std::string portFile;
    bool quiet = false;
};

// Every resource list of the served tree, path -> line: what a player compares with its own.
std::map<std::string, std::string> ServedLists(const fs::path& server) {
    std::map<std::string, std::string> lines;
    std::error_code ec;
    // The error-code forms keep the walk itself from throwing: a missing tree gives an empty map,
    // and a failed step ends the walk with the lines gathered so far.
    for (fs::recursive_directory_iterator it(server, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
        const fs::path rel = fs::relative(it->path().parent_path(), server);
        // `rel` is the list's folder below the served root. Lists directly in the root (".") and
        // those under ALLMD5 are left out.
        if (rel.empty() || rel == "." || rel.begin()->string() == "ALLMD5") continue;
        std::istringstream in(tools::ReadText(it->path()));
        for (std::string line; std::getline(in, line);) {
            const auto bar = line.find('|');
            if (bar == std::string::npos) continue;
            // The list's folder goes in front of the path, so equal paths in two lists stay apart:
            // the line `a/b.vxb|...` in a list in folder X gets the key X/a/b.vxb. The whole line
            // is the value, so a change in any of its fields counts as a change of the file.
            lines[(rel / line.substr(0, bar)).generic_string()] = line;
        }
    }
    return lines;
}

// Compares two snapshots: new and altered paths come first, in path order, then the ones that have
// gone, marked as removed.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [path, line] : after) {
        auto it = before.find(path);
        if (it == before.end() || it->second != line) out.push_back(path);
    }
    for (const auto& [path, line] : before)
        if (!after.count(path)) out.push_back(path + " (removed)");
    return out;
}

// Publishes once and then republishes per change until a signal ends the loop. An exception before
// the loop reaches Setup's callback and ends the command with code 1; a failed republish inside it
// is just printed.
int RunDev(const DevArgs& args) {
    tools::RequireKeySetting();
    const fs::path src = fs::absolute(args.src).lexically_normal();
    if (!fs::is_regular_file(src / "project.json"))
        throw std::runtime_error(src.string() +
                                 " is no hall source tree (project.json missing; "
                                 "lumora new DIR writes one)");
    // Absolute, so the `lumora run` command printed below works from another folder too.
    const fs::path work = fs::absolute(args.work.empty() ? src / ".lumora" : fs::path(args.work));
    const fs::path published = work / "published";
    fs::create_directories(published / "server");

    // SIGINT and SIGTERM arrive on a descriptor the watcher polls with its own.
    sigset_t set;
    // Blocked before the server starts, because new threads inherit the signal mask. Otherwise a
    // signal could be delivered to one of them and end the process by its default action, skipping
    // the clean stop below.
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    const int stopFd = ::signalfd(-1, &set, SFD_CLOEXEC);
    if (stopFd < 0) throw std::runtime_error("signalfd failed");

    tools::ContentServer::Options options;
    options.port = args.port;
    options.log = [&args](const std::string& line) {
        if (!args.quiet) std::cout << "[content] " << line << std::endl;
    };
    const auto server = tools::LoadContentServer(published / "server", options);
    // The server starts before the first publish, which needs its URL: with port 0 the real port
    // is not known until the server listens.
    server->Start();
    tools::Publisher::Options publish;
    publish.baseUrl = server->url();
    tools::Publisher::Publish(src, published, publish);
    std::cout << "[dev] serving " << src.string() << " on " << server->url() << std::endl;
    std::cout << "[dev] run it: lumora run --install " << (published / "install").string()
              << " --data " << (work / "data").string() << " --unpaced --frames 600" << std::endl;
    // Comes after the publish, so a script that waits for this file finds the content already
    // served.
    if (!args.portFile.empty()) app::WritePortFile(args.portFile, server->port());

    app::SourceWatcher watcher(src);
    std::cout << "[dev] published; watching " << src.string() << " for changes" << std::endl;
    for (;;) {
        const std::set<std::string> changed = watcher.Wait(stopFd);
        // An empty set stands for the stop signal, not for a wait without changes.
        if (changed.empty()) break;
        for (const auto& c : changed) std::cout << "[dev] changed: " << c << std::endl;
        // Read before Publish rewrites the same tree, and afresh each round, so the report covers
        // this publish alone.
        const auto before = ServedLists(published / "server");
        try {
            tools::Publisher::Publish(src, published, publish);
        } catch (const std::exception& e) {
            // The tree may be half-edited: say why and wait for the next save.
            std::cout << "[dev] republish failed: " << e.what() << std::endl;
            continue;
        }
        const auto served = Changed(before, ServedLists(published / "server"));
        std::cout << "[dev] republished: " << served.size() << " served file(s) changed";
        for (const auto& s : served) std::cout << " " << s;
        std::cout << std::endl;
    }
    server->Stop();
    ::close(stopFd);
    std::error_code ec;
    // Taken away so that nobody reads a port that no longer answers. The error code keeps a file
    // that cannot be removed from turning a normal stop into a failure.
    if (!args.portFile.empty()) fs::remove(args.portFile, ec);
    std::cout << "[dev] stopped" << std::endl;
    return 0;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "dev",
        "Publish a hall source tree, serve it on loopback and republish it whenever a "
        "file below it changes (inotify), printing the base URL and each republish");
    auto args = std::make_shared<DevArgs>();
    cmd->add_option("SRC", args->src, "Hall source tree (as lumora new writes it)")->required();
    cmd->add_option("--work", args->work,
                    "Folder for the published trees (default: SRC/.lumora; hidden folders are "
                    "neither packed nor watched)");
    cmd->add_option("--port", args->port, "Port (0: a free one, printed)")->capture_default_str();
    cmd->add_option("--port-file", args->portFile,
                    "Write the port to FILE once the first publish is served");
    cmd->add_flag("--quiet", args->quiet, "Do not print the content server's request log");
    cmd->footer(
        "Ends on SIGINT or SIGTERM. A republish that fails (a half-written file) is "
        "reported, and the next change publishes again.");
    // RunDev blocks here until the signal comes, so the exit code is set after the server has
    // stopped.
    cmd->callback([args] {
        try {
            app::SetExitCode(RunDev(*args));
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"dev", Setup};

}  // namespace
