/*
 * Reports which paths below a root folder changed, in batches, using inotify. The constructor puts
 * a watch on each visible folder through AddTree; Wait sleeps in poll and calls Drain, which turns
 * raw events into relative paths and watches new folders. The watch map ties these together,
 * because an event names only its watch descriptor and the entry within that folder.
 */
#include "app/SourceWatcher.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

namespace lumora::app {

namespace fs = std::filesystem;

struct SourceWatcher::Watches {
    std::map<int, fs::path> dirs;  // watch descriptor -> folder
};

namespace {
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                           IN_DELETE_SELF | IN_MODIFY;

// Looks at the last path component only; that is enough because AddTree does not descend into
// hidden folders.
bool Hidden(const fs::path& name) {
    const std::string s = name.filename().string();
    return !s.empty() && s[0] == '.';
}
}  // namespace

SourceWatcher::SourceWatcher(fs::path root) : m_root(std::move(root)), m_watches(new Watches) {
    // Non-blocking mode is required: Drain reads until read() fails, and would otherwise hang once
    // the queue is empty.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        delete m_watches;
        throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    }
    AddTree(m_root);
}

SourceWatcher::~SourceWatcher() {
    if (m_fd >= 0) ::close(m_fd);
    delete m_watches;
}

void SourceWatcher::AddTree(const fs::path& dir) {
    std::error_code ec;
    // The root is exempt from the hidden test, so a root named ".work" is still watched. A folder
    // that has already vanished is passed over quietly.
    if (!fs::is_directory(dir, ec) || (dir != m_root && Hidden(dir))) return;
    // The watch is set before the folder is listed, so a subfolder created in between is seen in
    // the listing, as an event, or both. Adding a folder twice is harmless: inotify returns the
    // same descriptor.
    const int wd = ::inotify_add_watch(m_fd, dir.c_str(), kMask);
    if (wd < 0)
        throw std::runtime_error("inotify: cannot watch " + dir.string() + ": " +
                                 std::strerror(errno));
    m_watches->dirs[wd] = dir;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) AddTree(it->path());
}

bool SourceWatcher::Drain(std::set<std::string>& changed) {
    alignas(inotify_event) char buf[8192];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            // Events vary in length: the header is followed by len bytes of padded name. Advancing
            // first lets each continue below move on to the next event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            auto it = m_watches->dirs.find(e->wd);
            if (it == m_watches->dirs.end()) continue;
            // The kernel sends this when a watch ends, for instance because its folder was
            // deleted.
            if (e->mask & IN_IGNORED) {
                m_watches->dirs.erase(it);
                continue;
            }
            if (e->len == 0) continue;
            const fs::path p = it->second / e->name;
            if (Hidden(p) || p.filename().string().back() == '~') continue;
            any = true;
            changed.insert(fs::relative(p, m_root).generic_string());
            if ((e->mask & (IN_CREATE | IN_MOVED_TO)) && (e->mask & IN_ISDIR)) AddTree(p);
        }
    }
    return any;
}

std::set<std::string> SourceWatcher::Wait(int stopFd, int settleMs) {
    std::set<std::string> changed;
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // The first change, then quiet for settleMs.
    for (int timeout = -1;;) {
        fds[0].revents = fds[1].revents = 0;
        const int r = ::poll(fds, 2, timeout);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        // The stop request wins over a batch in progress: paths collected so far are dropped.
        if (fds[1].revents) return {};
        if (r == 0) {
            if (!changed.empty()) return changed;
            timeout = -1;
            continue;
        }
        // Each reported change restarts the quiet period. With 150 ms, changes at 0 and 100 ms
        // come back together at about 250 ms. Until the first one, the timeout stays at -1 and
        // poll waits without limit.
        if (Drain(changed)) timeout = settleMs;
    }
}

}  // namespace lumora::app
