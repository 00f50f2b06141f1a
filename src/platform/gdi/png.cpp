// Surfaces as PNG files: 8-bit RGBA, deflated by zlib, written whole.
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "dc.h"
#include "wholefile.h"

namespace plat {

namespace {

void putBigEndian(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The one place where a pixel's COLORREF order (red in the low byte) becomes
// the file's red, green, blue, alpha. A row is filled through a pointer, not
// byte by byte: the diagram's picture is written after every build.
void rgbaRow(unsigned char* out, const uint32_t* pixels, int width)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const uint32_t pixel = pixels[x];
        out[0] = static_cast<unsigned char>(pixel & 0xFF);
        out[1] = static_cast<unsigned char>((pixel >> 8) & 0xFF);
        out[2] = static_cast<unsigned char>((pixel >> 16) & 0xFF);
        out[3] = static_cast<unsigned char>(pixel >> 24);
    }
}

// The scanlines (filter 0 each) deflated, at the fastest level: the
// pictures are mostly long runs of one colour, which it writes in a third of
// the default level's time into files under twice its size (a printed page
// at 600 dots an inch is 50 MB of pixels).
bool imageData(const Surface& s, std::string& out)
{
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return false;
    std::vector<unsigned char> row(1 + 4 * static_cast<size_t>(s.width));
    char buffer[65536];
    bool ok = true;
    for (int y = 0; y <= s.height && ok; ++y) {
        size_t rowSize = 0;
        if (y < s.height) {
            row[0] = 0;
            rgbaRow(row.data() + 1, s.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s.width), s.width);
            rowSize = row.size();
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowSize);
        int flush = y < s.height ? Z_NO_FLUSH : Z_FINISH;
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    return ok;
}

} // namespace

BOOL png_writeSurface(const Surface* s, const char* path)
{
    if (!s || !path || s->width <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(s->width));
    putBigEndian(header, static_cast<uint32_t>(s->height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter choice, no interlace
    chunk(file, "IHDR", header);
    std::string data;
    if (!imageData(*s, data)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    chunk(file, "IDAT", data);
    chunk(file, "IEND", std::string());
    return wholefile_write(path, file) ? TRUE : FALSE;
}

} // namespace plat

using namespace plat;

BOOL plat_writePng(HDC hdc, const char* path)
{
    DeviceContext* dc = dc_require(hdc, "plat_writePng");
    return png_writeSurface(dc ? dc_surface(*dc) : nullptr, path);
}

BOOL plat_writePng(HWND hwnd, const char* path)
{
    return png_writeSurface(dc_windowSurface(hwnd), path);
}

BOOL plat_writePngBitmap(HBITMAP bitmap, const char* path)
{
    const GdiObject* o = gdi_require(bitmap, OBJ_BITMAP, "plat_writePngBitmap");
    return png_writeSurface(o ? &o->surface : nullptr, path);
}
