#include "hotupdate/Md5BodyCheck.h"

#include <openssl/evp.h>

#include "content/Md5.h"

namespace lumora {
namespace {

// Fetched once: an implicit fetch at every start of a digest costs more than a small body.
const EVP_MD* Md5Digest() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

}  // namespace

Md5BodyCheck::Md5BodyCheck(std::string md5, int64_t size)
    : m_md5(std::move(md5)), m_size(size), m_ctx(EVP_MD_CTX_new()) {}

Md5BodyCheck::~Md5BodyCheck() {
    EVP_MD_CTX_free(m_ctx);
}

void Md5BodyCheck::Restart() {
    m_seen = 0;
    m_ok = m_ctx && Md5Digest() && EVP_DigestInit_ex2(m_ctx, Md5Digest(), nullptr) == 1;
}

void Md5BodyCheck::Add(const char* data, size_t n) {
    m_seen += static_cast<int64_t>(n);
    if (m_ok) m_ok = EVP_DigestUpdate(m_ctx, data, n) == 1;
}

bool Md5BodyCheck::Passed() {
    if (!m_ok || m_seen != m_size) return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    m_ok = false;  // a digest is final once read
    return EVP_DigestFinal_ex(m_ctx, digest, &n) == 1 && HexDigest(digest, n) == m_md5;
}

}  // namespace lumora
