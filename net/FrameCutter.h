#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lumora {

// The receive buffer and its reader: cuts a byte stream into frames of a 2-byte little-endian
// length and a body. Only the unread rest is kept between feeds; when nothing is buffered the
// frames are cut straight out of the new bytes, so a read that holds whole frames costs no copy.
class FrameCutter {
public:
    // Calls onBody(const uint8_t* body, size_t size) for every complete frame, in order.
    // A lone length field (exactly 2 bytes) waits for more data even when it says 0.
    template <class Sink>
    void Feed(const uint8_t* bytes, size_t size, Sink&& onBody) {
        const uint8_t* p = bytes;
        size_t len = size;
        if (!rest_.empty()) {
            rest_.insert(rest_.end(), bytes, bytes + size);
            p = rest_.data();
            len = rest_.size();
        }
        size_t pos = 0;
        while (len - pos > 2) {
            size_t n = size_t(p[pos]) | (size_t(p[pos + 1]) << 8);
            if (len - pos - 2 < n) break;
            pos += 2;
            onBody(p + pos, n);
            pos += n;
        }
        if (p == bytes) {
            rest_.assign(bytes + pos, bytes + len);
        } else if (pos == len) {
            rest_.clear();
        } else if (pos > 0) {
            std::memmove(rest_.data(), rest_.data() + pos, len - pos);
            rest_.resize(len - pos);
        }
    }

    // Bytes received but not yet cut into a frame.
    size_t buffered() const { return rest_.size(); }

    // Drops the unread bytes and gives their memory back.
    void Close() { std::vector<uint8_t>().swap(rest_); }

private:
    std::vector<uint8_t> rest_;
};

}  // namespace lumora
