/*
 * Registers `pack` and its subcommands for bundles, script bundles, scrambling, unscrambling and
 * folder lists. They share one `Args` object, whose fields each subcommand binds to its own
 * options, and each callback does its work through `Guard`. Results go to stdout, notes and errors
 * to stderr. The `pack` node must exist before other commands can hang further subcommands on it.
 */
#include <iostream>

#include "app/Command.h"
#include "content/Scrambler.h"
#include "tools/BundlePacker.h"
#include "tools/FileUtil.h"
#include "tools/FolderList.h"
#include "tools/ScriptBundlePacker.h"
#include "tools/ToolError.h"

namespace {

using namespace lumora;
using namespace lumora::tools;

// Runs one tool step; any failure is one line and exit code 1.
template <class F>
void Guard(F&& f) {
    // The key check runs before the step and inside the try, so its exception is reported like the
    // step's own and no output has been written by then. This holds for `list` too, although it
    // only prints.
    try {
        RequireKeySetting();
        f();
    } catch (const std::exception& e) {
        app::PrintError(e.what());
        app::SetExitCode(1);
    }
}

void Setup(CLI::App& root) {
    auto* pack = root.add_subcommand(
        "pack", "Pack content: asset bundles, script bundles, scrambled files, lists");
    // Exactly one subcommand must follow, so a bare `pack` is a parse error. It also means the
    // shared `Args` is filled for one subcommand per run.
    pack->require_subcommand(1);

    struct Args {
        std::string in, out;
    };
    auto args = std::make_shared<Args>();

    auto* bundle = pack->add_subcommand(
        "bundle", "Pack a folder's assets into a scrambled bundle (DIR OUT.vxb)");
    bundle
        ->add_option("DIR", args->in,
                     "Folder of assets (types by extension; pack.json where that is not enough)")
        ->required();
    bundle
        ->add_option("OUT", args->out,
                     "Bundle file to write (its name, lower-cased without .vxb, is the bundle's)")
        ->required();
    bundle->callback([args] {
        Guard([&] {
            BundlePacker::PackTo(args->in, args->out);
            std::cout << "wrote " << args->out << std::endl;
        });
    });

    auto* lua = pack->add_subcommand(
        "lua", "Pack a script tree into script bundles, one per folder (DIR OUTDIR)");
    lua->add_option("DIR", args->in, "Script root (Logic/Game.lua is the script \"Logic/Game\")")
        ->required();
    lua->add_option("OUTDIR", args->out, "Folder for the lua_*.vxb bundles")->required();
    lua->callback([args] {
        Guard([&] {
            auto names = ScriptBundlePacker::PackTo(args->in, args->out);
            for (const auto& n : names)
                std::cout << "wrote " << (fs::path(args->out) / n).string() << std::endl;
            // An empty result counts as a failure, so a mistyped script root gives exit code 1
            // instead of a silent success.
            if (names.empty()) throw ToolError(args->in + " holds no .lua scripts");
        });
    });

    auto* scramble =
        pack->add_subcommand("scramble", "Write the scrambled form of a file (IN OUT)");
    auto* unscramble =
        pack->add_subcommand("unscramble", "Write the plain form of a scrambled file (IN OUT)");
    for (auto* c : {scramble, unscramble}) {
        c->add_option("IN", args->in, "Input file")->required();
        c->add_option("OUT", args->out, "Output file")->required();
    }
    scramble->callback([args] {
        Guard([&] {
            Bytes b = ReadFile(args->in);
            // Empty input is refused before OUT is written, so an existing output file stays as it
            // was.
            if (b.empty()) throw ToolError(args->in + " is empty; there is nothing to scramble");
            if (Scrambler::IsScrambled(b))
                std::cerr << "note: " << args->in << " is already scrambled" << std::endl;
            // The note above does not stop the step: the bytes are still encoded and written.
            Scrambler::EncodeInPlace(b);
            WriteFile(args->out, b);
        });
    });
    unscramble->callback([args] {
        Guard([&] {
            Bytes b = ReadFile(args->in);
            if (b.empty()) throw ToolError(args->in + " is empty; there is nothing to unscramble");
            if (!Scrambler::IsScrambled(b))
                std::cerr << "note: " << args->in << " is not scrambled" << std::endl;
            // As with scrambling, input that looks wrong only earns a note, and decoding goes
            // ahead.
            Scrambler::DecodeInPlace(b);
            WriteFile(args->out, b);
        });
    });

    auto* list =
        pack->add_subcommand("list", "Print the resource list of a folder (path|md5|size, sorted)");
    list->add_option("DIR", args->in, "Folder")->required();
    // Here the shared `out` field holds the path to leave out, not an output file; when it is
    // empty nothing is excluded.
    list->add_option("--exclude", args->out, "A relative path to leave out (e.g. files.txt)");
    list->callback([args] {
        Guard([&] {
            std::vector<std::string> exclude;
            if (!args->out.empty()) exclude.push_back(args->out);
            std::cout << ResourceList::Format(FolderList::Of(args->in, exclude)) << std::flush;
        });
    });
}

app::CommandRegistrar reg{"pack", Setup};

}  // namespace
