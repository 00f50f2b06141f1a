// PNG files read back by libpng, for tests of what the platform wrote.
#pragma once

#include <png.h>

#include <string>
#include <vector>

namespace kwbtest {

// The file's pixels as RGBA bytes, read by libpng; empty when it cannot.
inline std::vector<unsigned char> readRgba(const std::string& path, png_uint_32& width, png_uint_32& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}

} // namespace kwbtest
