/*
 * Writes log records to per-level files and, if switched on, to the engine console. The first call
 * that needs the settings runs S(), which asks the installed site for the folder, platform and
 * debug mode and then publishes the shared State. Each Log method checks its write switch and then
 * its show switch; file lines pass through WriteLog, which picks folder and name, to CreateFile,
 * which appends under the lock. Switches are atomics read without a lock, while the strings need
 * State::mutex, which is not recursive: call S() before taking it, never while holding it.
 */
#include "diagnostics/DebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "diagnostics/TimeFormat.h"
#include "engine/log/Console.h"

namespace lumora {
namespace {

constexpr const char* kDefaultFormat = "yyyy.MM.dd_HH.mm.ss.ffff";

struct State {
    // Stored with release after the other settings and loaded with acquire, so a thread that sees
    // true also sees the folder, platform and switches.
    std::atomic<bool> ready{false};
    // Separate from mutex because it stays held while the site callback runs. Where both are
    // needed, as in S and Reset, this one is taken first.
    std::mutex setUpMutex;
    std::atomic<bool> isShowError{false};
    std::atomic<bool> isShowWarning{false};
    std::atomic<bool> isShowLog{false};
    std::atomic<bool> isWriteError{true};
    std::atomic<bool> isWriteWarning{false};
    std::atomic<bool> isWriteLog{false};
    std::mutex mutex;  // the strings below and every file append
    std::string formatData = kDefaultFormat;
    std::string logPath;
    std::string fileName;
    int runPlatform = 4;  // fixed at set-up: writers on other threads never ask the engine
    // Guarded by mutex; once set, only Reset clears it.
    bool reportedFailure = false;
};

// Lives for the process (never destroyed): loggers may still run while statics are torn down.
State* const g_state = new State();

// Set while statics are still being made (by a program's registration), so kept in a function.
struct SiteSlot {
    std::mutex mutex;
    std::function<DebugLogSite()> site;
    // Compared as an identity only and never dereferenced.
    const void* owner = nullptr;
};
SiteSlot& Slot() {
    static SiteSlot slot;
    return slot;
}

// Copies the callback under the lock and calls it after release, so the callback may itself use
// SetSite or ClearSite without deadlock. With no site installed, the DebugLogSite defaults apply:
// folder ".", platform 4, debug mode 0.
DebugLogSite Site() {
    std::function<DebugLogSite()> site;
    {
        std::lock_guard lock(Slot().mutex);
        site = Slot().site;
    }
    return site ? site() : DebugLogSite{};
}

// Double-checked set-up: the first test is the cheap path for later calls, the second stops a
// thread that waited on the mutex from setting up again. The site callback runs with setUpMutex
// held and ready still false, so it must not log through DebugLog, or it would wait on itself.
State& S() {
    State& s = *g_state;
    if (s.ready.load(std::memory_order_acquire)) return s;
    std::lock_guard setUp(s.setUpMutex);
    if (s.ready.load(std::memory_order_relaxed)) return s;
    const DebugLogSite site = Site();
    std::string path = site.dataPath;
    const int platform = site.runPlatform;
    // Platform 5, or platform 2 with debug mode 1, logs to Assets/DebugLog and shows all levels;
    // platform 2 with debug mode 0 keeps the site's folder and shows nothing.
    const bool developer = platform == 5 || site.debugMode != 0;
    if (developer) path = "Assets/DebugLog";
    s.isShowError = developer;
    s.isShowWarning = developer;
    s.isShowLog = developer;
    {
        std::lock_guard lock(s.mutex);
        s.logPath = std::move(path);
        s.runPlatform = platform;
    }
    s.ready.store(true, std::memory_order_release);
    return s;
}

// Copies the format under the lock and formats outside it, so the lock is held only briefly.
std::string Stamp() {
    std::string format;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        format = s.formatData;
    }
    return FormatLocalTime(format);
}

// The colour covers the stamp and tag but not the message, as in "<color=#00FFFF>stamp_DEBUG:
// </color>text". The stamp is taken anew here, so it can differ slightly from the one in the file.
void Show(std::string_view tag, std::string_view str, const char* colour, engine::LogType type) {
    std::string line;
    if (colour) line.append("<color=").append(colour).append(">");
    line += Stamp();
    line += tag;
    if (colour) line += "</color>";
    line += str;
    engine::Debug::console().Write(type, line);
}

}  // namespace

void DebugLog::Log(std::string_view str) {
    State& s = S();
    if (s.isWriteLog) WriteLog(Stamp() + "_LOG: " + std::string(str), typeLog);
    if (s.isShowLog) Show("_LOG: ", str, nullptr, engine::LogType::Log);
}

void DebugLog::LogError(std::string_view str) {
    State& s = S();
    if (s.isWriteError) WriteLog(Stamp() + "_ERROR: " + std::string(str), typeError);
    if (s.isShowError) Show("_ERROR: ", str, nullptr, engine::LogType::Error);
}

void DebugLog::LogWarning(std::string_view str) {
    State& s = S();
    if (s.isWriteWarning) WriteLog(Stamp() + "_WARNING: " + std::string(str), typeWarning);
    if (s.isShowWarning) Show("_WARNING: ", str, nullptr, engine::LogType::Warning);
}

void DebugLog::LogDebug(std::string_view str) {
    State& s = S();
    if (s.isWriteLog) WriteLog(Stamp() + "_DEBUG: " + std::string(str), typeDebug);
    if (s.isShowLog) Show("_DEBUG: ", str, "#00FFFF", engine::LogType::Log);
}

// Shares the .dlog file and both switches with LogDebug; only the tag and the colour tell the two
// apart.
void DebugLog::LogDebugLook(std::string_view str) {
    State& s = S();
    if (s.isWriteLog) WriteLog(Stamp() + "_LOOK: " + std::string(str), typeDebug);
    if (s.isShowLog) Show("_LOOK: ", str, "#00AAAA", engine::LogType::Log);
}

void DebugLog::SetSite(std::function<DebugLogSite()> site) {
    // A site installed without an owner cannot be removed by ClearSite, which ignores null; it can
    // only be replaced.
    SetSite(std::move(site), nullptr);
}

void DebugLog::SetSite(std::function<DebugLogSite()> site, const void* owner) {
    std::lock_guard lock(Slot().mutex);
    Slot().site = std::move(site);
    Slot().owner = owner;
}

void DebugLog::ClearSite(const void* owner) {
    std::lock_guard lock(Slot().mutex);
    // If shell B has installed its site after shell A, a late ClearSite from A leaves B's in
    // place.
    if (!owner || Slot().owner != owner) return;
    Slot().site = nullptr;
    Slot().owner = nullptr;
}

void DebugLog::ShowLog(bool show) {
    State& s = S();
    // The platform is the one fixed at set-up, but the debug mode is asked afresh, so a change
    // since then counts.
    if (s.runPlatform == 5 || Site().debugMode != 0) show = true;
    s.isShowError = show;
    s.isShowWarning = show;
    s.isShowLog = show;
}

void DebugLog::PrintLogToFile(bool printBol) {
    State& s = S();
    // isWriteError is left alone, so turning file output off still keeps errors.
    s.isWriteWarning = printBol;
    s.isWriteLog = printBol;
}

const char* DebugLog::Suffix(emLogType type) {
    switch (type) {
        case typeError:
            return ".err";
        case typeWarning:
            return ".wig";
        case typeLog:
            return ".log";
        default:
            return ".dlog";
    }
}

void DebugLog::WriteLog(const std::string& logStr, emLogType type) {
    State& s = S();
    if (s.runPlatform == 3) return;  // iOS keeps no log files
    std::string path, name;
    {
        std::lock_guard lock(s.mutex);
        // No data folder (a tool or test with no shell): the console has the line; a file
        // would land in the filesystem's root.
        if (s.logPath.empty()) return;
        // Chosen at the first write and then kept, so a later setFormatData changes the stamps but
        // not the file name. In the editor the name holds just the date, so runs on one day append
        // to the same files.
        if (s.fileName.empty())
            s.fileName = FormatLocalTime(s.runPlatform == 5 ? "yyyy.MM.dd" : s.formatData);
        path = s.logPath;
        name = s.fileName + Suffix(type);
    }
    // Called after the block has released the mutex, because CreateFile locks it again.
    CreateFile(path, name, logStr);
}

void DebugLog::CreateFile(const std::string& path, const std::string& name, std::string_view info) {
    State& s = S();
    std::string line;
    line.reserve(info.size() + 1);
    line.append(info).push_back('\n');
    const std::string file = path + "//" + name;
    std::string failure;
    {
        // One lock for every append: lines from different threads never mix, and a single
        // write() per line keeps them whole even against another process appending.
        std::lock_guard lock(s.mutex);
        // An error from creating the folder is not examined here: the open below then fails and
        // gives the reason.
        std::error_code ec;
        if (!path.empty() && !std::filesystem::is_directory(path, ec))
            std::filesystem::create_directories(path, ec);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            failure = std::strerror(errno);
        } else {
            size_t done = 0;
            // write() may take only part of the data: if 60 of 100 bytes go out, the next round
            // sends the remaining 40. An interrupted call is simply repeated.
            while (done < line.size()) {
                ssize_t n = ::write(fd, line.data() + done, line.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    failure = std::strerror(errno);
                    break;
                }
                done += static_cast<size_t>(n);
            }
            ::close(fd);
        }
        if (!failure.empty()) {
            if (s.reportedFailure) return;  // a broken disk is reported once, not per line
            s.reportedFailure = true;
        }
    }
    // Reported after the lock is released, so a console listener that logs back into DebugLog does
    // not deadlock.
    if (!failure.empty())
        engine::Debug::console().LogWarning("DebugLog: cannot write " + file + ": " + failure);
}

bool DebugLog::isShowError() {
    return S().isShowError;
}
void DebugLog::setIsShowError(bool on) {
    // Going through S() first matters: otherwise a set-up that ran later would overwrite the value
    // just stored.
    S().isShowError = on;
}
bool DebugLog::isShowWarning() {
    return S().isShowWarning;
}
void DebugLog::setIsShowWarning(bool on) {
    S().isShowWarning = on;
}
bool DebugLog::isShowLog() {
    return S().isShowLog;
}
void DebugLog::setIsShowLog(bool on) {
    S().isShowLog = on;
}
bool DebugLog::isWriteError() {
    return S().isWriteError;
}
void DebugLog::setIsWriteError(bool on) {
    S().isWriteError = on;
}
bool DebugLog::isWriteWarning() {
    return S().isWriteWarning;
}
void DebugLog::setIsWriteWarning(bool on) {
    S().isWriteWarning = on;
}
bool DebugLog::isWriteLog() {
    return S().isWriteLog;
}
void DebugLog::setIsWriteLog(bool on) {
    S().isWriteLog = on;
}

std::string DebugLog::formatData() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.formatData;
}
void DebugLog::setFormatData(std::string format) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.formatData = std::move(format);
}
std::string DebugLog::logPath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.logPath;
}
void DebugLog::setLogPath(std::string path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.logPath = std::move(path);
}
std::string DebugLog::fileName() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.fileName;
}

void DebugLog::Reset() {
    // Uses g_state directly, since S() would run the set-up that is about to be discarded.
    State& s = *g_state;
    std::lock_guard setUp(s.setUpMutex);
    s.isWriteError = true;
    s.isWriteWarning = false;
    s.isWriteLog = false;
    {
        std::lock_guard lock(s.mutex);
        s.formatData = kDefaultFormat;
        s.fileName.clear();
        s.reportedFailure = false;
    }
    // The show switches, the folder and the platform are set up again on next use.
    s.ready.store(false, std::memory_order_release);
}

}  // namespace lumora
