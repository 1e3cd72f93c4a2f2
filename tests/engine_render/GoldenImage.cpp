/*
 * Fills in the repository's own golden folder, built from LUMORA_SOURCE_DIR, and leaves the whole
 * comparison to MatchesGoldenIn.
 */
#include "GoldenImage.h"

namespace lumora::test {

::testing::AssertionResult MatchesGolden(const engine::Texture2D& actual, const std::string& name,
                                         int tolerance, double maxBadFraction) {
    return MatchesGoldenIn(std::string(LUMORA_SOURCE_DIR) + "/tests/engine_render/golden", actual,
                           name, tolerance, maxBadFraction);
}

}  // namespace lumora::test
