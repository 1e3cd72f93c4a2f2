/*
 * Keeps a log of SDK calls and a table of programmed answers, both guarded by one mutex. Under
 * that lock Record looks up the answer, logs the call and copies the observer; after releasing it,
 * Record runs the observer and turns the answer into a return value or an exception. An answer has
 * to be set before the call it is meant for, and readers get copies of the log.
 */
#include "engine/sdk/SdkRecorder.h"

namespace lumora::engine {

void SdkRecorder::Answer(const std::string& key, nlohmann::json answer) {
    std::lock_guard lock(m_mutex);
    m_answers[key] = std::move(answer);
}

void SdkRecorder::ClearAnswers() {
    std::lock_guard lock(m_mutex);
    m_answers.clear();
}

bool SdkRecorder::HasAnswer(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_answers.count(key) != 0;
}

nlohmann::json SdkRecorder::Record(const std::string& sdk, const std::string& method,
                                   SdkParams args) {
    Call call{sdk, method, std::move(args)};
    nlohmann::json answer;
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_answers.find(call.key()); it != m_answers.end()) answer = it->second;
        m_calls.push_back(call);
        observer = m_observer;
    }
    // Outside the lock: an observer may deliver callbacks that call the SDK again.
    if (observer) observer(call, answer);
    // A member "error" wins over "result": {"error": "x", "result": 1} throws SdkError("x"), with
    // the call already logged and observed. An answer that is not an object gives null.
    if (answer.is_object()) {
        if (auto e = answer.find("error"); e != answer.end())
            throw SdkError(e->is_string() ? e->get<std::string>() : e->dump());
        if (auto r = answer.find("result"); r != answer.end()) return *r;
    }
    return nullptr;
}

std::vector<SdkRecorder::Call> SdkRecorder::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> SdkRecorder::methods(const std::string& sdk) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& c : m_calls)
        if (c.sdk == sdk) out.push_back(c.method);
    return out;
}

// Empties only the log; answers and observer stay in force.
void SdkRecorder::Clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void SdkRecorder::SetObserver(Observer o) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(o);
}

}  // namespace lumora::engine
