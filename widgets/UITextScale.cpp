/*
 * Start records the label's original scale and height position and makes sure something sizes its
 * rectangle to the text. Update then compares that width with the limit each frame and scales or
 * restores the label.
 */
#include "widgets/UITextScale.h"

#include "engine/core/CoreLog.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace lumora {

using engine::Vector3;

// Leaves m_CSF and m_RT at their defaults, so a copy does not point at the source's components;
// its own Start looks them up.
UITextScale::UITextScale(const UITextScale& o)
    : MonoBehaviour(o),
      Width(o.Width),
      IsConVer(o.IsConVer),
      ImgVersize(o.ImgVersize),
      curWidth(o.curWidth),
      m_beginScale(o.m_beginScale),
      PosY(o.PosY) {}

void UITextScale::Start() {
    m_RT = gameObject()->rectTransform();
    m_beginScale = transform()->localScale();
    // The layout fitter sizes the rectangle to the text's preferred width and height.
    m_CSF = gameObject()->GetComponent("ContentSizeFitter");
    // If the class is not registered, m_CSF stays null and Update calls FitToText instead.
    if (!m_CSF && engine::Registry::Instance().Find("ContentSizeFitter"))
        m_CSF = gameObject()->AddComponent("ContentSizeFitter");
    if (m_CSF) {
        try {
            const engine::ClassInfo& ci = engine::Registry::Instance().Get("ContentSizeFitter");
            constexpr int kPreferredSize = 2;
            // The fitter is set through reflection by property name; an absent or read-only
            // property is skipped.
            for (const char* axis : {"horizontalFit", "verticalFit"})
                if (const auto* p = ci.FindProperty(axis); p && p->writable())
                    p->set(m_CSF.get(), engine::Value(kPreferredSize), &engine());
        } catch (const engine::ReflectError& e) {
            engine::CoreLog(
                engine::CoreLogLevel::Error,
                std::string("UITextScale: the size fitter refused its fit: ") + e.what());
        }
    }
    PosY = transform()->localPosition().y;
}

void UITextScale::FitToText() {
    auto text = gameObject()->GetComponent<engine::Text>();
    if (!text || !m_RT) return;
    using Axis = engine::RectTransform::Axis;
    m_RT->SetSizeWithCurrentAnchors(Axis::Horizontal, text->preferredWidth());
    m_RT->SetSizeWithCurrentAnchors(Axis::Vertical, text->preferredHeight());
}

void UITextScale::Update() {
    if (!m_RT) return;
    if (!m_CSF) FitToText();
    engine::Transform* t = transform();
    const float w = m_RT->rect().width;
    const float limit = static_cast<float>(Width);
    if (w <= limit) {
        t->setLocalScale(m_beginScale);
        if (IsConVer == 2) {
            Vector3 p = t->localPosition();
            t->setLocalPosition({p.x, PosY, p.z});
        }
    } else if (w > curWidth) {
        // With Width 1080 and a text 1350 wide, k is 0.8. If IsConVer is 2 and ImgVersize 213, the
        // label also rises by 0.2 * 213 = 42.6 above PosY.
        curWidth = w;
        const float k = limit / w;
        t->setLocalScale(m_beginScale * k);
        if (IsConVer == 2) {
            const float x = t->localPosition().x;
            t->setLocalPosition({x, k < 1 ? PosY + (1 - k) * ImgVersize : PosY, 0});
        }
    }
    // Back at the original scale, the remembered width is cleared; otherwise a later text over the
    // limit but narrower than the old one would not be scaled.
    if (t->localScale() == m_beginScale) curWidth = 0;
}

}  // namespace lumora
