/*
 * Registers a subcommand that checks a data folder through VerifiedIndex and prints what it found.
 * The callback first makes sure the index file exists and opens, then runs VerifyAll and lists its
 * report. Failures go through SetExitCode, since a callback returns nothing to main.
 */
#include <filesystem>
#include <iostream>

#include "app/Command.h"
#include "hotupdate/VerifiedIndex.h"

namespace {

using namespace lumora;

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "verify",
        "Re-hash every file the data folder's verified-state index names, report the entries "
        "that lie and repair them (exit code 1 when any lied)");
    // Shared with the callback, because parsing fills and reads the string after Setup has
    // returned.
    auto dir = std::make_shared<std::string>();
    cmd->add_option("DATA", *dir, "The player's data folder")->required();
    cmd->callback([dir] {
        std::string data = *dir;
        // The file name is appended directly below, so the separator must be there.
        if (!data.ends_with('/')) data += '/';
        std::error_code ec;
        if (!std::filesystem::is_regular_file(data + VerifiedIndex::kFileName, ec)) {
            app::PrintError("no verified-state index in " + *dir);
            app::SetExitCode(1);
            return;
        }
        VerifiedIndex index(data);
        if (!index.isOpen()) {
            app::PrintError("the verified-state index of " + *dir + " cannot be opened");
            app::SetExitCode(1);
            return;
        }
        const VerifiedIndex::Report r = index.VerifyAll();
        for (const auto& p : r.lied) std::cout << "lied: " << p << " (repaired)\n";
        for (const auto& p : r.missing) std::cout << "missing: " << p << " (entry removed)\n";
        std::cout << "verified " << r.checked << " files: " << r.lied.size() << " lied, "
                  << r.missing.size() << " missing" << std::endl;
        // Missing files alone leave the exit code unchanged.
        if (!r.lied.empty()) app::SetExitCode(1);
    });
}

app::CommandRegistrar reg{"verify", Setup};

}  // namespace
