// Surface allocation within the bounds.
#include "surface.h"

#include <algorithm>
#include <new>

#include "plat/gdi.h"

namespace plat {

// Checks, allocates and resizes pixel surfaces, building new pixels aside so that a failure leaves
// the old surface intact.
bool surface_fits(int width, int height)
{
    if (width <= 0 || height <= 0 || width > PLAT_SURFACE_MAX_SIDE || height > PLAT_SURFACE_MAX_SIDE)
        return false;
    // Multiplied in 64 bits so that the byte count cannot wrap as an int would.
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u <= PLAT_SURFACE_MAX_BYTES;
}

bool surface_allocate(Surface& s, int width, int height)
{
    if (!surface_fits(width, height))
        return false;
    try {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kWhitePixel);
        // Swapped in only once the allocation has succeeded; the sides follow, so they always
        // match the pixel count.
        s.pixels.swap(pixels);
    } catch (const std::bad_alloc&) {
        return false;
    }
    s.width = width;
    s.height = height;
    return true;
}

bool surface_resize(Surface& s, int width, int height)
{
    Surface fresh;
    if (!surface_allocate(fresh, width, height))
        return false;
    // Copies just the shared top left part.
    for (int y = 0; y < std::min(height, s.height); ++y)
        for (int x = 0; x < std::min(width, s.width); ++x)
            fresh.at(x, y) = s.at(x, y);
    s = std::move(fresh);
    return true;
}

} // namespace plat
