/*
 * Checks what start-up sets up, what the end takes away again, and the small global services
 * around them. The fixture has already run start-up when a test body begins, so a test calls
 * di_Init again only to undo di_Term or to pick up something it has changed. Start-up gives the
 * host interface an error display and a volser copy function; the end withdraws only the latter.
 * File name and byte order helpers need no such state and are tested without the fixture.
 */
#include "di/distart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "di/dirchain.h"
#include "di/volser.h"
#include "di_fixture.h"
#include "hi/rhcallpath.h"
#include "objs/fatal.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

using DiStart = kwbtest::DiTest;

TEST_F(DiStart, StartUpRegistersTheErrorDisplayAndTheVolserCopyWithTheHostInterface)
{
    // The whole log is compared, so this registration must be the only host call recorded since
    // the fixture began.
    EXPECT_EQ(host.log(), (std::vector<std::string>{"rh_setPtrToDiDisplayHIError(set)"}));
    ASSERT_NE(host.display(), nullptr);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"\nLocal error 10008.", {}, {}, mainWindow()});
    // The call goes through the registered pointer as the host interface would make it. The signed
    // argument is logged as the unsigned code, and 0x2718 gives the 10008 in the box.
    host.display()(mainWindow(), static_cast<int32_t>(0x80002718u));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, mainWindow());
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80002718u);
    EXPECT_EQ(hi_ptrToDiVOLSER_copyToPhysical(), &diVOLSER_copyToPhysical);

    // The end leaves the display registered: the host interface takes no
    // null display, and it shows its own end's errors through this one.
    host.clearLog();
    EXPECT_EQ(di_Term(), 1);
    EXPECT_TRUE(host.log().empty());
    EXPECT_EQ(hi_ptrToDiVOLSER_copyToPhysical(), nullptr);
    // Start-up runs once more because di_Term has removed the volser function.
    EXPECT_EQ(di_Init(plat_moduleHandle(nullptr), mainWindow()), 1);
}

// Through the host interface's own calls, which take no null display: the
// end failed an assertion there.
TEST_F(DiStart, TheEndPassesWithTheHostInterfacesOwnCallsAndLeavesTheirDisplayInPlace)
{
    // Passing null selects the host interface's own calls and returns the fake ones, which must be
    // installed again at the end of the test.
    RHHostCalls* fake = rh_installHostCalls(nullptr);
    // Start-up is repeated so that the display is registered with the calls now in place; the
    // fixture had registered it with the fake.
    di_Init(plat_moduleHandle(nullptr), mainWindow());
    EXPECT_EQ(kwbtest::fatalEndOf([] { di_Term(); }), 0) << objs_lastInternalFailure();
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"\nHost interface error 10008.", {}, {}});
    rh_callDiDisplayHIError(static_cast<int32_t>(0x80002718u));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host errors still shown";
    rh_installHostCalls(fake);
}

TEST_F(DiStart, StartUpKeepsTheHandlesTheCaptionAndTheHelpFileBesideTheProgram)
{
    EXPECT_EQ(di_getAppInstance(), plat_moduleHandle(nullptr));
    EXPECT_EQ(di_getMainWindow(), mainWindow());
    EXPECT_EQ(di_boxOwner(), mainWindow());
    EXPECT_STREQ(di_caption(), kAppName);
    // On Linux this link names the running executable, so the expected folder is the program's own
    // and not the current directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(getGszHelpFileName()), (program.parent_path() / "qavkwb.chm").string());
}

TEST_F(DiStart, TheCaptionHoldsTheLongestApplicationName)
{
    // One place is left for the terminating null, which makes this the longest name the buffer can
    // hold.
    const std::string name(OBJS_APP_NAME_SIZE - 1, 'N');
    lstrcpy(oglobals_getAppName(), name.c_str());
    // The caption is taken over during start-up, so a changed name shows only after another
    // di_Init.
    di_Init(plat_moduleHandle(nullptr), mainWindow());
    EXPECT_EQ(std::string(di_caption()), name);
}

TEST_F(DiStart, OnlyTheFileFormatOfThisBuildPasses)
{
    // Both numbers must match exactly. One off in either is fatal, and so is an older pair.
    di_checkFileFormat(185, 4550);
    EXPECT_INTERNAL_FAILURE(di_checkFileFormat(186, 4550));
    EXPECT_INTERNAL_FAILURE(di_checkFileFormat(185, 4551));
    EXPECT_INTERNAL_FAILURE(di_checkFileFormat(184, 4549));
}

TEST(DiHelpFile, TheHelpFileTakesThePlaceOfTheModuleFileName)
{
    const std::string longFolder = "/" + std::string(298, 'f') + "/";
    // Whatever follows the last slash, backslash or drive colon is replaced, so D:prog.exe becomes
    // D:qavkwb.chm. A bare name has no folder to keep and gives just the help file name.
    const struct {
        std::string module;
        std::string help;
    } cases[] = {
        {"/opt/kwb/bin/kwb", "/opt/kwb/bin/qavkwb.chm"},
        {"D:\\Prog\\kwb.exe", "D:\\Prog\\qavkwb.chm"},
        {"D:prog.exe", "D:qavkwb.chm"},
        {"kwb", "qavkwb.chm"},
        {"C:\\a/b\\kwb.exe", "C:\\a/b\\qavkwb.chm"},
        // No length limit: a folder of 300 characters keeps the full path.
        {longFolder + "kwb", longFolder + "qavkwb.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(di_helpFileNameFor(c.module), c.help);
    }
}

TEST(DiSwapBytes, TheFourBytesComeInReverseOrder)
{
    EXPECT_EQ(di_swapBytes32(0x01020304u), 0x04030201u);
    // 18 is 0x00000012, and its lowest byte moves to the top. Swapping twice gives the original
    // value back.
    EXPECT_EQ(di_swapBytes32(18), 0x12000000u);
    EXPECT_EQ(di_swapBytes32(0xFF000080u), 0x800000FFu);
    EXPECT_EQ(di_swapBytes32(di_swapBytes32(0xDEADBEEFu)), 0xDEADBEEFu);
}

TEST_F(DiStart, ClearingTheCacheMarksTheSerialCtcDataChangedAndDropsThePortCache)
{
    // The flag and the call counter are global. Both are reset before the call, to tie the results
    // to it, and again afterwards.
    setSCTCChanged(0);
    dir_resetPortPortCacheCalls();
    di_clearCache();
    EXPECT_EQ(getSCTCChanged(), 1);
    EXPECT_EQ(dir_clearPortPortCacheCalls(), 1);
    dir_resetPortPortCacheCalls();
    setSCTCChanged(0);
}

TEST_F(DiStart, SettersReturnTheirArgumentAndTheSelectionTextIsOneBuffer)
{
    // Any value serves as the handle because it is only stored and read back.
    const HWND status = reinterpret_cast<HWND>(uintptr_t{0x5000});
    EXPECT_EQ(di_setHwndStatus(status), status);
    EXPECT_EQ(di_getHwndStatus(), status);
    EXPECT_EQ(setGbHelpCalled(1), 1);
    EXPECT_EQ(getGbHelpCalled(), 1);
    EXPECT_EQ(setGbHelpCalled(0), 0);
    // The top bit is set to show that the full 32 bits survive.
    EXPECT_EQ(di_setGdwTraceClassesEnabled(0x80000001u), 0x80000001u);
    EXPECT_EQ(di_getGdwTraceClassesEnabled(), 0x80000001u);
    di_setGdwTraceClassesEnabled(0);
    EXPECT_EQ(di_setGbUOWContainsConnectChange(1), 1);
    EXPECT_EQ(di_getGbUOWContainsConnectChange(), 1);
    di_setGbUOWContainsConnectChange(0);

    LPSTR text = getGszSelectionText();
    EXPECT_EQ(getGszSelectionText(), text);
    // Writing the last byte exercises the full stated size. Callers fill the text directly through
    // the returned pointer, so everyone holding it sees the latest content.
    text[DI_SELECTION_TEXT_SIZE - 1] = '\0';
    lstrcpy(text, "PROC1");
    EXPECT_STREQ(getGszSelectionText(), "PROC1");
}

} // namespace
