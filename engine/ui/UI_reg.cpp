// The UI model's surface for templates and scripts. Control events take script functions as
// run-time listeners (`btn.onClick:Add(f)`, or `btn.onClick = f`).
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/graphics/Camera.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace lumora::engine {
namespace {

using Fn = std::shared_ptr<ScriptFunction>;

template <class... A>
void AddScript(UIEvent<A...>& ev, const Fn& f) {
    if (!f) return;
    ev.AddListener([f](A... a) {
        if (f->IsValid()) f->Call({Value(a)...});
    });
}

}  // namespace

void RegisterUIClasses() {
    ClassRegistrar<UIBehaviour> uiBehaviour{"UIBehaviour", [](auto& c) {
                                                c.Base("MonoBehaviour");
                                                c.Method("IsActive", &UIBehaviour::IsActive);
                                                c.Property("rectTransform",
                                                           &UIBehaviour::rectTransform);
                                            }};

    EnumRegistrar renderMode{
        "RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}}};

    ClassRegistrar<Canvas> canvas{
        "Canvas", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Field("renderMode", &Canvas::renderMode);
            c.Field("sortingOrder", &Canvas::sortingOrder);
            c.Field("overrideSorting", &Canvas::overrideSorting);
            c.Field("pixelPerfect", &Canvas::pixelPerfect);
            c.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
            c.Field("worldCamera", &Canvas::worldCamera);
            c.Field("planeDistance", &Canvas::planeDistance);
            c.Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor);
            c.Property("isRootCanvas", &Canvas::isRootCanvas);
            c.Property("rootCanvas", &Canvas::rootCanvas);
        }};

    ClassRegistrar<CanvasScaler> scaler{
        "CanvasScaler", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
            c.Field("scaleFactor", &CanvasScaler::scaleFactor);
            c.Field("referenceResolution", &CanvasScaler::referenceResolution);
            c.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
            c.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
            c.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
        }};

    EnumRegistrar scaleMode{
        "CanvasScaler.ScaleMode",
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}}};

    ClassRegistrar<Graphic> graphic{"Graphic", [](auto& c) {
                                        c.Base("UIBehaviour");
                                        c.Property("color", &Graphic::color, &Graphic::setColor);
                                        c.Field("raycastTarget", &Graphic::raycastTarget);
                                        c.Field("material", &Graphic::material);
                                        c.Property("canvas", &Graphic::canvas);
                                        c.Property("mainTexture", &Graphic::mainTexture);
                                        c.Method("SetVerticesDirty", &Graphic::SetVerticesDirty);
                                        c.Method("SetLayoutDirty", &Graphic::SetLayoutDirty);
                                        c.Method("SetMaterialDirty", &Graphic::SetMaterialDirty);
                                        c.Method("SetAllDirty", &Graphic::SetAllDirty);
                                        c.Method("CrossFadeColor", &Graphic::CrossFadeColor);
                                        c.Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha);
                                    }};

    ClassRegistrar<Image> image{
        "Image", [](auto& c) {
            c.Base("Graphic");
            c.Constructor();
            c.Property("sprite", &Image::sprite, &Image::setSprite);
            c.Property("overrideSprite", &Image::overrideSprite, &Image::setOverrideSprite);
            c.Property("type", &Image::type, &Image::setType);
            c.Property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect);
            c.Property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
            c.Field("fillMethod", &Image::fillMethod);
            c.Field("fillOrigin", &Image::fillOrigin);
            c.Field("fillCenter", &Image::fillCenter);
            c.Property("preferredWidth", &Image::preferredWidth);
            c.Property("preferredHeight", &Image::preferredHeight);
            c.Method("SetNativeSize", &Image::SetNativeSize);
        }};

    EnumRegistrar imageType{"Image.Type",
                            {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}};

    ClassRegistrar<RawImage> rawImage{
        "RawImage", [](auto& c) {
            c.Base("Graphic");
            c.Constructor();
            c.Property("texture", &RawImage::texture, &RawImage::setTexture);
            c.Property("uvRect", &RawImage::uvRect, &RawImage::setUvRect);
            c.Method("SetNativeSize", &RawImage::SetNativeSize);
        }};

    ClassRegistrar<Text> text{"Text", [](auto& c) {
                                  c.Base("Graphic");
                                  c.Constructor();
                                  c.Property("text", &Text::text, &Text::setText);
                                  c.Property("fontSize", &Text::fontSize, &Text::setFontSize);
                                  c.Field("fontStyle", &Text::fontStyle);
                                  c.Property("alignment", &Text::alignment, &Text::setAlignment);
                                  c.Property("lineSpacing", &Text::lineSpacing,
                                             &Text::setLineSpacing);
                                  c.Property("horizontalOverflow", &Text::horizontalOverflow,
                                             &Text::setHorizontalOverflow);
                                  c.Field("verticalOverflow", &Text::verticalOverflow);
                                  c.Field("supportRichText", &Text::supportRichText);
                                  c.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
                                  c.Property("preferredWidth", &Text::preferredWidth);
                                  c.Property("preferredHeight", &Text::preferredHeight);
                              }};

    EnumRegistrar textAnchor{"TextAnchor",
                             {{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}}};

    ClassRegistrar<Selectable> selectable{
        "Selectable", [](auto& c) {
            c.Base("UIBehaviour");
            c.Property("interactable", &Selectable::interactable, &Selectable::setInteractable);
            c.Field("transition", &Selectable::transition);
            c.Field("targetGraphic", &Selectable::targetGraphic);
            c.Method("IsInteractable", &Selectable::IsInteractable);
        }};

    ClassRegistrar<Button> button{
        "Button", [](auto& c) {
            c.Base("Selectable");
            c.Constructor();
            c.Method("Press", &Button::Press);
            // Template listeners: [[{"ref": ...}, "Method", arg?], ...].
            c.WriteOnlyProperty("m_OnClick", [](Button& b, const ValueList& l) {
                b.onClick().SetPersistentCalls(detail::ParsePersistent(l));
            });
            c.Event(
                "onClick", [](Button& b, const Fn& f) { AddScript(b.onClick(), f); },
                [](Button& b, const Fn&) { b.onClick().RemoveAllListeners(); });
        }};

    ClassRegistrar<Toggle> toggle{
        "Toggle", [](auto& c) {
            c.Base("Selectable");
            c.Constructor();
            c.Property("isOn", &Toggle::isOn, &Toggle::setIsOn);
            c.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
            c.Field("graphic", &Toggle::graphic);
            c.WriteOnlyProperty("m_OnValueChanged", [](Toggle& t, const ValueList& l) {
                t.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
            });
            c.Property(
                "group", [](Toggle& t) { return t.group(); },
                [](Toggle& t, const std::shared_ptr<ToggleGroup>& g) { t.setGroup(g); });
            c.Event(
                "onValueChanged", [](Toggle& t, const Fn& f) { AddScript(t.onValueChanged(), f); },
                [](Toggle& t, const Fn&) { t.onValueChanged().RemoveAllListeners(); });
        }};

    ClassRegistrar<ToggleGroup> toggleGroup{
        "ToggleGroup", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
            c.Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn);
            c.Method("SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(true); });
        }};

    ClassRegistrar<Slider> slider{
        "Slider", [](auto& c) {
            c.Base("Selectable");
            c.Constructor();
            c.Property("minValue", &Slider::minValue, &Slider::setMinValue);
            c.Property("maxValue", &Slider::maxValue, &Slider::setMaxValue);
            c.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
            c.Property("value", &Slider::value, &Slider::setValue);
            c.Property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue);
            c.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
            c.Field("direction", &Slider::direction);
            c.Field("fillRect", &Slider::fillRect);
            c.Field("handleRect", &Slider::handleRect);
            c.WriteOnlyProperty("m_OnValueChanged", [](Slider& s, const ValueList& l) {
                s.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
            });
            c.Event(
                "onValueChanged", [](Slider& s, const Fn& f) { AddScript(s.onValueChanged(), f); },
                [](Slider& s, const Fn&) { s.onValueChanged().RemoveAllListeners(); });
        }};

    ClassRegistrar<ScrollRect> scrollRect{
        "ScrollRect", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Field("content", &ScrollRect::content);
            c.Field("viewport", &ScrollRect::viewport);
            c.Field("horizontal", &ScrollRect::horizontal);
            c.Field("vertical", &ScrollRect::vertical);
            c.Field("movementType", &ScrollRect::movementType);
            c.Field("elasticity", &ScrollRect::elasticity);
            c.Field("inertia", &ScrollRect::inertia);
            c.Field("decelerationRate", &ScrollRect::decelerationRate);
            c.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
            c.Property("velocity", &ScrollRect::velocity, &ScrollRect::setVelocity);
            c.Method("StopMovement", &ScrollRect::StopMovement);
            c.WriteOnlyProperty("m_OnValueChanged", [](ScrollRect& s, const ValueList& l) {
                s.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
            });
            c.Property("normalizedPosition", &ScrollRect::normalizedPosition,
                       &ScrollRect::setNormalizedPosition);
            c.Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                       &ScrollRect::setHorizontalNormalizedPosition);
            c.Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                       &ScrollRect::setVerticalNormalizedPosition);
            c.Event(
                "onValueChanged",
                [](ScrollRect& s, const Fn& f) { AddScript(s.onValueChanged(), f); },
                [](ScrollRect& s, const Fn&) { s.onValueChanged().RemoveAllListeners(); });
        }};

    EnumRegistrar movementType{"ScrollRect.MovementType",
                               {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}};

    ClassRegistrar<RectMask2D> rectMask{"RectMask2D", [](auto& c) {
                                            c.Base("UIBehaviour");
                                            c.Constructor();
                                        }};
}

}  // namespace lumora::engine
