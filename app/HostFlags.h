#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace lumora::engine {
class Engine;
class HostSimulator;
}  // namespace lumora::engine

namespace lumora::app {

// The host simulator options of the commands that run the shell (run, lua):
//   --host FILE.json        answer host and SDK calls from this scenario (docs/host.md)
//   --host-journal FILE     append every call and callback to FILE as JSON lines
struct HostFlags {
    std::string scenario;
    std::string journal;

    void Add(CLI::App& cmd);
    // The simulator attached to the engine and installed as the host activity, or null without
    // --host. Throws
    // std::invalid_argument with one line for a bad scenario or journal.
    std::shared_ptr<engine::HostSimulator> Start(engine::Engine& engine) const;
};

}  // namespace lumora::app
