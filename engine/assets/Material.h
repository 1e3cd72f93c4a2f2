#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace lumora::engine {

// A shader name plus named float, vector, colour and texture properties. In a bundle it is a
// JSON entry:
//   {"shader": "UI/Default", "floats": {"_Cutoff": 0.5}, "vectors": {"_Offset": [0, 0, 1, 1]},
//    "colors": {"_Color": [1, 1, 1, 1]}, "textures": {"_MainTex": "<Texture2D asset name>"}}
class Material : public Object {
public:
    explicit Material(std::string shader = "UI/Default") : m_shader(std::move(shader)) {}
    static constexpr const char* kAssetType = "Material";
    const char* TypeName() const override { return kAssetType; }

    const std::string& shader() const { return m_shader; }
    void setShader(std::string s) { m_shader = std::move(s); }

    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;  // 0 if absent
    void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
    Vector4 GetVector(const std::string& name) const;  // zero if absent
    void SetVector(const std::string& name, Vector4 v) { m_vectors[name] = v; }
    Color GetColor(const std::string& name) const;  // clear (0, 0, 0, 0) if absent
    void SetColor(const std::string& name, Color c) { m_colors[name] = c; }
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
        m_textures[name] = std::move(t);
    }

    // The engine's conventional names.
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, Vector4>& vectors() const { return m_vectors; }
    const std::map<std::string, Color>& colors() const { return m_colors; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return m_textures; }

    // Parses the JSON form. Texture properties name textures through `findTexture`; one that it
    // cannot find is an error. Null with `error` set on any bad value.
    using TextureLookup = std::function<std::shared_ptr<Texture2D>(const std::string& assetName)>;
    static std::shared_ptr<Material> FromJson(std::string_view json, const std::string& name,
                                              std::string& error,
                                              const TextureLookup& findTexture = {});

private:
    std::string m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Texture2D>> m_textures;
};

}  // namespace lumora::engine
