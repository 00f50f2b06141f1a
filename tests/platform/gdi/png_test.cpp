/*
 * Writes surfaces out as PNG files in the fixture's temporary folder and decodes them again with
 * readRgba, so that pixels are compared and not encoded bytes. The pictures come from a memory DC,
 * a bitmap handle and a window. The failure test lists the folder before and after the calls to
 * show that nothing is left behind. The last test gets its file through RecordCapture, which is
 * told where to write by an environment variable.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/png_read.h"
#include "support/record_capture.h"

namespace {

class PngFiles : public kwbtest::PlatformRootTest {};

using kwbtest::readRgba;

std::vector<std::string> entries(const std::string& dir)
{
    // One level is listed: a stray file or a new subfolder shows up, but not what a subfolder
    // holds.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    return out;
}

TEST_F(PngFiles, ASurfaceReadsBackWithItsColoursInPlace)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 1, 0, RGB(0, 255, 0));
    SetPixel(dc, 2, 0, RGB(0, 0, 255));
    // Four bytes a pixel, red, green, blue, alpha, top row first. The second row is never drawn
    // on, so its white is that of a new bitmap.
    const std::vector<unsigned char> wanted = {255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255,
                                               255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::string viaDc = tempDir() + "/dc.png";
    const std::string viaBitmap = tempDir() + "/bitmap.png";
    ASSERT_TRUE(plat_writePng(dc, viaDc.c_str()));
    ASSERT_TRUE(plat_writePngBitmap(bitmap, viaBitmap.c_str()));
    for (const std::string& path : {viaDc, viaBitmap}) {
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        EXPECT_EQ(readRgba(path, width, height), wanted) << path;
        EXPECT_EQ(width, 3u);
        EXPECT_EQ(height, 2u);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(PngFiles, AWriteIntoAMissingFolderFailsAndLeavesNothing)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const std::vector<std::string> before = entries(tempDir());
    const std::string path = tempDir() + "/missing/picture.png";
    // Cleared first, so that the code read below must come from the failed write.
    SetLastError(0);
    EXPECT_FALSE(plat_writePng(dc, path.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(entries(tempDir()), before);
    EXPECT_FALSE(plat_writePngBitmap(nullptr, (tempDir() + "/none.png").c_str()));
    EXPECT_EQ(entries(tempDir()), before);
    DeleteDC(dc);
}

TEST_F(PngFiles, AWindowWritesItsClientArea)
{
    HWND window = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HDC windowDc = GetDC(window);
    SetPixel(windowDc, 39, 29, RGB(0, 0, 255));
    ReleaseDC(window, windowDc);
    const std::string path = tempDir() + "/window.png";
    ASSERT_TRUE(plat_writePng(window, path.c_str()));
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> pixels = readRgba(path, width, height);
    ASSERT_EQ(width, 40u);
    ASSERT_EQ(height, 30u);
    // Pixel (39, 29) is number 29 * 40 + 39 = 1199, so its red byte is at 4796 and its blue byte
    // at 4798.
    const size_t last = (29 * 40 + 39) * 4;
    EXPECT_EQ(pixels[last], 0);
    EXPECT_EQ(pixels[last + 2], 255);
    DestroyWindow(window);
}

TEST_F(PngFiles, ACaptureWritesTheSurfacesItDrewOnForLooking)
{
    const std::string dir = tempDir() + "/pictures";
    std::filesystem::create_directories(dir);
    ::setenv("KWB_PNG_DIR", dir.c_str(), 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        // The variable has to be set before this point and stay set until the capture is finished,
        // for the picture to land in the folder.
        kwbtest::RecordCapture capture;
        LineTo(dc, 8, 8);
        capture.finish();
    }
    ::unsetenv("KWB_PNG_DIR");
    std::vector<std::string> files = entries(dir);
    ASSERT_EQ(files.size(), 1u);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> pixels = readRgba(dir + "/" + files[0], width, height);
    ASSERT_EQ(width, 8u);
    EXPECT_EQ(pixels[0], 0); // the line's first pixel is black
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
