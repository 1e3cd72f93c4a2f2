/*
 * Posts start-up steps to the record service and keeps a copy of each in memory. SendEffectPoint
 * builds the point, records it under the mutex and starts Post as a routine, on the component or
 * on the engine. The current reporter is held weakly in _instance; s_unattached owns the one made
 * when no live reporter exists.
 */
#include "bridges/EffectPoint.h"

#include <cstdlib>

#include "core/ExWWW.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/web/WebRequest.h"

namespace lumora {
namespace {

// A variable that is set but empty counts as unset.
std::string UrlSetting() {
    const char* v = std::getenv(EffectPoint::kUrlVariable);
    return v && *v ? std::string(v) : std::string(EffectPoint::kDefaultUrl);
}

}  // namespace

std::weak_ptr<EffectPoint> EffectPoint::_instance;
// Read during static initialization; a later change of the environment is seen only after Reset.
std::string EffectPoint::url = UrlSetting();
std::mutex EffectPoint::s_mutex;
std::vector<EffectPoint::Point> EffectPoint::s_sent;
std::shared_ptr<EffectPoint> EffectPoint::s_unattached;

std::shared_ptr<EffectPoint> EffectPoint::Instance() {
    if (auto p = _instance.lock(); engine::IsAlive(p)) return p;
    // The strong reference keeps the new reporter alive between calls, since _instance alone would
    // let it expire.
    s_unattached = std::make_shared<EffectPoint>();
    _instance = s_unattached;
    return s_unattached;
}

// The component that woke last becomes the current reporter, replacing an earlier one.
void EffectPoint::Awake() {
    _instance = std::static_pointer_cast<EffectPoint>(shared_from_this());
}

void EffectPoint::SendEffectPoint(engine::Engine& e, const std::string& _pointType,
                                  const std::string& _value) {
    Point p{_pointType, Util::GetEquipmentCode(e), _value};
    {
        std::lock_guard lock(s_mutex);
        // Recorded before the post starts, so Sent also lists points whose post fails. It must
        // copy, because p is moved from below.
        s_sent.push_back(p);
    }
    // An instance outside the scene has no frame of its own to run on: the engine runs the post.
    if (gameObject() && isLive())
        StartCoroutine(Post(engine(), std::move(p)));
    else
        e.StartCoroutine(Post(e, std::move(p)));
}

// Static, with the point taken by value, so it uses nothing of the component after a suspension.
// The engine is held by reference and must outlive the routine.
engine::Routine EffectPoint::Post(engine::Engine& e, Point point) {
    engine::WWWForm form;
    form.AddField("pointType", point.pointType);
    form.AddField("imei", point.imei);
    form.AddField("value", point.value);
    auto request = ExWWW::WWW(e, url, form, engine::ThreadPriority::High);
    co_await request;
    // The record service's answer is not used; a failed post is ignored.
    (void)request->error();
}

// Returns a copy made under the lock, so callers can walk it while new points arrive.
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
    url = UrlSetting();
}

}  // namespace lumora
