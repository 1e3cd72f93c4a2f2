#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/AndroidHost.h"

namespace lumora::engine {

class Engine;

// A programmable host for tests and for the player (`--host FILE`): records every call,
// answers from a table, and queues the callbacks a real host would send, delivered on the main
// thread through SendMessage by Deliver().
class ScriptedHost : public IAndroidHost {
public:
    struct Answer {
        HostResultKind kind = HostResultKind::None;
        int32_t intValue = 0;
        std::string text;
        std::string error;  // non-empty: the call throws this
    };
    struct Callback {
        std::string receiver, method, text;
    };
    struct CallRecord {
        std::string method;
        std::vector<HostArg> args;
    };

    // Answers for a method; an unknown method fails as a missing method does.
    void SetAnswer(const std::string& method, Answer a);
    // Callbacks queued each time `method` is called.
    void OnCall(const std::string& method, std::vector<Callback> callbacks);
    void QueueCallback(Callback cb);

    // {"answers": {"m": {"int": 1} | {"text": "t"} | {"none": true} | {"error": "e"}},
    //  "callbacks": {"m": [{"receiver": "GameManager", "method": "OnPay", "text": "..."}]}}
    // Returns false and sets `error` on a bad file.
    bool LoadJson(const std::string& json, std::string* error);

    HostResult Call(const std::string& method, const std::vector<HostArg>& args,
                    HostResultKind expect) override;

    // Sends the queued callbacks to their receivers; returns how many were delivered.
    int Deliver(Engine& engine);
    std::vector<CallRecord> calls() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, std::vector<Callback>> m_onCall;
    std::vector<Callback> m_queue;
    std::vector<CallRecord> m_calls;
};

}  // namespace lumora::engine
