/*
 * A component for tests that logs its hooks and can run a callback in many of them. Each hook
 * override goes through one helper, which writes the entry first and then runs the action. Join
 * turns the log into a single string for comparison.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {

using Log = std::vector<std::string>;

// Writes "<object name>.<hook>" for every hook it receives; tests can hang actions on hooks.
class Recorder : public MonoBehaviour {
public:
    static inline Log* s_log = nullptr;  // where new recorders write
    // Copied once, at construction: changing s_log later does not redirect existing recorders, and
    // the log must outlive them.
    Log* log = s_log;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate,
        onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)", {}); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationQuit() override { Note("OnApplicationQuit", {}); }

private:
    // The entry comes before the action, so whatever the action triggers is logged after it, and
    // an action that throws still leaves its entry. Without a log the action runs all the same.
    void Note(const char* hook, const std::function<void(Recorder&)>& fn) {
        if (log) log->push_back(gameObject()->name() + "." + hook);
        if (fn) fn(*this);
    }
};

// Puts a space between entries but none at the ends; an empty log gives an empty string.
inline std::string Join(const Log& l) {
    std::string s;
    for (auto& e : l) s += (s.empty() ? "" : " ") + e;
    return s;
}

}  // namespace lumora::engine::test
