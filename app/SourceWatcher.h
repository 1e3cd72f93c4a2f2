#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace lumora::app {

// Watches a source tree through inotify: every folder below the root (hidden ones left out, as
// the packer leaves them out), folders created later included. Wait() blocks until something
// changed and then until the tree has been quiet for `settleMs`, so an editor's save (write,
// rename, delete of a backup) comes back as one batch.
class SourceWatcher {
public:
    explicit SourceWatcher(std::filesystem::path root);
    ~SourceWatcher();
    SourceWatcher(const SourceWatcher&) = delete;
    SourceWatcher& operator=(const SourceWatcher&) = delete;

    // The relative paths that changed, or an empty set when `stopFd` became readable (a
    // signalfd: the process is asked to end). Throws std::runtime_error when inotify fails.
    std::set<std::string> Wait(int stopFd, int settleMs = 150);

private:
    void AddTree(const std::filesystem::path& dir);
    // Reads what is waiting; false when nothing was.
    bool Drain(std::set<std::string>& changed);

    std::filesystem::path m_root;
    int m_fd = -1;
    struct Watches;
    Watches* m_watches;
};

}  // namespace lumora::app
