// The UPKOs command (1301) through the dispatcher: the UPKO chosen in the
// UPKO manager loaded and saved at once, one sharing its master
// configuration file opened next through Open, and a cancelled list that
// leaves everything as it was.
#include <string>

#include "main/cmdids.h"
#include "main/dlgaccess.h"
#include "main/filmain_files.h"
#include "main/logon.h"
#include "mcf_fixture.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "upkolist_script.h"

namespace {

using maintest::kMcfUpko;

class UpkosCommandTest : public maintest::UpkoLoadTest {
protected:
    void TearDown() override
    {
        setUPKOLoad(0);
        // The menu read the UPKO's access for the session these tests opened.
        dlg_resetAccessState();
        setChanged(0);
        CloseFiles(0);
        UpkoLoadTest::TearDown();
    }
};

TEST_F(UpkosCommandTest, TheLoadedUPKOIsSavedAtOnce)
{
    const std::string path = root() + "/cfg/new.kwb";
    maintest::scriptUPKOChoice(user, UPKOLIST_NEW_DIALOG, kMcfUpko, path);
    main_command(IDM_FILE_UPKOS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(fMgmt_getUPKOName(), kMcfUpko);
    EXPECT_EQ(getChanged(), 0) << "saved";
    const std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), RDWRT_RECHDR_SIZE);
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), RDWRT_REC_HEADER) << "a configuration begins with its save header";
    EXPECT_TRUE(posted().empty());
}

TEST_F(UpkosCommandTest, AUPKOSharingItsMCFHasTheDownloadOpenedNext)
{
    putMCF(writeConfig("master.kwb", token(5)), token(5));
    const std::string path = root() + "/cfg/shared.kwb";
    maintest::scriptUPKOChoice(user, UPKOLIST_NEW_DIALOG, kMcfUpko, path);
    user.answerBox(IDOK, maintest::boxText("The UPKO is enabled for MCF sharing.\nThe associated KWB Master "
                                           "Configuration will be downloaded and opened."));
    main_command(IDM_FILE_UPKOS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(posted(), std::vector<UINT>{IDM_FILE_OPEN});
    EXPECT_STREQ(main_getConfigFileName(), path.c_str());
    EXPECT_EQ(getUPKOLoad(), 1);
}

TEST_F(UpkosCommandTest, ACancelledListLoadsNothing)
{
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_FILE_UPKOS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(getUPKOLoad(), 0);
}

// An open of a download that did not complete leaves its name behind: a
// later load that fetches nothing must not open that download again.
TEST_F(UpkosCommandTest, ACancelledListOpensNoEarlierDownload)
{
    const std::string earlier = writeConfig("earlier.kwb", token(5));
    setMCFSavedAs(earlier.c_str());
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_FILE_UPKOS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(getUPKOLoad(), 0);
    setMCFSavedAs(nullptr);
}

} // namespace
