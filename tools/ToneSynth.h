#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/FileUtil.h"

namespace lumora::tools {

// Renders a short piece of music from a written recipe into a mono 16-bit WAV, so content can
// carry sounds made from nothing but text. The same recipe always gives the same bytes.
//   {"rate": 22050, "tempo": 120,
//    "voices": [{"wave": "triangle", "gain": 0.4, "attack": 0.01, "release": 0.05,
//                "decay": 0, "notes": "C4 E4 G4:2 R C5:0.5"}]}
// A note is a name (C..B, optional # or b, octave 0..8) or R for a rest, with an optional
// length in beats after ':' (default 1); '|' between notes is ignored. Waves: sine, triangle,
// square, saw, noise (noise ignores the pitch). `decay` (per second) makes notes die away like a
// plucked string. Voices play together; the piece lasts as long as its longest voice.
class ToneSynth {
public:
    // Throws ToolError naming `where` for a recipe it cannot render.
    static Bytes Render(const nlohmann::json& recipe, const std::string& where);
};

}  // namespace lumora::tools
