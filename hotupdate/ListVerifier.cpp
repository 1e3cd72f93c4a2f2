/*
 * Decides whether a fetched resource list may be used. Configure loads the public key and keeps
 * any failure as text; Accept then gives that text as the cause for each list while the key is
 * unusable. Accepted versions live in the index the caller passes in, so Accept is const yet
 * changes that index.
 */
#include "hotupdate/ListVerifier.h"

#include <chrono>

#include "core/Util.h"
#include "hotupdate/SafeFile.h"
#include "hotupdate/VerifiedIndex.h"

namespace lumora {

void ListVerifier::Configure(const std::string& publicKeyFile) {
    // The same path is not loaded again once it gave a key or an error, so a failed load is not
    // retried until another path is set.
    if (publicKeyFile == m_file && (m_key.valid() || !m_keyError.empty())) return;
    m_file = publicKeyFile;
    m_enabled = !publicKeyFile.empty();
    m_key = {};
    m_keyError.clear();
    if (!m_enabled) return;
    const std::string pem = SafeFile::Exists(publicKeyFile) ? Util::GetFileText(publicKeyFile) : "";
    if (pem.empty()) {
        m_keyError = "public key file unreadable: " + publicKeyFile;
        return;
    }
    m_key = Ed25519Key::FromPublicPem(pem, m_keyError);
    if (!m_key.valid()) m_keyError = "public key " + publicKeyFile + " unusable: " + m_keyError;
}

bool ListVerifier::Accept(std::string_view listName, std::span<const uint8_t> list,
                          const std::span<const uint8_t>* signature, VerifiedIndex& index,
                          std::string& why) const {
    if (!m_enabled) return true;
    if (!m_key.valid()) {
        why = m_keyError;
        return false;
    }
    if (!signature) {
        why = "signature missing";
        return false;
    }
    ListSignature sig;
    if (!ListSignature::Decode(*signature, sig, why)) return false;
    if (!sig.Verify(m_key, listName, list)) {
        why = "signature does not match the list";
        return false;
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    if (sig.expires <= now) {
        why = "signature expired at " + std::to_string(sig.expires);
        return false;
    }
    const uint64_t accepted = index.AcceptedVersion(std::string(listName));
    // An equal version passes, so the same list can be taken again: with 7 accepted, 6 is refused
    // while 7 and 8 go through.
    if (sig.version < accepted) {
        why = "content version " + std::to_string(sig.version) + " older than the accepted " +
              std::to_string(accepted);
        return false;
    }
    // Stored only after the last check, so a refused list never raises the minimum.
    index.SetAcceptedVersion(std::string(listName), sig.version);
    return true;
}

}  // namespace lumora
