/*
 * Works out where content lives for the engine's platform and reads files from there. DataPath is
 * the writable or developer-side folder and AppContentPath the shipped one; FilePath looks in the
 * first and then searches the second, and LocalPathForWWW puts a URL prefix before the first.
 * Bundle loads, immediate or asynchronous, both go through ReadBundleBytes, which reads and
 * unscrambles the file before the engine sees it. The scrambling functions at the end hand
 * straight over to Scrambler.
 */
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/platform/FileReader.h"

namespace lumora {
namespace fs = std::filesystem;
namespace {

// The cast to unsigned char matters: tolower is undefined for negative char values, which bytes
// above 127 can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An unset folder stands for the working folder, never for the file-system root.
std::string Folder(const std::string& base) {
    return base.empty() ? std::string(".") : base;
}

// Returns false after logging the cause, so callers only need to pass on a null result. On success
// bytes holds the decoded content, changed in place without a second buffer.
bool ReadBundleBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string error;
    if (engine::FileReader::Read(path, bytes, error) != engine::FileReader::Status::Ok) {
        engine::Debug::console().LogError("LoadFromFile: cannot read " + error);
        return false;
    }
    if (bytes.empty()) {
        engine::Debug::console().LogError("LoadFromFile: empty file " + path);
        return false;
    }
    Scrambler::DecodeInPlace(bytes);
    return true;
}

}  // namespace

std::string Util::DeveloperFolder(engine::Engine& e) {
    return Folder(e.application().persistentDataPath()) + "/" + Lower(AppConst::AppName) + "/";
}

// Picks the folder by platform first and DebugMode second. Mobile builds use a folder named after
// the lower-cased AppName, below the persistent folder on Android and below the temporary cache
// elsewhere. Other platforms use AssetDir when DebugMode is not 0, the Windows player uses it
// regardless, and what remains gets the developer folder.
std::string Util::DataPath(engine::Engine& e) {
    auto& app = e.application();
    const std::string n = Lower(AppConst::AppName);
    if (app.isMobilePlatform()) {
        if (app.platform() == engine::RuntimePlatform::Android)
            return Folder(app.persistentDataPath()) + "/" + n + "/";
        return Folder(app.temporaryCachePath()) + "/" + n + "/";
    }
    if (AppConst::DebugMode != 0 || app.platform() == engine::RuntimePlatform::WindowsPlayer)
        return Folder(app.dataPath()) + "/" + AppConst::AssetDir + "/";
    return DeveloperFolder(e);
}

std::string Util::AppContentPath(engine::Engine& e) {
    auto& app = e.application();
    switch (app.platform()) {
        case engine::RuntimePlatform::Android:
            return app.streamingAssetsPath() + "/";
        case engine::RuntimePlatform::IPhonePlayer:
            return Folder(app.dataPath()) + "/Raw/";
        default:
            return Folder(app.dataPath()) + "/" + AppConst::AssetDir + "/";
    }
}

std::string Util::AppContentPathWWW(engine::Engine& e) {
    auto& app = e.application();
    if (app.platform() == engine::RuntimePlatform::Android) return app.streamingAssetsPath() + "/";
    return "file://" + app.streamingAssetsPath() + "/";
}

std::string Util::LocalPathForWWW(engine::Engine& e, const std::string& fileName) {
    // The engine's file URLs take any number of slashes before an absolute path.
    switch (GetRunPlatform(e)) {
        case 3:
            return "file:///" + DataPath(e) + fileName;
        case 2:
            return "file:" + DataPath(e) + fileName;
        default:
            return "file:/" + DataPath(e) + fileName;
    }
}

std::string Util::FilePath(engine::Engine& e, const std::string& fileName,
                           const std::string& extName) {
    // File-system errors land in ec instead of being thrown, so a folder that cannot be listed
    // simply contributes no matches.
    std::error_code ec;
    const std::string local = DataPath(e) + fileName;
    // A copy in the data folder wins over the shipped one, and extName plays no part in this test.
    if (fs::exists(local, ec)) return local;
    // On Android the search stops at the data folder; the shipped content is not listed.
    if (GetRunPlatform(e) == 2) return "";
    std::vector<fs::path> folders;
    // Only the direct subfolders of the content folder are searched: a file lying in the content
    // folder itself, or two levels down, is not found.
    for (fs::directory_iterator it(AppContentPath(e), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    // Directory iteration has no defined order, so sorting makes the same folder win each time
    // when several hold the file.
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        std::vector<std::string> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string leaf = it->path().filename().string();
            // extName is a shell pattern matched against the whole leaf name: "*.txt" accepts
            // "a.txt", while ".txt" would accept only a file of exactly that name.
            if (fnmatch(extName.c_str(), leaf.c_str(), 0) == 0)
                files.push_back(it->path().string());
        }
        std::sort(files.begin(), files.end());
        for (auto f : files) {
            std::replace(f.begin(), f.end(), '\\', '/');
            auto slash = f.find_last_of('/');
            if ((slash == std::string::npos ? f : f.substr(slash + 1)) == fileName) return f;
        }
    }
    return "";
}

std::shared_ptr<engine::AssetBundle> Util::LoadFromFile(const std::string& path,
                                                        engine::Engine* templatesIn) {
    std::vector<uint8_t> bytes;
    if (!ReadBundleBytes(path, bytes)) return nullptr;
    return engine::AssetBundle::LoadFromMemory(std::move(bytes), templatesIn);
}

// Reading and unscrambling happen inside this call, on the calling thread; only then is the
// asynchronous request created. A file that is unreadable or empty gives null instead of a
// request, so callers must check before waiting on it.
std::shared_ptr<engine::AssetBundleCreateRequest> Util::LoadFromFileAsync(
    const std::string& path, engine::Engine* templatesIn) {
    std::vector<uint8_t> bytes;
    if (!ReadBundleBytes(path, bytes)) return nullptr;
    return engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes), templatesIn);
}

std::string Util::GetFileText(const std::string& path) {
    std::string text, error;
    const auto status = engine::FileReader::Read(path, text, error);
    // A missing file is an ordinary answer here; one that is there but will not read is logged.
    if (status == engine::FileReader::Status::Unreadable)
        engine::Debug::console().LogError("GetFileText: " + error);
    return text;
}

std::vector<uint8_t> Util::byteEncoding(std::span<const uint8_t> bytes) {
    return Scrambler::byteEncoding(bytes);
}
std::vector<uint8_t> Util::byteDecoding(std::span<const uint8_t> bytes) {
    return Scrambler::byteDecoding(bytes);
}
std::vector<uint8_t> Util::yyye() {
    return Scrambler::yyye();
}
std::vector<uint8_t> Util::yyyd() {
    return Scrambler::yyyd();
}

}  // namespace lumora
