/*
 * Resolves a curve's type and property names to one property of a component and writes blended
 * values into it. Bind chooses a direct kind for the common properties and a registry property for
 * the rest, and hands back the curve's channel number. Each frame the caller adds weighted values
 * per channel and then calls Write, which reads the present value if some channel lacks full
 * weight, mixes, clears the sums and passes the result to Store. Read and Store both switch on the
 * kind chosen in Bind, so a new kind needs a case in each.
 */
#include "engine/animation/AnimationTarget.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace lumora::engine {

namespace {

// Vector and colour letters share slots, so 'y' and 'g' both give 1. The letter is not checked
// against the property's type: "color.x" binds to red.
int ChannelOf(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Exact comparison on purpose: Read uses it to see whether the rotation is still the one Store
// left, and any change by other code, however small, must count.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Quaternion::Euler (z, then x, then y) in closed form: the animator writes it every frame.
Quaternion FromEuler(const float deg[3]) {
    // Half angles, as quaternions need. For (0, 90, 0), sy and cy are both about 0.7071, sx and sz
    // are 0, and the result is (0, 0.7071, 0, 0.7071).
    const float h = Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(deg[0] * h), cx = std::cos(deg[0] * h);
    const float sy = std::sin(deg[1] * h), cy = std::cos(deg[1] * h);
    const float sz = std::sin(deg[2] * h), cz = std::cos(deg[2] * h);
    return {cy * sx * cz + cx * sy * sz, cx * sy * cz - cy * sx * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

// Zero marks a type that cannot be animated, which Bind turns into an error.
int ChannelsOf(ValueType t) {
    switch (t) {
        case ValueType::Integer:
        case ValueType::Number:
            return 1;
        case ValueType::Vector2:
            return 2;
        case ValueType::Vector3:
            return 3;
        case ValueType::Vector4:
        case ValueType::Color:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

std::string AnimationTarget::KeyOf(const std::string& path, const std::string& type,
                                   const std::string& property) {
    // Drops the part after the dot, so "localPosition.x" and "localPosition.y" give the same key.
    // The newlines keep the three pieces apart.
    std::string base = property.substr(0, property.find('.'));
    return path + '\n' + type + '\n' + base;
}

std::unique_ptr<AnimationTarget> AnimationTarget::Bind(GameObject& go, const std::string& type,
                                                       const std::string& property, int& channel,
                                                       std::string& error) {
    size_t dot = property.find('.');
    std::string base = property.substr(0, dot);
    std::string part = dot == std::string::npos ? "" : property.substr(dot + 1);
    // No part gives channel 0, which suits a plain number; a part of several letters or an unknown
    // letter gives -1 and is refused below.
    channel = part.size() == 1 ? ChannelOf(part[0]) : (part.empty() ? 0 : -1);
    if (channel < 0) {
        error = "'" + property + "' names no part of a property (x, y, z, w or r, g, b, a)";
        return nullptr;
    }
    std::shared_ptr<Component> comp;
    // Both names are looked up through the object's own transform. "RectTransform" is refused if
    // that transform is a plain one, while "Transform" accepts either.
    if (type == "Transform" || type == "RectTransform") {
        Transform* t = go.transform();
        if (type == "RectTransform" && !dynamic_cast<RectTransform*>(t)) t = nullptr;
        if (t) comp = std::static_pointer_cast<Component>(t->shared_from_this());
    } else {
        comp = go.GetComponent(type);
    }
    if (!comp) {
        error = "the object has no " + type;
        return nullptr;
    }
    // Builds a target for the kinds that bypass the registry. They are all vectors or colours, so
    // a part is required and must be in range: "sizeDelta.z" is channel 2 of 2 and fails.
    auto direct = [&](Kind k, int channels) -> std::unique_ptr<AnimationTarget> {
        if (part.empty() || channel >= channels) {
            error = "'" + property + "' needs one of its " + std::to_string(channels) + " parts";
            return nullptr;
        }
        return std::unique_ptr<AnimationTarget>(new AnimationTarget(k, comp, nullptr, channels));
    };
    // Tests the component rather than the type name, so a curve that names "Transform" can still
    // reach the rectangle properties. Names not matched here go on to the registry lookup.
    if (dynamic_cast<Transform*>(comp.get())) {
        if (base == "localPosition") return direct(Kind::LocalPosition, 3);
        if (base == "localScale") return direct(Kind::LocalScale, 3);
        if (base == "localEulerAngles") return direct(Kind::LocalEulerAngles, 3);
        if (dynamic_cast<RectTransform*>(comp.get())) {
            if (base == "anchoredPosition") return direct(Kind::AnchoredPosition, 2);
            if (base == "sizeDelta") return direct(Kind::SizeDelta, 2);
        }
    }
    if (base == "color" && dynamic_cast<Graphic*>(comp.get())) return direct(Kind::GraphicColor, 4);

    const ClassInfo* cls = Registry::Instance().ClassOf(comp.get());
    const PropertyInfo* p = cls ? cls->FindProperty(base) : nullptr;
    // Both access directions are required: Store sets the property, and Read must get it whenever
    // the weights are below 1.
    if (!p || p->isStatic || !p->readable() || !p->writable()) {
        error = type + " has no property '" + base + "' to animate";
        return nullptr;
    }
    int channels = ChannelsOf(p->type.type);
    if (channels == 0) {
        error = type + "." + base + " is " + p->type.Name() + ", not a number, vector or colour";
        return nullptr;
    }
    // A number must come without a part and a vector or colour with one. For a Vector2 "offset",
    // "offset.y" passes, while "offset" and "offset.z" are refused.
    if ((channels == 1) != part.empty() || channel >= channels) {
        error =
            "'" + property + "' does not fit " + type + "." + base + " (" + p->type.Name() + ")";
        return nullptr;
    }
    // The target keeps the raw PropertyInfo pointer, so the registry's entry has to outlive it.
    return std::unique_ptr<AnimationTarget>(
        new AnimationTarget(Kind::Registered, comp, p, channels));
}

// Fills just the channels the property has and leaves the others in `out` as they were, so the
// caller must initialise the array.
void AnimationTarget::Read(float out[4]) const {
    auto v3 = [&](Vector3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; };
    auto v2 = [&](Vector2 v) { out[0] = v.x, out[1] = v.y; };
    Component* c = m_component.get();
    switch (m_kind) {
        case Kind::LocalPosition:
            return v3(static_cast<Transform*>(c)->localPosition());
        case Kind::LocalScale:
            return v3(static_cast<Transform*>(c)->localScale());
        case Kind::LocalEulerAngles: {
            auto* t = static_cast<Transform*>(c);
            // A rotation cannot tell 370 degrees from 10, so converting it could give other angles
            // than the curve wrote, and a partial blend would then start from those.
            return v3(m_wrote && Same(t->localRotation(), m_wroteRotation) ? m_wroteEuler
                                                                           : t->localEulerAngles());
        }
        case Kind::AnchoredPosition:
            return v2(static_cast<RectTransform*>(c)->anchoredPosition());
        case Kind::SizeDelta:
            return v2(static_cast<RectTransform*>(c)->sizeDelta());
        case Kind::GraphicColor: {
            Color col = static_cast<Graphic*>(c)->color();
            out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = col.a;
            return;
        }
        case Kind::Registered:
            break;
    }
    Value v = m_property->get(c, nullptr);
    switch (v.type()) {
        case ValueType::Integer:
        case ValueType::Number:
            out[0] = static_cast<float>(v.AsNumber());
            return;
        case ValueType::Vector2:
            return v2(v.AsMath<Vector2>());
        case ValueType::Vector3:
            return v3(v.AsMath<Vector3>());
        case ValueType::Vector4: {
            const Vector4& q = v.AsMath<Vector4>();
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
            return;
        }
        case ValueType::Color: {
            const Color& col = v.AsMath<Color>();
            out[0] = col.r, out[1] = col.g, out[2] = col.b, out[3] = col.a;
            return;
        }
        default:
            return;
    }
}

void AnimationTarget::Store(const float in[4]) {
    Component* c = m_component.get();
    switch (m_kind) {
        case Kind::LocalPosition:
            return static_cast<Transform*>(c)->setLocalPosition({in[0], in[1], in[2]});
        case Kind::LocalScale:
            return static_cast<Transform*>(c)->setLocalScale({in[0], in[1], in[2]});
        case Kind::LocalEulerAngles: {
            auto* t = static_cast<Transform*>(c);
            t->setLocalRotation(FromEuler(in));
            // Keeps the rotation as the transform reports it, not FromEuler's result, so the exact
            // comparison in Read holds even if the setter adjusts what it is given.
            m_wroteRotation = t->localRotation();
            m_wroteEuler = {in[0], in[1], in[2]};
            m_wrote = true;
            return;
        }
        case Kind::AnchoredPosition:
            return static_cast<RectTransform*>(c)->setAnchoredPosition({in[0], in[1]});
        case Kind::SizeDelta:
            return static_cast<RectTransform*>(c)->setSizeDelta({in[0], in[1]});
        case Kind::GraphicColor:
            return static_cast<Graphic*>(c)->setColor({in[0], in[1], in[2], in[3]});
        case Kind::Registered:
            break;
    }
    switch (m_property->type.type) {
        case ValueType::Integer:
            // Rounds to the nearest integer, halves away from zero: a blend of 2.5 stores 3. A
            // cast would cut it to 2.
            return m_property->set(c, Value(static_cast<int64_t>(std::lround(in[0]))), nullptr);
        case ValueType::Number:
            return m_property->set(c, Value(in[0]), nullptr);
        case ValueType::Vector2:
            return m_property->set(c, Value(Vector2{in[0], in[1]}), nullptr);
        case ValueType::Vector3:
            return m_property->set(c, Value(Vector3{in[0], in[1], in[2]}), nullptr);
        case ValueType::Vector4:
            return m_property->set(c, Value(Vector4{in[0], in[1], in[2], in[3]}), nullptr);
        case ValueType::Color:
            return m_property->set(c, Value(Color{in[0], in[1], in[2], in[3]}), nullptr);
        default:
            return;
    }
}

bool AnimationTarget::Write() {
    // The shared pointer keeps the component's memory valid after its destruction, so this flag
    // can still be read.
    if (m_component->destroyed()) return false;
    bool any = false, full = true;
    for (int i = 0; i < m_channels; ++i) {
        any |= m_weight[i] > 0;
        full &= m_weight[i] >= 0.9999f;
    }
    // No curve touched the property this frame, so it is left alone and values set by other code
    // stay.
    if (!any) return true;
    float v[4] = {};
    // Channels without weight must be stored too, as Store sets the whole property. Reading first
    // lets a curve on x alone keep the present y and z.
    if (!full) Read(v);
    for (int i = 0; i < m_channels; ++i) {
        const float w = m_weight[i];
        // The margin allows for rounding in weights that should add up to 1. Dividing also
        // averages channels whose weight exceeds 1. Below full weight the present value fills the
        // rest: with 4 now, and 10 added at weight 0.25, the result is 4 * 0.75 + 2.5 = 5.5.
        if (w >= 0.9999f)
            v[i] = m_acc[i] / w;
        else if (w > 0)
            v[i] = v[i] * (1 - w) + m_acc[i];
        // The sums must start from zero next frame, or this frame's values would be added again.
        m_acc[i] = m_weight[i] = 0;
    }
    Store(v);
    return true;
}

}  // namespace lumora::engine
