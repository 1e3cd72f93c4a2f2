#pragma once

#include <string>
#include <string_view>

namespace lumora::engine {

// Hides payment tokens and credentials in texts bound for a log or a journal: the values of
// secret-looking keys in a JSON object or a "k=v&k=v" text become "***"; other texts pass.
class SecretMask {
public:
    static constexpr const char* kMasked = "***";
    // A key that names a token, a signature, a password, a secret, a key or a session.
    static bool IsSecretKey(std::string_view key);
    static std::string Text(const std::string& text);
};

}  // namespace lumora::engine
