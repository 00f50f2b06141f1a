// A memory device context on a white bitmap of its own, for drawing tests.
#pragma once

#include "plat/gdi.h"

namespace kwbtest {

class MemoryDc {
public:
    MemoryDc(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)),
          previous_(SelectObject(dc_, bitmap_))
    {
    }
    ~MemoryDc()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // The 1 x 1 bitmap the DC started with.
    HGDIOBJ previous() const { return previous_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

} // namespace kwbtest
