#include "bridges/EffectPoint.h"

#include <cstdlib>

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/web/WebRequest.h"
#include "hotupdate/ExWWW.h"

namespace lumora {
namespace {

std::string UrlSetting() {
    const char* v = std::getenv(EffectPoint::kUrlVariable);
    return v && *v ? std::string(v) : std::string(EffectPoint::kDefaultUrl);
}

EffectPoint::Recorder& RecorderSlot() {
    static EffectPoint::Recorder r;
    return r;
}

}  // namespace

std::shared_ptr<EffectPoint> EffectPoint::_instance;
std::string EffectPoint::url = UrlSetting();

std::shared_ptr<EffectPoint> EffectPoint::Instance() {
    if (!_instance) _instance = std::make_shared<EffectPoint>();
    return _instance;
}

void EffectPoint::Awake() { _instance = std::static_pointer_cast<EffectPoint>(shared_from_this()); }

void EffectPoint::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void EffectPoint::SetRecorder(Recorder r) { RecorderSlot() = std::move(r); }

void EffectPoint::Reset() {
    _instance.reset();
    RecorderSlot() = nullptr;
    url = UrlSetting();
}

void EffectPoint::SendEffectPoint(const std::string& _pointType, const std::string& _value) {
    if (auto& r = RecorderSlot()) r(_pointType, _value);
    // An instance outside the scene has no frame of its own to run on: the engine runs the post.
    if (gameObject() && isLive()) {
        StartCoroutine(Post(_pointType, _value));
    } else if (auto* e = engine::Engine::Current()) {
        e->StartCoroutine(Post(_pointType, _value));
    }
}

engine::Routine EffectPoint::Post(std::string pointType, std::string value) {
    engine::WWWForm form;
    form.AddField("pointType", pointType);
    form.AddField("imei", Util::GetEquipmentCode());
    form.AddField("value", value);
    auto request = ExWWW::WWW(url, form, engine::ThreadPriority::High);
    co_await request;
    // The record service's answer is not used; a failed post is ignored.
    (void)request->error();
}

}  // namespace lumora
