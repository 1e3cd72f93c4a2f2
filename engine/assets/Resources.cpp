/*
 * Turns a resource path and type into an object, cached under that pair. A load looks in the
 * cache, then finds the first matching file below the root, reads it and decodes it by the type
 * that matched. Decoding can come back into Load: a sprite fetches its texture, a material its
 * textures and a template the assets it names, so those are cached and shared too. A missing file
 * gives a quiet null, while one that fails to read or decode is logged.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/assets/AssetLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

namespace fs = std::filesystem;

namespace {
struct Candidate {
    const char* type;
    const char* ext;
};
// Order decides ties, since an untyped load takes the first file that exists: a.png gives a
// Texture2D, not a Sprite, and a.json a GameObject unless TextAsset is asked for. The last entry
// adds no extension, so a path that carries its own matches as text.
constexpr Candidate kCandidates[] = {
    {"GameObject", ".prefab.json"}, {"GameObject", ".prefab"}, {"GameObject", ".json"},
    {"Texture2D", ".png"},          {"Sprite", ".png"},        {"AudioClip", ".wav"},
    {"AudioClip", ".ogg"},          {"Material", ".mat.json"}, {"Material", ".mat"},
    {"TextAsset", ".txt"},          {"TextAsset", ".bytes"},   {"TextAsset", ".lua"},
    {"TextAsset", ".json"},         {"TextAsset", ""},
};

// Paths name files below the root and nothing else: no absolute paths, no "..".
bool SafeRelative(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    // Whole parts are compared, so "a/../b" is refused but "a..b" passes.
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return path.find('\\') == std::string::npos;
}

// The view borrows the bytes, so the vector must outlive it unchanged.
std::string_view Text(const std::vector<uint8_t>& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

class ResourcesSource : public TemplateSource {
public:
    explicit ResourcesSource(Resources& r) : m_resources(r) {}
    bool ReadTemplate(const std::string& name, std::string& json, std::string& file) override {
        // The loader tells templates apart by this resolved file name when it looks for cycles.
        file = m_resources.ResolveFile(name, "GameObject");
        std::vector<uint8_t> bytes;
        std::string error;
        if (file.empty() || !m_resources.ReadFile(file, bytes, error)) return false;
        json.assign(Text(bytes));
        return true;
    }
    std::shared_ptr<Object> FindAsset(const std::string& name, const std::string& type) override {
        return m_resources.Load(name, type);
    }

private:
    Resources& m_resources;
};
}  // namespace

std::shared_ptr<Object> Resources::Decode(const std::string& path, const std::string& type,
                                          const std::string& file, std::vector<uint8_t>& bytes,
                                          std::string& error) {
    const std::string name = fs::path(path).filename().string();
    if (type == "TextAsset") return std::make_shared<TextAsset>(name, std::move(bytes));
    if (type == "Texture2D") {
        auto tex = std::make_shared<Texture2D>(0, 0);
        if (!tex->LoadImage(bytes.data(), bytes.size(), error)) return nullptr;
        tex->setName(name);
        return tex;
    }
    if (type == "Sprite") {
        // The bytes already read are not used here: the texture comes through the cache, so a
        // sprite and a direct texture load of one path share it.
        auto tex = Load<Texture2D>(path);
        if (!tex) {
            error = "its texture does not load";
            return nullptr;
        }
        auto sprite = Sprite::Create(tex, {0, 0, 0, 0});
        if (sprite) sprite->setName(name);
        return sprite;
    }
    if (type == "AudioClip") return AudioClip::Decode(bytes.data(), bytes.size(), name, error);
    if (type == "Material")
        return Material::FromJson(Text(bytes), name, error,
                                  [this](const std::string& tex) { return Load<Texture2D>(tex); });
    if (type == "GameObject") {
        ResourcesSource source(*this);
        return TemplateLoader::Load(Text(bytes), file, &source, m_engine, error);
    }
    error = "the type " + type + " is not served from resources";
    return nullptr;
}

std::string Resources::root() const {
    if (!m_root.empty()) return m_root;
    const std::string& data = m_engine.application().dataPath();
    if (data.empty()) return {};
    return data + "/Resources";
}

std::string Resources::ResolveFile(const std::string& path, const std::string& type,
                                   std::string* foundType) const {
    const std::string base = root();
    if (base.empty() || !SafeRelative(path)) return {};
    for (const Candidate& c : kCandidates) {
        if (!type.empty() && type != "Object" && type != c.type) continue;
        std::string rel = path + c.ext;
        // With an error code, a file system error counts as no match instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(base) / rel, ec)) {
            if (foundType) *foundType = c.type;
            return rel;
        }
    }
    return {};
}

bool Resources::ReadFile(const std::string& relative, std::vector<uint8_t>& out,
                         std::string& error) const {
    // Checked here too, since a caller can pass a path that never went through ResolveFile.
    if (!SafeRelative(relative)) {
        error = "'" + relative + "' is not a path inside the resource folder";
        return false;
    }
    std::string cause;
    if (FileReader::Read((fs::path(root()) / relative).string(), out, cause) !=
        FileReader::Status::Ok) {
        error = "cannot read '" + relative + "' (" + cause + ")";
        return false;
    }
    return true;
}

std::shared_ptr<Object> Resources::Load(const std::string& path, const std::string& type) {
    // "Object" and "" share one cache entry. A concrete type has its own, so Load("a") and
    // Load("a", "Texture2D") build two textures from one a.png.
    const std::string wanted = type == "Object" ? "" : type;
    auto key = std::make_pair(path, wanted);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        // An object destroyed while cached is dropped and loaded afresh.
        if (IsAlive(it->second)) return it->second;
        m_cache.erase(it);
    }
    std::string foundType;
    std::string file = ResolveFile(path, wanted, &foundType);
    if (file.empty()) return nullptr;  // as the engine does: a missing resource is just null
    std::vector<uint8_t> bytes;
    std::string error;
    std::shared_ptr<Object> obj;
    if (ReadFile(file, bytes, error)) obj = Decode(path, foundType, file, bytes, error);
    if (!obj) {
        AssetLogError("Resources.Load('" + path + "'): " + file + " does not load: " + error);
        return nullptr;
    }
    // Only successes are stored, so a failed load is tried again next time.
    m_cache[key] = obj;
    return obj;
}

void Resources::UnloadUnusedAssets() {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A count of 1 means only the cache holds it. This is one pass in key order: if cached
        // material "b" is the only other holder of texture "a", "a" is passed with a count of 2
        // and goes at the next call.
        if (it->second.use_count() == 1 || !IsAlive(it->second))
            it = m_cache.erase(it);
        else
            ++it;
    }
}

}  // namespace lumora::engine
