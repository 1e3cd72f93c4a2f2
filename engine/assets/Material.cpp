/*
 * Holds a material's named values in one map per kind and builds a material from JSON. FromJson
 * goes through the floats, vectors, colors and textures in turn, and one bad value makes the whole
 * load fail with an error text. Textures are only named in the JSON; the caller's lookup turns
 * each name into an object.
 */
#include "engine/assets/Material.h"

#include <nlohmann/json.hpp>

namespace lumora::engine {

using nlohmann::json;

namespace {
// Returns a copy, or an empty value when the name is absent: 0 for a float, null for a texture
// pointer. It never adds an entry, as operator[] would.
template <class M>
typename M::mapped_type Find(const M& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? typename M::mapped_type{} : it->second;
}

bool ReadFour(const json& j, float (&out)[4], bool colour) {
    // Colours may leave out alpha.
    if (!j.is_array() || !(j.size() == 4 || (colour && j.size() == 3))) return false;
    // Set before the loop so that a colour of three numbers ends up opaque: [1, 0.5, 0] gives 1,
    // 0.5, 0, 1. Four numbers overwrite it.
    out[3] = 1;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

// Asks whether the name is stored, not whether it has a useful value: a texture set to null still
// counts.
bool Material::HasProperty(const std::string& name) const {
    return m_floats.count(name) || m_vectors.count(name) || m_colors.count(name) ||
           m_textures.count(name);
}
float Material::GetFloat(const std::string& name) const {
    return Find(m_floats, name);
}
Vector4 Material::GetVector(const std::string& name) const {
    return Find(m_vectors, name);
}
// Spells out its fallback instead of using Find, so the result does not hang on what a default
// Color is.
Color Material::GetColor(const std::string& name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color(0, 0, 0, 0) : it->second;
}
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    return Find(m_textures, name);
}

// The error text must be empty on entry, because the check at the end takes any text in it as a
// failure.
std::shared_ptr<Material> Material::FromJson(std::string_view text, const std::string& name,
                                             std::string& error, const TextureLookup& findTexture) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "material is not a JSON object";
        return nullptr;
    }
    auto mat = std::make_shared<Material>();
    mat->setName(name);
    if (doc.contains("shader")) {
        if (!doc["shader"].is_string()) {
            error = "field 'shader' is not text";
            return nullptr;
        }
        mat->m_shader = doc["shader"].get<std::string>();
    }
    // Returns null both for an absent section and for one of the wrong kind. Only the second sets
    // the error, so loading runs on and fails at the final check.
    auto section = [&](const char* key) -> const json* {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) {
            error = std::string("field '") + key + "' is not an object";
            return nullptr;
        }
        return &*it;
    };
    if (const json* s = section("floats")) {
        for (const auto& [k, v] : s->items()) {
            if (!v.is_number()) {
                error = "float '" + k + "' is not a number";
                return nullptr;
            }
            mat->m_floats[k] = v.get<float>();
        }
    }
    for (const char* key : {"vectors", "colors"}) {
        // The first letter is enough to tell the two keys apart.
        const bool colour = key[0] == 'c';
        if (const json* s = section(key)) {
            for (const auto& [k, v] : s->items()) {
                float n[4];
                if (!ReadFour(v, n, colour)) {
                    error = std::string(colour ? "colour '" : "vector '") + k +
                            "' is not a list of " + (colour ? "3 or 4" : "4") + " numbers";
                    return nullptr;
                }
                if (colour)
                    mat->m_colors[k] = Color(n[0], n[1], n[2], n[3]);
                else
                    mat->m_vectors[k] = Vector4(n[0], n[1], n[2], n[3]);
            }
        }
    }
    if (const json* s = section("textures")) {
        for (const auto& [k, v] : s->items()) {
            if (v.is_null()) {
                // Keeps the name with no texture, so HasProperty still finds it.
                mat->m_textures[k] = nullptr;
                continue;
            }
            if (!v.is_string()) {
                error = "texture '" + k + "' is not an asset name";
                return nullptr;
            }
            // Without a lookup function, every texture named in the JSON counts as missing and
            // fails the load.
            auto tex = findTexture ? findTexture(v.get<std::string>()) : nullptr;
            if (!tex) {
                error =
                    "texture '" + k + "' names the missing texture '" + v.get<std::string>() + "'";
                return nullptr;
            }
            mat->m_textures[k] = std::move(tex);
        }
    }
    // Catches the sections that were not objects; the other faults have already returned.
    if (!error.empty()) return nullptr;
    return mat;
}

}  // namespace lumora::engine
