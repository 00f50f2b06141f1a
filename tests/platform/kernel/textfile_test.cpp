/*
 * Checks how plat_fopen translates line ends, maps paths, reports errors and treats links. The
 * stream under test does one half of each exchange, and the host file helpers write or read the
 * raw bytes for the other half, so an error in translating one way can't be cancelled by the same
 * error in the other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "host_files.h"
#include "plat/kernel.h"
#include "plat/root.h"
#include "support/platform_root_fixture.h"

namespace {

using kwbtest::readHostFile;
using kwbtest::writeHostFile;

class TextFiles : public kwbtest::PlatformRootTest {
protected:
    std::string path(const std::string& name) const { return root() + "/" + name; }

    std::string readAll(const std::string& name, const char* mode) const
    {
        FILE* f = plat_fopen(path(name).c_str(), mode);
        EXPECT_NE(f, nullptr) << name;
        if (!f)
            return std::string();
        std::string text;
        char buf[1000];
        size_t n;
        // Only a count of 0 ends the loop; a read shorter than the buffer may still be followed by
        // more text.
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
        return text;
    }
};

TEST_F(TextFiles, TextModeWritesCrLfAndBinaryDoesNot)
{
    FILE* f = plat_fopen(path("t.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "line %d\nline %d\n", 1, 2);
    std::fclose(f);
    EXPECT_EQ(readHostFile(path("t.txt")), "line 1\r\nline 2\r\n");

    // Appending translates the new text only; the CR LF pairs already in the file aren't given a
    // second CR.
    f = plat_fopen(path("t.txt").c_str(), "a");
    ASSERT_NE(f, nullptr);
    std::fputs("end\n", f);
    std::fclose(f);
    EXPECT_EQ(readHostFile(path("t.txt")), "line 1\r\nline 2\r\nend\r\n");

    f = plat_fopen(path("b.bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("a\nb\n", f);
    std::fclose(f);
    EXPECT_EQ(readHostFile(path("b.bin")), "a\nb\n");
}

TEST_F(TextFiles, TextModeReadsCrLfAsLf)
{
    // Only a CR directly before an LF is dropped: "\r\r\n" keeps its first CR, and a lone CR
    // stays, even as the last byte.
    writeHostFile(path("in.txt"), "x\r\ny\rz\n\r\r\nend\r");
    EXPECT_EQ(readAll("in.txt", "r"), "x\ny\rz\n\r\nend\r");
    EXPECT_EQ(readAll("in.txt", "rb"), "x\r\ny\rz\n\r\r\nend\r");
}

TEST_F(TextFiles, LineEndsAcrossReadBuffersStayWhole)
{
    // Put the CR LF pair across every likely buffer edge.
    for (size_t length : {4094u, 4095u, 4096u, 4097u, 8190u, 8191u, 8192u, 8193u}) {
        // With length 4095 the CR is the last byte of a 4096-byte buffer and the LF the first of
        // the next. A reader that looks at one buffer at a time would leave the CR in.
        std::string lines(length, 'a');
        writeHostFile(path("long.txt"), lines + "\r\nb\r\n");
        EXPECT_EQ(readAll("long.txt", "rt"), lines + "\nb\n") << length;
    }
}

TEST_F(TextFiles, PathsAreMappedAndErrorsReported)
{
    // Drive C now stands for the root, so "C:\\report.txt" below has to find "Report.TXT" despite
    // the different letter case.
    plat_setDriveRoot('C', root());
    writeHostFile(path("Report.TXT"), "r\r\n");
    EXPECT_EQ(readAll("Report.TXT", "r"), "r\n");
    FILE* f = plat_fopen("C:\\report.txt", "r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    EXPECT_EQ(plat_fopen("C:\\missing.txt", "r"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(plat_fopen("\\\\server\\share\\x.txt", "w"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_NETPATH));
    // This file was never made, so the error shows that the mode is judged before the file is
    // looked for.
    EXPECT_EQ(plat_fopen("C:\\x.txt", "q"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// With "n" a link planted at the name is refused, not written through;
// a plain file is replaced as without it.
TEST_F(TextFiles, NoFollowModeRefusesALinkAtTheName)
{
    writeHostFile(path("target.txt"), "kept");
    ASSERT_EQ(symlink(path("target.txt").c_str(), path("link.txt").c_str()), 0);
    EXPECT_EQ(plat_fopen(path("link.txt").c_str(), "wn"), nullptr);
    // Opening for writing empties a file, so the old text shows that the refusal came before the
    // target was touched.
    EXPECT_EQ(readHostFile(path("target.txt")), "kept");
    FILE* f = plat_fopen(path("target.txt").c_str(), "wn");
    ASSERT_NE(f, nullptr);
    std::fputs("new\n", f);
    std::fclose(f);
    EXPECT_EQ(readHostFile(path("target.txt")), "new\r\n");
}

} // namespace
