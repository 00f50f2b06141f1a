// RGBA surfaces under the device contexts.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/core.h"

namespace plat {

// Pixels in COLORREF order with alpha 255 above: 0xFFBBGGRR.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// Within the bounds of a surface (side and byte budget).
bool surface_fits(int width, int height);
// Makes the surface white at that size; false (the surface untouched) when
// the size is beyond the bounds or the memory cannot be had.
bool surface_allocate(Surface& s, int width, int height);
// Resizes keeping what overlaps, white elsewhere.
bool surface_resize(Surface& s, int width, int height);
// Writes the surface as an RGBA PNG file (a host path), as plat_writePng.
BOOL png_writeSurface(const Surface* s, const char* path);

} // namespace plat
