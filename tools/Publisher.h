#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/FileUtil.h"
#include "tools/ProjectConfig.h"

namespace lumora::tools {

// Turns a content source tree into the server tree and the installation (docs/content.md):
//
//   SRC/project.json          the project settings (the schema of `config build`)
//   SRC/hall/                 the main package (the hall)
//   SRC/games/<P>/game.json   one sub-game package P (its catalogue entry) ...
//   SRC/games/<P>/            ... with the same layout as hall/
//   SRC/templates/            the built-in templates (install/Resources/LoadPrefabs/)
//
// and in each package: bundles/<Name>/ (one asset bundle each, "<name>.vxb"), lua/ (script
// bundles, "lua/lua_*.vxb"), files/ (copied as they are, at the same relative path).
class Publisher {
public:
    static constexpr const char* kMainPackage = "AssetBundleInfo";

    struct Options {
        // When set, every URL of the system file and of the configuration points here:
        // base + configFile, base + "{0}/" templates, base + "AssetBundleInfo/".
        std::optional<std::string> baseUrl;
        // When set (a PEM Ed25519 private key), every list of the server tree gets a detached
        // signature "<list>.sig" with this content version (0: the publish time in seconds,
        // so later publishes carry larger ones) and expiry (0: 30 days after the publish).
        std::optional<std::string> signKeyPem;
        uint64_t contentVersion = 0;
        int64_t expires = 0;
    };

    // One built package: relative path -> the bytes as shipped (bundles scrambled).
    using Package = std::map<std::string, Bytes>;

    static void Publish(const fs::path& src, const fs::path& out, const Options& options);
    static void Publish(const fs::path& src, const fs::path& out) { Publish(src, out, Options{}); }

    // The parts, for tests and other tools.
    static Package BuildPackage(const fs::path& dir);
    static ProjectConfig LoadProject(const fs::path& src, const Options& options);
};

}  // namespace lumora::tools
