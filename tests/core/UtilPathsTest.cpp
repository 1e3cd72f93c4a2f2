/*
 * Checks how Util chooses folders and URLs for each platform, and how it finds and opens files
 * there. The path cases compare against literal strings built from the temporary root, while the
 * file cases create real files in those folders and change one thing at a time. Use replaces the
 * shell, so the cases ask engine() again after it. Files that are missing or cannot be read are
 * expected to give empty or null results, not exceptions.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include "UtilFixture.h"
#include "content/Scrambler.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "engine/web/FileUrl.h"
#include "engine_assets/ConsoleRecorder.h"

using namespace lumora;
using engine::RuntimePlatform;

// Two shells side by side: each call reads the platform and folders of the engine it is made
// for (from C++ and from scripts), not those of the shell made last.
TEST_F(UtilTest, EachCallReadsTheEngineItIsMadeFor) {
    // The phone shell is made last and stays alive, so a lookup of the newest shell would answer 3
    // for both engines; engine() must still give 2.
    lumora::testing::FreshShell phone{
        engine::PlatformProfile::ForPlatform(RuntimePlatform::IPhonePlayer, dir.path() + "/ios")};
    EXPECT_EQ(Util::GetRunPlatform(engine()), 2);
    EXPECT_EQ(Util::GetRunPlatform(phone.engine()), 3);
    EXPECT_NE(Util::DataPath(engine()), Util::DataPath(phone.engine()));
    const auto& registry = engine::Registry::Instance();
    EXPECT_EQ(registry.InvokeStatic("Util", "GetRunPlatform", {}, &engine()).AsInteger(), 2);
    EXPECT_EQ(registry.InvokeStatic("Util", "GetRunPlatform", {}, &phone.engine()).AsInteger(), 3);
    // Without an engine there is no platform to read, and the call must throw rather than fall
    // back to one of the two live shells.
    EXPECT_THROW(registry.InvokeStatic("Util", "GetRunPlatform", {}), engine::ReflectError);
}

TEST_F(UtilTest, PathRulesOverEveryPlatformCode) {
    // One row per platform and debug mode: code is the GetRunPlatform result, the folders end in a
    // slash, and local is the URL of f.txt inside the data folder.
    struct Case {
        RuntimePlatform platform;
        int code;
        int debugMode;
        std::string data, content, contentWWW, local;
    };
    // R is the temp root; the application name has capitals.
    const std::string R = dir.path();
    // The expected folder is in lower case with the space kept: My Hall becomes my hall.
    const std::string dev = R + "/persistent/my hall/";
    const std::string sa = R + "/Data/StreamingAssets/";
    // R begins with a slash, so after "file:" a local URL has one slash on Android, two on desktop
    // and four on the iPhone. A non-zero debug mode moves the data folder to StreamingAssets on
    // WebGL, Linux and the macOS editor, but not on Android. The Windows player uses
    // StreamingAssets even at 0, while the WSA player shares its code 1 and keeps the persistent
    // folder.
    const Case cases[] = {
        {RuntimePlatform::WebGLPlayer, 0, 0, dev, sa, "file://" + sa, "file:/" + dev + "f.txt"},
        {RuntimePlatform::WebGLPlayer, 0, 1, sa, sa, "file://" + sa, "file:/" + sa + "f.txt"},
        {RuntimePlatform::WindowsPlayer, 1, 0, sa, sa, "file://" + sa, "file:/" + sa + "f.txt"},
        {RuntimePlatform::WSAPlayerX64, 1, 0, dev, sa, "file://" + sa, "file:/" + dev + "f.txt"},
        {RuntimePlatform::Android, 2, 0, R + "/files/my hall/", "file://" + R + "/assets/",
         "file://" + R + "/assets/", "file:" + R + "/files/my hall/f.txt"},
        {RuntimePlatform::Android, 2, 1, R + "/files/my hall/", "file://" + R + "/assets/",
         "file://" + R + "/assets/", "file:" + R + "/files/my hall/f.txt"},
        {RuntimePlatform::IPhonePlayer, 3, 0, R + "/Library/Caches/my hall/", R + "/Data/Raw/",
         "file://" + R + "/Data/Raw/", "file:///" + R + "/Library/Caches/my hall/f.txt"},
        {RuntimePlatform::OSXPlayer, 4, 0, dev, sa, "file://" + sa, "file:/" + dev + "f.txt"},
        {RuntimePlatform::LinuxPlayer, 4, 0, dev, sa, "file://" + sa, "file:/" + dev + "f.txt"},
        {RuntimePlatform::LinuxPlayer, 4, 2, sa, sa, "file://" + sa, "file:/" + sa + "f.txt"},
        {RuntimePlatform::WindowsEditor, 5, 0, dev, sa, "file://" + sa, "file:/" + dev + "f.txt"},
        {RuntimePlatform::OSXEditor, 5, 1, sa, sa, "file://" + sa, "file:/" + sa + "f.txt"},
    };
    // Set once before the loop: the name has to survive each Use, since every row expects the same
    // folder name.
    AppConst::AppName = "My Hall";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::RuntimePlatformName(c.platform)) + " debug " +
                     std::to_string(c.debugMode));
        // The platform is changed before anything is asked, so each row gets an engine of its own.
        Use(c.platform);
        AppConst::DebugMode = c.debugMode;
        EXPECT_EQ(Util::GetRunPlatform(engine()), c.code);
        EXPECT_EQ(Util::DataPath(engine()), c.data);
        EXPECT_EQ(Util::AppContentPath(engine()), c.content);
        EXPECT_EQ(Util::AppContentPathWWW(engine()), c.contentWWW);
        EXPECT_EQ(Util::LocalPathForWWW(engine(), "f.txt"), c.local);
        // The URL forms differ in their slashes, yet each must turn back into the plain data path,
        // or a local request would miss the file.
        EXPECT_EQ(engine::FileUrlToPath(Util::LocalPathForWWW(engine(), "f.txt")),
                  Util::DataPath(engine()) + "f.txt");
        // Only the two player platforms count as Apple; the macOS editor does not.
        EXPECT_EQ(Util::isApplePlatform(engine()), c.platform == RuntimePlatform::IPhonePlayer ||
                                                       c.platform == RuntimePlatform::OSXPlayer);
    }
}

TEST_F(UtilTest, DataPathOnAndroidEndsInTheLowerCasedName) {
    AppConst::AppName = "GoldenHALL";
    EXPECT_TRUE(Util::DataPath(engine()).ends_with("/goldenhall/"));
}

TEST_F(UtilTest, FilePathPrefersTheDataFolderThenSearchesPackagedContent) {
    Use(RuntimePlatform::LinuxPlayer);
    namespace fs = std::filesystem;
    fs::create_directories(Util::DataPath(engine()));
    fs::create_directories(Util::AppContentPath(engine()) + "b_ui");
    // a_sound comes first by name, but its panel.vxb lies one level too deep, so the match has to
    // come from b_ui.
    fs::create_directories(Util::AppContentPath(engine()) + "a_sound/deep");
    std::ofstream(Util::AppContentPath(engine()) + "b_ui/panel.vxb") << "x";
    std::ofstream(Util::AppContentPath(engine()) + "a_sound/other.vxb") << "x";
    std::ofstream(Util::AppContentPath(engine()) + "a_sound/deep/panel.vxb")
        << "x";  // not first-level
    std::ofstream(Util::AppContentPath(engine()) + "b_ui/panel.txt") << "x";
    EXPECT_EQ(Util::FilePath(engine(), "panel.vxb", "*.vxb"),
              Util::AppContentPath(engine()) + "b_ui/panel.vxb");
    // The file does exist in b_ui, but its name does not fit the pattern, so the search passes
    // over it.
    EXPECT_EQ(Util::FilePath(engine(), "panel.txt", "*.vxb"), "");
    EXPECT_EQ(Util::FilePath(engine(), "missing.vxb", "*.vxb"), "");
    // Now both places have the file, and the copy in the data folder hides the packaged one.
    std::ofstream(Util::DataPath(engine()) + "panel.vxb") << "x";
    EXPECT_EQ(Util::FilePath(engine(), "panel.vxb", "*.vxb"),
              Util::DataPath(engine()) + "panel.vxb");

    Use(RuntimePlatform::Android);  // no search of packaged content there
    EXPECT_EQ(Util::FilePath(engine(), "panel.vxb", "*.vxb"), "");
}

TEST_F(UtilTest, LoadFromFileUnscramblesAndOpensTheBundle) {
    engine::AssetBundleWriter w("ui_bundle");
    w.AddFile("hello", "TextAsset", "hello.txt", std::string_view("Hello there"));
    std::string error;
    auto plain = w.Build(error);
    // An empty result means that the build failed and error says why; going on would only test an
    // empty file.
    ASSERT_FALSE(plain.empty()) << error;
    const std::string file = dir / "ui.vxb";
    // Only scrambled bytes reach the disk, so the bundle opens only if the loader undoes the
    // scrambling.
    auto scrambled = Scrambler::byteEncoding(plain);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(scrambled.data()), scrambled.size());
    auto b = Util::LoadFromFile(file);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bundleName(), "ui_bundle");
    EXPECT_TRUE(b->Contains("hello"));
    // Releases the bundle before the same file is opened a second time.
    b->Unload(true);

    // The loop below polls until the load is done. It has no time limit, so a request that never
    // finishes would hang the case.
    auto req = Util::LoadFromFileAsync(file);
    ASSERT_TRUE(req);
    while (!req->isDone()) std::this_thread::yield();
    ASSERT_TRUE(req->assetBundle());
    req->assetBundle()->Unload(true);

    EXPECT_EQ(Util::LoadFromFile(dir / "missing"), nullptr);
    // Content that is no bundle gives null, the same answer as a missing file.
    std::ofstream(dir / "junk") << "not a bundle";
    EXPECT_EQ(Util::LoadFromFile(dir / "junk"), nullptr);
}

TEST_F(UtilTest, GetFileText) {
    std::ofstream(dir / "t.txt") << "line1\nline2";
    EXPECT_EQ(Util::GetFileText(dir / "t.txt"), "line1\nline2");
    EXPECT_EQ(Util::GetFileText(dir / "none"), "");
}

TEST_F(UtilTest, AFileThatCannotBeReadIsAnsweredLikeAMissingOneWithOneLogLine) {
    engine::test::ConsoleRecorder console;
    const std::string folder = dir / "a folder";  // stands in for any file that will not read
    std::filesystem::create_directories(folder);
    // Each entry turns its own empty answer, an empty string or a null pointer, into one bool, so
    // the loop can treat all three alike.
    struct Case {
        const char* what;
        std::function<bool()> emptyResult;
    } cases[] = {
        {"GetFileText", [&] { return Util::GetFileText(folder).empty(); }},
        {"LoadFromFile", [&] { return Util::LoadFromFile(folder) == nullptr; }},
        {"LoadFromFileAsync", [&] { return Util::LoadFromFileAsync(folder) == nullptr; }},
    };
    for (const auto& c : cases) {
        // Drops whatever was logged before, so that the newline count below concerns this call
        // alone.
        console.Take();
        bool empty = false;
        EXPECT_NO_THROW(empty = c.emptyResult()) << c.what;
        EXPECT_TRUE(empty) << c.what;
        const std::string logged = console.Take();
        EXPECT_TRUE(logged.starts_with("Error: ")) << c.what << ": " << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
        // The line must name the path, so that a reader of the log can tell which file failed.
        EXPECT_NE(logged.find(folder), std::string::npos) << logged;
    }
}

TEST_F(UtilTest, CheckRuntimeFileInTheEditorOnly) {
    namespace fs = std::filesystem;
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), 0);  // Android
    Use(RuntimePlatform::WindowsEditor);
    const std::string sa = engine().application().dataPath() + "/StreamingAssets/";
    // Two checks run in order in the editor: -1 while StreamingAssets has no files.txt, then -2
    // while the Generate folder is missing or empty. Here both are lacking, and the first check
    // decides.
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), -1);
    fs::create_directories(sa);
    std::ofstream(sa + "other.txt") << "x";
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), -1);
    std::ofstream(sa + "files.txt") << "x";
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), -2);
    fs::create_directories(AppConst::FrameworkRoot(engine()) + "/Generate");
    // The folder alone is not enough; it must contain something, as the next step shows.
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), -2);
    std::ofstream(AppConst::FrameworkRoot(engine()) + "/Generate/api.lua") << "x";
    EXPECT_EQ(Util::CheckRuntimeFile(engine()), 0);
}
