// Any bytes as the web configuration XML fetched at start-up, and as the packaged system file.
// A refused configuration (WebConfigError) is the expected answer to bad input.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/WebConfig.h"

using lumora::WebConfig;
using lumora::WebConfigError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WebConfig::SystemLines(std::string_view(reinterpret_cast<const char*>(data), size));

    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    std::vector<std::string> abNames;
    try {
        WebConfig::Apply(doc, abNames);
    } catch (const WebConfigError&) {
    }
    // Runs must not pile games up in the one catalogue.
    lumora::DownloadUrlManager::Instance().ClearAllGameData();
    return 0;
}
