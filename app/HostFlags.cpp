/*
 * Turns the two host options into a running simulator. `Add` binds them to the fields, and after
 * parsing `Start` loads the scenario, opens the journal, then attaches the simulator to the engine
 * and installs it as the current activity.
 */
#include "app/HostFlags.h"

#include <stdexcept>

#include "bridges/HostContract.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"

namespace lumora::app {

void HostFlags::Add(CLI::App& cmd) {
    cmd.add_option("--host", scenario,
                   "Simulate the native host and the SDKs from this scenario (docs/host.md)");
    cmd.add_option("--host-journal", journal,
                   "Append every host call, SDK call and callback to FILE as JSON lines "
                   "(secrets masked)");
}

std::shared_ptr<engine::HostSimulator> HostFlags::Start(engine::Engine& engine) const {
    if (scenario.empty()) {
        if (!journal.empty()) throw std::invalid_argument("--host-journal needs --host");
        return nullptr;
    }
    auto sim = std::make_shared<engine::HostSimulator>();
    std::string error;
    auto isReceiver = [](const std::string& method) {
        for (const auto& r : HostContract::Receivers())
            if (r.method == method) return true;
        return false;
    };
    // Both files are checked before the engine or the current activity is touched, so a bad
    // scenario or journal throws with neither changed.
    if (!sim->LoadFile(scenario, error, isReceiver)) throw std::invalid_argument(error);
    if (!journal.empty() && !sim->OpenJournal(journal, error)) throw std::invalid_argument(error);
    sim->Attach(engine);
    engine::AndroidPlayer::SetCurrentActivity(sim);
    return sim;
}

}  // namespace lumora::app
