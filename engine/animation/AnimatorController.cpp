/*
 * Builds an animator controller from JSON text, checking names, types and numbers on the way.
 * FromJson works in a fixed order: states, parameters, default state, transitions. The order
 * matters because transitions are resolved against the states and parameters already stored in the
 * controller. The helpers share one convention: false, -2 or null means failure, with the reason
 * left in the caller's error string. The first failure ends the load, and the half-built
 * controller is dropped.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace lumora::engine {

using nlohmann::json;

namespace {

// is_number has to come first: get<double> throws on a string, a bool or null.
bool Finite(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// The type decides what a default may be: a finite number for Float, an integer for Int (2.0 is
// refused, since it parses as floating point), true or false for Bool. Without a default, p keeps
// its member initialiser, 0 or false.
bool ReadParameter(const json& j, AnimatorParameter& p, std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") ||
        !j["type"].is_string()) {
        error = "a parameter needs a name and a type";
        return false;
    }
    p.name = j["name"];
    const std::string& type = j["type"].get_ref<const std::string&>();
    // j is const, and operator[] on a const json must not be given a missing key, hence the
    // contains test first.
    const json* def = j.contains("default") ? &j["default"] : nullptr;
    if (type == "Float") {
        p.type = AnimatorParameterType::Float;
        // The comma expression assigns the message, then yields false as the return value.
        if (def && !Finite(*def)) return error = "parameter '" + p.name + "': bad default", false;
        if (def) p.defaultFloat = def->get<float>();
    } else if (type == "Int") {
        p.type = AnimatorParameterType::Int;
        if (def && !def->is_number_integer())
            return error = "parameter '" + p.name + "': bad default", false;
        if (def) p.defaultInt = def->get<int32_t>();
    } else if (type == "Bool") {
        p.type = AnimatorParameterType::Bool;
        if (def && !def->is_boolean())
            return error = "parameter '" + p.name + "': bad default", false;
        if (def) p.defaultBool = def->get<bool>();
    } else if (type == "Trigger") {
        // A default given for a trigger is not read.
        p.type = AnimatorParameterType::Trigger;
    } else {
        error = "parameter '" + p.name + "': the type is Float, Int, Bool or Trigger";
        return false;
    }
    return true;
}

// Needs the parameters to be in ac already, since the parameter's type decides which modes are
// accepted.
bool ReadCondition(const json& j, const AnimatorController& ac, AnimatorCondition& c,
                   std::string& error) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string()) {
        error = "a condition names a parameter";
        return false;
    }
    c.parameter = j["parameter"];
    int p = ac.FindParameter(c.parameter);
    if (p < 0) {
        error = "a condition names the unknown parameter '" + c.parameter + "'";
        return false;
    }
    auto type = ac.parameters()[static_cast<size_t>(p)].type;
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    c.mode = ConditionMode::If;
    if (j.contains("mode")) {
        const json& m = j["mode"];
        bool found = false;
        // A mode that is not a string matches no entry, so it ends in the same error as a misspelt
        // one.
        for (auto& [n, mode] : kModes)
            if (m.is_string() && m == n) {
                c.mode = mode;
                found = true;
            }
        if (!found) {
            error = "condition on '" + c.parameter + "': unknown mode";
            return false;
        }
    }
    bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
    // Flags take only If and IfNot, numbers only the comparisons. A Float condition that leaves
    // the mode out fails here: flag is false, but the default If makes flagMode true.
    if (flag != flagMode) {
        error = "condition on '" + c.parameter + "': the mode does not fit the parameter's type";
        return false;
    }
    // Left out, the threshold stays 0, so a bare Greater asks for a value above 0.
    if (j.contains("threshold")) {
        if (!Finite(j["threshold"])) {
            error = "condition on '" + c.parameter + "': bad threshold";
            return false;
        }
        c.threshold = j["threshold"].get<float>();
    }
    return true;
}

// Failure is -2 rather than FindState's -1, because -1 is kAnyState and a misspelt source would
// otherwise pass as a transition from any state.
int StateIndex(const json& j, const AnimatorController& ac, bool anyAllowed, std::string& error) {
    if (!j.is_string()) {
        error = "a transition names its states";
        return -2;
    }
    const std::string& n = j.get_ref<const std::string&>();
    // Tested before the lookup, so as a source "Any" is the wildcard even if a state has that
    // name; as a target it is looked up like other names.
    if (anyAllowed && n == "Any") return AnimatorTransition::kAnyState;
    int i = ac.FindState(n);
    if (i < 0) error = "a transition names the unknown state '" + n + "'";
    return i < 0 ? -2 : i;
}

bool ReadTransition(const json& j, const AnimatorController& ac, AnimatorTransition& t,
                    std::string& error) {
    if (!j.is_object() || !j.contains("from") || !j.contains("to")) {
        error = "a transition needs from and to";
        return false;
    }
    if ((t.from = StateIndex(j["from"], ac, true, error)) == -2) return false;
    if ((t.to = StateIndex(j["to"], ac, false, error)) == -2) return false;
    if (j.contains("conditions")) {
        if (!j["conditions"].is_array()) return error = "conditions is a list", false;
        for (const json& c : j["conditions"]) {
            AnimatorCondition cond;
            if (!ReadCondition(c, ac, cond, error)) return false;
            t.conditions.push_back(std::move(cond));
        }
    }
    if (j.contains("hasExitTime")) {
        if (!j["hasExitTime"].is_boolean()) return error = "hasExitTime is true or false", false;
        t.hasExitTime = j["hasExitTime"];
    }
    if (j.contains("exitTime")) {
        // The order of the tests matters: Finite rules out non-numbers before get<double> can
        // throw on them. An exit time of 1.5 is valid and means half-way through the second pass.
        if (!Finite(j["exitTime"]) || j["exitTime"].get<double>() < 0)
            return error = "exitTime is a number, 0 or more", false;
        t.exitTime = j["exitTime"].get<float>();
    }
    if (j.contains("duration")) {
        if (!Finite(j["duration"]) || j["duration"].get<double>() < 0)
            return error = "duration is a number of seconds, 0 or more", false;
        t.duration = j["duration"].get<float>();
    }
    // An empty condition list holds trivially, so without an exit time the transition would have
    // nothing to wait for.
    if (!t.hasExitTime && t.conditions.empty()) {
        error = "a transition without conditions needs an exit time";
        return false;
    }
    return true;
}

}  // namespace

// States are only appended, so an index returned here keeps naming the same state; transitions and
// defaultState rely on that.
int AnimatorController::AddState(AnimatorState s) {
    m_states.push_back(std::move(s));
    return static_cast<int>(m_states.size()) - 1;
}

// Exact, case-sensitive match by linear search.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                 const std::string& name,
                                                                 std::string& error,
                                                                 const ClipLookup& lookup) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "an animator controller is a JSON object";
        return nullptr;
    }
    auto ac = std::make_shared<AnimatorController>();
    ac->setName(name);
    // At least one state must exist because defaultState is 0 unless the document names another.
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
        error = "an animator controller needs at least one state";
        return nullptr;
    }
    for (const json& j : doc["states"]) {
        AnimatorState s;
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            error = "a state needs a name";
            return nullptr;
        }
        s.name = j["name"];
        // Runs before AddState, so a state is compared with the earlier ones only and never with
        // itself.
        if (ac->FindState(s.name) >= 0) {
            error = "two states are named '" + s.name + "'";
            return nullptr;
        }
        if (j.contains("clip")) {
            if (!j["clip"].is_string()) return error = "state '" + s.name + "': bad clip", nullptr;
            const std::string& clip = j["clip"].get_ref<const std::string&>();
            // An empty lookup function counts as a missing clip, so without one only states that
            // name no clip can load. A state with no clip is legal and keeps an empty motion.
            s.motion = lookup ? lookup(clip) : nullptr;
            if (!s.motion) {
                error = "state '" + s.name + "' names the missing clip '" + clip + "'";
                return nullptr;
            }
        }
        if (j.contains("speed")) {
            if (!Finite(j["speed"])) return error = "state '" + s.name + "': bad speed", nullptr;
            s.speed = j["speed"].get<float>();
        }
        ac->AddState(std::move(s));
    }
    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_array()) return error = "parameters is a list", nullptr;
        for (const json& j : doc["parameters"]) {
            AnimatorParameter p;
            if (!ReadParameter(j, p, error)) return nullptr;
            ac->AddParameter(std::move(p));
        }
    }
    if (doc.contains("defaultState")) {
        // A value that is not a string becomes -1 and shares the error for an unknown name.
        int i = doc["defaultState"].is_string()
                    ? ac->FindState(doc["defaultState"].get<std::string>())
                    : -1;
        if (i < 0) return error = "defaultState names no state", nullptr;
        ac->defaultState = i;
    }
    // Last, because each transition turns state names into indexes and checks its conditions
    // against the stored parameters.
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) return error = "transitions is a list", nullptr;
        for (const json& j : doc["transitions"]) {
            AnimatorTransition t;
            if (!ReadTransition(j, *ac, t, error)) return nullptr;
            ac->AddTransition(std::move(t));
        }
    }
    return ac;
}

}  // namespace lumora::engine
