// The File menu's print commands reach the graphics library through the
// dispatcher.
#include <filesystem>

#include "command_fixture.h"
#include "graf/pagesetup.h"
#include "graf/pgparams.h"
#include "graf/print.h"
#include "main/cmdids.h"

namespace {

// The program starts the graphics library, which registers the dialogs.
class PrintCommandTest : public maintest::CommandTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because graf_Init is given its window.
        CommandTest::SetUp();
        graf_Init(nullptr, window());
    }
};

std::string spooledManifest(const std::string& root)
{
    std::error_code error;
    // Returns from the first job met, so it suits a test that prints once. With the error code
    // overload a missing spool folder gives an empty loop and an empty string instead of an
    // exception.
    for (const auto& job : std::filesystem::directory_iterator(root + "/spool", error))
        return kwbtest::PlatformRoot::readFile(job.path().string() + "/manifest");
    return "";
}

TEST_F(PrintCommandTest, PrintDiagramOkPrintsTheWholeDiagramToTheDefaultPrinter)
{
    // Read beforehand to show at the end that printing leaves the user's scale alone.
    const double scale = PageParams::getInstance().getScale();
    user.answerDialog(PRINT_DLG_TEMPLATE, [](kwbtest::Dialog& d) { d.click(IDOK); });
    main_command(IDM_FILE_PRINT_DIAGRAM);
    const std::string manifest = spooledManifest(root());
    EXPECT_NE(manifest.find("printer=" PLAT_DEFAULT_PRINTER_NAME "\n"), std::string::npos) << manifest;
    // Searched as one string, so the status must directly follow the page count.
    EXPECT_NE(manifest.find("pages=1\nstatus=done"), std::string::npos) << manifest;
    EXPECT_EQ(PageParams::getInstance().getScale(), scale);
}

TEST_F(PrintCommandTest, PageSetupRunsItsDialog)
{
    // Cancelling is enough: an answer that no dialog took would still be pending.
    user.answerDialog(PAGESETUP_DLG_TEMPLATE, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_FILE_PAGE_SETUP);
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
