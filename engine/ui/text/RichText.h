#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace lumora::engine {

// A coloured stretch of code points [begin, end) of the plain text.
struct RichColorRun {
    uint32_t begin, end;
    Color32 color;
};

// Removes the markup tags a text understands (<color=#rrggbb[aa]> or <color=name>, <b>, <i>,
// <size=n> and their closing tags) and reports where colours apply. Anything else that looks
// like a tag stays as text, as does a tag that is never closed. `plain` and `runs` are reused.
void StripRichText(std::string_view text, std::string& plain, std::vector<RichColorRun>& runs);

}  // namespace lumora::engine
