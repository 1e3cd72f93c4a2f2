#include <gtest/gtest.h>

#include <filesystem>

#include "boot/Main.h"
#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/AppFacade.h"
#include "core/Controller.h"
#include "core/Env.h"
#include "core/Manager.h"
#include "core/ManagerTypes.h"
#include "core/PlaceholderManager.h"
#include "core/StartUpCommand.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine_services/TempDir.h"

using namespace lumora;

namespace {

std::vector<std::string> g_awakes;

// A manager class that records when its creation-time hook runs and what was registered then.
struct AwakeRecorder : Manager {
    const char* TypeName() const override { return "AwakeRecorder"; }
    void Awake() override {
        g_awakes.push_back("awake, registered " + std::to_string(Facade::ManagerNames().size()));
    }
};

// Every case starts from placeholders; the classes other layers registered come back after.
struct PlaceholdersOnly {
    PlaceholdersOnly() : saved(ManagerTypes::Snapshot()) { ManagerTypes::Restore({}); }
    ~PlaceholdersOnly() { ManagerTypes::Restore(std::move(saved)); }
    ManagerTypes::Table saved;
};

class StartUpTest : public ::testing::Test {
protected:
    PlaceholdersOnly placeholders;
    void SetUp() override {
        g_awakes.clear();
        // The real Lua manager (luahost/) registers itself; these cases start from placeholders.
        ManagerTypes::Unregister("LuaManager");
        host = engine::GameObject::Create("GameManager", engine);
    }
    void TearDown() override {
        Facade::Reset();
        Controller::Reset();
        EffectPoint::Reset();
        AppConst::Reset();
        DebugLog::Reset();
        Util::Reset();
        Env::Reset();
    }
    std::vector<std::string> ComponentNames() const {
        std::vector<std::string> out;
        for (auto& c : host->components())
            if (!c->destroyed()) out.push_back(c->TypeName());
        return out;
    }
    TempDir dir;
    engine::Engine engine{
        engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::Android, dir.path())};
    std::shared_ptr<engine::GameObject> host;
};

const std::vector<std::string> kNine = {"LuaManager",       "PanelManager",   "SoundManager",
                                        "SceneLoadManager", "TPAtlasManager", "NetworkManager",
                                        "ResourceManager",  "PayCallback",    "GameManager"};

}  // namespace

TEST_F(StartUpTest, AttachesTheNineManagersInOrderOnce) {
    AppFacade* f = AppFacade::Create();
    EXPECT_EQ(Facade::Instance(), f);
    EXPECT_TRUE(f->HasCommand("StartUp"));
    f->StartUp();
    EXPECT_FALSE(f->HasCommand("StartUp"));
    auto names = ComponentNames();
    std::vector<std::string> expected = {"Transform"};
    expected.insert(expected.end(), kNine.begin(), kNine.end());
    EXPECT_EQ(names, expected);
    for (const auto& n : kNine) {
        auto m = Facade::GetManager<engine::Component>(n);
        ASSERT_TRUE(m) << n;
        EXPECT_EQ(m->gameObject(), host.get());
    }
    f->StartUp();  // no command, no view: nothing happens
    EXPECT_EQ(ComponentNames(), expected);
}

TEST_F(StartUpTest, RegisteredClassesReplacePlaceholdersAndAwakeInOrder) {
    ManagerTypes::Register<AwakeRecorder>("LuaManager");
    ManagerTypes::Register<AwakeRecorder>("PayCallback");
    AppFacade::Create()->StartUp();
    // The Lua manager is created before every other one; each is stored after its Awake.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"awake, registered 0", "awake, registered 7"}));
    EXPECT_TRUE(Facade::GetManager<AwakeRecorder>("LuaManager"));
    EXPECT_TRUE(Facade::GetManager<AwakeRecorder>("PayCallback"));
    EXPECT_FALSE(Facade::GetManager<AwakeRecorder>("SoundManager"));
}

TEST_F(StartUpTest, TypedAddManagerWithATakenNameReturnsTheExistingOne) {
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>("X"), nullptr);  // attached: null
    auto first = Facade::GetManager<AwakeRecorder>("X");
    ASSERT_TRUE(first);
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>("X"), first);
    EXPECT_EQ(host->GetComponents<AwakeRecorder>().size(), 1u);
    EXPECT_EQ(g_awakes.size(), 1u);
}

TEST_F(StartUpTest, RemoveManagerDestroysTheComponent) {
    Facade::AddManager<AwakeRecorder>("X");
    auto m = Facade::GetManager<AwakeRecorder>("X");
    Facade::RemoveManager("X");
    EXPECT_FALSE(Facade::HasManager("X"));
    engine.RunFrames(1);
    EXPECT_TRUE(m->destroyed());
    EXPECT_TRUE(host->GetComponents<AwakeRecorder>().empty());
}

TEST_F(StartUpTest, AppGameManagerFindsTheHostAgainWhenItGoes) {
    EXPECT_EQ(Facade::AppGameManager(), host);
    engine::DestroyImmediate(host.get());
    EXPECT_EQ(Facade::AppGameManager(), nullptr);
    EXPECT_EQ(Facade::AddManager<AwakeRecorder>("X"), nullptr);  // no host: logged, nothing stored
    EXPECT_FALSE(Facade::HasManager("X"));
    auto second = engine::GameObject::Create("GameManager", engine);
    EXPECT_EQ(Facade::AppGameManager(), second);
}

TEST_F(StartUpTest, FirstLaunchStoresOneAndSendsPointOne) {
    AppConst::DebugMode = 3;
    auto main = host->AddComponent<Main>();
    main->ProjectName = "GoldHall";
    engine.RunFrames(1);
    EXPECT_EQ(AppConst::DebugMode, 0);
    EXPECT_FALSE(AppConst::LuaByteMode);
    EXPECT_TRUE(AppConst::LuaBundleMode);
    EXPECT_EQ(AppConst::AppName, "GoldHall");
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
    EXPECT_FALSE(DebugLog::isShowLog());
    EXPECT_EQ(Facade::ManagerNames().size(), 9u);
    EXPECT_EQ(Env::prefs().GetInt("isFistEnterGame"), 1);
    auto sent = EffectPoint::Sent();
    ASSERT_GE(sent.size(), 1u);  // the game manager's start sends "2" next
    EXPECT_EQ(sent[0].pointType, "1");
    EXPECT_EQ(sent[0].value, "");
    EXPECT_EQ(sent[0].imei, Util::GetEquipmentCode());
}

TEST_F(StartUpTest, SecondLaunchStoresTwoAndSendsNothing) {
    Env::prefs().SetInt("isFistEnterGame", 1);
    host->AddComponent<Main>()->ProjectName = "Lumora";
    engine.RunFrames(1);
    EXPECT_EQ(Env::prefs().GetInt("isFistEnterGame"), 2);
    EXPECT_TRUE(EffectPoint::Sent().empty());
}

TEST_F(StartUpTest, EmptyProjectNameStartsNothing) {
    AppConst::LuaBundleMode = false;
    host->AddComponent<Main>();
    engine.RunFrames(2);
    EXPECT_TRUE(AppConst::LuaBundleMode);  // the switches are fixed before the check
    EXPECT_EQ(AppConst::AppName, "Lumora");
    EXPECT_EQ(Facade::Instance(), nullptr);
    EXPECT_TRUE(Facade::ManagerNames().empty());
    EXPECT_FALSE(Env::prefs().HasKey("isFistEnterGame"));
}

TEST_F(StartUpTest, EffectPointInstanceIsTheSceneComponentOrAnUnattachedOne) {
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
        engine.profile().platform = engine::RuntimePlatform::WindowsEditor;
        StartUpTest::SetUp();
    }
};

TEST_F(EditorStartUpTest, AnUnreadableImeiFileDoesNotStopTheStart) {
    ASSERT_EQ(Util::GetRunPlatform(), 5);
    std::filesystem::create_directories(Env::application().dataPath() + "/imei.txt");
    host->AddComponent<Main>()->ProjectName = "GoldHall";
    engine.RunFrames(1);
    EXPECT_EQ(Facade::ManagerNames().size(), 9u);
    auto sent = EffectPoint::Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pointType, "1");
    EXPECT_EQ(sent[0].imei, Env::systemInfo().deviceUniqueIdentifier());
}
