/*
 * Adds `atlas` beneath the existing `pack` subcommand and runs the atlas packer on a folder of
 * images. Parsed options land directly in the `AtlasOptions` handed to `AtlasPacker::PackTo`.
 * Packer warnings go to stderr and leave the exit code alone, while an exception ends in one error
 * line and exit code 1.
 */
#include <cstdio>
#include <iostream>

#include "app/Command.h"
#include "tools/AtlasPacker.h"
#include "tools/ToolError.h"

namespace {

using namespace lumora;
using namespace lumora::tools;

// "lumora pack atlas": added under "pack", which sorts (and so is set up) first.
void Setup(CLI::App& root) {
    // The parent is looked up by name among the root's subcommands. If it has not been added yet,
    // the pointer stays null and `atlas` is not registered at all.
    CLI::App* pack = nullptr;
    for (CLI::App* sub : root.get_subcommands([](CLI::App* a) { return a->get_name() == "pack"; }))
        pack = sub;
    if (!pack) return;
    struct Args {
        std::string in, out;
        AtlasOptions options;
        bool noTrim = false;
    };
    auto args = std::make_shared<Args>();
    auto* atlas = pack->add_subcommand(
        "atlas", "Pack a folder of PNGs into sprite atlas pages inside a scrambled bundle");
    atlas->add_option("DIR", args->in, "Folder of .png images (atlas.json: pivots, borders)")
        ->required();
    atlas->add_option("OUT", args->out, "Bundle file to write (its name is the bundle's)")
        ->required();
    atlas->add_option("--max-size", args->options.maxSize, "Page width and height limit")
        ->capture_default_str();
    atlas->add_option("--padding", args->options.padding, "Clear pixels between sprites")
        ->capture_default_str();
    atlas->add_option("--extrude", args->options.extrude, "Edge pixels repeated around each")
        ->capture_default_str();
    atlas->add_flag("--no-trim", args->noTrim, "Keep transparent borders");
    atlas->callback([args] {
        try {
            RequireKeySetting();
            // The flag is stated negatively, so it is inverted here; without --no-trim, trimming
            // is on whatever default `AtlasOptions` holds.
            args->options.trim = !args->noTrim;
            AtlasResult r = AtlasPacker::PackTo(args->in, args->out, args->options);
            for (const auto& w : r.warnings) std::cerr << "lumora: warning: " << w << std::endl;
            char fill[32];
            // Three decimals: a fill of 0.8756 prints as 0.876.
            std::snprintf(fill, sizeof fill, "%.3f", r.fill());
            std::cout << "wrote " << args->out << ": " << r.sprites.size() << " sprites on "
                      << r.pages.size() << " page(s), fill " << fill << std::endl;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"pack atlas", Setup};

}  // namespace
