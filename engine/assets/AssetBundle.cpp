/*
 * Opens zip bundles held in memory, keeps their internal names unique across the process and turns
 * manifest records into engine objects on demand. A bundle passes through Open, which touches no
 * shared state, then Register, which claims the name, and then receives the engine its templates
 * are built in. LoadAsset finds a record by lower-cased name and type, and caches what Decode
 * returns under the record's index. Decoding may call LoadAsset again for referenced assets, which
 * is why the bundle's mutex is recursive. Where both locks are needed, the bundle's mutex is taken
 * before the registry's; keep that order, or two threads can deadlock.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleTemplateSource.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/ZipReader.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

namespace {
// The cast to unsigned char is required: std::tolower is undefined for a negative char, which
// bytes above 127 can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Scenes are not objects: only an explicit "Scene" finds them.
bool TypeMatches(const std::string& wanted, const std::string& actual) {
    if (actual == "Scene") return wanted == actual;
    return wanted.empty() || wanted == "Object" || wanted == actual;
}

// Cuts at the first dot of the last path part: "ui/hero.atlas.png" gives "hero". A leading dot is
// kept, so ".hero" stays whole instead of becoming empty.
std::string FileStem(const std::string& entry) {
    size_t slash = entry.find_last_of('/');
    std::string base = slash == std::string::npos ? entry : entry.substr(slash + 1);
    size_t dot = base.find('.');
    return dot == 0 || dot == std::string::npos ? base : base.substr(0, dot);
}

// Open bundles by internal name. Bundle names are process-wide in the engine, and bundles may
// finish opening on a worker, hence the lock.
struct OpenBundles {
    // Guards list, whose raw pointers do not keep a bundle alive; Unload or the destructor takes a
    // bundle out.
    std::mutex mutex;
    std::vector<AssetBundle*> list;
};
OpenBundles& Registry() {
    static OpenBundles r;
    return r;
}
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(std::shared_ptr<std::vector<uint8_t>> bytes,
                                               std::string& error) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    // Stored first because the zip reader is opened on this buffer's raw pointer. m_zip is also
    // declared after m_bytes, so it is destroyed before the buffer.
    b->m_bytes = std::move(bytes);
    b->m_zip = ZipReader::Open(b->m_bytes->data(), b->m_bytes->size(), error);
    if (!b->m_zip) return nullptr;
    std::vector<uint8_t> manifestBytes;
    if (!b->ReadEntry(BundleManifest::kEntryName, manifestBytes, error)) {
        error = "no readable manifest.json (" + error + ")";
        return nullptr;
    }
    std::vector<std::string> warnings;
    std::string_view text(reinterpret_cast<const char*>(manifestBytes.data()),
                          manifestBytes.size());
    auto manifest = BundleManifest::Parse(text, error, &warnings);
    if (!manifest) return nullptr;
    b->setName(manifest->bundleName);
    for (const std::string& w : warnings)
        AssetLogError("AssetBundle '" + manifest->bundleName + "': " + w);
    // A record whose entry is missing is reported and dropped; the rest of the bundle still loads.
    std::vector<AssetRecord> kept;
    for (AssetRecord& r : manifest->assets) {
        if (!b->m_zip->Has(r.entry)) {
            AssetLogError("AssetBundle '" + manifest->bundleName + "': asset '" + r.name +
                          "' names the missing entry '" + r.entry + "'");
            continue;
        }
        kept.push_back(std::move(r));
    }
    manifest->assets = std::move(kept);
    b->m_manifest = std::move(*manifest);
    // Built only after the filtering, since the indexes refer to the kept list: of A, B and C with
    // B's entry missing, A is 0 and C is 1. Names that differ only in case, or assets of different
    // types with one name, share a key and keep manifest order.
    for (size_t i = 0; i < b->m_manifest.assets.size(); ++i)
        b->m_byName[Lower(b->m_manifest.assets[i].name)].push_back(i);
    return b;
}

// The search and the insertion happen under one lock, so two bundles of the same name opened at
// once cannot both succeed. Unlike asset names, bundle names are compared with case. A refused
// bundle keeps m_registered false, and its destructor then leaves the list alone.
bool AssetBundle::Register() {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    for (AssetBundle* other : reg.list) {
        if (other->bundleName() == bundleName()) {
            AssetLogError("The AssetBundle '" + bundleName() +
                          "' can't be loaded because another AssetBundle with the same name is "
                          "already loaded.");
            return false;
        }
    }
    reg.list.push_back(this);
    m_registered = true;
    return true;
}

// Holds the engine's lifetime token weakly, so Decode can tell that the engine is gone instead of
// following a stale pointer.
void AssetBundle::BuildTemplatesIn(Engine* e) {
    if (e) m_engine = e->lifetime();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes,
                                                         Engine* templatesIn) {
    std::string error;
    auto b = Open(std::make_shared<std::vector<uint8_t>>(std::move(bytes)), error);
    if (!b) {
        AssetLogError("AssetBundle.LoadFromMemory: " + error);
        return nullptr;
    }
    if (!b->Register()) return nullptr;
    b->BuildTemplatesIn(templatesIn);
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const uint8_t* data, size_t size,
                                                         Engine* templatesIn) {
    // A null pointer counts as an empty buffer, whatever size says, and takes the normal open
    // path.
    if (!data) size = 0;
    return LoadFromMemory(std::vector<uint8_t>(data, data + size), templatesIn);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(
    std::vector<uint8_t> bytes, Engine* templatesIn) {
    return AssetBundleCreateRequest::Start(std::move(bytes), templatesIn);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    std::vector<std::shared_ptr<AssetBundle>> out;
    // A bundle whose last owner has just let go may still be listed while its destructor waits for
    // this lock; weak_from_this then yields null and it is skipped.
    for (AssetBundle* b : reg.list)
        if (auto self = b->weak_from_this().lock())
            out.push_back(std::static_pointer_cast<AssetBundle>(self));
    return out;
}

AssetBundle::~AssetBundle() {
    if (!m_registered) return;
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    reg.list.erase(std::remove(reg.list.begin(), reg.list.end(), this), reg.list.end());
}

// Locks for itself, so it can be called from outside or from within Decode, where this thread
// already holds the mutex. On failure out is left as it was.
bool AssetBundle::ReadEntry(const std::string& entry, std::vector<uint8_t>& out,
                            std::string& error) const {
    std::lock_guard lock(m_mutex);
    if (!m_zip) {
        error = "the bundle is unloaded";
        return false;
    }
    auto bytes = m_zip->Read(entry, error);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

// The pointer leads into the manifest, which Unload keeps, so it is good for as long as the bundle
// object exists.
const AssetRecord* AssetBundle::FindRecord(const std::string& name, const std::string& type) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(Lower(name));
    if (it == m_byName.end()) return nullptr;
    for (size_t i : it->second)
        if (TypeMatches(type, m_manifest.assets[i].type)) return &m_manifest.assets[i];
    return nullptr;
}

// Takes no lock of its own: it relies on LoadAsset holding m_mutex around Decode. Sprites cut from
// one entry share a single texture, and name applies only to the call that first decodes it. A
// failed decode is not cached, so the next call tries again.
std::shared_ptr<Texture2D> AssetBundle::TextureForEntry(const std::string& entry,
                                                        const std::string& name,
                                                        std::string& error) {
    auto it = m_textures.find(entry);
    if (it != m_textures.end()) return it->second;
    std::vector<uint8_t> bytes;
    if (!ReadEntry(entry, bytes, error)) return nullptr;
    auto tex = std::make_shared<Texture2D>(0, 0);
    if (!tex->LoadImage(bytes.data(), bytes.size(), error)) return nullptr;
    tex->setName(name);
    m_textures[entry] = tex;
    return tex;
}

// Runs under LoadAsset's lock. Texture2D and Sprite return before the general ReadEntry because
// they go through the texture cache, which saves reading the entry again. The lookups given to
// materials, clips and controllers call back into LoadAsset, so referenced assets are cached as
// well.
std::shared_ptr<Object> AssetBundle::Decode(const AssetRecord& r, std::string& error) {
    if (r.type == "Texture2D") return TextureForEntry(r.entry, r.name, error);
    if (r.type == "Sprite") {
        auto tex = TextureForEntry(r.entry, FileStem(r.entry), error);
        if (!tex) return nullptr;
        auto sprite = Sprite::Create(tex, r.rect, r.pivot, r.pixelsPerUnit);
        if (!sprite) {
            error = "the sprite rect lies outside its texture";
            return nullptr;
        }
        sprite->setBorder(r.border);
        sprite->setName(r.name);
        sprite->setBorder(r.border);
        sprite->setTrim(r.trim);
        return sprite;
    }
    std::vector<uint8_t> bytes;
    if (!ReadEntry(r.entry, bytes, error)) return nullptr;
    if (r.type == "TextAsset") return std::make_shared<TextAsset>(r.name, std::move(bytes));
    if (r.type == "AudioClip") return AudioClip::Decode(bytes.data(), bytes.size(), r.name, error);
    if (r.type == "Material") {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return Material::FromJson(text, r.name, error, [this](const std::string& texName) {
            return LoadAsset<Texture2D>(texName);
        });
    }
    if (r.type == "AnimationClip") {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Asks for no particular type, so the first record of that name that is not a scene is
        // used, whatever its class.
        return AnimationClip::FromJson(text, r.name, error,
                                       [this](const std::string& n) { return LoadAsset(n); });
    }
    if (r.type == "AnimatorController") {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Null from this lookup, for a missing or undecodable clip, makes the whole controller
        // fail to load.
        return AnimatorController::FromJson(text, r.name, error, [this](const std::string& n) {
            return LoadAsset<AnimationClip>(n);
        });
    }
    if (r.type == "GameObject") {
        auto engine = m_engine.lock();
        if (!engine) {
            error =
                "no engine to build the template in (the bundle was opened without one, or "
                "its engine is gone)";
            return nullptr;
        }
        BundleTemplateSource source(*this);
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The token points to an Engine pointer, hence the two dereferences. The second argument
        // joins the bundle name and the entry, as in "ui:menu.json".
        return TemplateLoader::Load(text, bundleName() + ":" + r.entry, &source, **engine, error);
    }
    error = "scenes load through SceneManager.LoadSceneAsync, not as assets";
    return nullptr;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(const std::string& name, const std::string& type) {
    std::lock_guard lock(m_mutex);
    // Needed because m_byName outlives Unload: the name would still be found, but the archive is
    // gone.
    if (m_unloaded) {
        AssetLogError("AssetBundle '" + bundleName() + "': LoadAsset('" + name + "') after Unload");
        return nullptr;
    }
    auto it = m_byName.find(Lower(name));
    if (it == m_byName.end()) return nullptr;
    // The first record that fits the type decides. If "hero" is a Texture2D at 0 and a Sprite at
    // 1, asking for Sprite skips 0 and loads 1, while an empty type takes 0. Should that record
    // fail to decode, later ones are not tried.
    for (size_t i : it->second) {
        const AssetRecord& r = m_manifest.assets[i];
        if (!TypeMatches(type, r.type)) continue;
        if (auto done = m_loaded.find(i); done != m_loaded.end()) return done->second;
        // A template whose fields name itself as an asset would recurse for ever.
        if (!m_decoding.insert(i).second) {
            AssetLogError("AssetBundle '" + bundleName() + "': asset '" + r.name +
                          "' refers to itself");
            return nullptr;
        }
        std::string error;
        auto obj = Decode(r, error);
        // Removed on failure too; otherwise a later attempt would be reported as a cycle.
        m_decoding.erase(i);
        if (!obj) {
            AssetLogError("AssetBundle '" + bundleName() + "': asset '" + r.name + "' (" + r.type +
                          ", entry '" + r.entry + "') does not load: " + error);
            return nullptr;
        }
        m_loaded[i] = obj;
        return obj;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAllAssets(const std::string& type) {
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Object>> out;
    for (const AssetRecord& r : m_manifest.assets) {
        // TypeMatches accepts an explicit "Scene", so scenes need their own test here.
        if (!TypeMatches(type, r.type) || r.type == "Scene") continue;
        // Going through LoadAsset shares its cache and its logging. After Unload it returns null
        // for each record, so the list comes back empty.
        if (auto o = LoadAsset(r.name, r.type)) out.push_back(std::move(o));
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name,
                                                                const std::string& type) {
    // shared_from_this requires a shared_ptr to own the bundle, which Open sees to.
    return AssetBundleRequest::Start(std::static_pointer_cast<AssetBundle>(shared_from_this()),
                                     name, type);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const std::string& type) {
    return AssetBundleRequest::StartAll(std::static_pointer_cast<AssetBundle>(shared_from_this()),
                                        type);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    // Scenes are listed too, and the names remain available after Unload.
    for (const AssetRecord& r : m_manifest.assets) names.push_back(r.name);
    return names;
}

bool AssetBundle::Contains(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    // Looks at the name alone, so it is also true for a scene, which LoadAsset without a type does
    // not find.
    return m_byName.count(Lower(name)) > 0;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::lock_guard lock(m_mutex);
    if (m_unloaded) return;
    // Set before anything is destroyed: if destroying a template leads back to LoadAsset on this
    // thread, that call returns null before touching m_loaded, which is being walked below.
    m_unloaded = true;
    if (unloadAllLoadedObjects) {
        for (auto& [i, obj] : m_loaded) {
            // A GameObject that has no engine cannot be destroyed through one, so it is only
            // marked, like the other assets.
            if (auto* go = dynamic_cast<GameObject*>(obj.get()); go && go->enginePtr())
                go->engine().DestroyImmediate(go);  // a template goes with its components
            else
                obj->MarkDestroyed();
        }
        // Textures decoded just for sprites are in this map and not in m_loaded, so the loop above
        // misses them.
        for (auto& [entry, tex] : m_textures) tex->MarkDestroyed();
    }
    m_loaded.clear();
    m_textures.clear();
    // The reader goes before the buffer it was opened on.
    m_zip.reset();
    m_bytes.reset();
    if (m_registered) {
        auto& reg = Registry();
        std::lock_guard regLock(reg.mutex);
        reg.list.erase(std::remove(reg.list.begin(), reg.list.end(), this), reg.list.end());
        // Tells the destructor that the name is already free. A new bundle may claim it from here
        // on, even while callers still hold this one.
        m_registered = false;
    }
}

}  // namespace lumora::engine
