/*
 * Moves a displayed number towards a target: ChangeText sets up the run and Update advances it.
 */
#include "widgets/TextRoll.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"

namespace lumora {

void TextRoll::ChangeText(int64_t cur, int64_t target) {
    m_IsBegin = true;
    CurCount = 0;
    m_Cur = cur;
    m_Target = target;
    m_Offset = static_cast<float>(target - cur);
    if (target > cur) m_IsAdd = true;
    if (target < cur) m_IsAdd = false;
}

void TextRoll::Update() {
    if (!m_IsBegin) return;
    // The fraction is carried between frames: from 0 to 100, a 0.02 s frame adds 4.
    CurCount += m_Offset * engine().time().deltaTime() * 2;
    if (std::fabs(CurCount) > 1) {
        // Flooring also suits counting down: -1.5 moves the number by -2 and carries 0.5.
        float whole = std::floor(CurCount);
        m_Cur += static_cast<int64_t>(whole);
        CurCount -= whole;
    }
    if ((m_IsAdd && m_Cur > m_Target) || (!m_IsAdd && m_Cur < m_Target)) {
        m_IsBegin = false;
        m_Cur = m_Target;
    }
    setText(std::to_string(m_Cur));
}

}  // namespace lumora
