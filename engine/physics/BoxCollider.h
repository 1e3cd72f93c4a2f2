/*
 * Adds a size to Collider: setSize stores the value as given and rebuilds at once through
 * ShapeChanged, so setting an equal size costs a rebuild too.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace lumora::engine {

class BoxCollider : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vector3 size() const { return m_size; }
    void setSize(Vector3 s) {
        m_size = s;
        ShapeChanged();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, std::string& why) const override;

private:
    Vector3 m_size{1, 1, 1};
};

}  // namespace lumora::engine
