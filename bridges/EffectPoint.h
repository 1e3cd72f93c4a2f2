#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Reports the numbered steps of the first start-up (the funnel) to the record service as a form
// post: "pointType", "imei" (the device code), "value". Posts are fire-and-forget: the answer and
// any error are discarded, nothing is retried. Every point is also recorded (Sent) for tests.
class EffectPoint : public engine::MonoBehaviour {
public:
    struct Point {
        std::string pointType;
        std::string imei;
        std::string value;
    };

    const char* TypeName() const override { return "EffectPoint"; }

    // Set when the component is created.
    static std::weak_ptr<EffectPoint> _instance;
    // _instance, or (none alive) a new instance that belongs to no scene object; its posts run
    // as engine-owned routines.
    static std::shared_ptr<EffectPoint> Instance();
    // The record endpoint. A deployment setting: the environment variable LUMORA_RECORD_URL,
    // else the default. Never logged (the form carries the device code).
    static std::string url;
    static constexpr const char* kDefaultUrl =
        "http://127.0.0.1:8080/login/service/game/record.json";
    static constexpr const char* kUrlVariable = "LUMORA_RECORD_URL";

    void Awake() override;
    // Starts the post and returns at once: on this component's object, or (an instance of no
    // object) as a routine of e, the engine the call is made for, whose device code it sends.
    void SendEffectPoint(engine::Engine& e, const std::string& _pointType,
                         const std::string& _value);

    // Every point sent so far in this process, in order.
    static std::vector<Point> Sent();
    static void ClearSent();
    // Forgets the instances and the sent points, and reads the url setting again (tests).
    static void Reset();

private:
    static engine::Routine Post(engine::Engine& e, Point point);

    static std::mutex s_mutex;
    static std::vector<Point> s_sent;
    static std::shared_ptr<EffectPoint> s_unattached;
};

}  // namespace lumora
