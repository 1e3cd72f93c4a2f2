#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Reports the numbered steps of the first start-up (the funnel) to the record service. This
// build records each point with the form it would post (pointType, imei, value) instead of
// posting it.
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
    // _instance, or (none alive) a new instance that belongs to no scene object.
    static std::shared_ptr<EffectPoint> Instance();
    // The record endpoint.
    static std::string url;

    void Awake() override;
    // Returns at once.
    void SendEffectPoint(const std::string& _pointType, const std::string& _value);

    // Every point sent so far in this process, in order.
    static std::vector<Point> Sent();
    static void ClearSent();
    // Forgets the instances and the sent points (tests).
    static void Reset();

private:
    static std::mutex s_mutex;
    static std::vector<Point> s_sent;
    static std::shared_ptr<EffectPoint> s_unattached;
};

}  // namespace lumora
