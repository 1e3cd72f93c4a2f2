/*
 * Builds the shell's two start-up files, an XML configuration and a line-based system file, and
 * turns either back into readable text. WriteTo produces both through BuildXml and BuildSystemText
 * and scrambles them on the way to disk; Show reverses the scrambling, tells the two kinds apart
 * and decrypts the attributes of a configuration. Writing and reading must agree on three things:
 * which attributes are encrypted, that the key is the first setting, and the line order of the
 * system file.
 */
#include "tools/ConfigBuilder.h"

#include <pugixml.hpp>
#include <sstream>

#include "content/Aes.h"
#include "content/Scrambler.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

// `what` names the attribute in the error, since the text itself would be empty.
std::string Encrypt(const std::string& text, const std::string& key, const char* what) {
    // Encrypting nothing gives nothing, which the shell could not decrypt: refuse it here.
    auto c = Aes::Encrypt(text, key);
    if (!c) throw ToolError(std::string(what) + " is empty; an encrypted attribute needs a value");
    return *c;
}

// Settings keep the order of the calls, and an empty value is still written as an empty attribute.
void Add(pugi::xml_node settings, const char* key, const std::string& value) {
    auto add = settings.append_child("add");
    add.append_attribute("key") = key;
    add.append_attribute("value") = value.c_str();
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Attributes the shell reads encrypted, by element.
bool IsEncrypted(std::string_view element, std::string_view attribute) {
    if (element == "AssetsBundle")
        return attribute == "url" || attribute == "backUrl1" || attribute == "backUrl2";
    // Matches "url" plus one more character, so url1 to url6 as BuildXml writes them. An attribute
    // encrypted there but not listed here would be shown by Show in its encrypted form.
    if (element == "loginList") return attribute.size() == 4 && attribute.substr(0, 3) == "url";
    if (element == "adUrlList") return attribute == "adUrl";
    return false;
}

// Collects pugixml's output in memory. The library may deliver a document in several chunks, so
// each call appends.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

// Elements for optional parts appear only when the project has them. All encrypted values use the
// same key, the one stored in the settings.
std::string ConfigBuilder::BuildXml(const ProjectConfig& s) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("configuration");

    auto settings = root.append_child("appSettings");
    // Must stay the first setting: Show takes the key from the first "add" element without looking
    // at its name.
    Add(settings, "AesKey", s.key);
    Add(settings, "AppName", s.appName);
    Add(settings, "LatestVersion", s.latestVersion);
    Add(settings, "VersionNotice", s.notice);
    Add(settings, "DownloadUrl", s.downloadUrl);
    Add(settings, "WebUrl", s.webUrls[0]);
    Add(settings, "WebUrl1", s.webUrls[1]);
    Add(settings, "WebUrl2", s.webUrls[2]);
    Add(settings, "LuaAsset", s.luaAsset);
    Add(settings, "UpdateMode", s.updateMode ? "1" : "0");

    if (s.assetsBundle) {
        auto a = root.append_child("AssetsBundle");
        a.append_attribute("ctrl") = s.assetsBundle->ctrl.c_str();
        a.append_attribute("abName") = s.assetsBundle->abName.c_str();
        // pugixml copies the value, so the temporary string need only live until the end of the
        // statement.
        a.append_attribute("url") = Encrypt(s.assetsBundle->url, s.key, "assetsBundle url").c_str();
        a.append_attribute("backUrl1") =
            Encrypt(s.assetsBundle->backUrl1, s.key, "assetsBundle backUrl1").c_str();
        a.append_attribute("backUrl2") =
            Encrypt(s.assetsBundle->backUrl2, s.key, "assetsBundle backUrl2").c_str();
    }
    // The shell refuses an empty gamelist, so no games means no element.
    if (!s.games.empty()) {
        auto list = root.append_child("gamelist");
        for (const auto& g : s.games) {
            auto e = list.append_child("game");
            e.append_attribute("name") = g.name.c_str();
            e.append_attribute("abName") = g.abName.c_str();
            e.append_attribute("index") = g.index;
            e.append_attribute("level") = g.level;
            e.append_attribute("show") = Bool(g.show);
            e.append_attribute("enabled") = Bool(g.enabled);
            e.append_attribute("hot_mark") = Bool(g.hot_mark);
            e.append_attribute("new_mark") = Bool(g.new_mark);
            if (g.tips) e.append_attribute("tips") = g.tips->c_str();
            // The two backup addresses are dereferenced without a check, so a game with a url must
            // have both set. Unlike those of AssetsBundle, these addresses are written
            // unencrypted.
            if (g.url) {
                e.append_attribute("url") = g.url->c_str();
                e.append_attribute("backUrl1") = g.backUrl1->c_str();
                e.append_attribute("backUrl2") = g.backUrl2->c_str();
            }
        }
    }
    if (s.loginUrls) {
        auto l = root.append_child("loginList");
        // All six addresses are required, because Encrypt refuses an empty one. Index 0 becomes
        // url1 and index 5 becomes url6.
        for (std::size_t i = 0; i < 6; ++i) {
            std::string name = "url" + std::to_string(i + 1);
            l.append_attribute(name.c_str()) =
                Encrypt((*s.loginUrls)[i], s.key, "a login URL").c_str();
        }
    }
    if (s.adUrl)
        root.append_child("adUrlList").append_attribute("adUrl") =
            Encrypt(*s.adUrl, s.key, "adUrl").c_str();

    // The declaration node above is the file's only one: saving adds none of its own.
    StringWriter w;
    doc.save(w, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.text;
}

// The format has no labels: the first three lines are channel, version and build, and each later
// line is a configuration URL.
std::string ConfigBuilder::BuildSystemText(const ProjectConfig& s) {
    // A line break inside a value would move every later line down and give it another meaning.
    for (const auto* line : {&s.channel, &s.version, &s.build})
        if (line->find('\n') != std::string::npos || line->find('\r') != std::string::npos)
            throw ToolError("a system file line cannot hold a line break");
    std::string text = s.channel + "\n" + s.version + "\n" + s.build;
    for (const auto& u : s.configUrls) {
        if (u.find('\n') != std::string::npos)
            throw ToolError("a configuration URL cannot hold a line break");
        text += "\n" + u;
    }
    return text + "\n";
}

void ConfigBuilder::WriteTo(const ProjectConfig& config, const fs::path& outDir) {
    // Turns text into bytes, scrambles them and writes them below outDir; both files go through
    // it.
    auto write = [&](const std::string& name, const std::string& text) {
        Bytes bytes(text.begin(), text.end());
        Scrambler::EncodeInPlace(bytes);
        WriteFile(outDir / name, bytes);
    };
    // Checked before anything is written. A slash would put the file in another folder than the
    // system file.
    if (config.configFile.empty() || config.configFile.find('/') != std::string::npos)
        throw ToolError("configFile must be a plain file name, not \"" + config.configFile + "\"");
    write(config.configFile, BuildXml(config));
    write(kSystemFile, BuildSystemText(config));
}

// The kind of file is decided by its content, not its name: whatever does not parse as XML with a
// "configuration" root is treated as a system file.
std::string ConfigBuilder::Show(const fs::path& file) {
    Bytes bytes = ReadFile(file);
    if (bytes.empty()) throw ToolError(file.string() + " is empty");
    bytes = Scrambler::byteDecoding(bytes);
    std::string text(bytes.begin(), bytes.end());

    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size());
    auto root = doc.child("configuration");
    if (!parsed || !root) {
        // Not a configuration: the system file's lines, labelled.
        static const char* kLabels[] = {"channel", "version", "build"};
        std::istringstream in(text);
        std::ostringstream out;
        std::string line;
        for (int i = 0; std::getline(in, line); ++i) {
            // getline leaves the carriage return of a CRLF ending on the line, so it is removed
            // here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (i < 3)
                out << kLabels[i] << ": " << line << "\n";
            else
                out << "config url " << (i - 2) << ": " << line << "\n";
        }
        return out.str();
    }
    auto first = root.child("appSettings").child("add");
    if (!first) throw ToolError(file.string() + ": the configuration has no settings");
    const std::string key = first.attribute("value").value();
    // Only the root's direct children are visited, so the attributes of a game inside gamelist are
    // shown as stored.
    for (auto element : root.children()) {
        for (auto attr : element.attributes()) {
            // Empty attributes are skipped, as they hold nothing to decrypt.
            if (!IsEncrypted(element.name(), attr.name()) || !*attr.value()) continue;
            try {
                // Replaces the value in the loaded document only; the file on disk is not changed.
                attr.set_value(Aes::Decrypt(attr.value(), key).c_str());
            } catch (const AesError& e) {
                throw ToolError(file.string() + ": " + element.name() + "/@" + attr.name() + ": " +
                                e.what());
            }
        }
    }
    // pugixml drops the XML declaration when loading with default options, and the save flag adds
    // none, so the text starts at the root element.
    StringWriter w;
    doc.save(w, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.text;
}

}  // namespace lumora::tools
