#include "engine/reflect/ClassBuilder.h"
#include "net/ByteBuffer.h"

namespace lumora {
namespace {

using engine::Bytes;
using engine::Value;

// The generic registration: templates, the reflection bridge and the binding's slow path read
// it. The binding's hot thunks for the reads and writes sit beside it in ByteBuffer_lua.cpp.

}  // namespace

void RegisterByteBufferClasses() {
    engine::ClassRegistrar<ByteBuffer> reg{
        "ByteBuffer", [](auto& c) {
            c.Base("Object");
            c.Factory([] { return std::make_shared<ByteBuffer>(); });
            c.Factory([](const Value& data) {
                if (data.isNil()) return std::make_shared<ByteBuffer>(nullptr);
                return std::make_shared<ByteBuffer>(data.ToBytes());
            });
            c.Method("WriteByte", [](ByteBuffer& b, int64_t v) { b.WriteByte(uint8_t(v)); });
            c.Method("WriteShort", [](ByteBuffer& b, int64_t v) { b.WriteShort(uint16_t(v)); });
            c.Method("WriteInt", [](ByteBuffer& b, int64_t v) { b.WriteInt(int32_t(v)); });
            c.Method("WriteLong", [](ByteBuffer& b, int64_t v) { b.WriteLong(v); });
            c.Method("WriteLong",
                     [](ByteBuffer& b, const std::string& v) { b.WriteLongDecimal(v); });
            c.Method("WriteFloat", [](ByteBuffer& b, double v) { b.WriteFloat(float(v)); });
            c.Method("WriteDouble", [](ByteBuffer& b, double v) { b.WriteDouble(v); });
            c.Method("WriteString", [](ByteBuffer& b, const std::string& v) { b.WriteString(v); });
            c.Method("WriteBytes", [](ByteBuffer& b, const Bytes& v) { b.WriteBytes(v); });
            c.Method("WriteBuffer", [](ByteBuffer& b, const std::string& v) { b.WriteBuffer(v); });
            c.Method("ReadByte", [](ByteBuffer& b) { return int64_t(b.ReadByte()); });
            c.Method("ReadShort", [](ByteBuffer& b) { return int64_t(b.ReadShort()); });
            c.Method("ReadInt", [](ByteBuffer& b) { return int64_t(b.ReadInt()); });
            c.Method("ReadLong", [](ByteBuffer& b) { return b.ReadLong(); });
            c.Method("ReadFloat", [](ByteBuffer& b) { return double(b.ReadFloat()); });
            c.Method("ReadDouble", [](ByteBuffer& b) { return b.ReadDouble(); });
            c.Method("ReadString", [](ByteBuffer& b) { return b.ReadString(); });
            c.Method("ReadBytes", [](ByteBuffer& b) { return b.ReadBytes(); });
            c.Method("ReadBuffer", [](ByteBuffer& b) { return Value(b.ReadBuffer()); });
            c.Method("ToBytes", [](ByteBuffer& b) { return b.ToBytes(); });
            c.Method("Flush", &ByteBuffer::Flush);
            c.Method("Clone", &ByteBuffer::Clone);
            c.Method("Close", &ByteBuffer::Close);
        }};
}

}  // namespace lumora
