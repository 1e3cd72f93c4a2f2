#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace lumora::engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// If/IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;  // may be empty: the state only waits
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // in passes of the source state's clip
    float duration = 0;  // cross-fade, seconds
};

// States with clips, parameters and the transitions between them: what an Animator runs. In a
// bundle it is a JSON entry naming clips of the same bundle (docs/templates.md).
class AnimatorController : public Object {
public:
    static constexpr const char* kAssetType = "AnimatorController";
    const char* TypeName() const override { return kAssetType; }

    using ClipLookup = std::function<std::shared_ptr<AnimationClip>(const std::string& name)>;
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text,
                                                        const std::string& name, std::string& error,
                                                        const ClipLookup& lookup);

    int AddState(AnimatorState s);  // returns its index
    void AddParameter(AnimatorParameter p) { m_parameters.push_back(std::move(p)); }
    void AddTransition(AnimatorTransition t) { m_transitions.push_back(std::move(t)); }
    int FindState(std::string_view name) const;  // -1 when absent
    int FindParameter(std::string_view name) const;

    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorTransition>& transitions() const { return m_transitions; }
    int defaultState = 0;

private:
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorTransition> m_transitions;
};

}  // namespace lumora::engine
