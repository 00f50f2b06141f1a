#include "objs/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <plat/kernel.h>

#include "jvm_fixture.h"
#include "objs/kwbfile.h"
#include "support/objs_start_fixture.h"

namespace {

// Creating a file asks the compression setting: the library is started.
class File : public kwbtest::ObjsStartedTest {};

TEST_F(File, TheSizeOfAPlainFileLeavesItAtItsStart)
{
    std::string path = root() + "/plan.kwb";
    writeFile(path, std::string(1000, 'k'));
    OFSTRUCT info;
    HFILE file = file_OpenFile(path.c_str(), &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(file_setPosition(file, 400), 400);
    EXPECT_EQ(file_getFileSize(file), 1000);
    EXPECT_EQ(file_getPosition(file), 0);
    char first[4];
    EXPECT_EQ(file_lread(file, first, 4), 4u);
    EXPECT_EQ(file_getPosition(file), 4);
    EXPECT_EQ(file_lclose(file), 0);
    EXPECT_EQ(file_getFileSize(file), -1) << "a closed handle";
    EXPECT_EQ(file_getPosition(file), -1) << "a closed handle";
}

TEST_F(File, WritesComeBackAsWritten)
{
    std::string path = root() + "/new.kwb";
    OFSTRUCT info;
    HFILE file = file_OpenFile(path.c_str(), &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_FALSE(kwbfile_isHandle(file)) << "compression is off";
    EXPECT_EQ(file_lwrite(file, "records", 7), 7u);
    EXPECT_EQ(file_lclose(file), 0);
    EXPECT_EQ(readFile(path), "records");
}

// Reading a file that is no zip container never starts the machine, and a
// missing file fails as the platform's own open reports it.
TEST_F(File, AFileThatIsNoContainerIsReadPlainWithoutStartingTheMachine)
{
    SKIP_WHEN_THE_MACHINE_EXISTS();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plan.kwb", "a plain configuration file"},
        {"empty.kwb", ""},
        {"short.kwbz", std::string("PK\x03", 3)},
        {"almost.kwbz", std::string("PK\x03\x05", 4) + " not a local file header"},
    };
    for (const auto& c : cases) {
        std::string path = root() + "/" + c.name;
        writeFile(path, c.bytes);
        EXPECT_FALSE(file_isCompressed(path.c_str())) << c.name;
        OFSTRUCT info;
        HFILE file = file_OpenFile(path.c_str(), &info, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << c.name;
        EXPECT_FALSE(kwbfile_isHandle(file)) << c.name;
        std::string got(64, '\0');
        got.resize(file_lread(file, got.data(), static_cast<UINT>(got.size())));
        EXPECT_EQ(got, c.bytes) << c.name;
        EXPECT_EQ(file_lclose(file), 0) << c.name;
    }

    const std::string missing = root() + "/missing.kwbz";
    OFSTRUCT platform{};
    ASSERT_EQ(OpenFile(missing.c_str(), &platform, OF_READ), HFILE_ERROR);
    DWORD platformError = GetLastError();
    OFSTRUCT info{};
    SetLastError(0);
    EXPECT_EQ(file_OpenFile(missing.c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), platformError);
    EXPECT_EQ(info.nErrCode, platform.nErrCode);
    EXPECT_NE(info.nErrCode, 0);
    EXPECT_FALSE(file_isCompressed(missing.c_str()));

    EXPECT_EQ(jvm_getJvm(), nullptr);
}

} // namespace
