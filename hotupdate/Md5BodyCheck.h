#pragma once

#include <cstdint>
#include <string>

#include "engine/web/WebRequest.h"

struct evp_md_ctx_st;

namespace lumora {

// A list entry's check of a download: the body's MD5 and size, computed as the body streams in,
// so the file is not read a second time.
class Md5BodyCheck : public engine::WebRequest::BodyCheck {
public:
    Md5BodyCheck(std::string md5, int64_t size);
    ~Md5BodyCheck() override;
    Md5BodyCheck(const Md5BodyCheck&) = delete;
    Md5BodyCheck& operator=(const Md5BodyCheck&) = delete;

    void Restart() override;
    void Add(const char* data, size_t n) override;
    bool Passed() override;

private:
    std::string m_md5;
    int64_t m_size;
    int64_t m_seen = 0;
    bool m_ok = false;  // the digest is running
    evp_md_ctx_st* m_ctx;
};

}  // namespace lumora
