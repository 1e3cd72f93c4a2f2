/*
 * Runs the demo game server in the foreground: the callback starts it, prints where it listens and
 * then blocks in Wait. The server's log lines go to stdout; an exception ends the command with one
 * line on stderr and exit code 1.
 */
#include <iostream>
#include <string>

#include "app/Command.h"
#include "tools/DemoGameServer.h"

namespace {

struct Options {
    int port = 9100;
    std::string host = "127.0.0.1";
};

void Setup(CLI::App& root) {
    auto opts = std::make_shared<Options>();
    auto* cmd = root.add_subcommand(
        "gameserver",
        "Run the demo game server: answers login (1000 -> 1001) and heartbeat (2000 -> 2001), "
        "broadcasts hall news (3001)");
    cmd->add_option("--port", opts->port, "Port to listen on (0 picks a free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    cmd->add_option("--host", opts->host, "Address to listen on")->capture_default_str();
    cmd->callback([opts] {
        try {
            lumora::DemoGameServer server(
                [](const std::string& line) { std::cout << line << std::endl; });
            // Start returns the port really in use, which differs from the option when that is 0,
            // so the printed line is where to read it.
            int port = server.Start(opts->host, opts->port);
            std::cout << "gameserver listening on " << opts->host << ":" << port << std::endl;
            server.Wait(true);
        } catch (const std::exception& e) {
            lumora::app::PrintError("gameserver: " + std::string(e.what()));
            lumora::app::SetExitCode(1);
        }
    });
}

lumora::app::CommandRegistrar reg{"gameserver", Setup};

}  // namespace
