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
#include "engine/ui/CanvasGroup.h"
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

// Adds a script function to an event as a run-time listener. The closure holds a shared pointer,
// so the function object lives as long as the listener does. The handle is dropped, which is why
// scripts clear their listeners together and not one by one.
template <class... A>
void AddScript(UIEvent<A...>& ev, const Fn& f) {
    // An empty pointer adds no listener, so the closure below can call through f without a null
    // test.
    if (!f) return;
    ev.AddListener([f](A... a) {
        // Validity is tested on each call, not once when added. A toggle going on passes one Value
        // holding true; a button passes an empty list.
        if (f->IsValid()) f->Call({Value(a)...});
    });
}

}  // namespace

// Describes the UI classes and enums to the reflection system under the names templates and
// scripts use. Field binds a data member itself, Property goes through a getter and an optional
// setter, and Event pairs a lambda that adds with one that clears. The UI bases come before the
// classes that name them in Base.
void RegisterUIClasses() {
    ClassRegistrar<UIBehaviour> uiBehaviour{
        "UIBehaviour", [](auto& c) {
            // No Constructor entry here: the C++ default constructor is protected, so a
            // UIBehaviour exists just as part of a derived component.
            c.Base("MonoBehaviour").Doc("Base of every UI component");
            c.Method("IsActive", &UIBehaviour::IsActive)
                .Doc("Whether it is enabled and on an active object");
            // Read-only, and null while the component has no game object.
            c.Property("rectTransform", &UIBehaviour::rectTransform)
                .Doc("Its object's RectTransform");
        }};

    // The numbers are written out by hand, so they have to change together with the C++ enum's
    // values. The same holds for the other enums below.
    EnumRegistrar renderMode{
        "RenderMode",
        {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}},
        "Where a canvas draws: over the screen, before a camera or in the world"};

    ClassRegistrar<Canvas> canvas{
        "Canvas", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc("The root of a UI tree: draws its elements and takes pointer input");
            c.Constructor().Doc("A new canvas, for AddComponent");
            c.Field("renderMode", &Canvas::renderMode).Doc("Where it draws, a RenderMode value");
            // Of two canvases with orders 2 and 5, the one with 5 covers the other where they
            // overlap.
            c.Field("sortingOrder", &Canvas::sortingOrder)
                .Doc("Its drawing order among canvases: higher draws on top");
            c.Field("overrideSorting", &Canvas::overrideSorting)
                .Doc("A nested canvas sorts by its own order instead of its parent's");
            c.Field("pixelPerfect", &Canvas::pixelPerfect).Doc("Snaps elements to whole pixels");
            c.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
                .Doc("Sprite pixels per unit at which sprites show at their size");
            c.Field("worldCamera", &Canvas::worldCamera)
                .Doc("The camera a screen-space camera canvas draws and takes input through");
            c.Field("planeDistance", &Canvas::planeDistance)
                .Doc("How far in front of its camera a camera canvas stands");
            // This is the scale in force on the canvas; the scaler's field of the same name is a
            // setting used in one of its modes.
            c.Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
                .Doc("The scale applied to the whole canvas");
            // It has no setter because the answer comes from the canvas's place in the tree.
            c.Property("isRootCanvas", &Canvas::isRootCanvas).Doc("Whether no canvas is above it");
            c.Property("rootCanvas", &Canvas::rootCanvas)
                .Doc("The topmost canvas above it, or itself");
        }};

    ClassRegistrar<CanvasScaler> scaler{
        "CanvasScaler", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc("Sizes a canvas for the screen: constant pixels or a reference resolution");
            c.Constructor().Doc("A new scaler, for AddComponent");
            // The mode decides which fields below count: scaleFactor for ConstantPixelSize,
            // referenceResolution for ScaleWithScreenSize.
            c.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
                .Doc("How it scales, a CanvasScaler.ScaleMode value");
            c.Field("scaleFactor", &CanvasScaler::scaleFactor)
                .Doc("The scale in ConstantPixelSize mode");
            c.Field("referenceResolution", &CanvasScaler::referenceResolution)
                .Doc("The resolution the UI was laid out for, in ScaleWithScreenSize mode");
            c.Field("screenMatchMode", &CanvasScaler::screenMatchMode)
                .Doc("How the width and height are weighed against the reference");
            // A value of 0.25 leans towards the width and 0.75 towards the height.
            c.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                .Doc("Matches the width (0), the height (1) or a blend between");
            c.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
                .Doc("Sprite pixels per unit at which sprites show at their size");
        }};

    EnumRegistrar scaleMode{
        "CanvasScaler.ScaleMode",
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}},
        "How a canvas scaler sizes the canvas"};

    // Registered without a constructor, as a base; Image, RawImage and Text below build on it and
    // have their own.
    ClassRegistrar<Graphic> graphic{
        "Graphic", [](auto& c) {
            c.Base("UIBehaviour").Doc("Base of every drawn UI element (images, texts)");
            c.Property("color", &Graphic::color, &Graphic::setColor).Doc("The tint it draws with");
            c.Field("raycastTarget", &Graphic::raycastTarget).Doc("Whether it takes pointer input");
            c.Field("material", &Graphic::material)
                .Doc("The material it draws with, or nil for the default");
            c.Property("canvas", &Graphic::canvas).Doc("The canvas it draws on");
            c.Property("mainTexture", &Graphic::mainTexture).Doc("The texture it draws");
            c.Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
                .Doc("Rebuilds its shape before the next draw");
            c.Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
                .Doc("Lays it out again before the next draw");
            c.Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
                .Doc("Updates its material before the next draw");
            c.Method("SetAllDirty", &Graphic::SetAllDirty)
                .Doc("Rebuilds shape, layout and material before the next draw");
            // The names in braces label the parameters in the order of the C++ signature and have
            // to follow it if it changes.
            c.Method("CrossFadeColor", &Graphic::CrossFadeColor)
                .Doc("Fades its tint to a colour over a duration",
                     {"targetColor", "duration", "ignoreTimeScale", "useAlpha"});
            // Toggle::ShowGraphic uses the same method with alpha 1 or 0, duration 0 and
            // ignoreTimeScale true, which shows or hides its graphic without a gradual fade.
            c.Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
                .Doc("Fades its tint's alpha over a duration",
                     {"alpha", "duration", "ignoreTimeScale"});
        }};

    ClassRegistrar<Image> image{
        "Image", [](auto& c) {
            c.Base("Graphic").Doc("Draws a sprite: whole, sliced, tiled or partly filled");
            c.Constructor().Doc("A new image, for AddComponent");
            c.Property("sprite", &Image::sprite, &Image::setSprite).Doc("The sprite it draws");
            // It is separate from sprite, so clearing the override brings the first sprite back.
            c.Property("overrideSprite", &Image::overrideSprite, &Image::setOverrideSprite)
                .Doc("A sprite drawn instead of sprite while set");
            // The type decides which settings below apply: the fill ones need Filled, fillCenter
            // needs Sliced.
            c.Property("type", &Image::type, &Image::setType)
                .Doc("How the sprite fills the rectangle, an Image.Type value");
            c.Property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
                .Doc("Keeps the sprite's proportions inside the rectangle");
            // With 0.25 a quarter of the sprite shows. It goes through a setter, while the three
            // fill fields after it are plain members.
            c.Property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
                .Doc("How much of a Filled image shows, 0 to 1");
            c.Field("fillMethod", &Image::fillMethod).Doc("The direction a Filled image fills in");
            // The same number can name a different edge or corner once fillMethod changes, so set
            // the two together.
            c.Field("fillOrigin", &Image::fillOrigin)
                .Doc("Where a Filled image starts: the edge or corner, numbered per fillMethod");
            c.Field("fillClockwise", &Image::fillClockwise)
                .Doc("Whether a radial fill sweeps clockwise");
            c.Field("fillCenter", &Image::fillCenter)
                .Doc("Whether a sliced image draws its middle");
            // Both preferred sizes come from the sprite and cannot be set here; SetNativeSize is
            // the call that applies the sprite's size to the rectangle.
            c.Property("preferredWidth", &Image::preferredWidth)
                .Doc("The sprite's width in UI units");
            c.Property("preferredHeight", &Image::preferredHeight)
                .Doc("The sprite's height in UI units");
            c.Method("SetNativeSize", &Image::SetNativeSize)
                .Doc("Sizes the rectangle to the sprite");
        }};

    EnumRegistrar imageType{"Image.Type",
                            {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}},
                            "How an image draws its sprite"};

    // Numbered apart from Image.Type: 1 is Vertical here and Sliced there.
    EnumRegistrar fillMethod{
        "Image.FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}},
        "How a Filled image grows: as a bar or as a sweep"};

    ClassRegistrar<RawImage> rawImage{
        "RawImage", [](auto& c) {
            c.Base("Graphic").Doc("Draws a texture, or a rectangle of it");
            c.Constructor().Doc("A new raw image, for AddComponent");
            c.Property("texture", &RawImage::texture, &RawImage::setTexture)
                .Doc("The texture it draws");
            // The fractions are of the texture's size: a width of 0.5 takes 128 pixels of a
            // 256-pixel texture.
            c.Property("uvRect", &RawImage::uvRect, &RawImage::setUvRect)
                .Doc("The part of the texture it draws, as fractions");
            c.Method("SetNativeSize", &RawImage::SetNativeSize)
                .Doc("Sizes the rectangle to the texture");
        }};

    ClassRegistrar<Text> text{
        "Text", [](auto& c) {
            c.Base("Graphic").Doc("Draws a text in a font");
            c.Constructor().Doc("A new text, for AddComponent");
            c.Property("text", &Text::text, &Text::setText).Doc("The text it shows");
            c.Property("fontSize", &Text::fontSize, &Text::setFontSize)
                .Doc("The font size in points");
            c.Field("fontStyle", &Text::fontStyle).Doc("Normal, bold, italic or both");
            c.Property("alignment", &Text::alignment, &Text::setAlignment)
                .Doc("Where the text sits in the rectangle, a TextAnchor value");
            // A multiple, not a distance: 1 keeps the font's own spacing and 2 doubles it.
            c.Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
                .Doc("The space between lines, as a multiple of the font's");
            c.Property("horizontalOverflow", &Text::horizontalOverflow,
                       &Text::setHorizontalOverflow)
                .Doc("Whether long lines wrap or run past the rectangle");
            c.Field("verticalOverflow", &Text::verticalOverflow)
                .Doc("Whether lines past the bottom are cut or drawn");
            c.Field("supportRichText", &Text::supportRichText)
                .Doc("Whether markup tags (<b>, <color>) are read");
            c.Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
                .Doc("Shrinks the font so the text fits");
            c.Property("preferredWidth", &Text::preferredWidth)
                .Doc("The width the text needs unwrapped");
            // Depends on the current width: set the rectangle's width first and read this
            // afterwards, or the height belongs to the old wrapping.
            c.Property("preferredHeight", &Text::preferredHeight)
                .Doc("The height the text needs at the rectangle's width");
        }};

    // The numbers run row by row, so a value is row times 3 plus column: MiddleRight is 1 * 3 + 2
    // = 5. Dividing by 3 gives the row back and the remainder gives the column.
    EnumRegistrar textAnchor{"TextAnchor",
                             {{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}},
                             "Where a text sits in its rectangle"};

    ClassRegistrar<CanvasGroup> canvasGroup{
        "CanvasGroup", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc("Fades, disables or lets pointers through a whole UI subtree at once");
            c.Constructor().Doc("A new group, for AddComponent");
            // Nested groups multiply: a graphic under groups of 0.5 and 0.5 draws at 0.25 of its
            // own alpha, unless the inner group ignores its parents.
            c.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
                .Doc("Multiplies the alpha of every graphic below it, 0 to 1");
            // Concerns controls, not pointer hits: with this off and blocksRaycasts on, graphics
            // still catch the pointer and keep it from what lies behind.
            c.Property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
                .Doc("Whether the controls below it take input");
            c.Property("blocksRaycasts", &CanvasGroup::blocksRaycasts,
                       &CanvasGroup::setBlocksRaycasts)
                .Doc("Whether the graphics below it catch pointers; off lets them through");
            c.Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                       &CanvasGroup::setIgnoreParentGroups)
                .Doc("Whether the groups above it are left out of its settings");
        }};

    // A base without a constructor entry; Button, Toggle and Slider name it as their base and
    // share these members.
    ClassRegistrar<Selectable> selectable{
        "Selectable", [](auto& c) {
            c.Base("UIBehaviour").Doc("Base of the controls a pointer interacts with");
            // The component's own switch. It can be true while IsInteractable is false, for
            // instance on a disabled component.
            c.Property("interactable", &Selectable::interactable, &Selectable::setInteractable)
                .Doc("Whether it takes input");
            c.Field("transition", &Selectable::transition)
                .Doc("How it shows its state: colour tint, sprite swap or none");
            c.Field("targetGraphic", &Selectable::targetGraphic)
                .Doc("The graphic its transition changes");
            // Toggle::InternalToggle asks this before acting on a click or submit; a script
            // assigning isOn is not held back by it.
            c.Method("IsInteractable", &Selectable::IsInteractable)
                .Doc("Whether it takes input now (interactable, enabled and active)");
        }};

    ClassRegistrar<Button> button{
        "Button", [](auto& c) {
            c.Base("Selectable").Doc("A control that calls its listeners when clicked");
            c.Constructor().Doc("A new button, for AddComponent");
            c.Method("Press", &Button::Press).Doc("Clicks it, as a pointer would");
            // Template listeners: [[{"ref": ...}, "Method", arg?], ...].
            c.WriteOnlyProperty("m_OnClick",
                                [](Button& b, const ValueList& l) {
                                    // The parse finishes before the list is replaced, so a bad
                                    // entry throws and leaves the old listeners in place. A good
                                    // list replaces the former one and is not appended to it.
                                    // Script listeners are kept apart and stay.
                                    b.onClick().SetPersistentCalls(detail::ParsePersistent(l));
                                })
                .Doc(
                    "Template listeners [[object, \"Method\", arg?], ...]: methods in the same "
                    "tree, called on click with arg");
            // The first lambda adds a function and the second clears. The second ignores the
            // function it is given, so removing one script listener removes the others too, while
            // template listeners stay.
            c.Event(
                 "onClick", [](Button& b, const Fn& f) { AddScript(b.onClick(), f); },
                 [](Button& b, const Fn&) { b.onClick().RemoveAllListeners(); })
                .Doc("Called when clicked; Remove clears every listener added at run time");
            // The argument types have to match the event's, none for a click. The word template is
            // needed because c has a deduced type; without it the angle bracket would parse as
            // less-than.
            c.template EventArgs<>();
        }};

    ClassRegistrar<Toggle> toggle{
        "Toggle", [](auto& c) {
            c.Base("Selectable").Doc("An on/off control, alone or in a ToggleGroup");
            c.Constructor().Doc("A new toggle, for AddComponent");
            // The assignment may not take: switching off the last toggle of a group that forbids
            // it leaves isOn true and calls no listener. Assigning the current value also does
            // nothing.
            c.Property("isOn", &Toggle::isOn, &Toggle::setIsOn)
                .Doc("Whether it is on; setting it calls the listeners when it changes");
            // The graphic still changes and the group's rule still applies; the toggles switched
            // off as a result are silent as well.
            c.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
                .Doc("Sets it on or off without calling the listeners", {"value"});
            c.Field("graphic", &Toggle::graphic).Doc("The graphic shown while it is on");
            // The m_ name takes listeners as data from a template, and onValueChanged below takes
            // script functions. On a change the template's run first.
            c.WriteOnlyProperty(
                 "m_OnValueChanged",
                 [](Toggle& t, const ValueList& l) {
                     t.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
                 })
                .Doc(
                    "Template listeners [[object, \"Method\", arg?], ...]: methods in the same "
                    "tree, called with arg or the new state");
            // Setting nil leaves the current group. An enabled toggle that is on when it joins
            // switches the new group's others off and raises their events.
            c.Property(
                 "group", [](Toggle& t) { return t.group(); },
                 [](Toggle& t, const std::shared_ptr<ToggleGroup>& g) { t.setGroup(g); })
                .Doc("The group it belongs to, or nil");
            c.Event(
                 "onValueChanged", [](Toggle& t, const Fn& f) { AddScript(t.onValueChanged(), f); },
                 [](Toggle& t, const Fn&) { t.onValueChanged().RemoveAllListeners(); })
                .Doc(
                    "Called with the new state when it changes; Remove clears every listener added "
                    "at run time");
            // One bool, as in the toggle's ToggleEvent, so a script function gets the new state as
            // its single argument.
            c.template EventArgs<bool>();
        }};

    ClassRegistrar<ToggleGroup> toggleGroup{
        "ToggleGroup", [](auto& c) {
            c.Base("UIBehaviour").Doc("Keeps at most one of its toggles on");
            c.Constructor().Doc("A new group, for AddComponent");
            // Read at the moment a toggle is switched off, so changing it does not turn anything
            // on or off by itself.
            c.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                .Doc("Whether every toggle may be off");
            // Looks at registered toggles, which leaves out disabled ones even if their state is
            // on.
            c.Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
                .Doc("Whether one of its toggles is on");
            // A lambda is used because a pointer to the member would lose the default argument and
            // ask scripts for sendCallback. The call also turns off the last toggle where
            // allowSwitchOff is false.
            c.Method("SetAllTogglesOff", [](ToggleGroup& g) {
                 g.SetAllTogglesOff(true);
             }).Doc("Turns every toggle off, calling their listeners");
        }};

    ClassRegistrar<Slider> slider{
        "Slider", [](auto& c) {
            c.Base("Selectable")
                .Doc("A control that picks a value in a range by dragging a handle");
            c.Constructor().Doc("A new slider, for AddComponent");
            c.Property("minValue", &Slider::minValue, &Slider::setMinValue).Doc("The lowest value");
            c.Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
                .Doc("The highest value");
            c.Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
                .Doc("Whether the value snaps to whole numbers");
            // Setting it raises the event on a change, so a listener that writes the value back
            // can use SetValueWithoutNotify to avoid another call.
            c.Property("value", &Slider::value, &Slider::setValue)
                .Doc("The value; setting it calls the listeners when it changes");
            // A second view of value: in a range from 10 to 20, 0.5 stands for 15.
            c.Property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue)
                .Doc("The value as a fraction of the range, 0 to 1");
            c.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
                .Doc("Sets the value without calling the listeners", {"value"});
            c.Field("direction", &Slider::direction).Doc("The direction the value grows in");
            c.Field("fillRect", &Slider::fillRect).Doc("The rectangle that fills up to the value");
            c.Field("handleRect", &Slider::handleRect).Doc("The handle the pointer drags");
            c.WriteOnlyProperty(
                 "m_OnValueChanged",
                 [](Slider& s, const ValueList& l) {
                     s.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
                 })
                .Doc(
                    "Template listeners [[object, \"Method\", arg?], ...]: methods in the same "
                    "tree, called with arg or the new value");
            // A script function receives the value as one float; the clearing lambda drops all
            // run-time listeners, including those added from C++ with AddListener.
            c.Event(
                 "onValueChanged", [](Slider& s, const Fn& f) { AddScript(s.onValueChanged(), f); },
                 [](Slider& s, const Fn&) { s.onValueChanged().RemoveAllListeners(); })
                .Doc(
                    "Called with the new value when it changes; Remove clears every listener added "
                    "at run time");
            c.template EventArgs<float>();
        }};

    ClassRegistrar<ScrollRect> scrollRect{
        "ScrollRect", [](auto& c) {
            // Derives from UIBehaviour and not Selectable, so it has no interactable or transition
            // of its own.
            c.Base("UIBehaviour")
                .Doc("A view that scrolls its content by dragging or the scroll wheel");
            c.Constructor().Doc("A new scroll view, for AddComponent");
            c.Field("content", &ScrollRect::content).Doc("The rectangle that scrolls");
            c.Field("viewport", &ScrollRect::viewport)
                .Doc("The rectangle the content shows through");
            c.Field("horizontal", &ScrollRect::horizontal).Doc("Whether it scrolls sideways");
            c.Field("vertical", &ScrollRect::vertical).Doc("Whether it scrolls up and down");
            c.Field("movementType", &ScrollRect::movementType)
                .Doc("How the content stops at its edges, a ScrollRect.MovementType value");
            // Applies to movementType 1, Elastic.
            c.Field("elasticity", &ScrollRect::elasticity)
                .Doc("How quickly elastic content springs back");
            c.Field("inertia", &ScrollRect::inertia)
                .Doc("Whether the content keeps moving after a drag");
            // A fraction kept, not lost: at 0.1 a speed of 100 falls to 10 after one second and to
            // 1 after two. Smaller numbers stop sooner.
            c.Field("decelerationRate", &ScrollRect::decelerationRate)
                .Doc("How fast inertia slows, the speed kept per second");
            c.Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
                .Doc("How far one scroll-wheel step moves");
            c.Property("velocity", &ScrollRect::velocity, &ScrollRect::setVelocity)
                .Doc("The content's speed in units per second");
            // Ends the motion left from a drag without switching inertia off for the next one.
            c.Method("StopMovement", &ScrollRect::StopMovement).Doc("Stops the content's inertia");
            c.WriteOnlyProperty(
                 "m_OnValueChanged",
                 [](ScrollRect& s, const ValueList& l) {
                     s.onValueChanged().SetPersistentCalls(detail::ParsePersistent(l));
                 })
                .Doc(
                    "Template listeners [[object, \"Method\", arg?], ...]: methods in the same "
                    "tree, called with arg or the position");
            c.Property("normalizedPosition", &ScrollRect::normalizedPosition,
                       &ScrollRect::setNormalizedPosition)
                .Doc("The scroll position as fractions, 0 to 1 on each axis");
            c.Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                       &ScrollRect::setHorizontalNormalizedPosition)
                .Doc("The horizontal scroll position, 0 (left) to 1 (right)");
            // Counts from the bottom, so a list that should open at its first row needs 1, not 0.
            c.Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                       &ScrollRect::setVerticalNormalizedPosition)
                .Doc("The vertical scroll position, 0 (bottom) to 1 (top)");
            c.Event(
                 "onValueChanged",
                 [](ScrollRect& s, const Fn& f) { AddScript(s.onValueChanged(), f); },
                 [](ScrollRect& s, const Fn&) { s.onValueChanged().RemoveAllListeners(); })
                .Doc(
                    "Called with the normalized position when it scrolls; Remove clears every "
                    "listener added at run time");
            // Vector2 counts as one argument: the function is called with a single value, not with
            // x and y.
            c.template EventArgs<Vector2>();
        }};

    EnumRegistrar movementType{"ScrollRect.MovementType",
                               {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}},
                               "How scrolled content stops at its edges"};

    // No settings of its own: the clip area is the component's rectangle, so resizing the
    // RectTransform resizes the mask.
    ClassRegistrar<RectMask2D> rectMask{
        "RectMask2D", [](auto& c) {
            c.Base("UIBehaviour").Doc("Clips its children to its rectangle");
            c.Constructor().Doc("A new mask, for AddComponent");
        }};
}

}  // namespace lumora::engine
