/*
 * Publishes the AppConst settings to the reflection system under the class name "AppConst", each
 * with a short description. Fields are registered by the address of their static variable,
 * TimerInterval by value and FrameworkRoot through its function. The quoted names are separate
 * from the C++ identifiers: renaming a member leaves the registered name as it was, and the
 * compiler does not check that the two agree. A new setting needs a declaration, a definition, a
 * line in Reset and an entry here.
 */
#include "core/AppConst.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterAppConstClasses() {
    // The builder arrives as auto&, so the lambda names no builder type; each chained Doc
    // describes the entry made just before it.
    engine::ClassRegistrar<AppConst> reg{
        "AppConst", [](auto& c) {
            c.Static().Doc(
                "The shell's settings: debug level, content names, server addresses and versions");
            // An int and not a flag, so levels above 1 can be told apart; it starts at 0.
            c.StaticField("DebugMode", &AppConst::DebugMode)
                .Doc("Developer level: 0 shipped behaviour, above 0 the developer paths");
            c.StaticField("LuaByteMode", &AppConst::LuaByteMode)
                .Doc("Kept for scripts; the shell does not read it");
            // Starts false, and Reset makes it false again, so the start-up's choice does not
            // outlast a Reset.
            c.StaticField("LuaBundleMode", &AppConst::LuaBundleMode)
                .Doc("Scripts load from script bundles when true (the start-up sets it)");
            c.StaticField("GameFrameRate", &AppConst::GameFrameRate)
                .Doc("The frame rate set when the game manager starts");
            // Starts true, so the update stays enabled until something writes false here.
            c.StaticField("UpdateMode", &AppConst::UpdateMode)
                .Doc("Whether the hot update runs; from the web configuration");
            c.StaticField("SocketPort", &AppConst::SocketPort)
                .Doc("Kept for scripts; the shell does not read it");
            c.StaticField("isNeedToDown", &AppConst::isNeedToDown)
                .Doc("Set while a new installation package is offered");
            c.StaticField("isDownLoadSource", &AppConst::isDownLoadSource)
                .Doc("True while resource files are downloading");
            // Writing this field also changes FrameworkRoot, which appends the current AppName,
            // but not AppPrefix, which was built from the initial name.
            c.StaticField("AppName", &AppConst::AppName)
                .Doc("The application's name; lower-cased, it names the data folder");
            // Starts as "Lua/" with its closing slash, unlike AssetDir, which has none; code that
            // joins paths has to allow for the difference.
            c.StaticField("LuaTempDir", &AppConst::LuaTempDir)
                .Doc("Kept for scripts; the shell does not read it");
            c.StaticField("AppPrefix", &AppConst::AppPrefix)
                .Doc("The first AppName and \"_\": the prefix of saved volume keys");
            c.StaticField("AssetDir", &AppConst::AssetDir)
                .Doc("The packaged content folder's name on desktop and in the editor");
            // The spelling "Mian" is part of the registered name, here and in MianCtrlName, so a
            // script has to use it letter for letter.
            c.StaticField("MianAssetBundleInfo", &AppConst::MianAssetBundleInfo)
                .Doc("The main (hall) content's package name; from the web configuration");
            c.StaticField("MianCtrlName", &AppConst::MianCtrlName)
                .Doc("The main content's controller name; from the web configuration");
            c.StaticField("Global_UI", &AppConst::Global_UI)
                .Doc("The name of the panel manager's global UI object");
            c.StaticField("SoundBundleName", &AppConst::SoundBundleName)
                .Doc("The sound bundle's name");
            // Starts with the same text as SoundBundleName, "sound", but is a separate variable:
            // changing one leaves the other as it was.
            c.StaticField("CommonSoundBundleName", &AppConst::CommonSoundBundleName)
                .Doc("The shared sound bundle's name");
            // Starts empty, as do the login URLs and AdUrl, so a reader must be ready for empty
            // text before the configuration is in.
            c.StaticField("Key", &AppConst::Key)
                .Doc(
                    "The key of the web configuration's encrypted addresses; from the "
                    "configuration");
            c.StaticField("WebUrl", &AppConst::WebUrl).Doc("The main content's primary base URL");
            c.StaticField("WebUrl1", &AppConst::WebUrl1)
                .Doc("The main content's first backup base URL");
            c.StaticField("WebUrl2", &AppConst::WebUrl2)
                .Doc("The main content's second backup base URL");
            c.StaticField("UserId", &AppConst::UserId)
                .Doc("Kept for scripts; the shell does not read it");
            c.StaticField("SocketAddress", &AppConst::SocketAddress)
                .Doc("Kept for scripts; the shell does not read it");
            c.StaticField("luaAsset", &AppConst::luaAsset)
                .Doc("The debug console's script-bundle URL; from the web configuration");
            // Set independently of luaAsset, so a different chunk at that URL needs a new hash
            // here too.
            c.StaticField("luaAssetSha256", &AppConst::luaAssetSha256)
                .Doc(
                    "SHA-256 (hex) the chunk at luaAsset must have to run; from the web "
                    "configuration's LuaAssetSha256 setting");
            c.StaticField("DebugAddress", &AppConst::DebugAddress)
                .Doc("The debug console's connect address when ip.txt gives none");
            c.StaticField("Channel_id_CS", &AppConst::Channel_id_CS)
                .Doc("The distribution channel id; from the packaged system file");
            c.StaticField("ConfigUrl", &AppConst::ConfigUrl)
                .Doc("The web configuration's URL; from the packaged system file");
            c.StaticField("CurVersion", &AppConst::CurVersion)
                .Doc("The installed package's version; from the packaged system file");
            c.StaticField("BulidSvnVer", &AppConst::BulidSvnVer)
                .Doc("The build's revision label; from the packaged system file");
            c.StaticField("DownloadUrl", &AppConst::DownloadUrl)
                .Doc("Where a new installation package is fetched; from the web configuration");
            c.StaticField("VerUrl", &AppConst::VerUrl)
                .Doc("Version and notice text for scripts; from the web configuration");
            c.StaticField("LoadAssetBundlePath", &AppConst::LoadAssetBundlePath)
                .Doc("Kept for scripts; the shell does not read it");
            // Separate from WebUrl1 and WebUrl2: a write to one pair does not reach the other.
            c.StaticField("gameLuauseStr1", &AppConst::gameLuauseStr1)
                .Doc("The first backup URL as the configuration gives it");
            c.StaticField("gameLuauseStr2", &AppConst::gameLuauseStr2)
                .Doc("The second backup URL as the configuration gives it");
            // The login URLs are six separate strings and not an array, so each has its own entry
            // and its own line in Reset.
            c.StaticField("LoginUrl1", &AppConst::LoginUrl1)
                .Doc("Login service URL 1, decrypted from the configuration");
            c.StaticField("LoginUrl2", &AppConst::LoginUrl2)
                .Doc("Login service URL 2, decrypted from the configuration");
            c.StaticField("LoginUrl3", &AppConst::LoginUrl3)
                .Doc("Login service URL 3, decrypted from the configuration");
            c.StaticField("LoginUrl4", &AppConst::LoginUrl4)
                .Doc("Login service URL 4, decrypted from the configuration");
            c.StaticField("LoginUrl5", &AppConst::LoginUrl5)
                .Doc("Login service URL 5, decrypted from the configuration");
            c.StaticField("LoginUrl6", &AppConst::LoginUrl6)
                .Doc("Login service URL 6, decrypted from the configuration");
            c.StaticField("AdUrl", &AppConst::AdUrl)
                .Doc("The advertising URL, decrypted from the configuration");
            // A constexpr member passed by value and not by address: there is no variable behind
            // it to write to, and Reset has nothing to restore.
            c.StaticConst("TimerInterval", AppConst::TimerInterval)
                .Doc("The timer interval constant, 1");
            // Registered as a function because the path depends on the engine passed in and on the
            // current AppName; there is no stored string to assign.
            c.StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot)
                .Doc("The application data folder and \"/\" AppName");
        }};
}

}  // namespace lumora
