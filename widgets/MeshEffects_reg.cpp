// The text and outline effects for templates and scripts. Templates set the stored fields by
// their own names; every setter rebuilds the graphic's mesh.
#include "engine/reflect/ClassBuilder.h"
#include "widgets/CircleOutline.h"
#include "widgets/Gradient.h"
#include "widgets/Outline8.h"
#include "widgets/TextSpacing.h"
#include "widgets/TextVerticalGradientThreeColor.h"
#include "widgets/TextVerticalGradientTwoColor.h"
#include "widgets/UITextScale.h"

namespace lumora {

using engine::ClassRegistrar;
using engine::Color;
using engine::Color32;
using engine::EnumRegistrar;

// Each registrar pairs the name that scripts and templates use with a lambda that describes the
// class to a builder: its base by name, a constructor, then its members. A value whose change must
// rebuild the mesh goes through Property with a setter, while UITextScale, which is no mesh
// effect, exposes plain fields. ModifiedShadow comes before Outline8 and CircleOutline, which name
// it as their base.
void RegisterMeshEffectsClasses() {
    // Used by itself it adds no copies, since its own ModifyVertices is empty.
    ClassRegistrar<ModifiedShadow> modified{
        "ModifiedShadow", [](auto& c) {
            c.Base("Shadow").Doc("A shadow whose copies its subclasses lay out");
            c.Constructor().Doc("A new modified shadow, for AddComponent");
        }};

    // It has no properties of its own: ModifyVertices reads effectColor and effectDistance from
    // the shadow it derives from. A stream of 6 vertices grows to 54, the original and eight
    // copies.
    ClassRegistrar<Outline8> outline8{
        "Outline8", [](auto& c) {
            c.Base("ModifiedShadow")
                .Doc("Eight shadow copies around the graphic: sides and corners");
            c.Constructor().Doc("A new eight-way outline, for AddComponent");
        }};

    ClassRegistrar<CircleOutline> circle{
        "CircleOutline", [](auto& c) {
            using C = CircleOutline;
            c.Base("ModifiedShadow").Doc("Shadow copies on rings around the graphic");
            c.Constructor().Doc("A new circular outline, for AddComponent");
            // As described here, the three numbers set the cost together: 3 rings, 4 copies on the
            // first and 2 more per ring give 4 + 6 + 8 = 18 copies of the graphic's vertices.
            c.Property("circleCount", &C::circleCount, &C::setCircleCount)
                .Doc("How many rings, at least 1");
            c.Property("firstSample", &C::firstSample, &C::setFirstSample)
                .Doc("Copies on the innermost ring, at least 2");
            c.Property("sampleIncrement", &C::sampleIncrement, &C::setSampleIncrement)
                .Doc("Copies each ring adds to the one inside it, at least 1");
            // The stored names share the getters and setters of the public ones, so there is one
            // value behind each pair. A template that sets both keeps whichever it writes last.
            c.Property("m_circleCount", &C::circleCount, &C::setCircleCount)
                .Doc("The stored ring count (as circleCount)");
            c.Property("m_firstSample", &C::firstSample, &C::setFirstSample)
                .Doc("The stored first ring's copies (as firstSample)");
            c.Property("m_sampleIncrement", &C::sampleIncrement, &C::setSampleIncrement)
                .Doc("The stored copies added per ring (as sampleIncrement)");
        }};

    // The numbers are written out here, so they must be kept equal to what setGradientType accepts
    // and gradientType returns.
    EnumRegistrar gradientType{
        "GradientType", {{"Horizontal", 0}, {"Vertical", 1}}, "The axis a Gradient blends along"};

    ClassRegistrar<Gradient> gradient{
        "Gradient", [](auto& c) {
            c.Base("BaseMeshEffect").Doc("Blends the whole graphic from one colour to another");
            c.Constructor().Doc("A new gradient, for AddComponent");
            // The colour is a public data member, so a lambda reads it, but writes go through
            // setTopColor; registering it as a Field would store the colour without running the
            // setter.
            c.Property(
                 "topColor", [](Gradient& g) { return g.topColor; }, &Gradient::setTopColor)
                .Doc("The colour at the top (or right) end");
            c.Property(
                 "bottomColor", [](Gradient& g) { return g.bottomColor; },
                 &Gradient::setBottomColor)
                .Doc("The colour at the bottom (or left) end");
            // This member has the same name as the enum registered above; one belongs to a
            // Gradient, the other is a type.
            c.Property("GradientType", &Gradient::gradientType, &Gradient::setGradientType)
                .Doc("The axis it blends along, a GradientType value");
            c.Property("_gradientType", &Gradient::gradientType, &Gradient::setGradientType)
                .Doc("The stored axis (as GradientType)");
        }};

    ClassRegistrar<TextSpacing> spacing{
        "TextSpacing", [](auto& c) {
            c.Base("BaseMeshEffect").Doc("Widens the gaps between a text's letters");
            c.Constructor().Doc("A new letter spacing, for AddComponent");
            // Only the stored name is registered, so scripts and templates both write the spacing
            // as _textSpacing.
            c.Property(
                 "_textSpacing", [](TextSpacing& s) { return s._textSpacing; },
                 &TextSpacing::setTextSpacing)
                .Doc("The extra room after each letter, in UI units");
        }};

    ClassRegistrar<TextVerticalGradientTwoColor> two{
        "TextVerticalGradientTwoColor", [](auto& c) {
            using T = TextVerticalGradientTwoColor;
            c.Base("BaseMeshEffect").Doc("Colours every letter from its top to its bottom edge");
            c.Constructor().Doc("A new two-colour letter gradient, for AddComponent");
            c.Property(
                 "colorTop", [](T& t) { return t.colorTop; }, &T::setColorTop)
                .Doc("The colour of each letter's top edge");
            c.Property(
                 "colorBottom", [](T& t) { return t.colorBottom; }, &T::setColorBottom)
                .Doc("The colour of each letter's bottom edge");
        }};

    // The name includes the C++ namespaces, unlike the others here, so it has to be looked up in
    // full.
    ClassRegistrar<UI::Extension::TextVerticalGradientThreeColor> three{
        "UI.Extension.TextVerticalGradientThreeColor", [](auto& c) {
            using T = UI::Extension::TextVerticalGradientThreeColor;
            c.Base("BaseMeshEffect")
                .Doc("Colours every letter from its top through its middle to its bottom");
            c.Constructor().Doc("A new three-colour letter gradient, for AddComponent");
            c.Property(
                 "colorTop", [](T& t) { return t.colorTop; }, &T::setColorTop)
                .Doc("The colour of each letter's top edge");
            c.Property(
                 "colorCenter", [](T& t) { return t.colorCenter; }, &T::setColorCenter)
                .Doc("The colour across each letter's middle");
            c.Property(
                 "colorBottom", [](T& t) { return t.colorBottom; }, &T::setColorBottom)
                .Doc("The colour of each letter's bottom edge");
            c.Property(
                 "MultiplyTextColor", [](T& t) { return t.MultiplyTextColor; },
                 &T::setMultiplyTextColor)
                .Doc("Tints the text's own colours instead of replacing them");
        }};

    ClassRegistrar<UITextScale> scale{
        "UITextScale", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Scales a label down while its text is wider than Width");
            c.Constructor().Doc("A new label scaler, for AddComponent");
            // Fields are written straight into the component and no setter runs, so a new Width
            // changes nothing at the moment it is assigned.
            c.Field("Width", &UITextScale::Width).Doc("The widest the label may show, in UI units");
            c.Field("IsConVer", &UITextScale::IsConVer)
                .Doc("2 also moves a scaled label up by the height it lost");
            c.Field("ImgVersize", &UITextScale::ImgVersize)
                .Doc("The height the upward move is measured against");
            // From here on the fields are working state rather than settings. By their
            // descriptions m_beginScale and PosY are taken at start, so a later write replaces a
            // captured starting value.
            c.Field("curWidth", &UITextScale::curWidth)
                .Doc("The widest text it has scaled for since the label last fitted");
            c.Field("m_CSF", &UITextScale::m_CSF).Doc("The size fitter it added at start, or nil");
            c.Field("m_beginScale", &UITextScale::m_beginScale)
                .Doc("The label's scale at start, restored when the text fits");
            c.Field("PosY", &UITextScale::PosY).Doc("The label's local y at start");
        }};
}

}  // namespace lumora
