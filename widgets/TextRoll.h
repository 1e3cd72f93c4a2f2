#pragma once

#include <cstdint>

#include "engine/ui/Text.h"

namespace lumora {

// A text that counts from one number to another in about half a second.
class TextRoll : public engine::Text {
public:
    const char* TypeName() const override { return "TextRoll"; }
    int64_t m_Cur = 0;
    int64_t m_Target = 0;
    float m_Offset = 0;
    float CurCount = 0;
    bool m_IsBegin = false;
    bool m_IsAdd = false;

    void ChangeText(int64_t cur, int64_t target);
    void Update() override;
};

}  // namespace lumora
