#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::engine {
class Engine;
}

namespace lumora {

// Outgoing calls to the host for the channel logins and shares it implements, the clipboard and
// a battery receiver. The answers come back through PayCallback.
class YsdkCallback {
public:
    static void LoginByQQorWX(int32_t i);
    static void WXLoginByAndroid();
    static void SwitchLoginBD();
    static void LoginOut();
    static void AutoLogin();
    static void Login360();
    static void Init360UserInfo(const std::string& uid, int32_t vip_days);
    static void Switch360Account();
    static void WXShare(int32_t type, const std::string& content, const std::string& title,
                        const std::string& descriptions);
    // Takes a UI screenshot first; without one, only an error line in the file log.
    static void JieTuShareAndroid(engine::Engine& e, int32_t type);
    static void ShareEWMAndroid(const std::vector<uint8_t>& b, int32_t type);
    static void LoginThird();
    static void LoginOutThird();
    static void SwitchAccountThird();
    // "" on failure.
    static std::string GetClipBoardContent();
    static void CopyClipBoardContent(const std::string& content);
    static void RegisterBatteryReceiver();
};

}  // namespace lumora
