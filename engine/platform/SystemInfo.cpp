/*
 * Answers questions about the host from system files and calls. The identifier and the system name
 * are measured on first use and cached in the profile, so a value already set there wins;
 * processor count and memory are asked for anew each time.
 */
#include "engine/platform/SystemInfo.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace lumora::engine {

namespace {
std::string Sha1Hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(data.data(), data.size(), md, &len, EVP_sha1(), nullptr)) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        out.push_back(hex[md[i] >> 4]);
        out.push_back(hex[md[i] & 15]);
    }
    return out;
}
}  // namespace

std::string SystemInfo::MeasureDeviceUniqueIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        // The prefix is part of the hashed text, so changing it would change the identifier of
        // each machine.
        if (in && std::getline(in, id) && !id.empty()) return Sha1Hex("lumora-device:" + id);
    }
    // Without a machine id a random one is made once per process: stable between calls, different
    // on the next run.
    static std::string fallback = [] {
        unsigned char r[20] = {};
        RAND_bytes(r, sizeof r);
        return Sha1Hex(std::string(reinterpret_cast<char*>(r), sizeof r));
    }();
    return fallback;
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    if (m_profile->deviceUniqueIdentifier.empty())
        m_profile->deviceUniqueIdentifier = MeasureDeviceUniqueIdentifier();
    return m_profile->deviceUniqueIdentifier;
}

const std::string& SystemInfo::operatingSystem() {
    if (m_profile->operatingSystem.empty()) {
        utsname u{};
        if (uname(&u) == 0)
            m_profile->operatingSystem = std::string(u.sysname) + " " + u.release;
        else
            m_profile->operatingSystem = "Linux";
    }
    return m_profile->operatingSystem;
}

int SystemInfo::processorCount() const {
    unsigned n = std::thread::hardware_concurrency();
    return n ? static_cast<int>(n) : 1;
}

int SystemInfo::systemMemorySize() const {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Multiplied as long long before dividing: 2097152 pages of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

}  // namespace lumora::engine
