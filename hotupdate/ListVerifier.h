#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/ListSignature.h"

namespace lumora {

class VerifiedIndex;

// The player's check of signed resource lists. With no key configured every list is taken as
// it comes; with one, a list is taken only with a valid, unexpired signature by that key whose
// content version is not older than the last one accepted for that list name (kept in the
// verified-state index). A configured key that cannot be read refuses every list: content the
// deployment asked to be checked never runs unchecked.
class ListVerifier {
public:
    // "" turns the check off.
    void Configure(const std::string& publicKeyFile);
    bool enabled() const { return m_enabled; }

    // `signature`: the bytes of "<list>.sig", or null when it could not be fetched. false with
    // the cause in `why`; on true the list's version is stored as accepted.
    bool Accept(std::string_view listName, std::span<const uint8_t> list,
                const std::span<const uint8_t>* signature, VerifiedIndex& index,
                std::string& why) const;

private:
    bool m_enabled = false;
    std::string m_file;
    std::string m_keyError;
    Ed25519Key m_key;
};

}  // namespace lumora
