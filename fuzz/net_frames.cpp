// Any bytes as a game server's stream: cut into frames over reads of varying size, and every
// body read field by field as a script would, the field kinds chosen by the bytes themselves.
#include <cstddef>
#include <cstdint>

#include "net/ByteBuffer.h"
#include "net/FrameCutter.h"

using lumora::ByteBuffer;
using lumora::ByteBufferError;

namespace {

void ReadFields(const uint8_t* body, size_t size) {
    ByteBuffer b(body, size);
    try {
        b.ReadInt();
        while (b.position() < b.length()) {
            switch (b.ReadByte() % 9) {
                case 0:
                    b.ReadByte();
                    break;
                case 1:
                    b.ReadShort();
                    break;
                case 2:
                    b.ReadInt();
                    break;
                case 3:
                    b.ReadLong();
                    break;
                case 4:
                    b.ReadFloat();
                    break;
                case 5:
                    b.ReadDouble();
                    break;
                case 6:
                    b.ReadString();
                    break;
                case 7:
                    b.ReadBytes();
                    break;
                default:
                    b.ReadBuffer();
                    break;
            }
        }
    } catch (const ByteBufferError&) {
        // A short or malformed body: the clear error is the expected outcome.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    lumora::FrameCutter cutter;
    // The first byte picks the read size, so frames straddle reads in every way.
    const size_t step = size_t(data[0]) * 37 + 1;
    for (size_t at = 1; at < size; at += step) {
        size_t n = size - at < step ? size - at : step;
        cutter.Feed(data + at, n, [](const uint8_t* body, size_t len) { ReadFields(body, len); });
    }
    return 0;
}
