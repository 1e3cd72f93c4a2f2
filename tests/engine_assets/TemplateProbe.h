/*
 * Declares a component with fields of many kinds and a small value class, which the template and
 * scene tests fill from JSON and then inspect. The component's object pointers own what they point
 * at, so probes that refer to one another stay alive until those pointers are reset.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {

// A value class registered with constructors, as the math types are.
class ProbeVec : public Object {
public:
    ProbeVec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    const char* TypeName() const override { return "ProbeVec"; }
    double x, y, z;
};

// A component with one field of every kind a template sets.
class TemplateProbe : public MonoBehaviour {
public:
    const char* TypeName() const override { return "TemplateProbe"; }
    int count = 0;
    double speed = 0;
    std::string label;
    bool flag = false;
    ValueList items;
    std::shared_ptr<GameObject> target;
    std::shared_ptr<TemplateProbe> peer;
    std::shared_ptr<Sprite> icon;
    std::shared_ptr<ProbeVec> offset;
    Vector3 position;
    Vector2 size;
    Color tint;
    Color32 tint32;
    Quaternion rotation;
    Rect area;
    int fixed() const { return 1; }
    // Counts calls instead of setting a flag, so a second Awake on the same probe shows. It is not
    // registered as a field, so templates cannot set it.
    int awakes = 0;
    void Awake() override { ++awakes; }
    // A copied tree starts with pointers into the original, and the map redirects these two to the
    // copies. A new pointer field to a scene object needs its own line here.
    void RemapReferences(const CloneMap& map) override {
        map.Fix(target);
        map.Fix(peer);
    }
};

}  // namespace lumora::engine::test
