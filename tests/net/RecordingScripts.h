#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/AppConst.h"
#include "diagnostics/DebugLog.h"
#include "net/ByteBuffer.h"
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

    void CallNetwork(lumora::engine::Engine*, const char* func) override {
        calls.push_back(std::string("Network.") + func);
    }
    std::optional<lumora::engine::ValueList> CallNetworkMethod(
        lumora::engine::Engine*, const std::string& func,
        const lumora::engine::ValueList& args) override {
        calls.push_back("Network." + func);
        lastArgs = args;
        if (!hasLuaManager) return std::nullopt;
        return lumora::engine::ValueList{lumora::engine::Value(int64_t(args.size()))};
    }
    lumora::engine::ValueList lastArgs;
    void OnSocket(lumora::engine::Engine*, int code,
                  const std::shared_ptr<lumora::ByteBuffer>& buffer) override {
        calls.push_back("Network.OnSocket");
        sockets.push_back({code, buffer});
    }
    void OnConnected(lumora::engine::Engine*) override {
        calls.push_back("GlobalListener.OnConnected");
    }
    bool LoadDebugMsgMod(lumora::engine::Engine*, std::vector<std::string>& keys,
                         bool& present) override {
        ++loads;
        calls.push_back("DoFile Logic/DeBugMsg/DeBugMsg");
        if (!hasLuaManager) return false;
        keys = msgModKeys;
        present = hasMsgMod;
        return true;
    }
    void DispatchEvent(lumora::engine::Engine*, int id) override {
        calls.push_back("DeBugMsg.DispatchEvent");
        dispatched.push_back(id);
    }
};

// Points the file log at a fresh temp folder with warnings written, and reads back the lines
// the network layer wrote, each without its time stamp ("_WARNING: text", "_ERROR: text").
class LogCapture {
public:
    LogCapture() {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() /
               ("lumora-net-log-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()));
        fs::remove_all(dir_);
        lumora::AppConst::DebugMode = 0;
        // No DebugLog::Reset: the file name stays the process's, the folder is this test's.
        previous_ = lumora::DebugLog::logPath();
        lumora::DebugLog::setLogPath(dir_.string());
        lumora::DebugLog::setIsWriteWarning(true);
    }
    ~LogCapture() {
        lumora::DebugLog::setIsWriteWarning(false);
        // Back to the folder before, or a later error line would make this one again.
        lumora::DebugLog::setLogPath(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        // A socket thread that outlives this capture (its client goes with the shell) may still
        // be writing a line here: removed again when the process ends.
        Leftovers().dirs.push_back(dir_);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(dir_, ec)) {
            std::ifstream in(f.path());
            std::string line;
            // The stamp "yyyy.MM.dd_HH.mm.ss.ffff" is 24 characters.
            while (std::getline(in, line))
                if (line.size() >= 24) lines.push_back(line.substr(24));
        }
        return lines;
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
    struct Dirs {
        std::vector<std::filesystem::path> dirs;
        ~Dirs() {
            std::error_code ec;
            for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Dirs& Leftovers() {
        static Dirs d;
        return d;
    }
    static int& Serial() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
    std::string previous_;
};

}  // namespace nettest
