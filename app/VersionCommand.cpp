/*
 * Registers a subcommand whose callback prints a fixed name and version line to stdout.
 */
#include <iostream>

#include "app/Command.h"

namespace {

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand("version", "Print the shell's version");
    cmd->callback([] { std::cout << "lumora 0.1.0" << std::endl; });
}

lumora::app::CommandRegistrar reg{"version", Setup};

}  // namespace
