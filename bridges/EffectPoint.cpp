#include "bridges/EffectPoint.h"

#include "core/Util.h"

namespace lumora {

std::weak_ptr<EffectPoint> EffectPoint::_instance;
std::string EffectPoint::url = "http://127.0.0.1:8080/login/service/game/record.json";
std::mutex EffectPoint::s_mutex;
std::vector<EffectPoint::Point> EffectPoint::s_sent;
std::shared_ptr<EffectPoint> EffectPoint::s_unattached;

std::shared_ptr<EffectPoint> EffectPoint::Instance() {
    if (auto p = _instance.lock(); engine::IsAlive(p)) return p;
    s_unattached = std::make_shared<EffectPoint>();
    _instance = s_unattached;
    return s_unattached;
}

void EffectPoint::Awake() {
    _instance = std::static_pointer_cast<EffectPoint>(shared_from_this());
}

void EffectPoint::SendEffectPoint(const std::string& _pointType, const std::string& _value) {
    Point p{_pointType, Util::GetEquipmentCode(), _value};
    std::lock_guard lock(s_mutex);
    s_sent.push_back(std::move(p));
}

std::vector<EffectPoint::Point> EffectPoint::Sent() {
    std::lock_guard lock(s_mutex);
    return s_sent;
}

void EffectPoint::ClearSent() {
    std::lock_guard lock(s_mutex);
    s_sent.clear();
}

void EffectPoint::Reset() {
    ClearSent();
    _instance.reset();
    s_unattached.reset();
}

}  // namespace lumora
