#include "diagnostics/DebugLog.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterDebugLogClasses() {
    engine::EnumRegistrar levels{"emLogType",
                                 {{"typeError", typeError},
                                  {"typeWarning", typeWarning},
                                  {"typeLog", typeLog},
                                  {"typeDebug", typeDebug}}};

    engine::ClassRegistrar<DebugLog> reg{
        "DebugLog", [](auto& c) {
            c.Static();
            c.StaticMethod("Log", [](const std::string& s) { DebugLog::Log(s); });
            c.StaticMethod("LogError", [](const std::string& s) { DebugLog::LogError(s); });
            c.StaticMethod("LogWarning", [](const std::string& s) { DebugLog::LogWarning(s); });
            c.StaticMethod("LogDebug", [](const std::string& s) { DebugLog::LogDebug(s); });
            c.StaticMethod("LogDebugLook", [](const std::string& s) { DebugLog::LogDebugLook(s); });
            c.StaticMethod("ShowLog", &DebugLog::ShowLog);
            c.StaticMethod("PrintLogToFile", &DebugLog::PrintLogToFile);
            c.StaticMethod("CreateFile",
                           [](const std::string& path, const std::string& name,
                              const std::string& info) { DebugLog::CreateFile(path, name, info); });
            c.StaticProperty("isShowError", &DebugLog::isShowError, &DebugLog::setIsShowError);
            c.StaticProperty("isShowWarning", &DebugLog::isShowWarning,
                             &DebugLog::setIsShowWarning);
            c.StaticProperty("isShowLog", &DebugLog::isShowLog, &DebugLog::setIsShowLog);
            c.StaticProperty("isWriteError", &DebugLog::isWriteError, &DebugLog::setIsWriteError);
            c.StaticProperty("isWriteWarning", &DebugLog::isWriteWarning,
                             &DebugLog::setIsWriteWarning);
            c.StaticProperty("isWriteLog", &DebugLog::isWriteLog, &DebugLog::setIsWriteLog);
            c.StaticProperty("formatData", &DebugLog::formatData,
                             [](const std::string& f) { DebugLog::setFormatData(f); });
            c.StaticProperty("logPath", &DebugLog::logPath,
                             [](const std::string& p) { DebugLog::setLogPath(p); });
            c.StaticProperty("fileName", &DebugLog::fileName);
        }};
}

}  // namespace lumora
