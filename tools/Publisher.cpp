/*
 * Builds a release from a source tree as two output trees, one for the server and one for the
 * installation. Publish loads the settings, builds the hall and the sub-games in memory as maps
 * from relative path to finished bytes, and compares names and paths before the old output is
 * cleared. The same maps are then written to both trees, so a packaged file is identical in each.
 * Order matters: lists are written before they are signed, and sub-games join the catalogue before
 * the configuration is built from it.
 */
#include "tools/Publisher.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "content/ListSignature.h"
#include "content/Scrambler.h"
#include "tools/AtlasPacker.h"
#include "tools/BundlePacker.h"
#include "tools/ConfigBuilder.h"
#include "tools/FolderList.h"
#include "tools/Progress.h"
#include "tools/ScriptBundlePacker.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

using nlohmann::json;

struct SubGame {
    GameConfig config;
    bool packaged = false;
    Publisher::Package files;
};

void Put(Publisher::Package& pkg, const std::string& path, Bytes bytes, const fs::path& dir) {
    // The data folder is one flat namespace shared by every package; a clash would overwrite.
    if (!pkg.emplace(path, std::move(bytes)).second)
        throw ToolError(dir.string() + ": two sources produce " + path);
}

std::vector<std::string> Folders(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder counts as empty, which makes bundles/, atlases/ and games/ optional.
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        auto name = e.path().filename().string();
        if (e.is_directory() && !name.empty() && name[0] != '.') out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

SubGame LoadGame(const fs::path& dir, const std::string& abName) {
    const fs::path file = dir / "game.json";
    json j = json::parse(ReadText(file), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw ToolError(file.string() + " is not a JSON object");
    // The folder name decides: abName may be left out, but one that differs, or is not a string,
    // is refused. Writing it in below satisfies GameFromJson, which requires it.
    if (j.contains("abName") && j["abName"] != abName)
        throw ToolError(file.string() + ": abName must be the folder name " + abName);
    j["abName"] = abName;
    SubGame g;
    g.config = ProjectConfig::GameFromJson(j, file.string());
    if (j.contains("packaged")) {
        if (!j["packaged"].is_boolean())
            throw ToolError(file.string() + ": \"packaged\" must be true or false");
        g.packaged = j["packaged"].get<bool>();
    }
    return g;
}

// Writes each file and makes its entry from the very same bytes, so list and content agree. The
// map iterates sorted by path, which fixes the line order. Step runs once per file, and the total
// in Publish relies on that. listText receives the list for callers that need it again.
void WriteList(const fs::path& folder, const std::string& listName, const Publisher::Package& pkg,
               Progress& progress, std::string* listText = nullptr) {
    std::vector<ResourceEntry> entries;
    for (const auto& [path, bytes] : pkg) {
        WriteFile(folder / path, bytes);
        entries.push_back(ResourceList::ForBytes(path, bytes));
        progress.Step(path);
    }
    std::string text = ResourceList::Format(entries);
    WriteText(folder / listName, text);
    if (listText) *listText = std::move(text);
}

// The caller must have checked signKeyPem, which is dereferenced here. The clock is read once, so
// all lists of a publish share one version and expiry.
void SignLists(const std::vector<fs::path>& lists, const Publisher::Options& options) {
    std::string error;
    const Ed25519Key key = Ed25519Key::FromPrivatePem(*options.signKeyPem, error);
    if (!key.valid()) throw ToolError("signing key: " + error);
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const uint64_t version =
        options.contentVersion ? options.contentVersion : static_cast<uint64_t>(now);
    const int64_t expires = options.expires ? options.expires : now + 30 * 24 * 3600;
    for (const fs::path& list : lists) {
        // The list is read back from disk, so the signature is made over the stored bytes. Only
        // the file name, without its folder, is passed along.
        const Bytes bytes = ReadFile(list);
        const auto sig =
            ListSignature::Make(key, list.filename().string(), version, expires, bytes);
        WriteFile(list.string() + ".sig", sig.Encode());
    }
}

void Scrub(const fs::path& dir) {
    std::error_code ec;
    // remove_all reports no error for a folder that does not exist, so a first publish passes.
    fs::remove_all(dir, ec);
    if (ec) throw ToolError("cannot clear " + dir.string() + ": " + ec.message());
}

}  // namespace

Publisher::Package Publisher::BuildPackage(const fs::path& dir) {
    Package pkg;
    for (const auto& name : Folders(dir / "bundles")) {
        // Names are lowered, so folders "Icons" and "icons" both give icons.vxb and Put refuses
        // the second. Atlas folders below share the same names.
        const std::string file = ToLower(name) + ".vxb";
        Bytes bytes =
            BundlePacker::Build(dir / "bundles" / name, BundlePacker::BundleNameFor(file));
        Scrambler::EncodeInPlace(bytes);
        Put(pkg, file, std::move(bytes), dir);
    }
    // Sprite atlases: each folder of PNGs packed with the default page settings.
    for (const auto& name : Folders(dir / "atlases")) {
        const std::string file = ToLower(name) + ".vxb";
        AtlasResult atlas = AtlasPacker::Pack(AtlasPacker::ReadFolder(dir / "atlases" / name), {});
        Bytes bytes = AtlasPacker::BuildBundle(atlas, BundlePacker::BundleNameFor(file));
        Scrambler::EncodeInPlace(bytes);
        Put(pkg, file, std::move(bytes), dir);
    }
    if (fs::is_directory(dir / "lua")) {
        for (auto& [file, bytes] : ScriptBundlePacker::Build(dir / "lua")) {
            Scrambler::EncodeInPlace(bytes);
            Put(pkg, "lua/" + file, std::move(bytes), dir);
        }
    }
    // These files go in unscrambled, and their paths sit beside the bundles', so files/icons.vxb
    // would clash with a bundle of that name.
    if (fs::is_directory(dir / "files"))
        for (const auto& rel : ListFiles(dir / "files"))
            Put(pkg, rel, ReadFile(dir / "files" / rel), dir);
    return pkg;
}

ProjectConfig Publisher::LoadProject(const fs::path& src, const Options& options) {
    const fs::path file = src / "project.json";
    json j = json::parse(ReadText(file), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw ToolError(file.string() + " is not a JSON object");
    // The override edits the JSON before FromJson validates it, so project.json may omit the
    // members filled in here. Base "B" becomes "B/" and, with the default file name, gives
    // "B/WebConfig.xml" six times, "B/AssetBundleInfo/" three times and "B/{0}/" for the bundle
    // addresses.
    if (options.baseUrl) {
        std::string base = *options.baseUrl;
        if (base.empty() || base.back() != '/') base += '/';
        const std::string configFile = j.value("configFile", std::string("WebConfig.xml"));
        if (!j.contains("system") || !j["system"].is_object()) j["system"] = json::object();
        j["system"]["configUrls"] = json::array();
        for (int i = 0; i < 6; ++i) j["system"]["configUrls"].push_back(base + configFile);
        if (!j.contains("config") || !j["config"].is_object()) j["config"] = json::object();
        json& c = j["config"];
        c["webUrls"] = json::array(
            {base + kMainPackage + "/", base + kMainPackage + "/", base + kMainPackage + "/"});
        json a = c.contains("assetsBundle") && c["assetsBundle"].is_object() ? c["assetsBundle"]
                                                                             : json::object();
        if (!a.contains("ctrl")) a["ctrl"] = "MainCtrl";
        a["abName"] = kMainPackage;
        a["url"] = a["backUrl1"] = a["backUrl2"] = base + "{0}/";
        c["assetsBundle"] = a;
    }
    ProjectConfig config = ProjectConfig::FromJson(j, file.string());
    if (config.assetsBundle && config.assetsBundle->abName != kMainPackage)
        throw ToolError(file.string() + ": the main package must be named " + kMainPackage +
                        " (the installation is read from " + kMainPackage + "/files.txt)");
    return config;
}

void Publisher::Publish(const fs::path& src, const fs::path& out, const Options& options) {
    ProjectConfig config = LoadProject(src, options);
    if (!fs::is_directory(src / "hall")) throw ToolError((src / "hall").string() + " is missing");
    Package hall = BuildPackage(src / "hall");

    std::vector<SubGame> games;
    for (const auto& p : Folders(src / "games")) {
        if (!EndsWith(p, "Info"))
            throw ToolError((src / "games" / p).string() +
                            ": a sub-game package name must end in \"Info\"");
        // AssetBundleInfo passes the suffix test above, so it needs its own refusal: its folder is
        // the hall's in both trees.
        if (p == kMainPackage || p == "ALLMD5" || p == "StreamingAssets")
            throw ToolError((src / "games" / p).string() + ": the package name " + p +
                            " is reserved");
        SubGame g = LoadGame(src / "games" / p, p);
        g.files = BuildPackage(src / "games" / p);
        for (const auto& [path, bytes] : g.files)
            if (hall.count(path))
                throw ToolError((src / "games" / p).string() + " and the hall both produce " +
                                path);
        games.push_back(std::move(g));
    }
    // Equal indexes keep the folder order: AInfo 2, BInfo 1, CInfo 2 become BInfo, AInfo, CInfo.
    std::stable_sort(games.begin(), games.end(), [](const SubGame& a, const SubGame& b) {
        return a.config.index < b.config.index;
    });
    // config.games grows as the loop runs, so each sub-game is compared with the project's own
    // entries and with the sub-games before it.
    for (const auto& g : games) {
        for (const auto& other : config.games)
            if (other.abName == g.config.abName || other.name == g.config.name)
                throw ToolError((src / "games" / g.config.abName).string() +
                                ": the catalogue already has " + other.name + " (" + other.abName +
                                ")");
        config.games.push_back(g.config);
    }

    // One step per file written through WriteList, plus one each for the configuration and the
    // system file. A hall of 10, a packaged game of 5 and an unpackaged one of 3 give 22 + 10 + 3
    // = 35. A new Step call needs a matching change here.
    std::size_t total = hall.size() * 2 + 2;
    for (const auto& g : games) total += g.files.size() * (g.packaged ? 2 : 1);
    Progress progress("publish", total);

    const fs::path server = out / "server", install = out / "install";
    // Clearing waits until the packages are built and compared, so a clash or a bad game.json
    // leaves the earlier output in place.
    Scrub(server);
    Scrub(install);

    // The server tree: the main package, each sub-game, their MD5 lists and the configuration.
    WriteList(server / kMainPackage, "files.txt", hall, progress);
    for (const auto& g : games) {
        std::string list;
        WriteList(server / g.config.abName, g.config.abName + ".txt", g.files, progress, &list);
        WriteText(server / "ALLMD5" / (g.config.abName + "MD5.txt"), list);
    }
    // Has to follow the writing of the lists, since SignLists reads them back. The ALLMD5 copy
    // gets its own signature, made with its own file name.
    if (options.signKeyPem) {
        std::vector<fs::path> lists{server / kMainPackage / "files.txt"};
        for (const auto& g : games) {
            lists.push_back(server / g.config.abName / (g.config.abName + ".txt"));
            lists.push_back(server / "ALLMD5" / (g.config.abName + "MD5.txt"));
        }
        SignLists(lists, options);
    }
    Bytes xml;
    {
        std::string text = ConfigBuilder::BuildXml(config);
        xml.assign(text.begin(), text.end());
        Scrambler::EncodeInPlace(xml);
    }
    WriteFile(server / config.configFile, xml);
    progress.Step(config.configFile);

    // The installation: packaged content and the built-in templates.
    const fs::path content = install / "StreamingAssets";
    {
        std::string text = ConfigBuilder::BuildSystemText(config);
        Bytes sys(text.begin(), text.end());
        Scrambler::EncodeInPlace(sys);
        WriteFile(content / ConfigBuilder::kSystemFile, sys);
        progress.Step(ConfigBuilder::kSystemFile);
    }
    WriteList(content / kMainPackage, "files.txt", hall, progress);
    std::vector<ResourceEntry> packaged;
    for (const auto& g : games) {
        if (!g.packaged) continue;
        std::string list;
        WriteList(content / g.config.abName, g.config.abName + ".txt", g.files, progress, &list);
        // Here the entry's path is the package name, and hash and size belong to its list text,
        // not to a content file. A changed file alters the list and with it this entry.
        packaged.push_back(ResourceList::ForBytes(
            g.config.abName, {reinterpret_cast<const std::uint8_t*>(list.data()), list.size()}));
    }
    WriteText(content / "md5.txt", ResourceList::Format(packaged));
    // The engine's built-in resources live in <data>/Resources; templates load as
    // "LoadPrefabs/<name>".
    const fs::path prefabs = install / "Resources/LoadPrefabs";
    // Made up front because templates/ is optional; the folder exists either way.
    fs::create_directories(prefabs);
    if (fs::is_directory(src / "templates"))
        for (const auto& rel : ListFiles(src / "templates"))
            WriteFile(prefabs / rel, ReadFile(src / "templates" / rel));
    progress.Done();
}

}  // namespace lumora::tools
