#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"

namespace lumora::engine {

enum class WrapMode : uint8_t { Once, Loop, PingPong, ClampForever };

// One animated float: the object at `path` below the animator (names joined by "/", "" for the
// animator's own object), its component of class `type`, and the float `property` of it (a
// float field, or one part of a vector or colour: "localPosition.x", "color.a").
struct ClipCurve {
    std::string path;
    std::string type = "Transform";
    std::string property;
    AnimationCurve curve;
};

// At `time` seconds into the clip, the method `functionName` is called on every component of
// the animated object that has it, with the argument its parameter asks for.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
    std::shared_ptr<Object> objectReferenceParameter;
};

// Keyframed curves and events. In a bundle it is a JSON entry (docs/templates.md).
class AnimationClip : public Object {
public:
    static constexpr const char* kAssetType = "AnimationClip";
    const char* TypeName() const override { return kAssetType; }

    // Finds an asset of the same bundle by name, for event object arguments.
    using AssetLookup = std::function<std::shared_ptr<Object>(const std::string& name)>;
    // Null with `error` set for anything malformed.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, const std::string& name,
                                                   std::string& error,
                                                   const AssetLookup& lookup = {});

    float length() const { return m_length; }
    void setLength(float s) { m_length = s > 0 ? s : 0; }
    float frameRate = 60;
    WrapMode wrapMode = WrapMode::Once;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    const std::vector<ClipCurve>& curves() const { return m_curves; }
    const std::vector<AnimationEvent>& events() const { return m_events; }
    void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                  AnimationCurve curve);
    void AddEvent(AnimationEvent e);
    // The clip's length grows to cover every key and event when none was set.
    void FitLength();

private:
    float m_length = 0;
    std::vector<ClipCurve> m_curves;
    std::vector<AnimationEvent> m_events;  // sorted by time
};

}  // namespace lumora::engine
