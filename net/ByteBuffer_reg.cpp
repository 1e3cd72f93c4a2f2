/*
 * Describes ByteBuffer to the reflection registry: its base, two factories and the calls that
 * reflected callers reach by name. Most entries are small lambdas that narrow the registry's wide
 * argument types, such as int64_t and double, to the widths ByteBuffer takes, and widen results on
 * the way back. Values come out in the order they went in, so a reader has to repeat the writer's
 * sequence of types. RegisterNetLayer runs this once, after the layers below have registered.
 */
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
            c.Base("Object").Doc(
                "A message body: writes and reads integers, numbers, strings and byte blocks in "
                "order");
            c.Factory([] {
                 return std::make_shared<ByteBuffer>();
             }).Doc("An empty buffer to write");
            // Nil is tested before ToBytes, so a nil argument selects the nullptr constructor
            // instead of being converted to bytes.
            c.Factory([](const Value& data) {
                 if (data.isNil()) return std::make_shared<ByteBuffer>(nullptr);
                 return std::make_shared<ByteBuffer>(data.ToBytes());
             }).Doc("A buffer to read over these bytes (nil: an empty writing buffer)", {"data"});
            // The cast keeps v modulo 256 and raises no range error: 300 is written as 44 and -1
            // as 255.
            c.Method("WriteByte", [](ByteBuffer& b, int64_t v) {
                 b.WriteByte(uint8_t(v));
             }).Doc("Writes the low 8 bits", {"v"});
            c.Method("WriteShort", [](ByteBuffer& b, int64_t v) {
                 b.WriteShort(uint16_t(v));
             }).Doc("Writes the low 16 bits, little-endian", {"v"});
            // Narrowing keeps the bit pattern of the low half, so an unsigned 4294967295 is
            // written as -1.
            c.Method("WriteInt", [](ByteBuffer& b, int64_t v) {
                 b.WriteInt(int32_t(v));
             }).Doc("Writes the low 32 bits, little-endian", {"v"});
            c.Method("WriteLong", [](ByteBuffer& b, int64_t v) {
                 b.WriteLong(v);
             }).Doc("Writes a signed 64-bit integer, little-endian, exactly", {"v"});
            // The same name takes text as well, because a number held as a double is exact only up
            // to 2^53: 9007199254740993 would arrive at the integer overload as 9007199254740992.
            c.Method("WriteLong", [](ByteBuffer& b, const std::string& v) {
                 b.WriteLongDecimal(v);
             }).Doc("Writes a signed 64-bit integer given as decimal text", {"v"});
            // The value is rounded to float before it is written, so 0.1 does not read back as the
            // same double.
            c.Method("WriteFloat", [](ByteBuffer& b, double v) {
                 b.WriteFloat(float(v));
             }).Doc("Writes a 4-byte float, big-endian", {"v"});
            c.Method("WriteDouble", [](ByteBuffer& b, double v) {
                 b.WriteDouble(v);
             }).Doc("Writes an 8-byte double, big-endian", {"v"});
            c.Method("WriteString", [](ByteBuffer& b, const std::string& v) {
                 b.WriteString(v);
             }).Doc("Writes a text with a 2-byte length (at most 32767 bytes)", {"v"});
            c.Method("WriteBytes", [](ByteBuffer& b, const Bytes& v) {
                 b.WriteBytes(v);
             }).Doc("Writes a byte block with a 4-byte length", {"v"});
            c.Method("WriteBuffer", [](ByteBuffer& b, const std::string& v) {
                 b.WriteBuffer(v);
             }).Doc("Writes a Lua string's bytes as a byte block with a 4-byte length", {"v"});
            // The small reads are widened to int64_t so that the registry sees one integer type;
            // whether a result can be negative depends on the type ByteBuffer returns.
            c.Method("ReadByte", [](ByteBuffer& b) {
                 return int64_t(b.ReadByte());
             }).Doc("Reads one byte");
            c.Method("ReadShort", [](ByteBuffer& b) {
                 return int64_t(b.ReadShort());
             }).Doc("Reads a 16-bit integer");
            c.Method("ReadInt", [](ByteBuffer& b) {
                 return int64_t(b.ReadInt());
             }).Doc("Reads a 32-bit integer");
            c.Method("ReadLong", [](ByteBuffer& b) {
                 return b.ReadLong();
             }).Doc("Reads a 64-bit integer as a Lua number (exact up to 2^53)");
            c.Method("ReadFloat", [](ByteBuffer& b) {
                 return double(b.ReadFloat());
             }).Doc("Reads a 4-byte float");
            c.Method("ReadDouble", [](ByteBuffer& b) {
                 return b.ReadDouble();
             }).Doc("Reads an 8-byte double");
            c.Method("ReadString", [](ByteBuffer& b) {
                 return b.ReadString();
             }).Doc("Reads a text with a 2-byte length");
            c.Method("ReadBytes", [](ByteBuffer& b) {
                 return b.ReadBytes();
             }).Doc("Reads a byte block with a 4-byte length");
            // Differs from ReadBytes only in the result: the block is wrapped in a Value here,
            // while ReadBytes returns it as it comes.
            c.Method("ReadBuffer", [](ByteBuffer& b) {
                 return Value(b.ReadBuffer());
             }).Doc("Reads a byte block with a 4-byte length, as a Lua string");
            c.Method("ToBytes", [](ByteBuffer& b) {
                 return b.ToBytes();
             }).Doc("Everything written, whatever the position");
            c.Method("Flush", &ByteBuffer::Flush)
                .Doc("Kept for scripts: writes reach the buffer at once");
            c.Method("Clone", &ByteBuffer::Clone)
                .Doc("A reading buffer over a copy of everything written");
            c.Method("Close", &ByteBuffer::Close)
                .Doc("Closes the buffer; using it afterwards raises an error");
        }};
}

}  // namespace lumora
