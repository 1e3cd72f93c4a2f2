#include "AppFixture.h"

using namespace lumora::app::test;

// `lua --managers` gives scripts the player's managers through LuaHelper; the game manager is
// there but its start (the hot update) never runs. Without the flag only the Lua manager is.
TEST(LuaManagers, AttachesTheStartUpManagersWithoutTheUpdate) {
    TempDir dir;
    WriteAll(dir / "probe.lua", R"(
local names = {"GetPanelManager", "GetSoundManager", "GetSceneManager", "GetTPManager",
               "GetNetManager", "GetResManager", "GetGameManager", "GetLuaManager"}
local found = {}
for _, n in ipairs(names) do
  if LuaHelper[n]() ~= nil then found[#found + 1] = n end
end
print("managers: " .. table.concat(found, " "))
)");
    const std::string common =
        Quote(dir / "probe.lua") + " --data " + Quote(dir / "data") + " --frames 5";
    auto with = Lumora("lua --managers " + common);
    EXPECT_EQ(with.code, 0) << with.out;
    EXPECT_NE(with.out.find("managers: GetPanelManager GetSoundManager GetSceneManager "
                            "GetTPManager GetNetManager GetResManager GetGameManager "
                            "GetLuaManager"),
              std::string::npos)
        << with.out;
    EXPECT_EQ(with.out.find("GameManager.Init()"), std::string::npos) << with.out;
    EXPECT_EQ(with.out.find("configUrl"), std::string::npos) << with.out;

    auto without = Lumora("lua " + common);
    EXPECT_EQ(without.code, 0) << without.out;
    EXPECT_NE(without.out.find("managers: GetLuaManager\n"), std::string::npos) << without.out;
}
