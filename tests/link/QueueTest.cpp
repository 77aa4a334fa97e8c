/*
 * Checks that Queue behaves as a byte ring holding at most 1024 bytes. It is empty when new and
 * after QReset, QPop on an empty queue returns 0, and a push into a full queue is dropped. Bytes
 * come out in push order even when the indices wrap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/Queue.h"

namespace {

TEST(QueueTest, NewAndResetQueuesAreEmpty) {
    Queue q;
    EXPECT_TRUE(q.QEmpty());
    EXPECT_FALSE(q.QFull());
    // Popping an empty queue yields 0 and leaves it empty, so 0 cannot tell an empty queue from a
    // stored zero.
    EXPECT_EQ(q.QPop(), 0);
    EXPECT_TRUE(q.QEmpty());
    for (int i = 0; i < 10; ++i) q.QPush(uint8_t(i + 1));
    q.QReset();
    EXPECT_TRUE(q.QEmpty());
    EXPECT_FALSE(q.QFull());
    EXPECT_EQ(q.QPop(), 0);
}

TEST(QueueTest, HoldsAll1024BytesAndDropsTheNext) {
    Queue q;
    for (int i = 0; i < 1024; ++i) q.QPush(uint8_t(i * 7));
    EXPECT_TRUE(q.QFull());
    EXPECT_FALSE(q.QEmpty());
    q.QPush(0xEE);  // dropped
    // All 1024 bytes return in push order and the queue ends empty, so the extra 0xEE was never
    // stored; i * 7 wraps modulo 256 in the cast.
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(q.QPop(), uint8_t(i * 7)) << i;
    EXPECT_TRUE(q.QEmpty());
    EXPECT_FALSE(q.QFull());
}

TEST(QueueTest, OnePopFromFullLeavesRoomForOne) {
    Queue q;
    for (int i = 0; i < 1024; ++i) q.QPush(1);
    q.QPop();
    EXPECT_FALSE(q.QFull());
    EXPECT_FALSE(q.QEmpty());
    q.QPush(2);
    EXPECT_TRUE(q.QFull());
}

// 1500 single push and pop pairs carry the indices past the 1024 end more than once. The runs of
// 700 then start at an offset that is not zero (1500 − 1024 = 476 if the indices count modulo
// 1024), so a run reaches past the end and must continue from the start.
TEST(QueueTest, IndicesWrapAroundTheRing) {
    Queue q;
    // One at a time, then in runs that straddle the end of the ring.
    for (int i = 0; i < 1500; ++i) {
        q.QPush(uint8_t(i));
        ASSERT_EQ(q.QPop(), uint8_t(i));
        ASSERT_TRUE(q.QEmpty());
    }
    std::vector<uint8_t> sent;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 700; ++i) {
            sent.push_back(uint8_t(round * 31 + i));
            q.QPush(sent.back());
        }
        for (int i = 0; i < 700; ++i) ASSERT_EQ(q.QPop(), sent[std::size_t(round * 700 + i)]);
        ASSERT_TRUE(q.QEmpty());
    }
}

}  // namespace
