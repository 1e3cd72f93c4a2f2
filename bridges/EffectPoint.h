#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Reports the numbered steps of the first start-up (the funnel) to the record service as a
// form post: "pointType", "imei" (the device code), "value". Posts are fire-and-forget: the
// answer and any error are discarded, nothing is retried.
class EffectPoint : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "EffectPoint"; }

    // Set when a component is created (on Awake); callers use it directly.
    static std::shared_ptr<EffectPoint> _instance;
    // _instance, or a new unattached instance stored there when none exists.
    static std::shared_ptr<EffectPoint> Instance();

    // The record endpoint. A deployment setting: the environment variable LUMORA_RECORD_URL,
    // else the default below. Never logged.
    static std::string url;
    static constexpr const char* kDefaultUrl = "http://127.0.0.1:8080/login/service/game/record.json";
    static constexpr const char* kUrlVariable = "LUMORA_RECORD_URL";

    // Starts the post and returns at once.
    void SendEffectPoint(const std::string& _pointType, const std::string& _value);

    // Tests: called with every point sent, before the post starts.
    using Recorder = std::function<void(const std::string& pointType, const std::string& value)>;
    static void SetRecorder(Recorder r);
    // Forgets the instance, the recorder and a changed url (tests).
    static void Reset();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine Post(std::string pointType, std::string value);
};

}  // namespace lumora
