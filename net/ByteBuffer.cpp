/*
 * Implements the length-prefixed and bulk operations of the codec on top of the header's inline
 * Put and Take, which check the mode flags and move the shared position. Every failure ends in a
 * ByteBufferError, and a failed read leaves the position where it was.
 */
#include "net/ByteBuffer.h"

#include <charconv>

#include "net/NetEnv.h"

namespace lumora {

ByteBuffer::ByteBuffer() : writer_(true), reader_(NetDebugMode() >= 2) {}

ByteBuffer::ByteBuffer(std::nullptr_t) : writer_(true) {}

ByteBuffer::ByteBuffer(std::vector<uint8_t> data) : data_(std::move(data)), reader_(true) {}

ByteBuffer::ByteBuffer(const uint8_t* data, size_t size)
    : data_(data, data + size), reader_(true) {}

void ByteBuffer::Fail(const char* op, const std::string& what) const {
    throw ByteBufferError(std::string("ByteBuffer.") + op + ": " + what);
}

// The closed test comes first because Close also clears reader_, and the message would otherwise
// blame the buffer's mode.
void ByteBuffer::FailRead(const char* op, size_t n) const {
    if (!open_) Fail(op, "the buffer is closed");
    if (!reader_) Fail(op, "not a reading buffer");
    Fail(op, "reading " + std::to_string(n) + " bytes past the end (position " +
                 std::to_string(pos_) + " of " + std::to_string(data_.size()) + ")");
}

void ByteBuffer::WriteString(std::string_view utf8) {
    // A longer string would store a length that reads back negative or truncated.
    if (utf8.size() > kMaxStringBytes)
        Fail("WriteString",
             "string of " + std::to_string(utf8.size()) + " UTF-8 bytes is longer than 32767");
    // Checked before the length goes out, so the error names WriteString rather than WriteShort.
    if (!writer_) Fail("WriteString", open_ ? "not a writing buffer" : "the buffer is closed");
    WriteShort(uint16_t(utf8.size()));
    Put(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), "WriteString");
}

void ByteBuffer::WriteLongDecimal(std::string_view text) {
    std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    // Rejects empty text, a lone "-", a leading "+" and spaces. The range is left to from_chars,
    // so 9223372036854775808 fails there, one past the maximum.
    bool plain = !digits.empty() && digits.find_first_not_of("0123456789") == digits.npos;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (!plain || ec != std::errc() || end != text.data() + text.size())
        Fail("WriteLong", "decimal integer in the signed 64-bit range expected, got '" +
                              std::string(text.substr(0, 40)) + "'");
    WriteLong(v);
}

void ByteBuffer::WriteBytes(const uint8_t* data, size_t size) {
    if (size > size_t(INT32_MAX)) Fail("WriteBytes", "more bytes than a 4-byte length holds");
    WriteInt(int32_t(size));
    Put(data, size, "WriteBytes");
}

std::string_view ByteBuffer::ReadStringView() {
    size_t start = pos_;
    // The length is read as signed: bytes FF FF give -1 and are refused.
    int16_t n = int16_t(ReadShort());
    if (n < 0) {
        pos_ = start;
        Fail("ReadString", "negative length " + std::to_string(n));
    }
    // Subtracting cannot wrap, because the position never exceeds the size. Rewinding first makes
    // the error report the field's start: length 10 in a 6-byte buffer reads "position 0 of 6".
    if (data_.size() - pos_ < size_t(n)) {
        pos_ = start;
        FailRead("ReadString", size_t(n));
    }
    const char* p = reinterpret_cast<const char*>(data_.data() + pos_);
    pos_ += size_t(n);
    return {p, size_t(n)};
}

std::string_view ByteBuffer::ReadBufferView() {
    size_t start = pos_;
    int32_t n = ReadInt();
    if (n < 0) {
        pos_ = start;
        Fail("ReadBytes", "negative length " + std::to_string(n));
    }
    if (data_.size() - pos_ < size_t(n)) {
        pos_ = start;
        FailRead("ReadBytes", size_t(n));
    }
    const char* p = reinterpret_cast<const char*>(data_.data() + pos_);
    pos_ += size_t(n);
    return {p, size_t(n)};
}

std::string ByteBuffer::ReadString() {
    return std::string(ReadStringView());
}

std::vector<uint8_t> ByteBuffer::ReadBytes() {
    std::string_view v = ReadBufferView();
    return std::vector<uint8_t>(v.begin(), v.end());
}

std::string ByteBuffer::ReadBuffer() {
    return std::string(ReadBufferView());
}

std::vector<uint8_t> ByteBuffer::ToBytes() {
    // Called for its writer check, so a pure reading buffer throws here, and Clone with it.
    Flush();
    return data_;
}

void ByteBuffer::Flush() {
    // Writes go straight to the stream, so there is nothing to push; a buffer without a writer
    // cannot be flushed.
    if (!writer_) Fail("Flush", open_ ? "not a writing buffer" : "the buffer is closed");
}

std::shared_ptr<ByteBuffer> ByteBuffer::Clone() {
    return std::make_shared<ByteBuffer>(ToBytes());
}

void ByteBuffer::Close() {
    writer_ = reader_ = open_ = false;
    pos_ = 0;
    // Swapping with an empty vector releases the memory, which clear() need not do. Views handed
    // out earlier dangle from here on.
    std::vector<uint8_t>().swap(data_);
}

}  // namespace lumora
