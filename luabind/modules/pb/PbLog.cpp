/*
 * Routes libprotobuf's log lines to the innermost open capture of the current thread, or to the
 * engine console when there is none. Captures form a per-thread stack linked through outer_, so
 * they must close in reverse order of opening, as scoped locals do.
 */
#include "luabind/modules/pb/PbLog.h"

#include <google/protobuf/stubs/logging.h>

#include <mutex>

#include "engine/log/Console.h"

namespace lumora::luabind::pb {

namespace {
thread_local PbLogCapture* tCapture = nullptr;

void Route(google::protobuf::LogLevel level, const char*, int, const std::string& message) {
    if (tCapture) {
        tCapture->Append(message);
        return;
    }
    std::string line = "pb: " + message;
    // Fatal ranks above error, so it takes this branch too.
    if (level >= google::protobuf::LOGLEVEL_ERROR)
        engine::Debug::LogError(line);
    else if (level == google::protobuf::LOGLEVEL_WARNING)
        engine::Debug::LogWarning(line);
    else
        engine::Debug::Log(line);
}
}  // namespace

PbLogCapture::PbLogCapture() : outer_(tCapture) {
    tCapture = this;
}
PbLogCapture::~PbLogCapture() {
    tCapture = outer_;
}

void PbLogCapture::Install() {
    static std::once_flag once;
    std::call_once(once, [] { google::protobuf::SetLogHandler(Route); });
}

}  // namespace lumora::luabind::pb
