// Loading a UPKO into a new configuration file, against the HOM server
// stand-in: a UPKO without a master configuration file built and saved,
// reopened in step; the needs-refreshing flags by the host's feature levels;
// the notes of a production and a multi-user UPKO; a UPKO with an MCF
// downloaded for the next open, and a failed download that leaves nothing;
// the loads that fail; and the open of a download that the comparison with
// the MCF leaves to be read again.

#include "di/upkosession.h"
#include "hi/rhhrb.h"
#include "hi/rhmcf.h"
#include "main/cmdids.h"
#include "main/filedlg.h"
#include "main/filopen.h"
#include "main/filsave.h"
#include "main/loadupko.h"
#include "main/logon.h"
#include "mcf_fixture.h"
#include "objs/fmgmt.h"
#include "objs/globalflags.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "upkolist_script.h"

namespace {

using maintest::boxText;
using maintest::kMcfUpko;

constexpr char kSharedThroughMCF[] = "The UPKO is enabled for MCF sharing.\nThe associated KWB Master Configuration "
                                     "will be downloaded and opened.";
constexpr char kProductionNote[] =
    "You are loading a production UPKO.\r\nNote that KWB will always save this as a work configuration file\r\n"
    "(ready for viewing and physical-only updates)\r\nand will choose the file extension appropriately.\r\nIf you "
    "want to create a production configuration file,\r\nyou should first load a work UPKO and then\r\nchoose [Build "
    "Production...] from the [File] menu.\r\n";
constexpr char kMultiUser[] = "The loaded UPKO is enabled for multi-user access (MUA).\nYou cannot apply logical "
                              "updates using KWB.";
constexpr uint16_t kByFeature = SAVEHDR_OCCUPIED_NEEDS_REFRESHING | SAVEHDR_DCM_NEEDS_REFRESHING |
                                SAVEHDR_IQD_NEEDS_REFRESHING | SAVEHDR_CASCADING_NEEDS_REFRESHING;

class LoadUPKOTest : public maintest::UpkoLoadTest {
protected:
    // The UPKO and file the user will choose in the UPKOs command's list;
    // without a UPKO the list's qualifier question is cancelled.
    void choose(const char* upko, const std::string& path)
    {
        runAs(IDM_FILE_UPKOS);
        if (upko != nullptr)
            maintest::scriptUPKOChoice(user, UPKOLIST_NEW_DIALOG, upko, path);
        else
            user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
    }
    // The load, after the choice and what the user answers next were
    // scripted.
    bool loadChosen(int32_t* saveNow)
    {
        calllog_clear();
        return filmain_loadUPKO(saveNow);
    }
    bool load(const char* upko, const std::string& path, int32_t* saveNow)
    {
        choose(upko, path);
        return loadChosen(saveNow);
    }
    // The load of the UPKO whose MCF was put on the host into the file, the
    // user told that it is downloaded: false, and nothing to save.
    void loadShared(const std::string& path)
    {
        choose(kMcfUpko, path);
        user.answerBox(IDOK, boxText(kSharedThroughMCF));
        int32_t saveNow = 1;
        EXPECT_FALSE(loadChosen(&saveNow));
        EXPECT_EQ(saveNow, 0);
    }
    // main_open of the pending file as the dispatcher runs Open.
    static int32_t open(const std::string& path)
    {
        main_setConfigFileName(path.c_str());
        runAs(IDM_FILE_OPEN);
        int32_t saveNow = 0;
        return main_open(0, &saveNow);
    }
    static void close()
    {
        setChanged(0);
        CloseFiles(0);
    }
    int32_t count(uint32_t function)
    {
        int32_t n = 0;
        for (const auto& [f, object] : sent())
            n += f == function && object == HRB_UPKO ? 1 : 0;
        return n;
    }
    std::string cfg(const char* name) const { return root() + "/cfg/" + name; }
};

TEST_F(LoadUPKOTest, AUPKOWithoutMCFBecomesANewConfigurationThatIsSavedAndReopensInStep)
{
    setGlobalFlag(27, 1);
    const std::string path = cfg("new.kwb");
    ASSERT_EQ(op_countObjs(TYPE_HCHPIDTYPE) + op_countObjs(TYPE_SUBSYSTYPE) + op_countObjs(TYPE_STRINGTYPE), 0);
    int32_t saveNow = 0;
    ASSERT_TRUE(load(kMcfUpko, path, &saveNow));
    EXPECT_GT(op_countObjs(TYPE_HCHPIDTYPE), 0) << "the channel-path type pool";
    EXPECT_GT(op_countObjs(TYPE_SUBSYSTYPE), 0) << "the controller descriptions";
    EXPECT_GT(op_countObjs(TYPE_STRINGTYPE), 0) << "the string descriptions";
    EXPECT_EQ(saveNow, 1) << "the dispatcher saves it at once";
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getChanged(), 1);
    EXPECT_STREQ(getChartTitle(), "Untitled");
    EXPECT_EQ(getGlobalFlag(27), 0) << "page breaks off";
    EXPECT_EQ(getSCTCChanged(), 1);
    EXPECT_EQ(getUPKOLoad(), 0) << "the resynchronisation's end ends the load";
    EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, kMcfUpko);
    EXPECT_STREQ(fMgmt_getUPKOName(), kMcfUpko);
    ASSERT_NE(savehdr_get(), nullptr);
    EXPECT_EQ(le_get16(savehdr_get() + SAVEHDR_OFF_FLAGS) & kByFeature, 0) << "the host has every level";
    EXPECT_EQ(count(HRB_IVIEW), 1) << "the UPKO's details";

    filmain_save();
    EXPECT_EQ(getChanged(), 0);
    close();
    plat_clearUserLog();
    ASSERT_EQ(open(path), 1);
    EXPECT_TRUE(boxes().empty()) << "no resynchronisation asked for: " << boxes().front();
    EXPECT_STREQ(fMgmt_getUPKOName(), kMcfUpko);
    EXPECT_STREQ(getChartTitle(), "Untitled");
    close();
}

TEST_F(LoadUPKOTest, TheNeedsRefreshingFlagsNoteTheFeatureLevelsTheHostLacks)
{
    struct Case {
        uint32_t minor;
        uint32_t features;
        uint16_t flags;
    };
    const Case cases[] = {
        {7, 0xFFFFFFFFu, 0},
        {6, 0xFFFFFFFFu & ~0x10u, SAVEHDR_OCCUPIED_NEEDS_REFRESHING},
        {5, 0xFFFFFFFFu, SAVEHDR_CASCADING_NEEDS_REFRESHING},
        {4, 0xFFFFFFFFu, SAVEHDR_IQD_NEEDS_REFRESHING | SAVEHDR_CASCADING_NEEDS_REFRESHING},
        {3, 0xFFFFFFFFu & ~0x10u, kByFeature},
    };
    kwbtest::HostSession session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor);
        session.start(2, c.minor, c.features);
        int32_t saveNow = 0;
        ASSERT_TRUE(load(kMcfUpko, cfg("new.kwb"), &saveNow));
        EXPECT_EQ(le_get16(savehdr_get() + SAVEHDR_OFF_FLAGS) & kByFeature, c.flags);
        // Kept as the saves write them back.
        EXPECT_EQ(objs_getOccupiedNeedsRefreshing(), (c.flags & SAVEHDR_OCCUPIED_NEEDS_REFRESHING) != 0);
        EXPECT_EQ(objs_getCascadingNeedsRefreshing(), (c.flags & SAVEHDR_CASCADING_NEEDS_REFRESHING) != 0);
        close();
        EXPECT_FALSE(exists(cfg("new.kwb"))) << "closed unsaved, the new empty file goes";
    }
}

TEST_F(LoadUPKOTest, AProductionOrMultiUserUPKOIsNotedAfterTheLoad)
{
    char volume[10] = "VOL001";
    uint8_t stamp[16] = {};
    ASSERT_TRUE(di_hiMakeProdUPKO("USER1.UPKO01.PROD", kMcfUpko, volume, "", "", stamp));
    ASSERT_TRUE(di_hiUPKODefine(volume, "USER1.UPKO02.WORK", 16, 0, 1));
    const struct {
        const char* upko;
        const char* note;
    } cases[] = {{"USER1.UPKO01.PROD", kProductionNote}, {"USER1.UPKO02.WORK", kMultiUser}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upko);
        choose(c.upko, cfg("new.kwb"));
        user.answerBox(IDOK, boxText(c.note));
        int32_t saveNow = 0;
        ASSERT_TRUE(loadChosen(&saveNow));
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(saveNow, 1);
        EXPECT_EQ(getConfigIsProd(), 0) << "a work configuration";
        close();
    }
}

TEST_F(LoadUPKOTest, AUPKOWithAnMCFHasItDownloadedAndOpenedNext)
{
    const std::string master = writeConfig("master.kwb", token(5));
    const std::string image = readFile(master);
    putMCF(master, token(5));
    const std::string path = cfg("plan.kwb");
    loadShared(path);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(readFile(path), image);
    EXPECT_STREQ(getMCFSavedAs(), path.c_str());
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_STREQ(hiUPKO_sessionName(), "") << "the session was closed";

    // The dispatcher opens the download, as Open Special of the MCF's UPKO.
    setUPKOLoad(1);
    plat_clearUserLog();
    EXPECT_EQ(open(path), 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(rh_getMCFenabled(), 1);
    EXPECT_EQ(getUPKOLoad(), 0);
    close();
}

TEST_F(LoadUPKOTest, AFailedDownloadLeavesNoFileAndNoLoadPending)
{
    const std::string master = writeConfig("master.kwb", token(5));
    putMCF(master, token(5));
    // The user keeps the name, which says compressed, for a download that
    // is not.
    const std::string path = cfg("plan.kwbz");
    choose(kMcfUpko, path);
    user.answerBox(IDOK, boxText(kSharedThroughMCF));
    user.answerBox(IDCANCEL,
                   boxText("The downloaded configuration file is not compressed but the current file "
                           "name\n" +
                           path + "\nindicates a compressed file.\nThe file gets renamed to " + cfg("plan.kwb") + "."));
    int32_t saveNow = 0;
    EXPECT_FALSE(loadChosen(&saveNow));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(exists(path)) << "the empty file the load created goes";
    EXPECT_FALSE(exists(cfg("plan.kwb")));
    EXPECT_EQ(getMCFSavedAs(), nullptr);
    EXPECT_EQ(getUPKOLoad(), 0) << "a later open is no part of the load";
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_STREQ(hiUPKO_sessionName(), "");
}

TEST_F(LoadUPKOTest, ALoadThatCannotStartLeavesTheEmptyConfiguration)
{
    const std::string held = cfg("held.kwb");
    writeFile(held, "");
    int32_t saveNow = 1;
    EXPECT_FALSE(load(nullptr, "", &saveNow)) << "cancelled";
    EXPECT_EQ(saveNow, 0);
    EXPECT_FALSE(fMgmt_getFilesOpen());
    // Another program reads the file: no write access, nothing built.
    maintest::OtherProcess reader(held, OF_READ);
    ASSERT_TRUE(reader.held());
    plat_clearUserLog();
    saveNow = 1;
    choose(kMcfUpko, held);
    user.answerBox(IDYES, boxText(held + " already exists.\nDo you want to replace it?"));
    user.answerBox(IDOK, boxText("QAV0203E Error opening PWS config file " + held +
                                 " for update: Access denied.\n\nThe file may be in use by another user or be "
                                 "write-protected."));
    EXPECT_FALSE(loadChosen(&saveNow));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_EQ(count(HRB_OPEN), 0) << "no session";
}

TEST_F(LoadUPKOTest, TheTableImportsNewConfigurationIsBuiltWithoutTheHostObjects)
{
    const std::string path = cfg("import.kwb");
    ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
    ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    ASSERT_TRUE(filmain_openUPKOSession(kMcfUpko, nullptr));
    host().server().clearLog();
    ASSERT_TRUE(filmain_newConfigFromUPKO());
    EXPECT_EQ(getChanged(), 1);
    EXPECT_STREQ(getChartTitle(), "Untitled");
    EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, kMcfUpko);
    EXPECT_EQ(count(HRB_IVIEW), 0) << "no resynchronisation, no details";
    close();
}

TEST_F(LoadUPKOTest, ADownloadOpenedOnAHostWithoutMCFSupportIsReadAgainAsItStands)
{
    // The MCF holds a file with local changes and an older token than its
    // own; the host no longer serves MCFs when the download is opened.
    const std::string master = writeConfig("master.kwb", token(3), 'Y');
    putMCF(master, token(5));
    const std::string path = cfg("plan.kwb");
    loadShared(path);
    ASSERT_STREQ(getMCFSavedAs(), path.c_str());
    setUPKOLoad(1);
    hostFeatures(false);
    user.answerBox(IDYES,
                   boxText("Your configuration is enabled for MCF sharing,\nso an associated master configuration "
                           "dataset (MCF) on the host is expected.\nKWB cannot use (or even verify the existance of) "
                           "the MCF because the\nNLT (host) version used does not yet support MCFs.\nPhysical "
                           "modifications (i.e., non-UPKO changes like cabling, cabinets etc.)\ndone by others will "
                           "not be visible to you.\nPhysical modifications done by you in this session will not be "
                           "propagated to the MCF.\nDo you wish to continue?"));
    host().server().clearLog();
    calllog_clear();
    plat_clearUserLog();
    EXPECT_EQ(open(path), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(boxes().size(), 1u) << "no question about the local changes: " << boxes().back();
    for (const std::string& line : calllog_entries())
        EXPECT_NE(line.rfind("PhysMismatchResolution(", 0), 0u) << "nothing resolved";
    // The session of the first read, of the read again, and of the read
    // once more after the time stamps were settled.
    EXPECT_EQ(count(HRB_OPEN), 3);
    EXPECT_EQ(count(HRB_CLOSE), 2);
    EXPECT_TRUE(fMgmt_getFilesOpen());
    EXPECT_EQ(rh_getMCFenabled(), 1);
    EXPECT_EQ(getLCflagSet(), 1) << "the local changes are kept";
    EXPECT_EQ(getUPKOLoad(), 0);
    close();
}

} // namespace
