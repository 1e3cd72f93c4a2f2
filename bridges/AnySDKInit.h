#pragma once

#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Placed in the start scene: drives the channel-aggregation SDK (login, logout, account switch,
// tool bar, real-name registration, role data, payment). Its plugins answer by message to
// UserExternalCall and IAPExternalCall on this object.
class AnySDKInit : public engine::MonoBehaviour {
public:
    // Deployment settings of the channel build, read from the environment; never logged.
    struct Settings {
        std::string appKey, appSecret, privateKey, oauthLoginServer;
        static Settings FromEnvironment();
    };
    static constexpr const char* kDefaultLoginServer =
        "http://127.0.0.1:51101/?service=hall_server&mid=2045";

    AnySDKInit();
    const char* TypeName() const override { return "AnySDKInit"; }

    static std::shared_ptr<AnySDKInit> Instance();
    void Awake() override;
    void Start() override;

    void LoginGame(const std::string& EquipmentCode, const std::string& IPAddress);
    bool IsSupportExitFunc();
    void LoginOut();
    void SwitchAccount();
    std::string GetChannelID();
    // Throws when Info is not a JSON object, before anything is sent.
    void PayGoods(const std::string& orderid, const std::string& Info,
                  const std::string& productid);
    void submitLoginGameRole(const std::string& typePlat, const std::string& uid);
    void ShowToolBar();
    void HideToolBar();
    void realNameRegister();
    // Plugin callbacks. A missing or non-numeric "code" fails the callback.
    void UserExternalCall(const std::string& msg);
    void IAPExternalCall(const std::string& msg);

private:
    Settings m_settings;
    static std::shared_ptr<AnySDKInit> s_instance;
};

}  // namespace lumora
