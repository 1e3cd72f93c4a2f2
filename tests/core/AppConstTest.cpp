#include <gtest/gtest.h>

#include "core/AppConst.h"
#include "core/Env.h"

using namespace lumora;

TEST(AppConst, AppPrefixKeepsTheInitialName) {
    AppConst::Reset();
    AppConst::AppName = "OtherHall";
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
    AppConst::Reset();
}

TEST(AppConst, FrameworkRootIsUnderTheDataPath) {
    auto p = engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::LinuxPlayer, "/srv/x");
    Env::Install(p);
    AppConst::AppName = "Hall";
    EXPECT_EQ(AppConst::FrameworkRoot(), "/srv/x/Data/Hall");
    AppConst::Reset();
    Env::Reset();
}
