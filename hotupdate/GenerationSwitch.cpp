#include "hotupdate/GenerationSwitch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>

#include "core/Util.h"
#include "engine/log/Console.h"
#include "hotupdate/ContentStore.h"
#include "hotupdate/SafeFile.h"
#include "hotupdate/WebConfig.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using engine::Debug;

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The journal reaches the disk before any file moves: it is what a later start acts on.
bool WriteDurably(const std::string& path, const std::string& text, std::string& why) {
    const std::string tmp = path + ".part~";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        why = std::string(std::strerror(errno)) + ": " + path;
        ::unlink(tmp.c_str());
        return false;
    }
    const std::string folder = SafeFile::FolderOf(path);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Move(const std::string& from, const std::string& to, std::string& why) {
    SafeFile::CreateFolder(SafeFile::FolderOf(to));
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    why = std::string(std::strerror(errno)) + ": " + to;
    return false;
}

}  // namespace

void GenerationSwitch::Step() {
    if (m_killAt > 0 && ++m_steps == m_killAt) {
        std::fflush(nullptr);
        ::raise(SIGKILL);
    }
}

GenerationSwitch::State GenerationSwitch::ReadState(const std::string& root) {
    State s;
    const std::string path = root + kState;
    if (!Exists(path)) return s;
    const std::string text = Util::GetFileText(path);
    bool good = text.starts_with("lumora-generation 1\n");
    for (std::string_view rest(text); good && !rest.empty();) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.starts_with("generation ")) s.generation = line.substr(11);
        if (line.starts_with("skipped ")) s.skipped = line.substr(8);
        if (line == "confirmed 0") s.confirmed = false;
        if (line.starts_with("boots "))
            good = WebConfig::ParseInt(std::string(line.substr(6)), s.boots);
    }
    if (!good) {
        // Only the rollback depends on it: a damaged state never rolls anything back.
        Debug::LogError("update generation state unreadable, taken as confirmed: " + path);
        return State{};
    }
    return s;
}

bool GenerationSwitch::WriteState(const std::string& root, const State& s) {
    Step();
    const std::string text = "lumora-generation 1\ngeneration " + s.generation + "\nconfirmed " +
                             (s.confirmed ? "1" : "0") + "\nboots " + std::to_string(s.boots) +
                             "\nskipped " + s.skipped + "\n";
    std::string why;
    if (WriteDurably(root + kState, text, why)) return true;
    Debug::LogError("cannot write the update generation state: " + why);
    return false;
}

bool GenerationSwitch::Apply(const std::string& root, const UpdateJournal& journal,
                             std::string& why) {
    const std::string staging = root + kStaging;
    const std::string previous = root + kPrevious;
    for (const auto& e : journal.entries) {
        const std::string staged = staging + e.path;
        if (!e.hadOld) {
            // Nothing to keep aside: the move itself tells whether it was made before (the
            // staged file is gone), one look at the disk less per new file. A finish after a
            // kill forgets such a file's entry: it is hashed once more at the next comparison.
            Step();
            if (m_store.Adopt(staged, root + e.path, e.md5, why)) continue;
            if (Exists(staged)) return false;
            why.clear();
            continue;
        }
        if (!Exists(staged)) continue;  // moved into place before
        const std::string final = root + e.path;
        const std::string kept = previous + e.path;
        if (e.hadOld && Exists(final) && !Exists(kept)) {
            Step();
            if (!Move(final, kept, why)) return false;
            m_store.index().Forget(final);
        }
        Step();
        if (!m_store.Adopt(staged, final, e.md5, why)) return false;
    }
    return true;
}

bool GenerationSwitch::Finish(const std::string& root, const UpdateJournal& journal,
                              std::string& why) {
    {
        // The index learns the moved files in one transaction: a kill before it commits only
        // costs hashing them once more, since their inodes and ctimes match no older entry.
        ContentStore::Batch batch(m_store);
        if (!Apply(root, journal, why)) return false;
    }
    State s = ReadState(root);
    s.generation = journal.generation;
    s.confirmed = false;
    s.boots = 0;
    if (!WriteState(root, s)) return false;
    // The journal becomes the previous generation's record: what a rollback undoes.
    Step();
    if (!Move(root + kJournal, root + kPrevious + "journal", why)) return false;
    Step();
    std::error_code ec;
    fs::remove_all(root + kStaging, ec);
    return true;
}

bool GenerationSwitch::Commit(const std::string& root, const UpdateJournal& journal) {
    std::string why;
    std::error_code ec;
    Step();
    fs::remove_all(root + kPrevious, ec);
    Step();
    if (!WriteDurably(root + kJournal, journal.Serialize(), why)) {
        Debug::LogError("update commit not started: " + why);
        return false;
    }
    if (Finish(root, journal, why)) return true;
    Debug::LogError("update commit not finished, the next start finishes it: " + why);
    return false;
}

bool GenerationSwitch::Recover(const std::string& root) {
    const std::string path = root + kJournal;
    if (!Exists(path)) return true;
    UpdateJournal journal;
    std::string why;
    if (!UpdateJournal::Parse(Util::GetFileText(path), journal, why)) {
        // Written whole before anything moved, so a damaged one was never acted on... unless
        // the disk damaged it later: the files it moved are checked by the comparison anyway.
        Debug::LogError("update journal unreadable (" + why + "), removed: " + path);
        SafeFile::Delete(path);
        return true;
    }
    if (Finish(root, journal, why)) {
        Debug::LogWarning("finished the update commit of an earlier run: " +
                          std::to_string(journal.entries.size()) + " file(s)");
        return true;
    }
    Debug::LogError("cannot finish the update commit of an earlier run: " + why);
    return false;
}

void GenerationSwitch::CountBoot(const std::string& root) {
    if (m_bootCounted) return;
    m_bootCounted = true;
    State s = ReadState(root);
    if (s.confirmed) return;
    ++s.boots;
    WriteState(root, s);
}

void GenerationSwitch::Confirm(const std::string& root) {
    State s = ReadState(root);
    if (s.confirmed) return;
    s.confirmed = true;
    s.boots = 0;
    if (!WriteState(root, s)) return;
    std::error_code ec;
    fs::remove_all(root + kPrevious, ec);
}

bool GenerationSwitch::RollBackIfFailing(const std::string& root, int maxBoots) {
    if (maxBoots <= 0) return false;
    State s = ReadState(root);
    if (s.confirmed || s.boots < maxBoots) return false;
    const std::string record = root + kPrevious + "journal";
    UpdateJournal journal;
    std::string why;
    if (!Exists(record) || !UpdateJournal::Parse(Util::GetFileText(record), journal, why)) {
        Debug::LogError("content version " + s.generation + " never reached Game.OnInitOK in " +
                        std::to_string(s.boots) +
                        " starts, and there is no previous generation to restore");
        s.confirmed = true;  // nothing to go back to: stop counting
        WriteState(root, s);
        return false;
    }
    // Each step can be repeated: a file already moved back is no longer in the folder.
    for (auto it = journal.entries.rbegin(); it != journal.entries.rend(); ++it) {
        const std::string final = root + it->path;
        const std::string kept = root + kPrevious + it->path;
        if (it->hadOld) {
            if (!Exists(kept)) continue;
            Step();
            if (!Move(kept, final, why)) {
                Debug::LogError("rollback not finished, the next start goes on: " + why);
                return false;
            }
        } else {
            Step();
            SafeFile::Delete(final);
        }
        m_store.index().Forget(final);
    }
    Debug::LogError("content version " + s.generation + " never reached Game.OnInitOK in " +
                    std::to_string(s.boots) + " starts: rolled back to the previous one");
    State back;
    back.skipped = s.generation;
    if (!WriteState(root, back)) return true;
    std::error_code ec;
    fs::remove_all(root + kPrevious, ec);
    return true;
}

std::string GenerationSwitch::Skipped(const std::string& root) {
    return ReadState(root).skipped;
}

}  // namespace lumora
