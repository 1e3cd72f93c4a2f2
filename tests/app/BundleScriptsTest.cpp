#include "AppFixture.h"

using namespace lumora::app::test;

// What scripts see of the resource, atlas and scene managers through the real binding: the
// callback shapes (a plain array, or one element holding the array or the flag) and the empty
// answers for what is not there.
TEST(BundleScripts, CallbackShapesAndEmptyAnswersReachLua) {
    TempDir dir;
    WriteAll(dir / "probe.lua", R"(
local res = LuaHelper.GetResManager()
res:LoadPrefab("absent", {"a", "b"}, function(list) print("prefab", type(list), #list) end)
res:LoadMaterial("absent", {"a"}, function(arr)
  print("material", #arr, type(arr[1]), #arr[1]) end)
res:LoadAssetBundleAsync("absent", function(arr) print("async", #arr, arr[1]) end)
print("sprite", LuaHelper.GetTPManager():GetSprite("Nowhere", "x"))
print("scene bundle", res:LoadSceneBundle("../outside"))
)");
    auto r = Lumora("lua --managers " + Quote(dir / "probe.lua") + " --data " +
                    Quote(dir / "data") + " --frames 10");
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char* line :
         {"prefab\ttable\t0", "material\t1\ttable\t0", "async\t1\tfalse", "sprite\tnil",
          "scene bundle\tnil", "can't load find atlas nowhere", "refused bundle name: ../outside"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}
