/*
 * Publishes the static DebugLog interface and its level enum to the reflection registry, so that
 * logging can be used and tuned by name. RegisterDiagnosticsLayer runs the one function here after
 * the engine layer has registered. The bindings hold no state of their own: each call or property
 * access goes straight to DebugLog, so scripts and C++ work on the same switches, folder and time
 * format.
 */
#include "diagnostics/DebugLog.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterDebugLogClasses() {
    // The strings are the names seen through reflection and the right-hand sides are the C++
    // enumerators; renaming an enumerator does not rename its string, so existing scripts keep
    // working until the string changes.
    engine::EnumRegistrar levels{"emLogType",
                                 {{"typeError", typeError},
                                  {"typeWarning", typeWarning},
                                  {"typeLog", typeLog},
                                  {"typeDebug", typeDebug}},
                                 "The levels of the file log"};

    engine::ClassRegistrar<DebugLog> reg{
        "DebugLog", [](auto& c) {
            c.Static().Doc("The file log: one file per level and run, with optional console echo");
            // The lambda pins the bound signature to one string and no result, however
            // DebugLog::Log itself is declared, as long as it can be called with one string. The
            // other line writers follow the same pattern.
            c.StaticMethod("Log", [](const std::string& s) {
                 DebugLog::Log(s);
             }).Doc("Writes a log line", {"str"});
            c.StaticMethod("LogError", [](const std::string& s) {
                 DebugLog::LogError(s);
             }).Doc("Writes an error line", {"str"});
            c.StaticMethod("LogWarning", [](const std::string& s) {
                 DebugLog::LogWarning(s);
             }).Doc("Writes a warning line", {"str"});
            c.StaticMethod("LogDebug", [](const std::string& s) {
                 DebugLog::LogDebug(s);
             }).Doc("Writes a debug line", {"str"});
            c.StaticMethod("LogDebugLook", [](const std::string& s) {
                 DebugLog::LogDebugLook(s);
             }).Doc("Writes a look line (in the debug file)", {"str"});
            c.StaticMethod("ShowLog", &DebugLog::ShowLog)
                .Doc(
                    "Switches the console echo of every level (always on in the editor or debug "
                    "mode)",
                    {"show"});
            c.StaticMethod("PrintLogToFile", &DebugLog::PrintLogToFile)
                .Doc("Switches writing warnings and log lines to file", {"printBol"});
            // The wrapper returns nothing, so a script gets no result that would tell it whether
            // the line was written.
            c.StaticMethod("CreateFile", [](const std::string& path, const std::string& name,
                                            const std::string& info) {
                 DebugLog::CreateFile(path, name, info);
             }).Doc("Appends a line to the file path//name, creating it", {"path", "name", "info"});
            // Reads go through the getter and writes through the setter, so whatever DebugLog does
            // in them also applies to scripts. Echo and file output are separate switches for each
            // group of levels.
            c.StaticProperty("isShowError", &DebugLog::isShowError, &DebugLog::setIsShowError)
                .Doc("Whether errors echo to the console");
            c.StaticProperty("isShowWarning", &DebugLog::isShowWarning, &DebugLog::setIsShowWarning)
                .Doc("Whether warnings echo to the console");
            c.StaticProperty("isShowLog", &DebugLog::isShowLog, &DebugLog::setIsShowLog)
                .Doc("Whether log, debug and look lines echo to the console");
            c.StaticProperty("isWriteError", &DebugLog::isWriteError, &DebugLog::setIsWriteError)
                .Doc("Whether errors are written to file");
            c.StaticProperty("isWriteWarning", &DebugLog::isWriteWarning,
                             &DebugLog::setIsWriteWarning)
                .Doc("Whether warnings are written to file");
            c.StaticProperty("isWriteLog", &DebugLog::isWriteLog, &DebugLog::setIsWriteLog)
                .Doc("Whether log, debug and look lines are written to file");
            c.StaticProperty("formatData", &DebugLog::formatData, [](const std::string& f) {
                 DebugLog::setFormatData(f);
             }).Doc("The time format of line stamps and file names");
            c.StaticProperty("logPath", &DebugLog::logPath, [](const std::string& p) {
                 DebugLog::setLogPath(p);
             }).Doc("The folder of the log files");
            // Bound with a getter alone, unlike the properties above, so there is no setter for a
            // script to call.
            c.StaticProperty("fileName", &DebugLog::fileName)
                .Doc("The base name of this run's files, fixed at the first write");
        }};
}

}  // namespace lumora
