#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale relative to the parent; owns the children in sibling order.
class Transform : public Component {
public:
    Transform();
    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_localRotation; }
    void setLocalRotation(Quaternion q) { m_localRotation = q.normalized(); }
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 s) { m_localScale = s; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { m_localRotation = Quaternion::Euler(e); }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const { return m_parent; }
    void setParent(Transform* p) { SetParent(p, true); }
    // Moves this object under p (null: a root of its scene), last among the siblings. With
    // worldPositionStays the world position, rotation and scale are kept, else the local ones.
    // Refused (logged) when p is this transform or below it.
    bool SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* p) const;  // true for p == this as well

    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int i) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return m_children; }
    // Descendant by a "/" path of names ("a/b/c"), first match at each step; null if none.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }
    void setUp(Vector3 u) { setRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
    void setRight(Vector3 r) { setRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const {
        return worldToLocalMatrix().MultiplyVector(v);
    }

    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void Translate(Vector3 d, Space relativeTo = Space::Self);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // Transforms are copied with their object, never on their own.
    std::shared_ptr<Component> Clone() const override { return nullptr; }

protected:
    Transform(const Transform& o);
    // Called after the parent changed or the parent's rectangle moved.
    virtual void ParentChanged() {}
    // Tells this object's live components that its children changed.
    void ChildrenChanged();
    bool m_isRect = false;

private:
    friend class GameObject;
    friend class RectTransform;
    friend class Engine;
    friend struct SceneAccess;
    std::vector<std::shared_ptr<GameObject>>& SiblingList() const;
    void CopyLocalFrom(const Transform& o);

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> m_children;
};

}  // namespace lumora::engine
