#pragma once

#include <thread>

namespace lumora::app {

// Every start decrypts its configuration, and OpenSSL's first cipher lookup builds its algorithm
// tables (about a millisecond). A thread does that lookup while the first scene and the managers
// are built, so the decryption on the main thread finds the tables ready. Joined when it goes.
class CipherWarmUp {
public:
    CipherWarmUp();
    ~CipherWarmUp();
    CipherWarmUp(const CipherWarmUp&) = delete;
    CipherWarmUp& operator=(const CipherWarmUp&) = delete;

private:
    std::thread m_thread;
};

}  // namespace lumora::app
