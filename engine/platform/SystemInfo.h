#pragma once

#include <string>

#include "engine/platform/PlatformProfile.h"

namespace lumora::engine {

// Device facts from the PlatformProfile (which must outlive it); empty profile fields are measured
// once and written back, so every reader sees one value.
class SystemInfo {
public:
    explicit SystemInfo(PlatformProfile& profile) : m_profile(&profile) {}

    // 40 lower-case hex digits, stable across runs on one machine.
    const std::string& deviceUniqueIdentifier();
    const std::string& deviceModel() const { return m_profile->deviceModel; }
    const std::string& deviceName() const { return m_profile->deviceName; }
    const std::string& operatingSystem();
    int processorCount() const;
    int systemMemorySize() const;  // megabytes

    // The SHA-1 of /etc/machine-id (never the raw id), or of a random value for this process when
    // the machine has none.
    static std::string MeasureDeviceUniqueIdentifier();

private:
    PlatformProfile* m_profile;
};

}  // namespace lumora::engine
