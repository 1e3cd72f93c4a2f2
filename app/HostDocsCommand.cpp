/*
 * Registers the `host-docs` subcommand, which renders the native host contract as Markdown.
 * Without --write the text goes to stdout; with it, `Write` keeps the file's hand-written head and
 * replaces what follows. Failures thrown on the way become one printed error and exit code 1.
 */
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Command.h"
#include "bridges/HostContract.h"

namespace {

using namespace lumora;

// The hand-written part of the page ends at this line; the contract follows it.
constexpr const char* kMarker = "<!-- generated: the host contract -->";

int Write(const std::string& file) {
    std::string head;
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        head = s.str();
    }
    auto at = head.find(kMarker);
    // Text from the first marker on is dropped: "Intro\n" + marker + old contract keeps "Intro\n".
    // A file without a marker keeps its whole text plus a newline, and an absent or empty one
    // starts at the marker.
    head = at == std::string::npos ? (head.empty() ? "" : head + "\n") : head.substr(0, at);
    std::ofstream out(file, std::ios::trunc);
    out << head << kMarker << "\n\n" << HostContract::Markdown();
    if (!out) throw std::runtime_error("cannot write " + file);
    std::cout << "wrote " << file << std::endl;
    return 0;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "host-docs", "Print the native host contract (host methods and receivers) as Markdown");
    auto file = std::make_shared<std::string>();
    cmd->add_option("--write", *file,
                    "Replace the generated part of FILE (after its marker line) instead");
    cmd->callback([file] {
        try {
            if (file->empty())
                std::cout << HostContract::Markdown();
            else
                app::SetExitCode(Write(*file));
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"host-docs", Setup};

}  // namespace
