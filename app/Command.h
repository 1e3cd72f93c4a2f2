#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace lumora::app {

// Every subcommand lives in its own file and registers itself with a file-level
// `static CommandRegistrar reg{"name", Setup};`. Setup adds the subcommand to the app, its
// options, and a callback that sets the exit code through `SetExitCode`.
using CommandSetup = std::function<void(CLI::App& root)>;

struct CommandEntry {
    std::string name;
    CommandSetup setup;
};

std::vector<CommandEntry>& Commands();

struct CommandRegistrar {
    CommandRegistrar(std::string name, CommandSetup setup) {
        Commands().push_back({std::move(name), std::move(setup)});
    }
};

// The process exit code chosen by the subcommand that ran (0 unless set).
void SetExitCode(int code);
int ExitCode();

// One clear line on stderr, as every subcommand reports a failure.
void PrintError(const std::string& message);

}  // namespace lumora::app
