// Reads PNG files with libpng for the road's checks of its pictures.
//   kwbpngstat FILE.png
// counts the colours of the diagram picture and prints
//   size W x H, black B, shadow S, white N
// (pixels of RGB(0, 0, 0), of the page shadow RGB(0, 0, 48) and of white).
//   kwbpngstat --compare EXPECTED.png ACTUAL.png
// compares two pictures pixel by pixel, as decoded (so two encodings of the
// same pixels are the same), and prints "same" or what differs, with exit
// code 1 when they differ. An unreadable file prints "unreadable FILE" with
// exit code 1.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "support/png_read.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbpngstat FILE.png | kwbpngstat --compare EXPECTED.png ACTUAL.png\n");
    return 2;
}

int count(const char* path)
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<unsigned char> rgba = kwbtest::readRgba(path, width, height);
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

int compare(const char* expectedPath, const char* actualPath)
{
    png_uint_32 ew = 0;
    png_uint_32 eh = 0;
    png_uint_32 aw = 0;
    png_uint_32 ah = 0;
    const std::vector<unsigned char> expected = kwbtest::readRgba(expectedPath, ew, eh);
    if (expected.empty()) {
        std::printf("unreadable %s\n", expectedPath);
        return 1;
    }
    const std::vector<unsigned char> actual = kwbtest::readRgba(actualPath, aw, ah);
    if (actual.empty()) {
        std::printf("unreadable %s\n", actualPath);
        return 1;
    }
    if (ew != aw || eh != ah) {
        std::printf("size %u x %u, expected %u x %u\n", unsigned(aw), unsigned(ah), unsigned(ew), unsigned(eh));
        return 1;
    }
    unsigned long long differ = 0;
    png_uint_32 left = aw, top = ah, right = 0, bottom = 0;
    for (png_uint_32 y = 0; y < ah; ++y)
        for (png_uint_32 x = 0; x < aw; ++x) {
            const size_t at = (size_t(y) * aw + x) * 4;
            if (std::memcmp(&expected[at], &actual[at], 4) == 0)
                continue;
            ++differ;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    if (!differ) {
        std::printf("same\n");
        return 0;
    }
    std::printf("%llu pixels differ, within (%u, %u)-(%u, %u)\n", differ, unsigned(left), unsigned(top),
                unsigned(right), unsigned(bottom));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--compare") != 0)
        return count(argv[1]);
    if (argc == 4 && std::strcmp(argv[1], "--compare") == 0)
        return compare(argv[2], argv[3]);
    return usage();
}
