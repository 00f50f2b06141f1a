/*
 * Checks how the open dialog's selection is turned into full input paths and limited to 32.
 * selection() builds the NUL-separated text, IECaptureFileNames stores the paths module-wide in
 * place of the earlier ones, and captured() reads them back by index.
 */
#include "di/iefiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di_fixture.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

// The open dialog's selection: each name ended by a NUL, then one more.
std::string selection(const std::vector<std::string>& names)
{
    // The names "C:\in" and "A.txt" give C:\in, NUL, A.txt, NUL, NUL; the extra NUL marks the end
    // of the selection.
    std::string text;
    for (const std::string& name : names)
        text += name + '\0';
    return text + '\0';
}

std::vector<std::string> captured()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < ieCountFileNames(); ++i)
        names.push_back(ieGetFileName(i));
    return names;
}

class InputFiles : public kwbtest::DiTest {
protected:
    void TearDown() override
    {
        ieResetFileNames();
        kwbtest::DiTest::TearDown();
    }
};

TEST_F(InputFiles, OneFileOrAFolderWithItsFilesAreRecorded)
{
    EXPECT_EQ(IECaptureFileNames(selection({"C:\\tables\\PROC.txt"}).c_str()), 1);
    EXPECT_EQ(captured(), (std::vector<std::string>{"C:\\tables\\PROC.txt"}));
    // When more names follow, the first is the folder and is joined to each of them; a single name
    // is already the full path.
    EXPECT_EQ(IECaptureFileNames(selection({"C:\\tables", "CU.txt", "PROC.txt"}).c_str()), 1);
    EXPECT_EQ(captured(), (std::vector<std::string>{"C:\\tables\\CU.txt", "C:\\tables\\PROC.txt"}));
    // Never cut, however deep the folder.
    const std::string folder = "C:\\" + std::string(290, 'f');
    EXPECT_EQ(IECaptureFileNames(selection({folder, "CABLE.txt"}).c_str()), 1);
    EXPECT_EQ(captured(), (std::vector<std::string>{folder + "\\CABLE.txt"}));
    ieResetFileNames();
    EXPECT_EQ(ieCountFileNames(), 0);
}

TEST_F(InputFiles, MoreThanThirtyTwoKeepTheFirstAndTellTheUser)
{
    std::vector<std::string> names = {"C:\\in"};
    std::vector<std::string> kept;
    for (int i = 1; i <= 33; ++i) {
        names.push_back("T" + std::to_string(i) + ".txt");
        if (i <= IE_MAX_FILES)
            kept.push_back("C:\\in\\T" + std::to_string(i) + ".txt");
    }
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"A maximum of 32 files are allowed.", kAppName, MB_OK | MB_ICONINFORMATION, mainWindow()});
    // The result is 0, yet the first 32 paths stay recorded and usable.
    EXPECT_EQ(IECaptureFileNames(selection(names).c_str()), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(captured(), kept);
    kwbtest::ThrowingFatalEnd fatal;
    // Valid indices run from 0 to 31, so both calls are just outside the range.
    EXPECT_INTERNAL_FAILURE(ieGetFileName(IE_MAX_FILES));
    EXPECT_INTERNAL_FAILURE(ieGetFileName(-1));
    // Exactly 32 is no fault.
    names.pop_back();
    EXPECT_EQ(IECaptureFileNames(selection(names).c_str()), 1);
    EXPECT_EQ(captured(), kept);
}

} // namespace
