#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformProfile.h"

namespace lumora::engine {

// The application's view of its platform, read from (and written to) one PlatformProfile that
// must outlive it. OpenURL and Quit are recorded and passed to handlers the owner installs; with
// none installed nothing leaves the process.
class Application {
public:
    using OpenURLHandler = std::function<void(const std::string& url)>;
    using QuitHandler = std::function<void(int exitCode)>;

    explicit Application(PlatformProfile& profile) : m_profile(&profile) {}

    RuntimePlatform platform() const { return m_profile->platform; }
    bool isEditor() const;
    bool isMobilePlatform() const;
    bool isConsolePlatform() const { return false; }
    bool isPlaying() const { return true; }

    const std::string& dataPath() const { return m_profile->dataPath; }
    const std::string& persistentDataPath() const { return m_profile->persistentDataPath; }
    const std::string& streamingAssetsPath() const { return m_profile->streamingAssetsPath; }
    const std::string& temporaryCachePath() const { return m_profile->temporaryCachePath; }

    SystemLanguage systemLanguage() const { return m_profile->systemLanguage; }
    // Forced or measured, as the profile says.
    NetworkReachability internetReachability() const;
    // Forces a value from now on (tests switch the network off and on mid-run).
    void SetInternetReachability(NetworkReachability r);

    int targetFrameRate() const { return m_profile->targetFrameRate; }
    void setTargetFrameRate(int fps) { m_profile->targetFrameRate = fps; }

    const std::string& productName() const { return m_profile->productName; }
    const std::string& companyName() const { return m_profile->companyName; }
    const std::string& version() const { return m_profile->version; }
    const std::string& identifier() const { return m_profile->identifier; }

    bool runInBackground = false;

    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    void SetOpenURLHandler(OpenURLHandler h) { m_onOpenURL = std::move(h); }

    // Recorded on every platform; the handler (the engine stops its loop) runs except in an
    // editor, which ignores Quit as the engine does.
    void Quit(int exitCode = 0);
    bool quitRequested() const { return m_quitRequested; }
    int exitCode() const { return m_exitCode; }
    void SetQuitHandler(QuitHandler h) { m_onQuit = std::move(h); }

    PlatformProfile& profile() { return *m_profile; }
    const PlatformProfile& profile() const { return *m_profile; }

    // Hands an http(s) URL to the desktop's opener (xdg-open, no shell in between); other
    // schemes are refused. For a player that wants OpenURL acted on:
    // SetOpenURLHandler(SystemOpenURL).
    static bool SystemOpenURL(const std::string& url);

private:
    PlatformProfile* m_profile;
    std::vector<std::string> m_openedURLs;
    OpenURLHandler m_onOpenURL;
    QuitHandler m_onQuit;
    bool m_quitRequested = false;
    int m_exitCode = 0;
};

}  // namespace lumora::engine
