/*
 * Answers platform questions from the active profile and handles requests to open a URL or quit.
 * OpenURL and Quit record the request first and then call a hook if one is set, so the request can
 * be read back without any hook. SystemOpenURL is the part that starts a real program.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace lumora::engine {

bool Application::isEditor() const {
    switch (m_profile->platform) {
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::LinuxEditor:
            return true;
        default:
            return false;
    }
}

bool Application::isMobilePlatform() const {
    switch (m_profile->platform) {
        case RuntimePlatform::Android:
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::WSAPlayerARM:
            return true;
        default:
            return false;
    }
}

NetworkReachability Application::internetReachability() const {
    return m_profile->measureReachability ? MeasureReachability() : m_profile->internetReachability;
}

// Setting a value also turns measuring off; otherwise the getter would go on ignoring it.
void Application::SetInternetReachability(NetworkReachability r) {
    m_profile->internetReachability = r;
    m_profile->measureReachability = false;
}

void Application::OpenURL(const std::string& url) {
    m_openedURLs.push_back(url);
    if (m_onOpenURL) m_onOpenURL(url);
}

void Application::Quit(int exitCode) {
    m_quitRequested = true;
    m_exitCode = exitCode;
    // In an editor profile the request and exit code are only recorded, so the hook does not run.
    if (!isEditor() && m_onQuit) m_onQuit(exitCode);
}

bool Application::SystemOpenURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // The URL comes from scripts or servers: it goes to the opener as one argument, never
    // through a shell, so nothing in it can become a command.
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lumora::engine
