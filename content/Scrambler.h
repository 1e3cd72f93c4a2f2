#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Thrown for input outside the scrambler's domain (an empty array) and for a bad key text.
class ScrambleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The byte scrambler of downloaded and packaged content: a marker byte 0xFF, then every payload
// byte XORed with a repeating 99-byte key stream. Payload byte k is combined with E[(k + 1) % 99],
// which is D[k % 99] (D is E rotated left by one), in both directions.
//
// The key text E is a deployment setting shared by the packer and the player: the environment
// variable LUMORA_SCRAMBLE_KEY (99 printable ASCII characters) or, failing that, the text of the
// file named by LUMORA_SCRAMBLE_KEY_FILE (trailing line breaks ignored); the built-in default
// otherwise. It is read once, on first use; SetKeyText replaces it (tools' --key option, tests).
class Scrambler {
public:
    static constexpr std::size_t kKeyLength = 99;
    static constexpr std::uint8_t kMarker = 0xFF;
    static constexpr const char* kKeyVariable = "LUMORA_SCRAMBLE_KEY";
    static constexpr const char* kKeyFileVariable = "LUMORA_SCRAMBLE_KEY_FILE";

    // The default key text used when no setting is given.
    static std::string_view DefaultKeyText();
    // The key text in effect (reads the setting on first use).
    static std::string KeyText();
    // Replaces the key; throws ScrambleError unless it is 99 printable ASCII characters.
    static void SetKeyText(std::string_view text);
    // Back to the setting (environment) or the default, as at start; for tests.
    static void ResetKey();
    // Why the key setting is unusable ("" when it is fine or absent), read afresh without
    // logging; the tools refuse to run with a bad setting, the player logs it and falls back to
    // the default.
    static std::string SettingError();
    // Where the one line about an unusable key setting goes: the player's console once the
    // shell is up, standard error before that.
    static void SetWarningSink(std::function<void(const std::string&)> sink);
    // Whether text can serve as a key (99 characters, each 0x20..0x7E).
    static bool IsValidKeyText(std::string_view text);

    // The key arrays E and D, 99 bytes each.
    static std::vector<std::uint8_t> yyye();
    static std::vector<std::uint8_t> yyyd();

    // Scrambles plain data (first byte not 0xFF) into marker + payload; data that already starts
    // with 0xFF comes back unchanged. Throws ScrambleError for an empty input.
    static std::vector<std::uint8_t> byteEncoding(std::span<const std::uint8_t> bytes);
    // Unscrambles marker + payload; data whose first byte is not 0xFF comes back unchanged.
    // Throws ScrambleError for an empty input.
    static std::vector<std::uint8_t> byteDecoding(std::span<const std::uint8_t> bytes);

    // In place, without a second buffer: the vector gains or loses the marker byte.
    static void EncodeInPlace(std::vector<std::uint8_t>& bytes);
    static void DecodeInPlace(std::vector<std::uint8_t>& bytes);

    // Whether data is in scrambled form (non-empty, starts with the marker).
    static bool IsScrambled(std::span<const std::uint8_t> bytes) {
        return !bytes.empty() && bytes[0] == kMarker;
    }

    // XORs n payload bytes with the key stream starting at payload position `position`
    // (in == out is allowed). The core of both directions.
    static void ApplyKeyStream(const std::uint8_t* in, std::uint8_t* out, std::size_t n,
                               std::size_t position = 0);
};

}  // namespace lumora
