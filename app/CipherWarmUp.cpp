#include "app/CipherWarmUp.h"

#include <openssl/evp.h>

namespace lumora::app {

CipherWarmUp::CipherWarmUp() {
    // The cipher the configuration is decrypted with; a fetch fills the default provider's
    // tables that every other cipher lookup shares. A failure only leaves the work to the first
    // decryption.
    m_thread = std::thread([] { EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr)); });
}

CipherWarmUp::~CipherWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace lumora::app
