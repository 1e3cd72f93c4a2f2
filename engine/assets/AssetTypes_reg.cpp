#include "engine/assets/AssetLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/FrameRenderer.h"

namespace lumora::engine {

namespace {
bool LoadPng(Texture2D& t, const Bytes& b) {
    std::string error;
    if (t.LoadImage(b.data(), b.size(), error)) return true;
    AssetLogError("LoadImage: " + error);
    return false;
}
struct ImageConversionTag {};
struct ScreenCaptureTag {};
}  // namespace

void RegisterAssetTypesClasses() {
    ClassRegistrar<ImageConversionTag> imageConversion{
        "ImageConversion", [](auto& c) {
            c.Static();
            c.StaticMethod("LoadImage",
                           [](Texture2D* t, const Bytes& b) { return t ? LoadPng(*t, b) : false; });
            c.StaticMethod("LoadImage", [](Texture2D* t, const Bytes& b, bool) {
                return t ? LoadPng(*t, b) : false;
            });
            c.StaticMethod("EncodeToPNG",
                           [](Texture2D* t) { return t ? t->EncodeToPNG() : Bytes{}; });
        }};

    // Screenshots are written once the frame is drawn (the engine's form: at the frame's end).
    ClassRegistrar<ScreenCaptureTag> screenCapture{
        "ScreenCapture", [](auto& c) {
            c.Static();
            auto capture = [](const std::string& path) {
                Engine* e = Engine::Current();
                if (FrameRenderer* fr = e ? FrameRenderer::Ensure(*e) : nullptr)
                    fr->RequestScreenshot(path);
            };
            c.StaticMethod("CaptureScreenshot", capture);
            c.StaticMethod("CaptureScreenshot",
                           [capture](const std::string& path, int) { capture(path); });
        }};

    ClassRegistrar<Texture2D> texture{
        "Texture2D", [](auto& c) {
            c.Base("Object");
            c.template Constructor<int, int>();
            c.Property("width", &Texture2D::width);
            c.Property("height", &Texture2D::height);
            c.Method("GetPixel", &Texture2D::GetPixel);
            c.Method("SetPixel", &Texture2D::SetPixel);
            c.Method("Apply", [](Texture2D& t) { t.Apply(); });
            c.Method("Apply", [](Texture2D& t, bool) { t.Apply(); });
            c.Method("GetPixels", &Texture2D::GetPixels);
            c.Method("SetPixels", &Texture2D::SetPixels);
            c.Method("GetPixels32", &Texture2D::GetPixels32);
            c.Method("SetPixels32", &Texture2D::SetPixels32);
            c.Method("Resize", &Texture2D::Resize);
            c.Method("EncodeToPNG", &Texture2D::EncodeToPNG);
            c.Method("LoadImage", [](Texture2D& t, const Bytes& b) { return LoadPng(t, b); });
            // Reads the last drawn frame: rect in screen pixels from the bottom left.
            c.Method("ReadPixels", [](Texture2D& t, Rect r, int destX, int destY) {
                Engine* e = Engine::Current();
                FrameRenderer* fr = e ? FrameRenderer::Ensure(*e) : nullptr;
                Texture2D frame(0, 0);
                std::string error;
                if (!fr || !fr->ReadPixels(frame, error)) {
                    AssetLogError("Texture2D.ReadPixels: " + (fr ? error : "no renderer"));
                    return;
                }
                t.CopyPixels(frame, static_cast<int>(r.x), static_cast<int>(r.y),
                             static_cast<int>(r.width), static_cast<int>(r.height), destX, destY);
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
