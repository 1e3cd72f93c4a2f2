#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lumora {

enum emLogType : int32_t { typeError = 0, typeWarning = 1, typeLog = 2, typeDebug = 3 };

// What the log asks of the shell when it first sets itself up: the data folder, the run
// platform (Util.GetRunPlatform's numbers) and the debug mode. The shell's core installs it.
struct DebugLogSite {
    std::string dataPath = ".";
    int runPlatform = 4;
    int debugMode = 0;
};

// The app's own file log: one file per level and run in the data folder, optional echo to the
// engine console. Callable from any thread: each record is one locked append of one whole line.
// By default only errors reach a file and nothing reaches the console.
class DebugLog {
public:
    static void Log(std::string_view str);
    static void LogError(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogDebug(std::string_view str);
    static void LogDebugLook(std::string_view str);

    // Installed once by the shell's core; read on first use and by ShowLog.
    static void SetSite(std::function<DebugLogSite()> site);
    // The same, for an owner (the shell) that takes it back when it goes: ClearSite drops the
    // site only while that owner's is the one installed.
    static void SetSite(std::function<DebugLogSite()> site, const void* owner);
    static void ClearSite(const void* owner);

    // All three show switches; forced on in the editor or with a non-zero debug mode.
    static void ShowLog(bool show);
    // Writing of warnings and info/debug lines; errors are always written.
    static void PrintLogToFile(bool printBol);
    // Appends info plus a line end to path + "//" + name, creating folder and file as needed.
    static void CreateFile(const std::string& path, const std::string& name, std::string_view info);

    // The six switches.
    static bool isShowError();
    static void setIsShowError(bool on);
    static bool isShowWarning();
    static void setIsShowWarning(bool on);
    static bool isShowLog();
    static void setIsShowLog(bool on);
    static bool isWriteError();
    static void setIsWriteError(bool on);
    static bool isWriteWarning();
    static void setIsWriteWarning(bool on);
    static bool isWriteLog();
    static void setIsWriteLog(bool on);

    static std::string formatData();
    static void setFormatData(std::string format);
    static std::string logPath();
    static void setLogPath(std::string path);
    // Empty until the first file write of the process fixes it.
    static std::string fileName();

    // ".err", ".wig", ".log", ".dlog".
    static const char* Suffix(emLogType type);

    // Back to the state before first use (tests): the next call sets it up again.
    static void Reset();

private:
    static void WriteLog(const std::string& logStr, emLogType type);
};

}  // namespace lumora
