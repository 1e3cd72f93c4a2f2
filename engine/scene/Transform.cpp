/*
 * Keeps an object's local position, rotation and scale and its place in the scene tree. World
 * values are not stored: each read walks up the parents and combines their local values, and each
 * world setter converts back into the parent's space. A parent's child list, or the scene's root
 * list, holds shared pointers to the objects, while the link upwards is a plain pointer. SetParent
 * changes both sides together, then informs the engine and the old and new parents.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace lumora::engine {

Transform::Transform() {
    m_noHook = 7;
}

// Parent and children are left out, so a copy starts outside the tree and must be attached by its
// maker.
Transform::Transform(const Transform& o)
    : Component(o),
      m_isRect(o.m_isRect),
      m_localPosition(o.m_localPosition),
      m_localRotation(o.m_localRotation),
      m_localScale(o.m_localScale) {}

// Writes the fields directly, without the setters and what they trigger. The rectangle part is
// copied when both sides are rectangles; the flag is what makes the casts valid.
void Transform::CopyLocalFrom(const Transform& o) {
    m_localPosition = o.m_localPosition;
    m_localRotation = o.m_localRotation;
    m_localScale = o.m_localScale;
    if (m_isRect && o.m_isRect) {
        auto* d = static_cast<RectTransform*>(this);
        auto* s = static_cast<const RectTransform*>(&o);
        d->m_anchorMin = s->m_anchorMin;
        d->m_anchorMax = s->m_anchorMax;
        d->m_pivot = s->m_pivot;
        d->m_anchoredPosition = s->m_anchoredPosition;
        d->m_sizeDelta = s->m_sizeDelta;
    }
}

void Transform::setLocalPosition(Vector3 p) {
    m_localPosition = p;
    // Called after the field is written, so the rectangle side sees the new position.
    if (m_isRect) static_cast<RectTransform*>(this)->LocalPositionSet();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // The local matrix applies first, then the parent's. With an unrotated parent at x = 10 and
    // scale 2, a child at local x = 3 lies at 10 + 2 * 3 = 16.
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition)
                    : m_localPosition;
}

void Transform::setPosition(Vector3 p) {
    // Undoes the parent's matrix: under that same parent, world x = 16 gives (16 - 10) / 2 = 3.
    // Going through setLocalPosition keeps rectangles informed.
    setLocalPosition(m_parent ? m_parent->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(Quaternion q) {
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up.
    m_localRotation = (m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so below a rotated parent with unequal scales
    // it is an approximation.
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == p) return true;
    return false;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        CoreLog(CoreLogLevel::Error, "Transform child out of bounds");
        return nullptr;
    }
    return m_children[static_cast<size_t>(i)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // Empty steps are skipped, so "a//b" equals "a/b" and an empty path gives this transform. For
    // "a/b", start goes 0, 2, 4 and the loop ends past size 3. There is no going back: if the
    // first "a" has no "b", a second "a" is not tried.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) {
            const Transform* next = nullptr;
            for (auto& child : cur->m_children)
                if (child->name().compare(0, std::string::npos, path, start, slash - start) == 0) {
                    next = child->transform();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// The list that holds this object: the parent's children, else the scene's roots, else a shared
// empty list. It depends on the current m_parent, so fetch it before changing that.
std::vector<std::shared_ptr<GameObject>>& Transform::SiblingList() const {
    static std::vector<std::shared_ptr<GameObject>> none;
    if (m_parent) return m_parent->m_children;
    GameObject* go = gameObject();
    if (go && go->scene()) return go->scene()->m_roots;
    none.clear();
    return none;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    // An object found in no list also reports 0.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it =
        std::find_if(list.begin(), list.end(), [&](auto& g) { return g.get() == gameObject(); });
    if (it == list.end()) return;
    // Holds the object while it is in no list; the erased entry may have been its last owner.
    auto keep = *it;
    list.erase(it);
    // Clamped after the removal, so the index means the final place: moving A to 1 in [A, B, C]
    // gives [B, A, C], and a huge index lands last.
    size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(keep));
    if (m_parent) m_parent->ChildrenChanged();
}

void Transform::ChildrenChanged() {
    GameObject* go = gameObject();
    if (!go || destroyed()) return;
    // Index loop: a hook may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        // Takes its own copy of the entry, because a hook that adds components may reallocate the
        // vector.
        auto c = go->components()[i];
        if (c->isLive()) c->OnTransformChildrenChanged();
    }
}

bool Transform::SetParent(Transform* p, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go || destroyed()) return false;
    // Success without a move: the sibling order stays and no hook runs.
    if (p == m_parent) return true;
    // IsChildOf also holds for the transform itself. A cycle would make the walks up the parents
    // endless.
    if (p && p->IsChildOf(this)) {
        CoreLog(CoreLogLevel::Error, "SetParent: '" + go->name() +
                                         "' cannot become a child of itself or of its descendant");
        return false;
    }
    if (p &&
        (p->destroyed() || !p->gameObject() || p->gameObject()->enginePtr() != go->enginePtr())) {
        CoreLog(CoreLogLevel::Error, "SetParent: the new parent of '" + go->name() +
                                         "' is destroyed or of another engine");
        return false;
    }
    // World values must be read before the parent changes, since they are computed through it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    auto keep = go->shared();

    auto& from = SiblingList();
    auto it = std::find(from.begin(), from.end(), keep);
    if (it != from.end()) from.erase(it);

    // A new root stays in its present scene; otherwise the new parent's scene is taken over.
    Scene* scene = p ? p->gameObject()->scene() : go->scene();
    Transform* old = m_parent;
    m_parent = p;
    if (p)
        p->m_children.push_back(keep);
    else if (scene)
        scene->m_roots.push_back(keep);
    go->SetSceneRecursive(scene);

    if (worldPositionStays) {
        if (p) {
            Vector3 ps = p->lossyScale();
            // A zero parent scale cannot be divided out, so the world scale is kept as it is.
            // World 6 under parent 2 gives 3.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
            m_localRotation = (Quaternion::Inverse(p->rotation()) * wr).normalized();
            m_localPosition = p->worldToLocalMatrix().MultiplyPoint3x4(wp);
        } else {
            m_localScale = ws;
            m_localRotation = wr;
            m_localPosition = wp;
        }
        if (m_isRect) static_cast<RectTransform*>(this)->LocalPositionSet();
    } else {
        ParentChanged();
    }
    // Notifications come last, when links, scene and local values already agree, so hooks see the
    // finished tree.
    if (Engine* e = go->enginePtr()) e->ActiveChanged(*go);
    if (old) old->ChildrenChanged();
    if (p) p->ChildrenChanged();
    return true;
}

void Transform::DetachChildren() {
    // A successful SetParent removes the child from this list. One that is refused is dropped
    // here, or the loop would not end.
    while (!m_children.empty()) {
        Transform* t = m_children.back()->transform();
        if (!t || !t->SetParent(nullptr, true)) m_children.pop_back();
    }
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        setLocalRotation(m_localRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(m_localRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and the length kept: 2 units away and 180 degrees about
    // a perpendicular axis ends 2 units away on the opposite side.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::Translate(Vector3 d, Space relativeTo) {
    // Self turns the offset by the rotation but does not scale it, so the distance in world units
    // stays that of d.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace lumora::engine
