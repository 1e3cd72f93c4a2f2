#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace lumora {

// A ByteBuffer misused by a script or fed a short message: reading past the end, a string too
// long for its length field, use after Close. The binding turns it into a Lua error.
class ByteBufferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message body codec. Integers are little-endian, floats and doubles big-endian, strings
// carry a 2-byte length, byte blocks a 4-byte length. One position is shared by reads and
// writes, as over one memory stream. The hot reads and writes are inline: the Lua thunks call
// them straight.
class ByteBuffer : public engine::Object {
public:
    // Longest string WriteString accepts: ReadString takes the length field as signed 16-bit.
    static constexpr size_t kMaxStringBytes = 32767;

    // A writing buffer; at DebugMode 2 or more it can also be read back.
    ByteBuffer();
    // A writing buffer that never gets the debug reader (the constructor given no data).
    explicit ByteBuffer(std::nullptr_t);
    // A reading buffer over the bytes (taken over, not copied).
    explicit ByteBuffer(std::vector<uint8_t> data);
    ByteBuffer(const uint8_t* data, size_t size);

    const char* TypeName() const override { return "ByteBuffer"; }

    void WriteByte(uint8_t v) { Put(&v, 1, "WriteByte"); }
    void WriteShort(uint16_t v) {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        Put(b, 2, "WriteShort");
    }
    void WriteInt(int32_t v) { WriteLE(uint32_t(v), "WriteInt"); }
    void WriteLong(int64_t v) { WriteLE(uint64_t(v), "WriteLong"); }
    // WriteLong from decimal text ("-"? digits), for the values a double cannot hold exactly.
    void WriteLongDecimal(std::string_view text);
    void WriteFloat(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        WriteBE(bits, "WriteFloat");
    }
    void WriteDouble(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        WriteBE(bits, "WriteDouble");
    }
    void WriteString(std::string_view utf8);
    void WriteBytes(const uint8_t* data, size_t size);
    void WriteBytes(const std::vector<uint8_t>& v) { WriteBytes(v.data(), v.size()); }
    // The Lua string form of WriteBytes: the string's bytes taken raw.
    void WriteBuffer(std::string_view raw) {
        WriteBytes(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    }

    uint8_t ReadByte() { return *Take(1, "ReadByte"); }
    uint16_t ReadShort() {
        const uint8_t* p = Take(2, "ReadShort");
        return uint16_t(p[0] | (p[1] << 8));
    }
    int32_t ReadInt() { return int32_t(ReadLE<uint32_t>("ReadInt")); }
    int64_t ReadLong() { return int64_t(ReadLE<uint64_t>("ReadLong")); }
    float ReadFloat() {
        uint32_t bits = ReadBE<uint32_t>("ReadFloat");
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    double ReadDouble() {
        uint64_t bits = ReadBE<uint64_t>("ReadDouble");
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    std::string ReadString();
    std::vector<uint8_t> ReadBytes();
    // ReadBytes for Lua: the bytes come back as a (raw) string.
    std::string ReadBuffer();
    // ReadString / ReadBuffer without the copy: a view into this buffer, valid until the next
    // write or Close. The Lua thunks push it straight into a Lua string.
    std::string_view ReadStringView();
    std::string_view ReadBufferView();

    // The whole content, whatever the position; needs a writing buffer.
    std::vector<uint8_t> ToBytes();
    void Flush();
    // A reading buffer over a copy of ToBytes().
    std::shared_ptr<ByteBuffer> Clone();
    void Close();

    bool canWrite() const { return writer_; }
    bool canRead() const { return reader_; }
    bool closed() const { return !open_; }
    size_t position() const { return pos_; }
    size_t length() const { return data_.size(); }
    // The whole content without copying (the send path frames it from here).
    const uint8_t* data() const { return data_.data(); }

private:
    [[noreturn]] void Fail(const char* op, const std::string& what) const;
    [[noreturn]] void FailRead(const char* op, size_t n) const;

    void Put(const uint8_t* p, size_t n, const char* op) {
        if (!writer_) Fail(op, open_ ? "not a writing buffer" : "the buffer is closed");
        if (pos_ == data_.size()) {
            data_.insert(data_.end(), p, p + n);
        } else {
            if (pos_ + n > data_.size()) data_.resize(pos_ + n);
            std::memcpy(data_.data() + pos_, p, n);
        }
        pos_ += n;
    }
    const uint8_t* Take(size_t n, const char* op) {
        if (!reader_ || data_.size() - pos_ < n) FailRead(op, n);
        const uint8_t* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }
    template <class U>
    void WriteLE(U v, const char* op) {
        uint8_t b[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i) b[i] = uint8_t(v >> (8 * i));
        Put(b, sizeof(U), op);
    }
    template <class U>
    void WriteBE(U v, const char* op) {
        uint8_t b[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i) b[sizeof(U) - 1 - i] = uint8_t(v >> (8 * i));
        Put(b, sizeof(U), op);
    }
    template <class U>
    U ReadLE(const char* op) {
        const uint8_t* p = Take(sizeof(U), op);
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i) v |= U(p[i]) << (8 * i);
        return v;
    }
    template <class U>
    U ReadBE(const char* op) {
        const uint8_t* p = Take(sizeof(U), op);
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i) v = U(v << 8) | U(p[i]);
        return v;
    }

    std::vector<uint8_t> data_;  // the stream
    size_t pos_ = 0;
    bool writer_ = false;
    bool reader_ = false;
    bool open_ = true;
};

}  // namespace lumora
