/*
 * Registers the `new` subcommand, a thin wrapper that has `HallScaffold::Write` fill the given
 * folder, then prints the next command to run or, on failure, an error with exit code 1.
 */
#include <iostream>

#include "app/Command.h"
#include "app/HallScaffold.h"

namespace {

using namespace lumora;

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "new",
        "Write a minimal hall source tree (one panel with a button, both entry scripts, "
        "the built-in templates, a README) that publish, serve, dev and run accept");
    // Shared ownership keeps the string alive for the callback, which runs after Setup has
    // returned.
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DIR", *dir, "Folder to create (must not exist, or be empty)")->required();
    cmd->callback([dir] {
        try {
            app::HallScaffold::Write(*dir);
            std::cout << "wrote a new hall to " << *dir << "; next: lumora dev " << *dir << " (see "
                      << *dir << "/README.md)" << std::endl;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"new", Setup};

}  // namespace
