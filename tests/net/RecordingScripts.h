#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/NetEnv.h"
#include "net/NetScripts.h"

namespace nettest {

// Stands in for the Lua side: records every call the network layer makes.
class RecordingScripts : public lumora::NetScripts {
public:
    struct Socket {
        int code;
        std::shared_ptr<lumora::ByteBuffer> buffer;
    };
    std::vector<std::string> calls;
    std::vector<Socket> sockets;
    std::vector<std::string> msgModKeys;
    bool hasLuaManager = true;
    bool hasMsgMod = false;
    int loads = 0;
    std::vector<int> dispatched;

    void CallNetwork(const char* func) override { calls.push_back(std::string("Network.") + func); }
    std::optional<lumora::engine::ValueList> CallNetworkMethod(
        const std::string& func, const lumora::engine::ValueList& args) override {
        calls.push_back("Network." + func);
        lastArgs = args;
        if (!hasLuaManager) return std::nullopt;
        return lumora::engine::ValueList{lumora::engine::Value(int64_t(args.size()))};
    }
    lumora::engine::ValueList lastArgs;
    void OnSocket(int code, const std::shared_ptr<lumora::ByteBuffer>& buffer) override {
        calls.push_back("Network.OnSocket");
        sockets.push_back({code, buffer});
    }
    void OnConnected() override { calls.push_back("GlobalListener.OnConnected"); }
    bool LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) override {
        ++loads;
        calls.push_back("DoFile Logic/DeBugMsg/DeBugMsg");
        if (!hasLuaManager) return false;
        keys = msgModKeys;
        present = hasMsgMod;
        return true;
    }
    void DispatchEvent(int id) override {
        calls.push_back("DeBugMsg.DispatchEvent");
        dispatched.push_back(id);
    }
};

// Collects the lines the network layer writes to the file log and the engine log.
class LogCapture {
public:
    LogCapture() {
        lumora::SetNetLogSinkForTest([this](const char* level, const std::string& text) {
            std::lock_guard<std::mutex> lk(lock_);
            lines_.push_back(std::string(level) + text);
        });
    }
    ~LogCapture() { lumora::SetNetLogSinkForTest(nullptr); }
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lk(lock_);
        return lines_;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : Lines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace nettest
