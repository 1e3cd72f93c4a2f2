#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sdk/SdkTypes.h"

namespace lumora::engine {

// The memory of the recording SDKs: every call in order, and the answers programmed for them
// by "Sdk.Method" (for example "Facebook.LogInWithReadPermissions"). An answer is a JSON object:
// {"result": ...} is what the call returns or reports, {"error": "..."} makes it fail; other
// members are for whoever observes the calls (the host simulator's delayed callbacks).
class SdkRecorder {
public:
    struct Call {
        std::string sdk;
        std::string method;
        SdkParams args;
        std::string key() const { return sdk + "." + method; }
    };
    // Sees every call with its answer (null when none), after it was recorded.
    using Observer = std::function<void(const Call&, const nlohmann::json& answer)>;

    void Answer(const std::string& key, nlohmann::json answer);
    void ClearAnswers();
    bool HasAnswer(const std::string& key) const;

    // Records the call and returns its answer's "result" (null when none). Throws SdkError when
    // the answer is a failure.
    nlohmann::json Record(const std::string& sdk, const std::string& method, SdkParams args = {});

    std::vector<Call> calls() const;
    // The calls of one SDK, as "Method" names in order.
    std::vector<std::string> methods(const std::string& sdk) const;
    void Clear();

    void SetObserver(Observer o);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, nlohmann::json> m_answers;
    std::vector<Call> m_calls;
    Observer m_observer;
};

}  // namespace lumora::engine
