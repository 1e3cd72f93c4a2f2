/*
 * Registers the `config` subcommand with its two children, `build` and `show`. Both check the key
 * setting first and leave the work to ConfigBuilder. A thrown exception becomes one line on stderr
 * and exit code 1, while a success leaves the code at its default of 0.
 */
#include <iostream>

#include "app/Command.h"
#include "tools/ConfigBuilder.h"
#include "tools/FileUtil.h"
#include "tools/ProjectConfig.h"

namespace {

using namespace lumora;
using namespace lumora::tools;

void Setup(CLI::App& root) {
    auto* config =
        root.add_subcommand("config", "Build or show the web configuration and the system file");
    // Exactly one child must follow, so a bare `lumora config` is a parse error.
    config->require_subcommand(1);
    struct Args {
        std::string config, out, file;
    };
    // The callbacks run while the command line is parsed, after Setup has returned, so they share
    // ownership of the arguments.
    auto args = std::make_shared<Args>();

    auto* build = config->add_subcommand("build",
                                         "Write the scrambled configuration XML and sysConfig.vxb "
                                         "from a JSON config (PROJECT.json OUTDIR)");
    build->add_option("PROJECT", args->config, "The config (schema in docs/content.md)")
        ->required();
    build->add_option("OUTDIR", args->out, "Folder to write into")->required();
    build->callback([args] {
        try {
            RequireKeySetting();
            ProjectConfig project = ProjectConfig::Load(args->config);
            ConfigBuilder::WriteTo(project, args->out);
            std::cout << "wrote " << (fs::path(args->out) / project.configFile).string() << " and "
                      << (fs::path(args->out) / ConfigBuilder::kSystemFile).string() << std::endl;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });

    auto* show =
        config->add_subcommand("show", "Print a configuration XML (decrypted) or a system file");
    show->add_option("FILE", args->file, "Scrambled or plain file")->required();
    show->callback([args] {
        try {
            RequireKeySetting();
            // Flushed without adding a line end, so the output is just the text Show returns.
            std::cout << ConfigBuilder::Show(args->file) << std::flush;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"config", Setup};

}  // namespace
