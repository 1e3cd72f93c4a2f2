/*
 * Checks how the application shell starts: the StartUp command attaches nine managers to the
 * GameManager object, while Main fixes the global switches, stores a launch value and reports the
 * first launch. The fixture empties the table of manager types, builds a fresh shell on a
 * temporary folder and creates the host object for each case. Cases then either call the facade
 * directly or add Main and run frames, because Main does its work once frames run. Awake records
 * go to one global list, so set-up has to clear it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/Main.h"
#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/Manager.h"
#include "core/ManagerTypes.h"
#include "core/PlaceholderManager.h"
#include "core/ShellContext.h"
#include "core/StartUpCommand.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine_services/TempDir.h"
#include "support/ShellFixture.h"

using namespace lumora;

namespace {

std::vector<std::string> g_awakes;

// A manager class that records when its creation-time hook runs and what was registered then.
struct AwakeRecorder : Manager {
    const char* TypeName() const override { return "AwakeRecorder"; }
    void Awake() override {
        // The count is taken inside Awake, so it shows how many managers were already stored at
        // that moment.
        g_awakes.push_back("awake, registered " +
                           std::to_string(Facade::ManagerNames(enginePtr()).size()));
    }
};

// Every case starts from placeholders; the classes other layers registered come back after.
struct PlaceholdersOnly {
    // The snapshot is taken in the initialiser, before the body empties the table; in the other
    // order the saved table would be empty and the registrations lost.
    PlaceholdersOnly() : saved(ManagerTypes::Snapshot()) { ManagerTypes::Restore({}); }
    ~PlaceholdersOnly() { ManagerTypes::Restore(std::move(saved)); }
    ManagerTypes::Table saved;
};

class StartUpTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the shell and destroyed after it: the saved types come
    // back once the shell is gone.
    PlaceholdersOnly placeholders;
    void SetUp() override {
        g_awakes.clear();
        // The real Lua manager (luahost/) registers itself; these cases start from placeholders.
        ManagerTypes::Unregister("LuaManager");
        host = engine::GameObject::Create("GameManager", engine);
    }
    std::vector<std::string> ComponentNames() const {
        std::vector<std::string> out;
        // Keeps the order of the components, which the cases compare, and leaves out destroyed
        // ones that the object still lists.
        for (auto& c : host->components())
            if (!c->destroyed()) out.push_back(c->TypeName());
        return out;
    }
    TempDir dir;
    lumora::testing::FreshShell shell{
        engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::Android, dir.path())};
    // These refer into the shell, so they must stay below it; the host pointer comes last and is
    // released first.
    engine::Engine& engine = shell.engine();
    ManagerRegistry& managers = shell.managers();
    std::shared_ptr<engine::GameObject> host;
};

// The order matters: an entry's index equals the number of managers stored before it, so
// PayCallback at index 7 finds seven.
const std::vector<std::string> kNine = {"LuaManager",       "PanelManager",   "SoundManager",
                                        "SceneLoadManager", "TPAtlasManager", "NetworkManager",
                                        "ResourceManager",  "PayCallback",    "GameManager"};

}  // namespace

TEST_F(StartUpTest, AttachesTheNineManagersInOrderOnce) {
    AppFacade* f = &shell.context().CreateFacade();
    EXPECT_EQ(shell.context().facade(), f);
    EXPECT_TRUE(f->HasCommand("StartUp"));
    f->StartUp();
    EXPECT_FALSE(f->HasCommand("StartUp"));
    auto names = ComponentNames();
    // The host has its Transform from creation, so the managers follow it in the list.
    std::vector<std::string> expected = {"Transform"};
    expected.insert(expected.end(), kNine.begin(), kNine.end());
    EXPECT_EQ(names, expected);
    for (const auto& n : kNine) {
        auto m = Facade::GetManager<engine::Component>(&engine, n);
        ASSERT_TRUE(m) << n;
        EXPECT_EQ(m->gameObject(), host.get());
    }
    f->StartUp();  // no command, no view: nothing happens
    EXPECT_EQ(ComponentNames(), expected);
}

TEST_F(StartUpTest, RegisteredClassesReplacePlaceholdersAndAwakeInOrder) {
    ManagerTypes::Register<AwakeRecorder>("LuaManager");
    ManagerTypes::Register<AwakeRecorder>("PayCallback");
    shell.context().CreateFacade().StartUp();
    // The Lua manager is created before every other one; each is stored after its Awake.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"awake, registered 0", "awake, registered 7"}));
    EXPECT_TRUE(Facade::GetManager<AwakeRecorder>(&engine, "LuaManager"));
    EXPECT_TRUE(Facade::GetManager<AwakeRecorder>(&engine, "PayCallback"));
    // A placeholder is stored under this name, but the typed lookup gives null because it is no
    // AwakeRecorder.
    EXPECT_FALSE(Facade::GetManager<AwakeRecorder>(&engine, "SoundManager"));
}

TEST_F(StartUpTest, TypedAddManagerWithATakenNameReturnsTheExistingOne) {
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>(&engine, "X"), nullptr);  // attached: null
    auto first = Facade::GetManager<AwakeRecorder>(&engine, "X");
    ASSERT_TRUE(first);
    // The taken name hands back the stored manager and creates nothing, hence one component and
    // one Awake below.
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>(&engine, "X"), first);
    EXPECT_EQ(host->GetComponents<AwakeRecorder>().size(), 1u);
    EXPECT_EQ(g_awakes.size(), 1u);
}

TEST_F(StartUpTest, RemoveManagerDestroysTheComponent) {
    Facade::AddManager<AwakeRecorder>(&engine, "X");
    auto m = Facade::GetManager<AwakeRecorder>(&engine, "X");
    Facade::RemoveManager(&engine, "X");
    // The name is free at once; the component itself is checked after a frame. Holding m keeps the
    // object alive, so destroyed() can still be read.
    EXPECT_FALSE(Facade::HasManager(&engine, "X"));
    engine.RunFrames(1);
    EXPECT_TRUE(m->destroyed());
    EXPECT_TRUE(host->GetComponents<AwakeRecorder>().empty());
}

TEST_F(StartUpTest, AppGameManagerFindsTheHostAgainWhenItGoes) {
    EXPECT_EQ(Facade::AppGameManager(&engine), host);
    // The fixture still holds a shared pointer to the host, so the null below comes from its
    // destroyed state, not from freed memory.
    engine::DestroyImmediate(host.get());
    EXPECT_EQ(Facade::AppGameManager(&engine), nullptr);
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>(&engine, "X"),
              nullptr);  // no host: logged, nothing stored
    EXPECT_FALSE(Facade::HasManager(&engine, "X"));
    auto second = engine::GameObject::Create("GameManager", engine);
    EXPECT_EQ(Facade::AppGameManager(&engine), second);
}

TEST_F(StartUpTest, FirstLaunchStoresOneAndSendsPointOne) {
    // Starting from a value other than 0 shows that Main sets the switch itself.
    AppConst::DebugMode = 3;
    auto main = host->AddComponent<Main>();
    // Set after AddComponent and still used, so Main must not read the name while it is being
    // attached.
    main->ProjectName = "GoldHall";
    engine.RunFrames(1);
    EXPECT_EQ(AppConst::DebugMode, 0);
    EXPECT_FALSE(AppConst::LuaByteMode);
    EXPECT_TRUE(AppConst::LuaBundleMode);
    EXPECT_EQ(AppConst::AppName, "GoldHall");
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
    EXPECT_FALSE(DebugLog::isShowLog());
    EXPECT_EQ(Facade::ManagerNames(&engine).size(), 9u);
    EXPECT_EQ(engine.prefs().GetInt("isFistEnterGame"), 1);
    auto sent = EffectPoint::Sent();
    ASSERT_GE(sent.size(), 1u);  // the game manager's start sends "2" next
    EXPECT_EQ(sent[0].pointType, "1");
    EXPECT_EQ(sent[0].value, "");
    EXPECT_EQ(sent[0].imei, Util::GetEquipmentCode(engine));
}

TEST_F(StartUpTest, SecondLaunchStoresTwoAndSendsNothing) {
    // A stored 1 means one earlier launch; the start turns it into 2 and sends no point.
    engine.prefs().SetInt("isFistEnterGame", 1);
    host->AddComponent<Main>()->ProjectName = "Lumora";
    engine.RunFrames(1);
    EXPECT_EQ(engine.prefs().GetInt("isFistEnterGame"), 2);
    EXPECT_TRUE(EffectPoint::Sent().empty());
}

TEST_F(StartUpTest, EmptyProjectNameStartsNothing) {
    AppConst::LuaBundleMode = false;
    host->AddComponent<Main>();
    engine.RunFrames(2);
    EXPECT_TRUE(AppConst::LuaBundleMode);  // the switches are fixed before the check
    EXPECT_EQ(AppConst::AppName, "Lumora");
    EXPECT_EQ(shell.context().facade(), nullptr);
    EXPECT_TRUE(Facade::ManagerNames(&engine).empty());
    EXPECT_FALSE(engine.prefs().HasKey("isFistEnterGame"));
}

TEST_F(StartUpTest, EffectPointInstanceIsTheSceneComponentOrAnUnattachedOne) {
    // With no component in the scene both calls return the same unattached instance; once one is
    // attached, it is returned instead.
    auto loose = EffectPoint::Instance();
    EXPECT_EQ(loose->gameObject(), nullptr);
    EXPECT_EQ(EffectPoint::Instance(), loose);
    auto attached = host->AddComponent<EffectPoint>();
    EXPECT_EQ(EffectPoint::Instance(), attached);
    EXPECT_TRUE(EffectPoint::url.ends_with(":8080/login/service/game/record.json"));
}

// The editor reads the device code from the installation's imei.txt.
class EditorStartUpTest : public StartUpTest {
protected:
    void SetUp() override {
        // The shell was already built for Android, so the profile is changed in place, before the
        // base set-up creates the host.
        engine.profile().platform = engine::RuntimePlatform::WindowsEditor;
        StartUpTest::SetUp();
    }
};

TEST_F(EditorStartUpTest, AnUnreadableImeiFileDoesNotStopTheStart) {
    ASSERT_EQ(Util::GetRunPlatform(engine), 5);
    // A folder with the file's name exists but cannot be read as text, which forces the read to
    // fail.
    std::filesystem::create_directories(engine.application().dataPath() + "/imei.txt");
    host->AddComponent<Main>()->ProjectName = "GoldHall";
    engine.RunFrames(1);
    EXPECT_EQ(Facade::ManagerNames(&engine).size(), 9u);
    auto sent = EffectPoint::Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pointType, "1");
    // Neither the file nor a stored code supplies a value here, so the device identifier is sent.
    EXPECT_EQ(sent[0].imei, engine.systemInfo().deviceUniqueIdentifier());
}
