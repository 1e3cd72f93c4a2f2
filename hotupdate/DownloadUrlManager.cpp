/*
 * Keeps one process-wide catalogue of game entries, found by game name or by abName, and renders
 * it as JSON. SetGameData fills three containers together: the entries by name, the abName-to-name
 * map and the order in which names first arrived. ClearAllGameData empties all three, and Reset
 * also clears the manager's own text settings.
 */
#include "hotupdate/DownloadUrlManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "diagnostics/DebugLog.h"

namespace lumora {

std::shared_ptr<DownloadUrlManager> DownloadUrlManager::InstancePtr() {
    static std::shared_ptr<DownloadUrlManager> instance = std::make_shared<DownloadUrlManager>();
    return instance;
}

DownloadUrlManager& DownloadUrlManager::Instance() {
    return *InstancePtr();
}

void DownloadUrlManager::SetGameData(const std::string& name, std::shared_ptr<configData> data) {
    if (!data) return;
    auto it = configs.find(name);
    if (it == configs.end()) {
        m_order.push_back(name);
        configs.emplace(name, data);
    } else {
        // Replacing an entry keeps its original place in m_order, so setting A, B, then A again
        // still lists A before B.
        it->second = data;
    }
    // The last caller wins: if two games share an abName, a lookup by it finds the one set later.
    abGame[data->abName] = name;
}

std::shared_ptr<configData> DownloadUrlManager::GetGameDataByName(const std::string& name) const {
    auto it = configs.find(name);
    return it == configs.end() ? nullptr : it->second;
}

std::shared_ptr<configData> DownloadUrlManager::GetGameDataByABName(const std::string& ab) const {
    auto it = abGame.find(ab);
    // Goes through the name, so a replaced entry is returned in its current form.
    return it == abGame.end() ? nullptr : GetGameDataByName(it->second);
}

std::string DownloadUrlManager::GetJsonString() const {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& n : m_order) {
        // at() finds each name because setting and clearing change m_order and configs together.
        // The ordered JSON type then preserves that order, and an empty catalogue gives "{}".
        const configData& d = *configs.at(n);
        nlohmann::ordered_json e;
        e["name"] = d.name;
        e["index"] = d.index;
        e["abName"] = d.abName;
        e["url"] = d.url;
        e["backUrl1"] = d.backUrl1;
        e["backUrl2"] = d.backUrl2;
        e["level"] = d.level;
        e["show"] = d.show;
        e["enabled"] = d.enabled;
        e["tips"] = d.tips;
        e["hot_mark"] = d.hot_mark;
        e["new_mark"] = d.new_mark;
        all[n] = std::move(e);
    }
    // Texts from a server may hold invalid UTF-8; replace rather than throw.
    std::string text = all.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    DebugLog::Log(text);
    return text;
}

void DownloadUrlManager::ClearAllGameData() {
    configs.clear();
    abGame.clear();
    m_order.clear();
}

void DownloadUrlManager::Reset() {
    // Clears the instance in place, so pointers handed out by InstancePtr stay valid.
    auto& m = Instance();
    m.ClearAllGameData();
    m.ctrlName.clear();
    m.abName.clear();
    m.url.clear();
    m.url1.clear();
    m.url2.clear();
}

}  // namespace lumora
