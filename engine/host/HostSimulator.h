#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/host/AndroidHost.h"
#include "engine/sdk/RecordingSdks.h"

namespace lumora::engine {

class Engine;

// The desktop stand-in for the host activity and the outside SDKs, driven by a scenario file:
// it answers host calls and SDK calls by method name, sends the callbacks and raises the SDK
// events a real host would (after some frames or seconds), and appends every call and delivery
// to a JSON-lines journal with payment tokens and credentials masked. See docs/host.md.
class HostSimulator : public IAndroidHost {
public:
    struct Callback {
        std::string receiver, method, event, text;
        int frames = 1;       // due this many frames later (default: the next frame)
        double seconds = -1;  // or this many seconds later, when set
    };
    // True when `method` is a receiver method of the host contract.
    using ReceiverCheck = std::function<bool(const std::string& method)>;

    HostSimulator();
    ~HostSimulator() override;

    // Refuses (false, one line in `error`) a file that is not JSON, has a field of the wrong
    // type, or names a receiver method the contract lacks or an unknown SDK event.
    bool Load(const std::string& json, std::string& error, const ReceiverCheck& check);
    bool LoadFile(const std::string& path, std::string& error, const ReceiverCheck& check);
    bool OpenJournal(const std::string& path, std::string& error);

    // Becomes the host activity and the engine's SDKs, and delivers on the engine's frames.
    void Attach(Engine& engine);
    void Detach();

    HostResult Call(const std::string& method, const std::vector<HostArg>& args,
                    HostResultKind expect) override;

    // Delivers what is due; returns how many were delivered.
    int Pump();
    size_t pending() const;
    const SdkServices::Recording& sdks() const { return m_sdks; }
    std::string description() const { return m_description; }

private:
    struct Entry {
        nlohmann::json result;
        std::optional<std::string> error;
        std::vector<Callback> callbacks;
    };
    struct Due {
        Callback cb;
        int frame;
        double time;
    };

    void Schedule(const std::vector<Callback>& cbs);
    void Deliver(const Callback& cb);
    void Journal(nlohmann::ordered_json line);
    void OnSdkCall(const SdkRecorder::Call& call);

    mutable std::mutex m_mutex;
    std::string m_description;
    std::map<std::string, Entry> m_entries;
    std::vector<Callback> m_start;
    std::vector<Due> m_due;
    std::ofstream m_journal;
    Engine* m_engine = nullptr;
    FrameHookId m_hook = 0;
    SdkServices::Recording m_sdks;
};

}  // namespace lumora::engine
