// The configuration check dialog standalone: the choices it opens with,
// the file check's log and diagnostic file, Save As and its refusal, the
// dots that line the results up, and the menu command that opens it.
#include "main/macproccheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace maintest {
namespace {

// The standalone setup leaves the file check as the only one on offer: the UPKO choice is disabled
// and the DAI count check is logged as skipped.
class CheckDialogTest : public HostDialogTest {
protected:
    CheckDialogTest() : HostDialogTest(DialogConfig::standalone) {}
    // Where the check writes its details, beneath the test's own application data folder. This is
    // separate from the log that Save As writes to a path the user picks.
    std::string diagnosticFile() const { return appDataDir() + "/Corvell/Lattimer/qavccf.txt"; }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

// Save As is enabled only once a check has filled the log. It is clicked twice: the first file
// dialog is cancelled, the second gives the path.
TEST_F(CheckDialogTest, StandaloneTheFileCheckRunsLogsEachCheckAndWritesTheDiagnosticFile)
{
    std::string log;
    const std::string saved = root() + "/ccf.log";
    user.answerDialog(MACPROC_CHECK_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Check Configuration File");
        EXPECT_FALSE(d.enabled(MACPROC_IDC_CHECK_UPKO));
        EXPECT_TRUE(d.checked(MACPROC_IDC_CHECK_FILE));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_CHECK_REPAIR));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_CHECK_SAVE_AS));
        d.click(MACPROC_IDC_CHECK_START);
        // Taken before saving, because a successful save adds its own "saved to" line. The saved
        // file is compared with this copy and so must not contain that line.
        log = d.text(MACPROC_IDC_CHECK_LOG);
        EXPECT_TRUE(d.enabled(MACPROC_IDC_CHECK_SAVE_AS));
        d.click(MACPROC_IDC_CHECK_SAVE_AS);
        d.click(MACPROC_IDC_CHECK_SAVE_AS);
        EXPECT_TRUE(has(d.text(MACPROC_IDC_CHECK_LOG), "saved to ")) << "noted in the log";
        d.cancel();
    });
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    EXPECT_EQ(macproc_runCheckConfig(window()), 0);
    // A search that may only match at position 0, so the log must begin with this text.
    EXPECT_EQ(log.rfind("CCF started on ", 0), 0u) << log;
    // Checked in pieces, because the times and the number of dots between a check's name and its
    // result vary.
    for (const char* line :
         {"KWB version 185.4550\r\n", "diagnostic output --> ", "qavccf.txt\r\n\r\n", "checking TWIL links ",
          "..OK.\r\n", "checking device-OS links (HDEV-based) ", "checking device-OS links (HDEVOS-based) ",
          "checking DAI count ", ".\r\n\t skipped in standalone mode.\r\n", "\r\nCCF ended on "})
        EXPECT_TRUE(has(log, line)) << line << " in " << log;
    const std::string details = readFile(diagnosticFile());
    EXPECT_TRUE(has(details, "CCF started on ")) << details;
    EXPECT_TRUE(has(details, "KWB version 185.4550")) << details;
    EXPECT_TRUE(has(details, "CCF ended on ")) << details;
    EXPECT_EQ(readFile(saved), log) << "the log as it stood";
}

// A failed save leaves the dialog open and must not add the "saved to" line to the log.
TEST_F(CheckDialogTest, ALogThatCannotBeSavedIsToldInAnErrorBox)
{
    user.answerDialog(MACPROC_CHECK_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MACPROC_IDC_CHECK_START);
        d.click(MACPROC_IDC_CHECK_SAVE_AS);
        EXPECT_FALSE(has(d.text(MACPROC_IDC_CHECK_LOG), "saved to "));
        d.cancel();
    });
    // A folder of that name takes the file's place.
    writeFile(root() + "/taken.log/inside", "");
    user.answerFileDialog(kwbtest::FileAnswer::path(root() + "/taken.log"));
    // Nothing about the box is pinned here. Its text is checked afterwards, from the last message
    // box logged.
    user.answerBox(IDOK, kwbtest::BoxMatch{std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(macproc_runCheckConfig(window()), 0);
    EXPECT_TRUE(has(user.log(PlatLogKind::MessageBox).back(), "can't open file ")) << "the box's text";
}

// Two limits end the padding: the width in pixels and the size of the buffer. The first call has
// room to spare and reaches the width, the second runs out of room first.
TEST_F(CheckDialogTest, TheDotsFillTheTextToTheWidthWithinItsCapacity)
{
    HDC dc = GetDC(window());
    // The low word of the extent is the width, the high word the height. The 50 extra pixels make
    // sure that "ab" needs dots.
    const int width = static_cast<int>(LOWORD(GetTextExtent(dc, "checking", 8))) + 50;
    char text[64] = "ab";
    macproc_padWithDots(text, sizeof text, dc, width, '.');
    const std::string padded = text;
    EXPECT_GE(static_cast<int>(LOWORD(GetTextExtent(dc, text, lstrlen(text)))), width);
    // The search starts at index 2, behind "ab", so everything added must be a dot.
    EXPECT_EQ(padded.find_first_not_of('.', 2), std::string::npos);
    // Six bytes hold "ab", three dots and the terminating null.
    char small[6] = "ab";
    macproc_padWithDots(small, sizeof small, dc, width, '.');
    EXPECT_STREQ(small, "ab...") << "stops at the capacity";
    ReleaseDC(window(), dc);
}

// Looks the handler up by its command ID and calls it directly, so a missing entry in the command
// table shows as a null handler. The result 1 comes back even though the dialog is cancelled.
TEST_F(CheckDialogTest, TheUtilitiesCommandOpensTheDialog)
{
    user.answerDialog(MACPROC_CHECK_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    CommandHandler handler = command_findHandler(IDM_UTIL_CHECK_CONFIG_FILE);
    ASSERT_NE(handler, nullptr);
    int32_t validate = 0, mayValidate = 0;
    EXPECT_EQ(handler(IDM_UTIL_CHECK_CONFIG_FILE, &validate, &mayValidate), 1);
}

} // namespace
} // namespace maintest
