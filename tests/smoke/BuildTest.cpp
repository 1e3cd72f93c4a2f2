#include <gtest/gtest.h>

// Keeps the suite non-empty while the layers fill in; proves the toolchain and GoogleTest link.
TEST(Build, ToolchainLinks) {
    EXPECT_EQ(2 + 2, 4);
}
