#include <iostream>

#include "app/Command.h"
#include "tools/FileUtil.h"
#include "tools/Publisher.h"

namespace {

using namespace lumora;
using namespace lumora::tools;

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand("publish",
                                    "Build the server tree (OUT/server) and the installation "
                                    "(OUT/install) from a content source tree");
    struct Args {
        std::string src, out, baseUrl;
    };
    auto args = std::make_shared<Args>();
    cmd->add_option("SRC", args->src, "Content source tree (layout in docs/content.md)")
        ->required();
    cmd->add_option("OUT", args->out, "Output folder (its server/ and install/ are replaced)")
        ->required();
    cmd->add_option("--base-url", args->baseUrl,
                    "Point every configuration and content URL at this server root (e.g. "
                    "http://127.0.0.1:8080/)");
    cmd->callback([args] {
        try {
            RequireKeySetting();
            Publisher::Options options;
            if (!args->baseUrl.empty()) options.baseUrl = args->baseUrl;
            Publisher::Publish(args->src, args->out, options);
            std::cout << "published " << args->src << " to "
                      << (fs::path(args->out) / "server").string() << " and "
                      << (fs::path(args->out) / "install").string() << std::endl;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"publish", Setup};

}  // namespace
