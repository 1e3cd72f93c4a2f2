#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/Util.h"

namespace lumora {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string Hex(const unsigned char* d, unsigned n) {
    static const char digits[] = "0123456789abcdef";
    std::string s(n * 2, '0');
    for (unsigned i = 0; i < n; ++i) {
        s[2 * i] = digits[d[i] >> 4];
        s[2 * i + 1] = digits[d[i] & 15];
    }
    return s;
}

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
    if (!EVP_Digest(source.data(), source.size(), digest, &len, EVP_md5(), nullptr)) return std::string(32, '0');
    return Hex(digest, len);
}

std::string Util::md5file(const std::string& file) {
    Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) throw Md5FileError(std::string("md5file() fail, error:") + std::strerror(errno) + ": " + file);
    posix_fadvise(f.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr))
        throw Md5FileError("md5file() fail, error:digest unavailable");
    // A buffer per thread, reused: hashing is called for every file of a resource list.
    constexpr size_t kChunk = 1 << 18;
    thread_local std::unique_ptr<unsigned char[]> buffer(new unsigned char[kChunk]);
    for (;;) {
        ssize_t n = ::read(f.fd, buffer.get(), kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Md5FileError(std::string("md5file() fail, error:") + std::strerror(errno) + ": " + file);
        }
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), buffer.get(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &len);
    return Hex(digest, len);
}

double Util::FileSize(const std::string& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<double>(st.st_size);
}

}  // namespace lumora
