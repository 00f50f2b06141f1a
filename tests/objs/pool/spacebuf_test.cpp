/*
 * Tests a buffer that hands out bytes from the newest of a chain of blocks. The caller's pointer
 * names that newest block, which is marked active, and previous leads back to the filled ones. An
 * allocation that does not fit puts a new block in front and moves the pointer, and deletion frees
 * the chain through it.
 */
#include "objs/spacebuf.h"

#include <gtest/gtest.h>

#include "support/assert_hook.h"

namespace {

class SpaceBuffers : public ::testing::Test {
protected:
    void SetUp() override { spacebuf_new(&buf_); }
    void TearDown() override
    {
        // A test may have deleted the buffer itself, which leaves null here, and deleting through
        // a null pointer is an internal failure.
        if (buf_)
            spacebuf_delete(&buf_);
    }

    spacebuf* buf_ = nullptr;

private:
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(SpaceBuffers, ANewBufferIsOneActiveEmptyBlock)
{
    EXPECT_EQ(buf_->previous, nullptr);
    EXPECT_EQ(buf_->used, 0);
    EXPECT_EQ(buf_->check, SPACEBUF_ACTIVE);
}

TEST_F(SpaceBuffers, AllocationsFollowEachOtherUnaligned)
{
    char* a = spacebuf_allocString(&buf_, "abc");
    void* b = spacebuf_allocBytes(&buf_, 3);
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(a, buf_->data);
    // "abc" takes four bytes with its terminator, so the next piece starts at offset 4 with no
    // padding, and 4 + 3 = 7 bytes are used.
    EXPECT_EQ(b, buf_->data + 4);
    EXPECT_EQ(buf_->used, 7);
}

TEST_F(SpaceBuffers, RoomAtTheEndOfABlock)
{
    struct Case {
        int32_t first;
        int32_t second;
        bool newBlock;
    } cases[] = {
        {14990, 10, false}, // exactly the room left
        {14990, 11, true},  // one byte more
        {0, SPACEBUF_DATA, false},
        {SPACEBUF_DATA, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        spacebuf* buf = nullptr;
        spacebuf_new(&buf);
        spacebuf* firstBlock = buf;
        spacebuf_allocBytes(&buf, c.first);
        void* second = spacebuf_allocBytes(&buf, c.second);
        if (c.newBlock) {
            // A request is not split: the 10 bytes left in the old block stay unused and the 11
            // start at the beginning of the new one.
            EXPECT_NE(buf, firstBlock);
            EXPECT_EQ(buf->previous, firstBlock);
            EXPECT_EQ(firstBlock->check, SPACEBUF_FULL);
            EXPECT_EQ(second, buf->data);
            EXPECT_EQ(buf->used, c.second);
        } else {
            EXPECT_EQ(buf, firstBlock);
            EXPECT_EQ(second, buf->data + c.first);
        }
        EXPECT_EQ(buf->check, SPACEBUF_ACTIVE);
        spacebuf_delete(&buf);
        EXPECT_EQ(buf, nullptr);
    }
}

TEST_F(SpaceBuffers, AChainOfManyBlocksIsFreedAtOnce)
{
    // Two pieces of 9000 do not fit one block, so the first goes into the block from SetUp and the
    // other nine bring one new block apiece.
    for (int i = 0; i < 10; ++i)
        spacebuf_allocBytes(&buf_, 9000);
    int blocks = 0;
    for (spacebuf* b = buf_; b; b = b->previous)
        ++blocks;
    EXPECT_EQ(blocks, 10);
    spacebuf_delete(&buf_);
    EXPECT_EQ(buf_, nullptr);
}

TEST_F(SpaceBuffers, MisuseIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(spacebuf_allocBytes(&buf_, SPACEBUF_DATA + 1));
    EXPECT_INTERNAL_FAILURE(spacebuf_allocBytes(&buf_, -1));
    EXPECT_INTERNAL_FAILURE(spacebuf_allocBytes(nullptr, 1));
    EXPECT_INTERNAL_FAILURE(spacebuf_new(nullptr));
    spacebuf* none = nullptr;
    EXPECT_INTERNAL_FAILURE(spacebuf_allocBytes(&none, 1));
    EXPECT_INTERNAL_FAILURE(spacebuf_delete(&none));

    // Only a block marked active may be allocated from or deleted. The mark must be put back, or
    // the delete in TearDown would fail too.
    buf_->check = SPACEBUF_FULL;
    EXPECT_INTERNAL_FAILURE(spacebuf_allocBytes(&buf_, 1));
    EXPECT_INTERNAL_FAILURE(spacebuf_delete(&buf_));
    buf_->check = SPACEBUF_ACTIVE;
    // None of the refused requests took any room.
    EXPECT_EQ(buf_->used, 0);
}

} // namespace
