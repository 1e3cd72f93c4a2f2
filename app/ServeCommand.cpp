/*
 * Registers the "serve" command, which runs a content server until SIGINT or SIGTERM arrives. The
 * callback blocks both signals, loads and starts the server, announces its address and then sleeps
 * in sigwait. Once a signal comes, it stops the server and removes the port file.
 */
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Command.h"
#include "app/PortFile.h"
#include "tools/ServeModule.h"

namespace {

using namespace lumora;
using namespace lumora::tools;

void Setup(CLI::App& root) {
    auto* cmd =
        root.add_subcommand("serve", "Serve a content folder on loopback, logging each request");
    struct Args {
        std::string dir;
        // The options write straight into the server's own Options, so a switch that is not given
        // leaves the default set there.
        ContentServer::Options options;
        std::string portFile;
    };
    auto args = std::make_shared<Args>();
    cmd->add_option("DIR", args->dir, "Folder to serve (e.g. OUT/server of publish)")->required();
    cmd->add_option("--port", args->options.port, "Port (0: a free one, printed)")
        ->capture_default_str();
    cmd->add_option("--host", args->options.host, "Address to listen on")->capture_default_str();
    cmd->add_option("--latency", args->options.latencyMs, "Milliseconds added before every answer");
    cmd->add_option("--fail-rate", args->options.failRate, "Share of requests answered 503 (0..1)");
    cmd->add_option("--fail-path", args->options.failPath,
                    "Requests whose path matches this glob get 503");
    cmd->add_option("--seed", args->options.seed, "Seed of the --fail-rate draw");
    // The leading "!" makes this a negative flag: giving --no-validators stores false in
    // validators.
    cmd->add_flag("!--no-validators", args->options.validators,
                  "Send no ETag or Last-Modified (so clients cannot resume safely)");
    cmd->add_flag("!--no-ranges", args->options.ranges,
                  "Answer Range requests with the whole file (200), as some servers do");
    cmd->add_flag("--bad-content-range", args->options.badContentRange,
                  "Answer Range requests 206 with the whole file and a Content-Range saying so");
    cmd->add_option("--cut-percent", args->options.cutPercent,
                    "Close the connection after this share (1..99) of a body's bytes");
    cmd->add_option("--cut-path", args->options.cutPath,
                    "Only bodies of requests whose path matches this glob are cut")
        ->capture_default_str();
    cmd->add_option("--cut-count", args->options.cutCount,
                    "How many answers are cut (-1: every one)")
        ->capture_default_str();
    cmd->add_option("--port-file", args->portFile,
                    "Write the port to FILE once the server listens (a script waits for the file "
                    "instead of reading stdout); removed when the server stops");
    cmd->callback([args] {
        try {
            // SIGINT and SIGTERM end the server cleanly through a watcher thread.
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGINT);
            sigaddset(&set, SIGTERM);
            // Must come before the server is loaded and started, because new threads inherit the
            // signal mask. A thread that left these signals open could receive one with its
            // default action, ending the process without the clean-up below. sigwait also needs
            // them blocked.
            pthread_sigmask(SIG_BLOCK, &set, nullptr);
            const auto server = LoadContentServer(args->dir, args->options);
            // The port is read only after this call, since with --port 0 the number is not known
            // before the server listens.
            server->Start();
            // The port file first: whoever waits for the "serving" line finds it there too.
            if (!args->portFile.empty()) app::WritePortFile(args->portFile, server->port());
            // endl flushes the line, so a script reading through a pipe gets it before this thread
            // goes to sleep.
            std::cout << "serving " << args->dir << " on " << server->url() << std::endl;
            int sig = 0;
            // Blocks without a time limit and consumes the signal, so either one leads to the
            // ordinary stop below.
            sigwait(&set, &sig);
            server->Stop();
            std::error_code ec;
            // Comes after Stop, so the file does not vanish while the server is still running. The
            // error code is ignored: a file that is already gone does not turn a clean stop into a
            // failure.
            if (!args->portFile.empty()) std::filesystem::remove(args->portFile, ec);
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"serve", Setup};

}  // namespace
