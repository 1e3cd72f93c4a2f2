#pragma once

#include "engine/math/Color.h"
#include "engine/ui/text/TextLayout.h"

namespace lumora::engine {

// How the immediate-mode GUI draws a text: size, colour, placement, wrapping and whether
// <color=...> tags are read as markup.
struct GUIStyle {
    int fontSize = 14;
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool richText = false;

    static GUIStyle Label() { return {}; }
    static GUIStyle Button() {
        GUIStyle s;
        s.alignment = TextAnchor::MiddleCenter;
        s.wordWrap = false;
        s.fontSize = 12;
        return s;
    }
};

}  // namespace lumora::engine
