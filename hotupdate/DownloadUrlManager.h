#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "hotupdate/configData.h"

namespace lumora {

// The game catalogue of the web configuration: the main content's controller, package name and
// URL templates ("{0}" stands for the package name), and one configData per game.
class DownloadUrlManager : public engine::Object {
public:
    // Created on first use; lives for the process.
    static DownloadUrlManager& Instance();
    static std::shared_ptr<DownloadUrlManager> InstancePtr();
    const char* TypeName() const override { return "DownloadUrlManager"; }

    std::string ctrlName;
    std::string abName;
    std::string url;
    std::string url1;
    std::string url2;

    // Replaces an entry of the same name in place (its position in the catalogue is kept).
    void SetGameData(const std::string& name, std::shared_ptr<configData> data);
    std::shared_ptr<configData> GetGameDataByName(const std::string& name) const;
    std::shared_ptr<configData> GetGameDataByABName(const std::string& abName) const;
    // {"<game name>": {<configData fields in order>}, ...} in catalogue order; also written to
    // the file log.
    std::string GetJsonString() const;
    void ClearAllGameData();

    // Game names in catalogue order.
    const std::vector<std::string>& names() const { return m_order; }
    size_t size() const { return m_order.size(); }

    // Everything back to empty (tests).
    static void Reset();

private:
    std::unordered_map<std::string, std::shared_ptr<configData>> configs;
    std::unordered_map<std::string, std::string> abGame;
    std::vector<std::string> m_order;
};

}  // namespace lumora
