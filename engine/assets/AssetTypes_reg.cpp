/*
 * Binds the asset classes to the reflection layer, so that other code can create and use them by
 * name. Each ClassRegistrar pairs a class name with a lambda that fills a builder with
 * constructors, properties and methods. Where the C++ member already fits it is bound directly. A
 * lambda stands between where a null pointer, an extra argument, an error text or the Engine has
 * to be dealt with first. Screen reads and screenshots go through FrameRenderer, resource loads
 * through the engine's Resources.
 */
#include "engine/assets/AssetLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/FrameRenderer.h"

namespace lumora::engine {

namespace {
// Turns the error text of Texture2D::LoadImage into a console message and a plain false. The
// static and the member LoadImage bindings all end here, so a bad image is reported the same way
// whichever one is called.
bool LoadPng(Texture2D& t, const Bytes& b) {
    std::string error;
    if (t.LoadImage(b.data(), b.size(), error)) return true;
    AssetLogError("LoadImage: " + error);
    return false;
}
// The two static groups have no C++ object behind them. These empty types only give each its own
// ClassRegistrar instantiation.
struct ImageConversionTag {};
struct ScreenCaptureTag {};
}  // namespace

void RegisterAssetTypesClasses() {
    ClassRegistrar<ImageConversionTag> imageConversion{
        "ImageConversion", [](auto& c) {
            c.Static();
            // Takes a pointer because the texture is an ordinary argument here and may be null.
            // Null gives false without a log message, while bytes that fail to load give false
            // with one.
            c.StaticMethod("LoadImage",
                           [](Texture2D* t, const Bytes& b) { return t ? LoadPng(*t, b) : false; });
            // The trailing bool is accepted so that calls with three arguments match; its value is
            // ignored.
            c.StaticMethod("LoadImage", [](Texture2D* t, const Bytes& b, bool) {
                return t ? LoadPng(*t, b) : false;
            });
            // A null texture gives an empty byte list.
            c.StaticMethod("EncodeToPNG",
                           [](Texture2D* t) { return t ? t->EncodeToPNG() : Bytes{}; });
        }};

    // Screenshots are written once the frame is drawn (the engine's form: at the frame's end).
    ClassRegistrar<ScreenCaptureTag> screenCapture{
        "ScreenCapture", [](auto& c) {
            c.Static();
            // The Engine parameter is not among the documented arguments of such bindings
            // (Resources.Load lists only its path and type). When Ensure gives no renderer the
            // request is dropped without a message.
            auto capture = [](Engine& e, const std::string& path) {
                if (FrameRenderer* fr = FrameRenderer::Ensure(e)) fr->RequestScreenshot(path);
            };
            c.StaticMethod("CaptureScreenshot", capture);
            // Copies the helper into the closure: it is a local of this builder lambda, so a
            // reference would dangle once the builder returns. The int is ignored.
            c.StaticMethod("CaptureScreenshot", [capture](Engine& e, const std::string& path, int) {
                capture(e, path);
            });
        }};

    ClassRegistrar<Texture2D> texture{
        "Texture2D", [](auto& c) {
            c.Base("Object").Doc("An image in memory, pixel by pixel");
            c.template Constructor<int, int>().Doc("A blank image of this size",
                                                   {"width", "height"});
            c.Property("width", &Texture2D::width).Doc("Width in pixels");
            c.Property("height", &Texture2D::height).Doc("Height in pixels");
            c.Field("isReadable", &Texture2D::isReadable)
                .Doc("Whether the pixels may be read back");
            c.Method("GetPixel", &Texture2D::GetPixel)
                .Doc("The colour at a pixel, clamped to the edges", {"x", "y"});
            c.Method("SetPixel", &Texture2D::SetPixel)
                .Doc("Sets the colour of a pixel", {"x", "y", "color"});
            c.Method("Apply", [](Texture2D& t) { t.Apply(); });
            // Same as the overload without arguments; the flag has no effect.
            c.Method("Apply", [](Texture2D& t, bool) { t.Apply(); });
            c.Method("GetPixels", &Texture2D::GetPixels);
            c.Method("SetPixels", &Texture2D::SetPixels);
            c.Method("GetPixels32", &Texture2D::GetPixels32);
            c.Method("SetPixels32", &Texture2D::SetPixels32);
            c.Method("Resize", &Texture2D::Resize);
            c.Method("EncodeToPNG", &Texture2D::EncodeToPNG).Doc("The image as PNG bytes");
            // Goes through LoadPng instead of binding the member directly, because
            // Texture2D::LoadImage wants an error string that a caller by name has no use for.
            c.Method("LoadImage", [](Texture2D& t, const Bytes& b) { return LoadPng(t, b); });
            // Reads the last drawn frame: rect in screen pixels from the bottom left.
            c.Method("ReadPixels", [](Texture2D& t, Engine& e, Rect r, int destX, int destY) {
                FrameRenderer* fr = FrameRenderer::Ensure(e);
                // Scratch texture that the renderer fills with the frame. The target is changed
                // only by CopyPixels below, so a failed read leaves its pixels as they were.
                Texture2D frame(0, 0);
                std::string error;
                if (!fr || !fr->ReadPixels(frame, error)) {
                    // Without a renderer the error string is still empty, so a fixed text takes
                    // its place.
                    AssetLogError("Texture2D.ReadPixels: " + (fr ? error : "no renderer"));
                    return;
                }
                // The casts cut fractions off towards zero: a rect at x 10.9 with width 20.5
                // copies 20 pixels starting at column 10.
                t.CopyPixels(frame, static_cast<int>(r.x), static_cast<int>(r.y),
                             static_cast<int>(r.width), static_cast<int>(r.height), destX, destY);
            });
        }};

    ClassRegistrar<Sprite> sprite{
        "Sprite", [](auto& c) {
            c.Base("Object").Doc("A rectangle of a texture that images draw");
            c.Property("texture", [](Sprite& s) {
                 return s.texture();
             }).Doc("The texture it is cut from");
            c.Property("rect", &Sprite::rect).Doc("Its rectangle in the texture, in pixels");
            c.Property("textureRect", &Sprite::textureRect)
                .Doc("Its rectangle in the texture as packed, in pixels");
            c.Property("pivot", &Sprite::pivot)
                .Doc("Its pivot, in pixels from the lower-left corner");
            c.Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
                .Doc("How many pixels make one world unit");
            c.Property("border", &Sprite::border)
                .Doc("Pixels a sliced image keeps unstretched: left, bottom, right, top");
        }};

    ClassRegistrar<AudioClip> clip{
        "AudioClip", [](auto& c) {
            c.Base("Object").Doc("A sound loaded from a bundle or the resources");
            c.Property("length", &AudioClip::length).Doc("Length in seconds");
            c.Property("channels", &AudioClip::channels).Doc("How many channels it has");
            c.Property("frequency", &AudioClip::frequency).Doc("Samples per second");
            c.Property("samples", &AudioClip::samples).Doc("Samples per channel");
        }};

    ClassRegistrar<TextAsset> text{
        "TextAsset", [](auto& c) {
            c.Base("Object").Doc("A text or binary file loaded as an asset");
            // Builds a std::string of its own, so the result does not depend on how long the
            // asset's storage lives.
            c.Property("text", [](TextAsset& t) {
                 return std::string(t.text());
             }).Doc("The content as text");
            c.Property("bytes", [](TextAsset& t) { return t.bytes(); }).Doc("The content as bytes");
        }};

    ClassRegistrar<Material> material{
        "Material", [](auto& c) {
            c.Base("Object").Doc("How something is drawn: a shader name and its values");
            c.template Constructor<std::string>().Doc("A material for the named shader",
                                                      {"shader"});
            c.Property(
                 "shader", [](Material& m) { return m.shader(); },
                 [](Material& m, const std::string& s) { m.setShader(s); })
                .Doc("The shader's name");
            c.Property("color", &Material::color, &Material::setColor).Doc("The main colour");
            c.Property("mainTexture", &Material::mainTexture, &Material::setMainTexture)
                .Doc("The main texture");
            c.Method("HasProperty", &Material::HasProperty)
                .Doc("Whether the material has a value of this name", {"name"});
            // An absent name and a stored 0 look the same here; HasProperty tells them apart.
            c.Method("GetFloat", &Material::GetFloat)
                .Doc("The number of this name, 0 when absent", {"name"});
            c.Method("SetFloat", &Material::SetFloat)
                .Doc("Sets the number of this name", {"name", "value"});
            // An absent name gives (0, 0, 0, 0), which is black with zero alpha, not opaque black.
            c.Method("GetColor", &Material::GetColor).Doc("The colour of this name", {"name"});
            c.Method("SetColor", &Material::SetColor)
                .Doc("Sets the colour of this name", {"name", "value"});
            c.Method("GetVector", &Material::GetVector).Doc("The vector of this name", {"name"});
            c.Method("SetVector", &Material::SetVector)
                .Doc("Sets the vector of this name", {"name", "value"});
            // Nil can also mean that the name is there with no texture set, as a material file may
            // say with a JSON null. HasProperty is true in that case.
            c.Method("GetTexture", &Material::GetTexture)
                .Doc("The texture of this name, or nil", {"name"});
            c.Method("SetTexture", &Material::SetTexture)
                .Doc("Sets the texture of this name", {"name", "value"});
        }};

    ClassRegistrar<Resources> resources{
        "Resources", [](auto& c) {
            c.Static().Doc("Assets shipped inside the application, by path without extension");
            // The two Load overloads differ only in the type name. With the path alone, an asset
            // of any class may come back, so callers that need a certain class should pass its
            // name.
            c.StaticMethod("Load", [](Engine& e, const std::string& path) {
                 return e.resources().Load(path);
             }).Doc("The asset at this path of any class, or nil", {"path"});
            c.StaticMethod("Load",
                           [](Engine& e, const std::string& path, const std::string& type) {
                               return e.resources().Load(path, type);
                           })
                .Doc("The asset at this path of this class (\"TextAsset\", \"GameObject\"), or nil",
                     {"path", "type"});
            c.StaticMethod("UnloadUnusedAssets", [](Engine& e) {
                 e.resources().UnloadUnusedAssets();
             }).Doc("Frees every loaded resource that nothing uses");
        }};
}

}  // namespace lumora::engine
