/*
 * Turns the packaged system text and the web configuration XML into program settings and catalogue
 * entries. The XML pass runs in a fixed order: positional settings first, then the main bundle,
 * the game list, the login addresses and the ad address. Later steps lean on earlier ones, since
 * the first setting is the key that decrypts the later attributes, and the main bundle supplies
 * the address templates for games without their own. The small text helpers keep no state; the XML
 * pass writes to shared settings and throws at the first attribute it cannot accept.
 */
#include "hotupdate/WebConfig.h"

#include <charconv>
#include <memory>
#include <pugixml.hpp>

#include "content/Aes.h"
#include "content/ResourceList.h"
#include "core/AppConst.h"
#include "hotupdate/DownloadUrlManager.h"

namespace lumora {
namespace {

// Only absence is refused: an attribute that is present but empty comes back as an empty string.
std::string Required(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        throw WebConfigError(std::string("missing attribute ") + name + " of <" + node.name() +
                             ">");
    return a.value();
}

// Uses the key currently held in AppConst, so Apply must have stored it before the first call.
std::string Decrypted(const pugi::xml_node& node, const char* name) {
    // Read outside the try, so a missing attribute keeps its own message instead of being reported
    // as a decryption failure.
    const std::string cipher = Required(node, name);
    try {
        return Aes::Decrypt(cipher, AppConst::Key);
    } catch (const std::exception& e) {
        throw WebConfigError(std::string("attribute ") + name + " of <" + node.name() +
                             "> does not decrypt: " + e.what());
    }
}

int RequiredInt(const pugi::xml_node& node, const char* name) {
    int v = 0;
    if (!WebConfig::ParseInt(Required(node, name), v))
        throw WebConfigError(std::string("attribute ") + name + " of <" + node.name() +
                             "> is not a number");
    return v;
}

bool RequiredBool(const pugi::xml_node& node, const char* name) {
    bool v = false;
    if (!WebConfig::ParseBool(Required(node, name), v))
        throw WebConfigError(std::string("attribute ") + name + " of <" + node.name() +
                             "> is not true or false");
    return v;
}

}  // namespace

std::vector<std::string> WebConfig::SystemLines(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '\r') plain += c;
    std::vector<std::string> lines;
    // Each trimmed line is copied into a string of its own, because plain ends with this function.
    for (auto line : ResourceList::SplitLines(plain)) lines.emplace_back(ResourceList::Trim(line));
    return lines;
}

std::string WebConfig::Format(std::string_view templ, std::string_view abName) {
    std::string out;
    size_t start = 0;
    for (;;) {
        // With templ "a/{0}/b" and abName "pk", at is 2 and the search resumes at 5, giving
        // "a/pk/b". The inserted name is never searched, so a "{0}" inside it stays as it is.
        size_t at = templ.find("{0}", start);
        if (at == std::string_view::npos) {
            out += templ.substr(start);
            return out;
        }
        out += templ.substr(start, at - start);
        out += abName;
        start = at + 3;
    }
}

std::string WebConfig::Remove(std::string_view text, std::string_view what) {
    // An empty pattern would match at every start without moving it forward, and the loop would
    // never end.
    if (what.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    for (;;) {
        // One pass over the original text: removing "ab" from "aabb" leaves "ab", as the pair
        // formed by the removal is not looked at again.
        size_t at = text.find(what, start);
        if (at == std::string_view::npos) {
            out += text.substr(start);
            return out;
        }
        out += text.substr(start, at - start);
        start = at + what.size();
    }
}

bool WebConfig::ParseBool(std::string_view text, bool& out) {
    text = ResourceList::Trim(text);
    // Only text is lowered, so w must be given in lower case. The cast keeps bytes above 127 from
    // reaching tolower as negative values, which is undefined.
    auto eq = [&](std::string_view w) {
        if (text.size() != w.size()) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != w[i]) return false;
        return true;
    };
    if (eq("true")) return out = true, true;
    if (eq("false")) return out = false, true;
    return false;
}

bool WebConfig::ParseInt(std::string_view text, int& out) {
    text = ResourceList::Trim(text);
    // from_chars takes a leading minus but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: ec catches overflow and text without digits, the end pointer catches
    // trailing characters. For "12a" out already holds 12 although the result is false, so callers
    // must go by the result.
    return ec == std::errc() && p == text.data() + text.size();
}

std::string WebConfig::Apply(const pugi::xml_document& doc, std::vector<std::string>& xmlAbName) {
    // Settings, by position.
    std::vector<pugi::xml_node> settings;
    for (auto x : doc.select_nodes("/configuration/appSettings/add")) settings.push_back(x.node());
    // The highest position read below is 9, hence ten elements. Inserting or reordering add
    // elements shifts the meaning of those after them.
    if (settings.size() < 10)
        throw WebConfigError("appSettings holds " + std::to_string(settings.size()) +
                             " add elements, 10 needed");
    auto value = [&](size_t i) { return Required(settings[i], "value"); };
    // Must come before any call to Decrypted, which reads this key.
    AppConst::Key = value(0);
    std::string latest = value(2);
    AppConst::VerUrl = value(3);
    AppConst::DownloadUrl = value(4);
    AppConst::WebUrl = value(5);
    AppConst::WebUrl1 = value(6);
    AppConst::WebUrl2 = value(7);
    // Copied before the AssetsBundle step can replace WebUrl1 and WebUrl2, so these two keep the
    // appSettings values.
    AppConst::gameLuauseStr1 = AppConst::WebUrl1;
    AppConst::gameLuauseStr2 = AppConst::WebUrl2;
    AppConst::luaAsset = value(8);
    // Optional, by key: the digest the debug console checks the chunk at luaAsset against.
    AppConst::luaAssetSha256.clear();
    // Searches by key among all add elements, so its position is free; if the key occurs twice,
    // the last one wins.
    for (const auto& n : settings)
        if (std::string_view(n.attribute("key").value()) == "LuaAssetSha256")
            AppConst::luaAssetSha256 = n.attribute("value").value();
    // Exactly "1" turns it on; any other text, "true" included, turns it off.
    AppConst::UpdateMode = value(9) == "1";

    auto& catalogue = DownloadUrlManager::Instance();
    // The section is optional: without a match the node is null and tests false.
    if (pugi::xml_node ab = doc.select_node("/configuration/AssetsBundle").node()) {
        // All five attributes are read into locals first, so a missing or undecryptable one throws
        // before this section has changed anything.
        std::string ctrl = Required(ab, "ctrl");
        std::string abName = Required(ab, "abName");
        std::string url = Decrypted(ab, "url");
        std::string url1 = Decrypted(ab, "backUrl1");
        std::string url2 = Decrypted(ab, "backUrl2");
        catalogue.ctrlName = ctrl;
        catalogue.abName = abName;
        catalogue.url = url;
        catalogue.url1 = url1;
        catalogue.url2 = url2;
        AppConst::MianCtrlName = ctrl;
        AppConst::MianAssetBundleInfo = abName;
        // AppConst receives finished addresses, replacing those from appSettings, while the
        // catalogue and the main entry keep the templates with "{0}" for the games to fill in.
        AppConst::WebUrl = Format(url, abName);
        AppConst::WebUrl1 = Format(url1, abName);
        AppConst::WebUrl2 = Format(url2, abName);
        auto main = std::make_shared<configData>();
        main->name = ctrl;
        main->url = url;
        main->backUrl1 = url1;
        main->backUrl2 = url2;
        main->abName = abName;
        main->index = 0;
        main->show = true;
        main->level = 0;
        main->hot_mark = false;
        main->new_mark = false;
        main->enabled = true;
        main->tips = "";
        catalogue.SetGameData("MainCtrl", main);
    }

    if (pugi::xml_node list = doc.select_node("/configuration/gamelist").node()) {
        if (!list.first_child()) throw WebConfigError("empty gamelist");
        for (pugi::xml_node g = list.first_child(); g; g = g.next_sibling()) {
            // Children that are not elements, such as text, carry no attributes and are passed
            // over.
            if (g.type() != pugi::node_element) continue;
            auto d = std::make_shared<configData>();
            d->abName = Required(g, "abName");
            xmlAbName.push_back(d->abName);
            d->name = Required(g, "name");
            d->index = RequiredInt(g, "index");
            d->level = RequiredInt(g, "level");
            d->show = RequiredBool(g, "show");
            d->enabled = RequiredBool(g, "enabled");
            d->hot_mark = RequiredBool(g, "hot_mark");
            d->new_mark = RequiredBool(g, "new_mark");
            if (pugi::xml_attribute tips = g.attribute("tips")) d->tips = tips.value();
            // A game with its own url must also bring both backups, and all three are taken
            // literally, with no "{0}" replaced.
            if (pugi::xml_attribute url = g.attribute("url")) {
                d->url = url.value();
                d->backUrl1 = Required(g, "backUrl1");
                d->backUrl2 = Required(g, "backUrl2");
            } else {
                // Relies on the AssetsBundle step having stored the templates: "p/{0}.zip" with
                // abName "g1" becomes "p/g1.zip".
                d->url = Format(catalogue.url, d->abName);
                d->backUrl1 = Format(catalogue.url1, d->abName);
                d->backUrl2 = Format(catalogue.url2, d->abName);
            }
            catalogue.SetGameData(d->name, d);
        }
    }

    if (pugi::xml_node login = doc.select_node("/configuration/loginList").node()) {
        std::string* targets[6] = {&AppConst::LoginUrl1, &AppConst::LoginUrl2,
                                   &AppConst::LoginUrl3, &AppConst::LoginUrl4,
                                   &AppConst::LoginUrl5, &AppConst::LoginUrl6};
        // Index 0 reads url1 and index 5 reads url6; once loginList exists, all six are required.
        for (int i = 0; i < 6; ++i)
            *targets[i] = Decrypted(login, ("url" + std::to_string(i + 1)).c_str());
    }
    if (pugi::xml_node ad = doc.select_node("/configuration/adUrlList").node())
        AppConst::AdUrl = Decrypted(ad, "adUrl");
    return latest;
}

}  // namespace lumora
