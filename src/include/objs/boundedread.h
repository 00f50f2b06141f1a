// Reads fields out of a block that came from outside (a host reply record, a
// file image): every read names its offset and width and is refused when
// the field does not lie wholly inside the block, so that no count or
// offset from the block itself can lead a read past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "objs/lebytes.h"
#include "objs/util.h"

class BoundedReader {
public:
    BoundedReader(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}

    uint64_t size() const { return size_; }
    // True when width bytes from offset lie inside the block.
    bool fits(uint64_t offset, uint64_t width) const { return offset <= size_ && width <= size_ - offset; }

    // Each read leaves *out alone and returns false for a field outside.
    bool u32(uint64_t offset, uint32_t* out) const
    {
        if (!fits(offset, 4))
            return false;
        *out = le_get32(data_ + offset);
        return true;
    }
    bool bytes(uint64_t offset, void* out, uint64_t width) const
    {
        if (!fits(offset, width))
            return false;
        std::memcpy(out, data_ + offset, width);
        return true;
    }
    // A blank-padded text field without its trailing blanks.
    bool text(uint64_t offset, uint32_t width, std::string* out) const
    {
        if (!fits(offset, width))
            return false;
        *out = getHOMText(reinterpret_cast<const char*>(data_ + offset), static_cast<int32_t>(width));
        return true;
    }

private:
    const uint8_t* data_;
    uint64_t size_;
};
