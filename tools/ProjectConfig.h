#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumora::tools {

// One sub-game of the catalogue (a child of /configuration/gamelist).
struct GameConfig {
    std::string name;
    std::string abName;
    int index = 0;
    int level = 0;
    bool show = true;
    bool enabled = true;
    bool hot_mark = false;
    bool new_mark = false;
    std::optional<std::string> tips;
    // Plain base URLs of the package; absent = the catalogue's template with the package name.
    std::optional<std::string> url, backUrl1, backUrl2;
};

// Everything `config build` writes: the packaged system file and the web configuration.
//
//   {"system": {"channel": "1001", "version": "v1.0.0", "build": "r1",
//               "configUrls": [six URLs of the web configuration]},
//    "configFile": "WebConfig.xml",
//    "config": {"key": "16, 24 or 32 characters",
//               "latestVersion": "v1.0.0", "notice": "...", "downloadUrl": "...",
//               "webUrls": [primary, backup 1, backup 2], "luaAsset": "...", "updateMode": true,
//               "assetsBundle": {"ctrl": "MainCtrl", "abName": "AssetBundleInfo",
//                                "url": ".../{0}/", "backUrl1": ..., "backUrl2": ...},
//               "games": [{"name", "abName", "index", "level", "show", "enabled",
//                          "hot_mark", "new_mark", "tips"?, "url"?, "backUrl1"?, "backUrl2"?}],
//               "loginUrls": [six URLs], "adUrl": "..."}}
// "assetsBundle", "games", "loginUrls" and "adUrl" are optional, as their elements are.
struct ProjectConfig {
    std::string channel, version, build;
    std::array<std::string, 6> configUrls;
    std::string configFile = "WebConfig.xml";

    std::string key;
    std::string appName = "Lumora";  // the settings entry nobody reads
    std::string latestVersion, notice, downloadUrl;
    std::array<std::string, 3> webUrls;
    std::string luaAsset;
    bool updateMode = true;

    struct AssetsBundle {
        std::string ctrl, abName, url, backUrl1, backUrl2;
    };
    std::optional<AssetsBundle> assetsBundle;
    std::vector<GameConfig> games;
    std::optional<std::array<std::string, 6>> loginUrls;
    std::optional<std::string> adUrl;

    // Throws ToolError naming the first missing or bad member (where = the file, for the text).
    static ProjectConfig FromJson(const nlohmann::json& j, const std::string& where);
    static GameConfig GameFromJson(const nlohmann::json& j, const std::string& where);
    static ProjectConfig Load(const std::string& path);
};

}  // namespace lumora::tools
