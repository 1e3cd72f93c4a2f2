/*
 * Describes a set of view components to the reflection registry, so that scripts and templates can
 * name them. Each block pairs a public name with a lambda that lists the base, the constructor,
 * the fields and the methods of one class. Most entries point straight at C++ members, so a script
 * write lands in the same variable the component's own code reads. Lambdas step in where the
 * script side needs another form: QR pixels become a list of numbers, and a script function
 * becomes a native callback.
 */
#include "engine/assets/Sprite.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "widgets/CreateQR.h"
#include "widgets/EditorFishPath.h"
#include "widgets/EraseHandler.h"
#include "widgets/GridEntryAnimation.h"
#include "widgets/ParticleMask.h"
#include "widgets/ParticleRectClipper.h"
#include "widgets/RandomAnimation.h"
#include "widgets/RenderQueue.h"
#include "widgets/Rotate.h"
#include "widgets/ShowFPS.h"
#include "widgets/TextAutoScale.h"
#include "widgets/TextRoll.h"
#include "widgets/UIParticleScale.h"
#include "widgets/UISpriteAnimation.h"

namespace lumora {

namespace {
// ClassRegistrar needs a type as its template argument. This empty one fills that place for the
// static-only CreateQR entry, whose functions are taken from CreateQR itself.
struct CreateQRTag {};
}  // namespace

// RegisterWidgetsLayer calls this once. A new component needs its own block here, with its base
// given by registered name. The C++ type in the angle brackets and the quoted name are
// independent, so both must be kept right by hand.
void RegisterViewComponentsClasses() {
    using engine::ClassRegistrar;
    ClassRegistrar<TextAutoScale> autoScale{
        "TextAutoScale", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Shrinks the object as its text grows past maxLength");
            c.Constructor().Doc("A new scaler, for AddComponent");
            c.Field("unitScale", &TextAutoScale::unitScale)
                .Doc("Scale taken off per extra character");
            c.Field("maxLength", &TextAutoScale::maxLength).Doc("Characters that fit unscaled");
        }};
    // The base is Text rather than MonoBehaviour: this component is itself a label, not a helper
    // placed beside one.
    ClassRegistrar<TextRoll> roll{
        "TextRoll", [](auto& c) {
            c.Base("Text").Doc(
                "A text that counts from one number to another in about half a second");
            c.Constructor().Doc("A new rolling text, for AddComponent");
            c.Method("ChangeText", &TextRoll::ChangeText)
                .Doc("Counts from cur to target", {"cur", "target"});
            c.Field("m_Cur", &TextRoll::m_Cur).Doc("The number shown");
            c.Field("m_Target", &TextRoll::m_Target).Doc("The number it counts to");
            c.Field("m_IsBegin", &TextRoll::m_IsBegin).Doc("Whether it is counting");
        }};
    // No fields are exposed, because scaleDatas is filled by Awake and used by Start without any
    // setting from outside.
    ClassRegistrar<UIParticleScale> particleScale{
        "UIParticleScale", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Shrinks the particle systems below it on screens narrower than 9:16");
            c.Constructor().Doc("A new scaler, for AddComponent");
        }};
    ClassRegistrar<ParticleMask> mask{
        "ParticleMask", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Clips a particle effect to the scroll view mask above it");
            c.Constructor().Doc("A new particle mask, for AddComponent");
            c.Method("Clip", &ParticleMask::Clip)
                .Doc("Pushes the mask rectangle to the material now");
        }};
    ClassRegistrar<ParticleRectClipper> clipper{
        "ParticleRectClipper", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Clips the particle systems below it to its own rectangle");
            c.Constructor().Doc("A new clipper, for AddComponent");
        }};
    ClassRegistrar<RenderQueue> queue{
        "RenderQueue", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Puts the renderers below it at one sorting order");
            c.Constructor().Doc("A new draw-order fixer, for AddComponent");
            c.Field("renderQueue", &RenderQueue::renderQueue).Doc("The sorting order given");
            c.Field("runOnlyOnce", &RenderQueue::runOnlyOnce)
                .Doc("Whether it disables itself after one frame");
        }};
    ClassRegistrar<GridEntryAnimation> grid{
        "GridEntryAnimation", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Slides a grid's children in one after another when enabled");
            c.Constructor().Doc("A new entry animation, for AddComponent");
            c.Field("v3wai", &GridEntryAnimation::v3wai).Doc("Offset the children start from");
            c.Field("duration", &GridEntryAnimation::duration).Doc("Seconds of each slide");
            c.Field("delay", &GridEntryAnimation::delay).Doc("Seconds before the first slide");
            c.Field("delayDuration", &GridEntryAnimation::delayDuration)
                .Doc("Seconds between the slides");
        }};
    ClassRegistrar<RandomAnimation> random{
        "RandomAnimation", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Starts the object's animator after a random whole number of seconds");
            c.Constructor().Doc("A new random start, for AddComponent");
            c.Field("fMin", &RandomAnimation::fMin).Doc("Least seconds of waiting");
            c.Field("fMax", &RandomAnimation::fMax).Doc("Seconds of waiting never reached");
        }};
    ClassRegistrar<Rotate> rotate{
        "Rotate", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Spins the object about its vertical axis, 100 degrees a second");
            c.Constructor().Doc("A new spinner, for AddComponent");
            c.Field("angle", &Rotate::angle).Doc("The Euler angles set each frame");
        }};
    ClassRegistrar<ShowFPS> fps{
        "ShowFPS", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Measures the frame rate and reads the package version");
            c.Constructor().Doc("A new meter, for AddComponent");
            c.Field("f_UpdateInterval", &ShowFPS::f_UpdateInterval)
                .Doc("Seconds of each measurement");
            c.Field("f_Fps", &ShowFPS::f_Fps).Doc("Frames per second last measured");
            c.Field("f_Ver", &ShowFPS::f_Ver).Doc("The text of packVer.txt");
            c.Field("show", &ShowFPS::show).Doc("Whether the scripts show the numbers");
        }};
    // Registered as static with no constructor, so scripts call its functions on the class name.
    ClassRegistrar<CreateQRTag> qr{
        "CreateQR", [](auto& c) {
            c.Static().Doc("QR-code images");
            c.StaticMethod("Encode",
                           [](const std::string& text, int w, int h) {
                               // Packs each pixel with alpha in the top byte, then red, green and
                               // blue: alpha 255, red 18, green 52 and blue 86 give 0xFF123456.
                               // The channels are widened to uint32_t before shifting, since a
                               // large alpha moved 24 bits would overflow a signed int. The final
                               // int64_t keeps the number positive; in a signed 32-bit integer an
                               // opaque pixel would be negative.
                               std::vector<engine::Value> out;
                               for (const engine::Color32& px : CreateQR::Encode(text, w, h))
                                   out.emplace_back(static_cast<int64_t>(
                                       uint32_t(px.a) << 24 | uint32_t(px.r) << 16 |
                                       uint32_t(px.g) << 8 | px.b));
                               return out;
                           })
                .Doc("The code as one ARGB number per pixel, rows from the bottom",
                     {"textForEncoding", "width", "height"});
            c.StaticMethod("CreateQr", &CreateQR::CreateQr)
                .Doc("Shows the code of url in the raw image at this size",
                     {"image", "url", "width", "height"});
        }};
    ClassRegistrar<EditorFishPath> fish{
        "EditorFishPath", [](auto& c) {
            c.Base("MonoBehaviour").Doc("Moves the object along the waypoints below path");
            c.Constructor().Doc("A new path follower, for AddComponent");
            c.Field("delayTime", &EditorFishPath::delayTime).Doc("Seconds before it starts");
            c.Field("speed", &EditorFishPath::speed).Doc("Speed along the path");
            c.Field("path", &EditorFishPath::path)
                .Doc("The object whose children are the waypoints");
            c.Field("posIndex", &EditorFishPath::posIndex).Doc("The waypoint it heads for");
        }};
    ClassRegistrar<UISpriteAnimation> sprites{
        "UISpriteAnimation", [](auto& c) {
            using U = UISpriteAnimation;
            c.Base("MonoBehaviour").Doc("Flips an image through a list of sprites");
            c.Constructor().Doc("A new sprite animation, for AddComponent");
            // Zero or less freezes the animation without clearing IsPlaying, so a positive value
            // lets it go on.
            c.Field("FPS", &U::FPS).Doc("Frames per second");
            // Replacing the list does not reset the current frame. If the new list is shorter and
            // the old position lies beyond its end, the next forward step wraps to frame 0 with
            // Loop set, or stops without it.
            c.Field("SpriteFrames", &U::SpriteFrames).Doc("The frames");
            // Read only in Start, so setting it afterwards has no effect. When it is false, Start
            // also clears IsPlaying.
            c.Field("AutoPlay", &U::AutoPlay).Doc("Whether it plays at start");
            c.Field("Loop", &U::Loop).Doc("Whether it wraps at the ends");
            // Writing this does the same as Pause or Resume, which change nothing but this flag.
            c.Field("IsPlaying", &U::IsPlaying).Doc("Whether it plays");
            // The spelling is part of the script name and has to match what scripts and templates
            // use.
            c.Field("Foward", &U::Foward).Doc("Whether it plays forwards");
            // Computed from the size of SpriteFrames at each read, so it has no stored value to
            // keep in step.
            c.Property("FrameCount", &U::FrameCount).Doc("Number of frames");
            // Goes on from the current frame. After a run without Loop has ended on the last
            // frame, Play would stop again at the next step; Rewind starts from frame 0.
            c.Method("Play", &U::Play).Doc("Plays forwards");
            // Also starts from the current frame: at frame 0 the next step goes to the last frame
            // with Loop set, and otherwise ends playback.
            c.Method("PlayReverse", &U::PlayReverse).Doc("Plays backwards");
            c.Method("Pause", &U::Pause).Doc("Stops where it is");
            c.Method("Resume", &U::Resume).Doc("Plays on after a pause");
            c.Method("Stop", &U::Stop).Doc("Shows the first frame and stops");
            c.Method("Rewind", &U::Rewind).Doc("Shows the first frame and plays forwards");
            // Leaves the playback position alone. With four frames and the position at 1,
            // SetSprite(3) shows frame 3, but the next forward step shows frame 2.
            c.Method("SetSprite", &U::SetSprite).Doc("Shows one frame", {"idx"});
        }};
    ClassRegistrar<EraseHandler> erase{
        "EraseHandler", [](auto& c) {
            using E = EraseHandler;
            c.Base("MonoBehaviour").Doc("Scratch-off card: pointer drags wipe the raw image away");
            c.Constructor().Doc("A new scratch-off surface, for AddComponent");
            c.Method("Init", &E::Init).Doc("Takes a working copy of the cover and starts over");
            c.Field("brushRadius", &E::brushRadius).Doc("Radius of the wiped disc in pixels");
            c.Field("finishPercent", &E::finishPercent)
                .Doc("Share wiped that removes the whole cover");
            c.Field("drawOffset", &E::drawOffset).Doc("Screen pixels a drag moves between wipes");
            c.Field("isFinish", &E::isFinish).Doc("Whether the cover is gone");
            c.Field("tempPercent", &E::tempPercent).Doc("Share wiped, to two decimals");
            // Write-only because the component keeps a native callable wrapped around the script
            // function, not the function itself, so there is nothing to hand back to a script.
            // Assigning null removes the callback.
            c.WriteOnlyProperty("eraseFinishEvent", [](E& e,
                                                       std::shared_ptr<engine::ScriptFunction> f) {
                 if (!f) {
                     e.eraseFinishEvent = nullptr;
                     return;
                 }
                 // Capturing the shared pointer by value keeps the function object alive as long
                 // as the handler is set. Validity is tested at call time, since the function may
                 // have become invalid after it was assigned.
                 e.eraseFinishEvent = [f] {
                     if (f->IsValid()) f->Call({});
                 };
             }).Doc("The function called once when the cover is gone", {"fn"});
        }};
}

}  // namespace lumora
