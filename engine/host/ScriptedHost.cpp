/*
 * Answers host calls from a table and holds their callbacks until the main thread asks for them.
 * SetAnswer, OnCall and LoadJson fill the tables, Call records the call, queues its callbacks and
 * looks up the answer, and Deliver sends the queue to the receivers. One mutex guards the tables,
 * the queue and the record, so calls may come from other threads.
 */
#include "engine/host/ScriptedHost.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

void ScriptedHost::SetAnswer(const std::string& method, Answer a) {
    std::lock_guard lock(m_mutex);
    m_answers[method] = std::move(a);
}

void ScriptedHost::OnCall(const std::string& method, std::vector<Callback> callbacks) {
    std::lock_guard lock(m_mutex);
    m_onCall[method] = std::move(callbacks);
}

void ScriptedHost::QueueCallback(Callback cb) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(cb));
}

bool ScriptedHost::LoadJson(const std::string& text, std::string* error) {
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the host file must hold a JSON object");
        if (auto it = j.find("answers"); it != j.end()) {
            for (auto& [method, a] : it->items()) {
                Answer ans;
                // The first key found in the order int, text, error decides. {"none": true}
                // matches none of them and keeps the default empty answer.
                if (a.contains("int")) {
                    ans.kind = HostResultKind::Int;
                    ans.intValue = a.at("int").get<int32_t>();
                } else if (a.contains("text")) {
                    ans.kind = HostResultKind::Text;
                    ans.text = a.at("text").get<std::string>();
                } else if (a.contains("error")) {
                    ans.error = a.at("error").get<std::string>();
                }
                SetAnswer(method, ans);
            }
        }
        if (auto it = j.find("callbacks"); it != j.end()) {
            for (auto& [method, list] : it->items()) {
                std::vector<Callback> cbs;
                for (auto& c : list)
                    cbs.push_back({c.at("receiver").get<std::string>(),
                                   c.at("method").get<std::string>(),
                                   c.value("text", std::string())});
                // Loaded entries replace those of the same method and leave other methods as they
                // were.
                OnCall(method, std::move(cbs));
            }
        }
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

HostResult ScriptedHost::Call(const std::string& method, const std::vector<HostArg>& args,
                              HostResultKind expect) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back({method, args});
    // Queued before the answer is looked up, so a call that fails below still sends its callbacks.
    if (auto cb = m_onCall.find(method); cb != m_onCall.end())
        m_queue.insert(m_queue.end(), cb->second.begin(), cb->second.end());
    auto it = m_answers.find(method);
    if (it == m_answers.end()) {
        // A method with callbacks but no answer counts as a void method; asking it for a value
        // fails.
        if (expect == HostResultKind::None && m_onCall.count(method)) return {};
        throw HostError("no method " + method + " on the host activity");
    }
    const Answer& a = it->second;
    if (!a.error.empty()) throw HostError(a.error);
    // A caller that expects nothing accepts an answer of any kind.
    if (expect != HostResultKind::None && a.kind != expect)
        throw HostError("method " + method + " does not return the requested type");
    return {a.kind, a.intValue, a.text};
}

int ScriptedHost::Deliver(Engine& engine) {
    std::vector<Callback> batch;
    {
        std::lock_guard lock(m_mutex);
        // Swapping empties the queue and lets receivers run without the lock, so they may call the
        // host again; callbacks queued by that wait for the next Deliver.
        batch.swap(m_queue);
    }
    int n = 0;
    for (const auto& cb : batch) {
        auto go = engine.FindGameObject(cb.receiver);
        if (!go) {
            Debug::LogWarning("host callback for missing receiver '" + cb.receiver + "'");
            continue;
        }
        go->SendMessage(cb.method, cb.text);
        ++n;
    }
    return n;
}

std::vector<ScriptedHost::CallRecord> ScriptedHost::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

}  // namespace lumora::engine
