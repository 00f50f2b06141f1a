#include "objs/filetrack.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/platform_root_fixture.h"

namespace {

class FileTracking : public kwbtest::PlatformRootTest {
protected:
    HFILE open()
    {
        OFSTRUCT info{};
        return OpenFileWithTracking((tempDir() + "/t.txt").c_str(), &info, OF_READ);
    }
    static bool isOpen(HFILE file)
    {
        char c;
        return _lread(file, &c, 0) != static_cast<UINT>(HFILE_ERROR);
    }
};

// The fatal path closes what the table holds: sixteen files, not the
// seventeenth, and not one closed through the table before.
TEST_F(FileTracking, TheTableHoldsSixteenAndTheFatalPathClosesThem)
{
    writeFile(tempDir() + "/t.txt", "x");
    std::vector<HFILE> files;
    for (int i = 0; i <= FILETRACK_SLOTS; ++i)
        files.push_back(open());
    for (HFILE f : files)
        ASSERT_NE(f, HFILE_ERROR);

    HFILE first = files[0];
    EXPECT_EQ(CloseFileWithTracking(&files[0]), &files[0]);
    EXPECT_EQ(files[0], HFILE_ERROR);
    EXPECT_FALSE(isOpen(first));
    HFILE again = HFILE_ERROR;
    EXPECT_EQ(CloseFileWithTracking(&again), &again) << "-1 is left alone";

    HFILE reused = open(); // takes the freed slot
    filetrack_closeAll();
    EXPECT_FALSE(isOpen(reused));
    for (int i = 1; i < FILETRACK_SLOTS; ++i)
        EXPECT_FALSE(isOpen(files[static_cast<size_t>(i)])) << i;
    EXPECT_TRUE(isOpen(files[FILETRACK_SLOTS])) << "the seventeenth was never recorded";
    _lclose(files[FILETRACK_SLOTS]);

    OFSTRUCT info{};
    EXPECT_EQ(OpenFileWithTracking((tempDir() + "/missing.txt").c_str(), &info, OF_READ), HFILE_ERROR);
}

} // namespace
