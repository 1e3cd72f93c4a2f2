#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "content/Md5.h"
#include "core/Util.h"

namespace lumora {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

struct MdFree {
    void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};

struct FileHasher {
    // Read in pieces the size of a first-level data cache, so each is hashed while it is still
    // there: 256 KB pieces hashed about a fifth slower.
    static constexpr size_t kChunk = 1 << 15;
    std::unique_ptr<EVP_MD, MdFree> md{EVP_MD_fetch(nullptr, "MD5", nullptr)};
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx{EVP_MD_CTX_new()};
    std::unique_ptr<unsigned char[]> buffer{new unsigned char[kChunk]};
};

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string Util::md5(std::string_view source) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (!EVP_Digest(source.data(), source.size(), digest, &len, EVP_md5(), nullptr))
        return std::string(32, '0');
    return HexDigest(digest, len);
}

std::string Util::md5file(const std::string& file) {
    Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0)
        throw Md5FileError(std::string("md5file() fail, error:") + std::strerror(errno) + ": " +
                           file);
    posix_fadvise(f.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // One digest, context and buffer per thread, reused: the comparison of a resource list hashes
    // thousands of small files, where fetching and allocating per file would dominate.
    thread_local FileHasher h;
    if (!h.md || !h.ctx || !EVP_DigestInit_ex2(h.ctx.get(), h.md.get(), nullptr))
        throw Md5FileError("md5file() fail, error:digest unavailable");
    for (;;) {
        ssize_t n = ::read(f.fd, h.buffer.get(), FileHasher::kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Md5FileError(std::string("md5file() fail, error:") + std::strerror(errno) + ": " +
                               file);
        }
        if (n == 0) break;
        EVP_DigestUpdate(h.ctx.get(), h.buffer.get(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (!EVP_DigestFinal_ex(h.ctx.get(), digest, &len))
        throw Md5FileError("md5file() fail, error:digest failed");
    return HexDigest(digest, len);
}

double Util::FileSize(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<double>(st.st_size);
}

}  // namespace lumora
