/*
 * Uses ByteBuffer and Protocal by name through the reflection registry, with arguments and results
 * passed as Value. Create picks a constructor from its argument list, and Invoke calls a method on
 * the instance it is given.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Registry.h"
#include "net/ByteBuffer.h"

using lumora::ByteBuffer;
using lumora::engine::Registry;
using lumora::engine::Value;
using lumora::engine::ValueList;

TEST(NetRegistry, ByteBufferRoundTripsThroughTheRegistry) {
    const auto& cls = Registry::Instance().Get("ByteBuffer");
    auto w = cls.Create(ValueList{});
    ASSERT_NE(w, nullptr);
    cls.Invoke(w.get(), "WriteInt", ValueList{Value(1001)});
    cls.Invoke(w.get(), "WriteString", ValueList{Value("hi")});
    cls.Invoke(w.get(), "WriteFloat", ValueList{Value(1.0)});
    // The bytes go back into Create as the Value they came out as, with no conversion in between.
    Value bytes = cls.Invoke(w.get(), "ToBytes", ValueList{});
    auto r = cls.Create(ValueList{bytes});
    EXPECT_EQ(cls.Invoke(r.get(), "ReadInt", ValueList{}), Value(1001));
    EXPECT_EQ(cls.Invoke(r.get(), "ReadString", ValueList{}), Value("hi"));
    EXPECT_EQ(cls.Invoke(r.get(), "ReadFloat", ValueList{}), Value(1.0));
    // One nil argument is a different call from the empty list used for w, but it must give a
    // writing buffer as well.
    auto none = std::dynamic_pointer_cast<ByteBuffer>(cls.Create(ValueList{Value()}));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->canWrite()) << "the constructor given nil makes a writing buffer";
}

TEST(NetRegistry, WriteLongTakesADecimalStringAsTheBindingDoes) {
    const auto& cls = Registry::Instance().Get("ByteBuffer");
    auto w = cls.Create(ValueList{});
    cls.Invoke(w.get(), "WriteLong", ValueList{Value("-9223372036854775808")});
    cls.Invoke(w.get(), "WriteLong", ValueList{Value(int64_t{-2})});
    // This is 2^63, one more than the largest signed value.
    EXPECT_THROW(cls.Invoke(w.get(), "WriteLong", ValueList{Value("9223372036854775808")}),
                 lumora::ByteBufferError);
    auto r = cls.Create(ValueList{cls.Invoke(w.get(), "ToBytes", ValueList{})});
    // Through the registry ReadLong is compared as a 64-bit integer, so the lowest value comes
    // back exactly, without passing through a double.
    EXPECT_EQ(cls.Invoke(r.get(), "ReadLong", ValueList{}), Value(INT64_MIN));
    EXPECT_EQ(cls.Invoke(r.get(), "ReadLong", ValueList{}), Value(int64_t{-2}));
}

TEST(NetRegistry, ProtocalCodes) {
    const auto& cls = Registry::Instance().Get("Protocal");
    const std::pair<const char*, int> codes[] = {{"Connect", 101},
                                                 {"Exception", 102},
                                                 {"Disconnect", 103},
                                                 {"ConnectOutTime", 104},
                                                 {"MessageError", 105}};
    // The codes are read with a null instance, as they belong to the class itself.
    for (auto [name, code] : codes) EXPECT_EQ(cls.Get(nullptr, name), Value(code)) << name;
}
