/*
 * Checks how the printer is found, what happens without one, and how its geometry reaches the page
 * and the global settings. Each PrinterTest case writes a printer list under the test root and
 * then has it read by graf_checkPrinter() or graf_InitPrinter(). The results show in the
 * valid-printer setting, the driver, device and port names, the menu texts and the paper size. The
 * last test stands apart and takes the resolution from a display window.
 */
#include "graf/printer.h"

#include <gtest/gtest.h>

#include <string>

#include <plat/fault.h>
#include <plat/gdi.h>
#include <plat/menu.h>
#include <plat/print.h>

#include "graf/graf.h"
#include "graf/pgparams.h"
#include "objs/oglobals.h"
#include "support/objs_start_fixture.h"
#include "support/scripted_user.h"
#include "support/test_printer.h"
#include "support/test_window.h"

namespace {

// The window carries the two menu items whose texts depend on the printer, and graf_Init() is
// given that window. The printer is forgotten before and after each test, so that none starts with
// the one found by another.
class PrinterTest : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        kwbtest::ObjsStartedTest::SetUp();
        window_ = kwbtest::makeTestWindow();
        HMENU menu = CreateMenu();
        AppendMenu(menu, MF_STRING, 1402, "Print Dia&gram...");
        AppendMenu(menu, MF_STRING, 1403, "Generate KWB &Reports...");
        SetMenu(window_, menu);
        graf_Init(nullptr, window_);
        graf_forgetPrinter();
    }
    void TearDown() override
    {
        graf_forgetPrinter();
        DestroyWindow(window_);
    }
    std::string menuText(UINT item)
    {
        // Starts empty, so an item that is not in the menu gives an empty string.
        char text[128] = "";
        GetMenuString(GetMenu(window_), item, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    void printers(const char* list) { writeFile(root() + "/printers.txt", list); }

    HWND window_ = nullptr;
};

TEST_F(PrinterTest, NoPrinterMarksTheMenu)
{
    printers("");
    EXPECT_FALSE(graf_checkPrinter());
    EXPECT_EQ(getHaveValidPrinter(), 0);
    EXPECT_EQ(menuText(1403), "Generate KWB &Reports... (No Active Printer)");
    EXPECT_EQ(menuText(1402), "Print Dia&gram... (No Active Printer)");
    // Without a printer the names are empty strings and not null, so callers can use them as text;
    // only the device context is null.
    EXPECT_STREQ(graf_getPrinterDriver(), "");
    EXPECT_STREQ(graf_getPrinterDevice(), "");
    EXPECT_STREQ(graf_getPrinterPort(), "");
    EXPECT_EQ(graf_createPrinterDC(), nullptr);
}

TEST_F(PrinterTest, DeviceContextThatCannotBeMadeIsReported)
{
    printers(kwbtest::kTestPrinter);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {std::string("PrSetupGetPaperSize: CreateDC failed.\r\n\r\nCannot create a device context for "
                                      "driver 'kwbspool', device 'Test Printer'."),
                          std::nullopt, std::nullopt});
    // The list does name a printer here, so the check gets as far as making a device context. The
    // result is then the same as with no printer, plus the box with the reason.
    plat_failPrintCall(PlatPrintCall::CreateDC, 1, 0);
    EXPECT_FALSE(graf_checkPrinter());
    plat_failPrintCall(PlatPrintCall::CreateDC, 0, 0);
    EXPECT_EQ(getHaveValidPrinter(), 0);
    EXPECT_EQ(menuText(1402), "Print Dia&gram... (No Active Printer)");
}

TEST_F(PrinterTest, TestPrinterGivesThePageItsGeometry)
{
    printers(kwbtest::kTestPrinter);
    // Printing puts the margins in effect, so the left border below is the printer's own 2 mm.
    setGbPrinting(1);
    EXPECT_TRUE(graf_checkPrinter());
    EXPECT_EQ(getHaveValidPrinter(), 1);
    EXPECT_STREQ(graf_getPrinterDriver(), "kwbspool");
    EXPECT_STREQ(graf_getPrinterDevice(), "Test Printer");
    EXPECT_STREQ(graf_getPrinterPort(), "out.prn");
    // One device pixel per millimetre on letter paper: the letter page.
    EXPECT_EQ(PageParams::getInstance().getPageWidth(), 211);
    EXPECT_EQ(getGPaperWidth(), 211);
    EXPECT_EQ(getGPaperLength(), 275);
    EXPECT_EQ(getGBorderL(), 2);
    setGbPrinting(0);
    HDC dc = graf_createPrinterDC();
    ASSERT_NE(dc, nullptr);
    DeleteDC(dc);
}

TEST_F(PrinterTest, PrinterStartTakesTheDefaultPrinter)
{
    printers(kwbtest::kTestPrinter);
    graf_InitPrinter();
    EXPECT_EQ(getHaveValidPrinter(), 1);
    // The diagram starts as a single page, its size equal to the paper's usable area.
    EXPECT_EQ(getGPagesX(), 1);
    EXPECT_EQ(getGPagesY(), 1);
    EXPECT_EQ(getGlDiagramWidth(), getGPaperWidth());
    EXPECT_EQ(getGlDiagramHt(), getGPaperLength());
}

TEST_F(PrinterTest, PrinterThatBecomesUsableGivesTheMenuItsNormalTexts)
{
    printers("");
    // Marks the menu first, so that the second check has a suffix to remove and not just normal
    // texts to leave alone.
    graf_checkPrinter();
    printers(kwbtest::kTestPrinter);
    EXPECT_TRUE(graf_checkPrinter());
    EXPECT_EQ(menuText(1403), "Generate KWB &Reports...");
    EXPECT_EQ(menuText(1402), "Print Dia&gram...");
}

// The debug checks show the device mode and then the page, also for a
// device name as long as its field holds.
TEST_F(PrinterTest, DebugChecksShowTheDeviceModeAndThePage)
{
    // The second name has 31 characters, which with the terminator fills the 32 of the device name
    // field.
    for (const std::string device : {"Test Printer", "A printer named to fill its fie"}) {
        SCOPED_TRACE(device);
        graf_forgetPrinter();
        // The first 12 characters of the list are "Test Printer"; they are replaced by the name
        // under test and the rest of the entry stays as it is.
        printers((device + std::string(kwbtest::kTestPrinter).substr(12)).c_str());
        kwbtest::ScriptedUser user;
        // The paper is in tenths of a millimetre, 2800 by 2160, and the page in whole ones without
        // the borders: 280 - 2 - 3 = 275 and 216 - 2 - 3 = 211. The boxes are answered in the
        // order they are scripted.
        user.answerBox(IDOK, {"DevMode Data: " + device + "\r\ndmSize " + std::to_string(sizeof(DEVMODE)) +
                                  "idmFields 1FdmOrient 1dmPaperSize 256dmPaperLength 2800dmPaperWidth "
                                  "2160dmScale 100GPaperLength=275GPaperWidth=211",
                              std::nullopt, std::nullopt});
        user.answerBox(IDOK, {std::string("GPaperLength=275GPaperWidth=211GBorderL=2GBorderR=3GBorderT=2GBorderB=3"),
                              std::nullopt, std::nullopt});
        setDebug(1);
        setGbPrinting(1);
        const BOOL usable = graf_checkPrinter();
        setGbPrinting(0);
        setDebug(0);
        EXPECT_TRUE(usable);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST(GrafDisplay, TheDisplayGivesItsResolution)
{
    kwbtest::PlatformRoot root;
    HWND display = kwbtest::makeTestWindow();
    graf_setHWndDisplay(display);
    EXPECT_EQ(graf_getHWndDisplay(), display);
    // The platform's display has 96 pixels per inch.
    EXPECT_EQ(getGlcxInchX10(), 960);
    EXPECT_EQ(getGlcyInchX10(), 960);
    // The display window is global to the drawing code, so it is let go before it is destroyed and
    // no later test finds a dead handle.
    graf_setHWndDisplay(nullptr);
    DestroyWindow(display);
}

} // namespace
