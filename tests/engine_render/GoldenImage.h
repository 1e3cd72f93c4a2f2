#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Texture2D.h"

namespace lumora::test {

// Compares a picture with tests/engine_render/golden/<name>.png channel by channel. On a
// mismatch the actual picture and a diff (red where channels differ by more than `tolerance`)
// are written to <build>/golden-failures/ for a person to look at. LUMORA_UPDATE_GOLDENS=1
// rewrites the golden instead (then look at it before committing).
::testing::AssertionResult MatchesGolden(const engine::Texture2D& actual, const std::string& name,
                                         int tolerance = 8, double maxBadFraction = 0.002);

}  // namespace lumora::test
