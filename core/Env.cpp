/*
 * Supplies platform services from the current engine when there is one, and otherwise from a
 * single fallback Services object guarded by a mutex. Each accessor asks Engine::Current() anew,
 * so two calls can answer from different objects. The fallback is built on first use and replaced
 * whole by Install.
 */
#include "core/Env.h"

#include <memory>
#include <mutex>

#include "engine/core/Engine.h"

namespace lumora {
namespace {

struct Services {
    explicit Services(engine::PlatformProfile p)
        : profile(std::move(p)),
          application(profile),
          systemInfo(profile),
          prefs(profile.persistentDataPath, &engine::Debug::console()) {}
    // Must stay the first member: members initialise in declaration order, and the three below
    // read this one, p being moved from by then.
    engine::PlatformProfile profile;
    engine::Application application;
    engine::SystemInfo systemInfo;
    engine::PlayerPrefs prefs;
};

std::mutex g_mutex;
std::unique_ptr<Services> g_services;

Services& Get() {
    std::lock_guard lock(g_mutex);
    if (!g_services) g_services = std::make_unique<Services>(engine::PlatformProfile{});
    return *g_services;
}

}  // namespace

void Env::Install(engine::PlatformProfile profile) {
    // Built before the lock is taken. The assignment below destroys the old Services, so
    // references handed out from it end there.
    auto next = std::make_unique<Services>(std::move(profile));
    std::lock_guard lock(g_mutex);
    g_services = std::move(next);
}

void Env::Reset() {
    Install(engine::PlatformProfile{});
}

engine::PlatformProfile& Env::profile() {
    if (auto* e = engine::Engine::Current()) return e->profile();
    return Get().profile;
}
engine::Application& Env::application() {
    if (auto* e = engine::Engine::Current()) return e->application();
    return Get().application;
}
engine::PlayerPrefs& Env::prefs() {
    if (auto* e = engine::Engine::Current()) return e->prefs();
    return Get().prefs;
}
engine::SystemInfo& Env::systemInfo() {
    if (auto* e = engine::Engine::Current()) return e->systemInfo();
    return Get().systemInfo;
}

}  // namespace lumora
