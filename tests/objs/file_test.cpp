#include "objs/file.h"

#include <gtest/gtest.h>

#include <plat/kernel.h>

#include "support/platform_root.h"

namespace {

class File : public kwbtest::PlatformRootTest {};

TEST_F(File, TheSizeOfAPlainFileLeavesItAtItsStart)
{
    std::string path = root() + "/plan.kwb";
    writeFile(path, std::string(1000, 'k'));
    OFSTRUCT info;
    HFILE file = file_OpenFile(path.c_str(), &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(_llseek(file, 400, FILE_BEGIN), 400);
    EXPECT_EQ(file_getFileSize(file), 1000);
    EXPECT_EQ(_llseek(file, 0, FILE_CURRENT), 0);
    char first[4];
    EXPECT_EQ(file_lread(file, first, 4), 4u);
    EXPECT_EQ(file_lclose(file), 0);
    EXPECT_EQ(file_getFileSize(file), -1) << "a closed handle";
}

TEST_F(File, WritesComeBackAsWritten)
{
    std::string path = root() + "/new.kwb";
    OFSTRUCT info;
    HFILE file = file_OpenFile(path.c_str(), &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(file_lwrite(file, "records", 7), 7u);
    EXPECT_EQ(file_lclose(file), 0);
    EXPECT_EQ(readFile(path), "records");
    EXPECT_EQ(file_OpenFile((root() + "/missing.kwb").c_str(), &info, OF_READ), HFILE_ERROR);
}

} // namespace
