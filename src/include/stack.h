// A stack of fixed capacity for small trivially copyable elements (handles,
// numbers). Misuse (a bad capacity, pushing onto a full stack, popping an
// empty one) is an internal failure reported with this header's name.
#pragma once

#include <cstdint>
#include <type_traits>

#include "objs/fatal.h"
#include "objs/op.h"

template <typename T> class Stack {
    static_assert(std::is_trivially_copyable_v<T>, "a stack keeps plain values");

public:
    // The block of `capacity` elements must stay below 65535 bytes.
    explicit Stack(int32_t capacity) : capacity_(capacity)
    {
        LOCALASSERT(capacity >= 1);
        LOCALASSERT(static_cast<uint64_t>(capacity) * sizeof(T) < 65535u);
        block_ = static_cast<T*>(op_allocMem(static_cast<uint32_t>(capacity * sizeof(T))));
    }
    ~Stack() { op_freeMem(block_); }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    void push(T value)
    {
        LOCALASSERT(top_ < capacity_);
        block_[top_++] = value;
    }
    T pop()
    {
        LOCALASSERT(top_ > 0);
        return block_[--top_];
    }
    int32_t size() const { return top_; }
    int32_t capacity() const { return capacity_; }
    bool isEmpty() const { return top_ == 0; }
    bool isFull() const { return top_ == capacity_; }

private:
    int32_t capacity_;
    int32_t top_ = 0;
    T* block_ = nullptr;
};
