/*
 * Serves the template loader from one AssetBundle: a template name is looked up as a GameObject
 * record and its entry returned as text, while assets come from the bundle's own LoadAsset.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateLoader.h"

namespace lumora::engine {

// Templates and scenes of a bundle find their nested templates and assets in that bundle.
class BundleTemplateSource : public TemplateSource {
public:
    // Keeps only a reference, so the bundle must outlive this source.
    explicit BundleTemplateSource(AssetBundle& bundle) : m_bundle(bundle) {}

    bool ReadTemplate(const std::string& name, std::string& json, std::string& file) override {
        const AssetRecord* r = m_bundle.FindRecord(name, "GameObject");
        if (!r) return false;
        std::vector<uint8_t> bytes;
        std::string error;
        // The reason for a failed read is dropped; the caller sees false and unchanged outputs.
        if (!m_bundle.ReadEntry(r->entry, bytes, error)) return false;
        json.assign(bytes.begin(), bytes.end());
        // For example "hall:props/lamp.prefab".
        file = m_bundle.bundleName() + ":" + r->entry;
        return true;
    }
    std::shared_ptr<Object> FindAsset(const std::string& name, const std::string& type) override {
        return m_bundle.LoadAsset(name, type);
    }

private:
    AssetBundle& m_bundle;
};

}  // namespace lumora::engine
