#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterAssetTypesClasses() {
    ClassRegistrar<Texture2D> texture{
        "Texture2D", [](auto& c) {
            c.Base("Object");
            c.template Constructor<int, int>();
            c.Property("width", &Texture2D::width);
            c.Property("height", &Texture2D::height);
            c.Method("GetPixel", &Texture2D::GetPixel);
            c.Method("SetPixel", &Texture2D::SetPixel);
            c.Method("Apply", [](Texture2D&) {});  // pixels are read where they are stored
            c.Method("EncodeToPNG", &Texture2D::EncodeToPNG);
            c.Method("LoadImage", [](Texture2D& t, const Bytes& b) {
                std::string error;
                return t.LoadImage(b.data(), b.size(), error);
            });
        }};

    ClassRegistrar<Sprite> sprite{"Sprite", [](auto& c) {
                                      c.Base("Object");
                                      c.Property("texture", [](Sprite& s) { return s.texture(); });
                                      c.Property("rect", &Sprite::rect);
                                      c.Property("textureRect", &Sprite::textureRect);
                                      c.Property("pivot", &Sprite::pivot);
                                      c.Property("pixelsPerUnit", &Sprite::pixelsPerUnit);
                                  }};

    ClassRegistrar<AudioClip> clip{"AudioClip", [](auto& c) {
                                       c.Base("Object");
                                       c.Property("length", &AudioClip::length);
                                       c.Property("channels", &AudioClip::channels);
                                       c.Property("frequency", &AudioClip::frequency);
                                       c.Property("samples", &AudioClip::samples);
                                   }};

    ClassRegistrar<TextAsset> text{
        "TextAsset", [](auto& c) {
            c.Base("Object");
            c.Property("text", [](TextAsset& t) { return std::string(t.text()); });
            c.Property("bytes", [](TextAsset& t) { return t.bytes(); });
        }};

    ClassRegistrar<Material> material{
        "Material", [](auto& c) {
            c.Base("Object");
            c.template Constructor<std::string>();
            c.Property(
                "shader", [](Material& m) { return m.shader(); },
                [](Material& m, const std::string& s) { m.setShader(s); });
            c.Property("color", &Material::color, &Material::setColor);
            c.Property("mainTexture", &Material::mainTexture, &Material::setMainTexture);
            c.Method("HasProperty", &Material::HasProperty);
            c.Method("GetFloat", &Material::GetFloat);
            c.Method("SetFloat", &Material::SetFloat);
            c.Method("GetColor", &Material::GetColor);
            c.Method("SetColor", &Material::SetColor);
            c.Method("GetVector", &Material::GetVector);
            c.Method("SetVector", &Material::SetVector);
            c.Method("GetTexture", &Material::GetTexture);
            c.Method("SetTexture", &Material::SetTexture);
        }};

    ClassRegistrar<Resources> resources{
        "Resources", [](auto& c) {
            c.Static();
            c.StaticMethod("Load", [](const std::string& path) { return Resources::Load(path); });
            c.StaticMethod("Load", [](const std::string& path, const std::string& type) {
                return Resources::Load(path, type);
            });
            c.StaticMethod("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
        }};
}

}  // namespace lumora::engine
