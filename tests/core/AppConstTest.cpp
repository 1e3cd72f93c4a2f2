/*
 * Checks that AppPrefix keeps its first value when AppName changes, while FrameworkRoot follows
 * the current AppName below the engine's data path.
 */
#include <gtest/gtest.h>

#include "core/AppConst.h"
#include "support/ShellFixture.h"

using namespace lumora;

TEST(AppConst, AppPrefixKeepsTheInitialName) {
    lumora::testing::FreshShell shell;
    AppConst::AppName = "OtherHall";
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
}

TEST(AppConst, FrameworkRootIsUnderTheDataPath) {
    lumora::testing::FreshShell shell{
        engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::LinuxPlayer, "/srv/x")};
    AppConst::AppName = "Hall";
    EXPECT_EQ(AppConst::FrameworkRoot(shell.engine()), "/srv/x/Data/Hall");
}
