#include <openssl/crypto.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "app/Command.h"
#include "boot/BootLayer.h"

namespace lumora::app {

std::vector<CommandEntry>& Commands() {
    static std::vector<CommandEntry> commands;
    return commands;
}

namespace {
int g_exitCode = 0;
}

void SetExitCode(int code) {
    g_exitCode = code;
}
int ExitCode() {
    return g_exitCode;
}

void PrintError(const std::string& message) {
    std::cerr << "lumora: " << message << std::endl;
}

}  // namespace lumora::app

int main(int argc, char** argv) {
    using namespace lumora::app;
    // OpenSSL frees its tables at exit by default: a quarter of a millisecond of every run spent
    // on memory the process is about to give back. Asked before anything else touches OpenSSL.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    lumora::RegisterBootLayer();
    CLI::App root{"Lumora: the game-hall client shell, its content tools and development servers"};
    root.require_subcommand(1);
    auto& commands = Commands();
    std::sort(commands.begin(), commands.end(),
              [](const CommandEntry& a, const CommandEntry& b) { return a.name < b.name; });
    // CLI11 answers "lumora NAME --help" with the top help and status 0 when NAME is no
    // command: a misspelt command would look like a helpful answer.
    const auto named =
        argc > 1 && argv[1][0] != '-'
            ? std::find_if(commands.begin(), commands.end(),
                           [argv](const CommandEntry& c) { return c.name == argv[1]; })
            : commands.end();
    if (argc > 1 && argv[1][0] != '-' && named == commands.end()) {
        PrintError(std::string("unknown command \"") + argv[1] +
                   "\"; run lumora --help for the list of commands");
        return 2;
    }
    // A named command is the only one built: the others' options cost every start of the player
    // for nothing. Without one (lumora --help, lumora with no command) all are listed.
    if (named != commands.end())
        named->setup(root);
    else
        for (auto& c : commands) c.setup(root);
    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return root.exit(e);
    } catch (const std::exception& e) {
        PrintError(e.what());
        return 1;
    }
    return ExitCode();
}
