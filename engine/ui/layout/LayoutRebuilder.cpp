#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace lumora::engine {

namespace {

RectTransform* AsRect(Transform* t) {
    return dynamic_cast<RectTransform*>(t);
}

template <class I>
bool HasLive(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return false;
    for (const auto& c : rect->gameObject()->components())
        if (dynamic_cast<I*>(c.get()) && LayoutUtility::IsLive(*c)) return true;
    return false;
}

// Children first: a parent's sizes are made of its children's.
template <class F>
void Calculate(RectTransform* rect, F&& action) {
    if (!rect || !rect->gameObject()) return;
    bool any = false;
    for (const auto& c : rect->gameObject()->components())
        if (dynamic_cast<ILayoutElement*>(c.get()) && LayoutUtility::IsLive(*c)) any = true;
    // Below a rectangle without layout elements nothing feeds this root; deeper controllers
    // are roots of their own.
    if (!any && !HasLive<ILayoutGroup>(rect)) return;
    for (int i = 0; i < rect->childCount(); ++i) Calculate(AsRect(rect->GetChild(i)), action);
    const auto& comps = rect->gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (auto* e = dynamic_cast<ILayoutElement*>(comps[i].get());
            e && LayoutUtility::IsLive(*comps[i]))
            action(*e);
}

// Parents first; on one object the self controllers before the groups, so a group lays its
// children out in the size its fitter just gave it.
template <class F>
void Control(RectTransform* rect, F&& action) {
    if (!rect || !rect->gameObject()) return;
    const auto& comps = rect->gameObject()->components();
    bool any = false;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < comps.size(); ++i) {
            auto* c = dynamic_cast<ILayoutController*>(comps[i].get());
            if (!c || !LayoutUtility::IsLive(*comps[i])) continue;
            bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            if (self != (pass == 0)) continue;
            any = true;
            action(*c);
        }
    }
    if (!any) return;
    for (int i = 0; i < rect->childCount(); ++i) Control(AsRect(rect->GetChild(i)), action);
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    Engine* e = root->gameObject()->enginePtr();
    LayoutRebuilder* self = e ? &e->layout() : nullptr;
    bool was = self && self->m_rebuilding;
    Component* wasCurrent = self ? self->m_current : nullptr;
    if (self) {
        self->m_rebuilding = true;
        self->m_current = root;
        ++self->m_rebuilds;
    }
    Calculate(root, [](ILayoutElement& el) { el.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& el) { el.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    if (self) {
        self->m_rebuilding = was;
        self->m_current = wasCurrent;
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || rect->destroyed()) return;
    Engine* e = rect->gameObject()->enginePtr();
    if (!e || !rect->gameObject()->scene()) return;  // templates are laid out once instantiated
    RectTransform* root = rect;
    for (RectTransform* p = AsRect(rect->parent()); HasLive<ILayoutGroup>(p);
         p = AsRect(p->parent()))
        root = p;
    if (root == rect && !HasLive<ILayoutController>(root)) return;
    e->layout().Mark(root);
}

void LayoutRebuilder::Mark(RectTransform* root) {
    if (m_rebuilding && root == m_current) return;  // the running rebuild covers its tree
    for (const auto& w : m_queue)
        if (w.lock().get() == root) return;
    m_queue.push_back(std::static_pointer_cast<Component>(root->shared_from_this()));
}

void LayoutRebuilder::Run() {
    // A few rounds at most: each settles the roots the previous one resized.
    for (int round = 0; round < 8 && !m_queue.empty(); ++round) {
        m_scratch.swap(m_queue);
        // Outer roots first: a nested root may be resized by its parent's layout.
        std::sort(m_scratch.begin(), m_scratch.end(), [](const auto& a, const auto& b) {
            auto pa = a.lock(), pb = b.lock();
            return Depth(pa ? pa->transform() : nullptr) < Depth(pb ? pb->transform() : nullptr);
        });
        for (const auto& w : m_scratch)
            if (auto c = w.lock(); c && !c->destroyed()) Rebuild(AsRect(c->transform()));
        m_scratch.clear();
    }
}

}  // namespace lumora::engine
