#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lumora::engine {

class Component;
class GameObject;
struct PropertyInfo;

// One animated property of one component: the curves of a clip write its channels (x, y, z, w
// or r, g, b, a), weighted, and the target writes the blend back once per frame. The common
// transform, rectangle and colour properties are written directly; any other float field, or a
// part of a vector or colour property, through the registry.
class AnimationTarget {
public:
    enum class Kind : uint8_t {
        LocalPosition,
        LocalScale,
        LocalEulerAngles,
        AnchoredPosition,
        SizeDelta,
        GraphicColor,
        Registered,
    };

    // Null, with the reason in `error`, when the object has no such component or property.
    static std::unique_ptr<AnimationTarget> Bind(GameObject& go, const std::string& type,
                                                 const std::string& property, int& channel,
                                                 std::string& error);
    // The key that shares one target among the curves of its channels.
    static std::string KeyOf(const std::string& path, const std::string& type,
                             const std::string& property);

    void Add(int channel, float value, float weight) {
        m_acc[channel] += value * weight;
        m_weight[channel] += weight;
    }
    // Writes the blend (a weight below 1 mixes with the value the property has now) and clears
    // the weights. False once the component is gone.
    bool Write();

private:
    AnimationTarget(Kind k, std::shared_ptr<Component> c, const PropertyInfo* p, int channels)
        : m_kind(k), m_component(std::move(c)), m_property(p), m_channels(channels) {}
    void Read(float out[4]) const;
    void Store(const float in[4]);

    Kind m_kind;
    std::shared_ptr<Component> m_component;
    const PropertyInfo* m_property;
    int m_channels;
    float m_acc[4] = {};
    float m_weight[4] = {};
    // The last rotation written as Euler angles: while the transform still has it, reading the
    // angles back needs no conversion (and gives back exactly what was written).
    Quaternion m_wroteRotation;
    Vector3 m_wroteEuler;
    bool m_wrote = false;
};

}  // namespace lumora::engine
