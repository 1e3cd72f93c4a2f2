#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace lumora {

// Why a web configuration was refused: a missing element or attribute, a bad number or flag,
// an encrypted attribute that does not decrypt.
class WebConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readers of the packaged system file and the web configuration XML. They fill AppConst and
// the catalogue as they go, in document order, and throw WebConfigError at the first fault.
class WebConfig {
public:
    // The system file's text: every "\r" removed, split at "\n", each line trimmed.
    static std::vector<std::string> SystemLines(std::string_view text);

    // Reads /configuration into AppConst and DownloadUrlManager, appending the package name of
    // every catalogue game to xmlAbName. Returns the latest package version text.
    static std::string Apply(const pugi::xml_document& doc, std::vector<std::string>& xmlAbName);

    // Every "{0}" of a template replaced by the package name.
    static std::string Format(std::string_view templ, std::string_view abName);
    // Every occurrence of what removed.
    static std::string Remove(std::string_view text, std::string_view what);
    // "true"/"false" in any letter case.
    static bool ParseBool(std::string_view text, bool& out);
    // A decimal int with optional sign and surrounding blanks.
    static bool ParseInt(std::string_view text, int& out);
};

}  // namespace lumora
