/*
 * Registers the "publish" command, which turns a content source tree into a server tree and an
 * installation. The callback translates the parsed arguments into Publisher::Options and hands
 * them to Publisher::Publish, with signing data filled in only when a key file was named. An
 * exception on the way becomes one error line and exit status 1.
 */
#include <chrono>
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
        std::string src, out, baseUrl, signKey;
        uint64_t contentVersion = 0;
        double expiresDays = 30;
    };
    // Shared with the callback, which runs after Setup has returned and reads the fields the
    // options wrote.
    auto args = std::make_shared<Args>();
    cmd->add_option("SRC", args->src, "Content source tree (layout in docs/content.md)")
        ->required();
    cmd->add_option("OUT", args->out, "Output folder (its server/ and install/ are replaced)")
        ->required();
    cmd->add_option("--base-url", args->baseUrl,
                    "Point every configuration and content URL at this server root (e.g. "
                    "http://127.0.0.1:8080/)");
    cmd->add_option("--sign", args->signKey,
                    "Sign every server list with this Ed25519 private key (from `keygen`)");
    cmd->add_option("--content-version", args->contentVersion,
                    "Content version signed into the lists (default: the time in seconds)");
    cmd->add_option("--expires-days", args->expiresDays, "Days until the signatures expire")
        ->capture_default_str();
    cmd->callback([args] {
        try {
            // Runs before the key is read and before Publish, so an exception here leaves the
            // output folder untouched.
            RequireKeySetting();
            Publisher::Options options;
            if (!args->baseUrl.empty()) options.baseUrl = args->baseUrl;
            // The version and expiry belong to the signature: without --sign, --content-version
            // and --expires-days have no effect.
            if (!args->signKey.empty()) {
                options.signKeyPem = ReadText(args->signKey);
                options.contentVersion = args->contentVersion;
                // The expiry is an absolute time in whole seconds, counted from now. The default
                // of 30 days adds 30 * 86400 = 2592000, and a fraction works too: 0.5 adds 43200.
                options.expires = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count() +
                                  static_cast<int64_t>(args->expiresDays * 86400);
            }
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
