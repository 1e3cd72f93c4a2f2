/*
 * Registers the `keygen` subcommand, which generates an Ed25519 pair and writes it as two PEM
 * files. The private half goes to the given path and the public half beside it with ".pub" added.
 * Existing files stop the command before a key is made, unless --force is given.
 */
#include <sys/stat.h>

#include <filesystem>
#include <iostream>

#include "app/Command.h"
#include "content/ListSignature.h"
#include "tools/FileUtil.h"

namespace {

using namespace lumora;

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "keygen",
        "Make an Ed25519 key pair for signing resource lists: KEYFILE (private, PEM, mode 0600) "
        "for `publish --sign`, KEYFILE.pub (public, PEM) for the player's "
        "LUMORA_UPDATE_PUBLIC_KEY");
    struct Args {
        std::string file;
        bool force = false;
    };
    auto args = std::make_shared<Args>();
    cmd->add_option("KEYFILE", args->file, "Private key file to write")->required();
    cmd->add_flag("--force", args->force, "Replace existing key files");
    cmd->callback([args] {
        try {
            const std::string pub = args->file + ".pub";
            std::error_code ec;
            // Either file alone is enough to refuse, since replacing one half would leave a pair
            // that does not match. The error_code overloads return false instead of throwing when
            // a path cannot be examined.
            if (!args->force &&
                (std::filesystem::exists(args->file, ec) || std::filesystem::exists(pub, ec))) {
                app::PrintError(args->file + " or its .pub exists (--force replaces them)");
                app::SetExitCode(1);
                return;
            }
            const Ed25519Key key = Ed25519Key::Generate();
            if (!key.valid()) throw std::runtime_error("key generation failed");
            // The private half is never readable by others, not even for a moment.
            const mode_t old = ::umask(077);
            // Mask 077 clears the group and other bits at creation: a file asked for with 0666
            // comes out as 0600.
            tools::WriteText(args->file, key.PrivatePem());
            ::umask(old);
            ::chmod(args->file.c_str(), 0600);
            tools::WriteText(pub, key.PublicPem());
            std::cout << "wrote " << args->file << " and " << pub << std::endl;
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"keygen", Setup};

}  // namespace
