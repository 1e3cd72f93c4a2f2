#include <gtest/gtest.h>

#include <cstring>

#include "net/NetEventQueue.h"

using namespace lumora;

namespace {
std::vector<uint8_t> Body(int32_t id, uint8_t payload) {
    std::vector<uint8_t> b(5);
    std::memcpy(b.data(), &id, 4);
    b[4] = payload;
    return b;
}
}  // namespace

// Connection events and received messages come out in the order they went in, across batches
// and across the swap between the socket side and the taking side.
TEST(NetEventQueue, EventsAndBatchedMessagesKeepTheirOrder) {
    NetEventQueue q;
    NetMessageBatch batch;
    q.Add(101, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto b = Body(1000 + i, uint8_t(i));
        batch.Add(1000 + i, b.data(), b.size());
    }
    q.AddMessages(batch);
    NetEvent e;
    ASSERT_TRUE(q.TryTake(e));
    EXPECT_EQ(e.code, 101);
    EXPECT_EQ(e.buffer, nullptr);
    ASSERT_TRUE(q.TryTake(e));
    EXPECT_EQ(e.code, 1000);
    // Added while the taking side holds the first batch: after it.
    batch.Clear();
    auto late = Body(2000, 9);
    batch.Add(2000, late.data(), late.size());
    q.AddMessages(batch);
    q.Add(102, nullptr);
    EXPECT_EQ(q.Count(), 4u);
    std::vector<int> codes;
    std::vector<int> payloads;
    while (q.TryTake(e)) {
        codes.push_back(e.code);
        if (e.buffer) payloads.push_back(e.buffer->ReadByte());  // positioned after the id
    }
    EXPECT_EQ(codes, (std::vector<int>{1001, 1002, 2000, 102}));
    EXPECT_EQ(payloads, (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(q.Count(), 0u);
}

TEST(NetEventQueue, ClearDropsBothSides) {
    NetEventQueue q;
    NetMessageBatch batch;
    auto b = Body(7, 0);
    batch.Add(7, b.data(), b.size());
    q.AddMessages(batch);
    q.AddMessages(batch);
    NetEvent e;
    ASSERT_TRUE(q.TryTake(e));
    q.AddMessages(batch);
    q.Clear();
    EXPECT_EQ(q.Count(), 0u);
    EXPECT_FALSE(q.TryTake(e));
}
