// Counts the colours of a PNG file as libpng reads it, for the road's check
// of the diagram picture: prints
//   size W x H, black B, shadow S, white N
// (pixels of RGB(0, 0, 0), of the page shadow RGB(0, 0, 48) and of white),
// or "unreadable" with exit code 1.
#include <cstdio>

#include "support/png_read.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwbpngstat FILE.png\n");
        return 2;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<unsigned char> rgba = kwbtest::readRgba(argv[1], width, height);
    if (rgba.empty()) {
        std::printf("unreadable\n");
        return 1;
    }
    unsigned long long black = 0;
    unsigned long long shadow = 0;
    unsigned long long white = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned r = rgba[i];
        const unsigned g = rgba[i + 1];
        const unsigned b = rgba[i + 2];
        black += r == 0 && g == 0 && b == 0;
        shadow += r == 0 && g == 0 && b == 48;
        white += r == 255 && g == 255 && b == 255;
    }
    std::printf("size %u x %u, black %llu, shadow %llu, white %llu\n", unsigned(width), unsigned(height), black, shadow,
                white);
    return 0;
}
