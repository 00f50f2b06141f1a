// The menu state: the table's greys over states of the configuration and
// the session, the zoom and check rules, the first call's greys, the items
// the settings remove, and the items the host's features decide.
#include "menu_fixture.h"

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include <plat/ini.h>

#include "hi/rhver.h"
#include "main/upkodlg.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/imt_text.h"

namespace {

using maintest::MenuTest;

// One state of configuration and session that MenuState::enter sets up before it runs the menu
// call. The name is there for the messages of a failed check.
struct State {
    const char* name;
    int32_t mode;
    bool file;
    bool changed;
    bool production;
};

// Mode 0 is the state with no logon. MenuState::holds counts it as having no host, as it does
// standalone mode.
const State kBeforeLogon{"before logon", 0, false, false, false};
const State kStandaloneNoFile{"standalone, no file", KWBMODE_STANDALONE, false, false, false};
const State kStandaloneWorkFile{"standalone, unchanged work file", KWBMODE_STANDALONE, true, false, false};
const State kChangedWorkFile{"changed work file", KWBMODE_NORMAL, true, true, false};
const State kProductionFile{"production file", KWBMODE_NORMAL, true, false, true};

// Items whose own rule or menu function replaces the table's answer in
// these states.
const std::set<int32_t> kOwnRules = {3101, 7301, 3403, 3503, 7201, 1302, 1303, 1304, 1210,
                                     1211, 1212, 7204, 2418, 7205, 7206, 7203, 1206};

class MenuState : public MenuTest {
protected:
    // Sets the globals first and calls main_setMenuItems last, because the greys are worked out
    // from them during that call. A state with no file closes nothing, so a test going from a file
    // to no file has to call fMgmt_reset in between.
    void enter(const State& state)
    {
        setKWBMode(state.mode);
        if (state.file)
            openFile();
        setConfigIsProd(state.production);
        setChanged(state.changed);
        main_setMenuItems();
    }

    // The test's own reading of the table's columns, kept apart from the library's so that the two
    // can be compared.
    static bool holds(int32_t column, const State& s)
    {
        const bool noHost = s.mode == 0 || s.mode == KWBMODE_STANDALONE;
        // The order has to follow the column numbers of the menu state table. For the standalone
        // state with no file, columns 0, 3, 4, 6 and 7 hold: not production, unchanged, no file,
        // no host, and no host without production. A column added to the table but not here would
        // read as false.
        const bool conditions[MENU_CONDITION_COUNT] = {!s.production, s.production, s.changed, !s.changed,
                                                       !s.file,       s.file,       noHost,    noHost && !s.production};
        return conditions[column];
    }
};

TEST_F(MenuState, EveryRowIsGreyExactlyWhenOneOfItsFlaggedConditionsHolds)
{
    for (const State& state :
         {kBeforeLogon, kStandaloneNoFile, kStandaloneWorkFile, kChangedWorkFile, kProductionFile}) {
        SCOPED_TRACE(state.name);
        enter(state);
        for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
            // Items 1206 and 7203 are among those skipped because the menu call removes them, and
            // grey() answers true for an item that is not there: GetMenuState then returns all
            // bits set.
            if (kOwnRules.count(row->id))
                continue;
            bool expected = false;
            // One flagged condition that holds is enough. A row flagged for both changed and no
            // file is grey for a changed work file although a file is open.
            for (int32_t column = 0; column < MENU_CONDITION_COUNT; ++column)
                expected = expected || (row->grey[column] && holds(column, state));
            EXPECT_EQ(grey(static_cast<UINT>(row->id)), expected) << "item " << row->id;
        }
        // enter does not close a file, so the next state has to start from none. The production
        // mark needs no reset here, as enter sets it each time.
        fMgmt_reset();
        setChanged(0);
    }
}

TEST_F(MenuState, BeforeLogonEveryItemFlaggedForNoHostSessionIsGrey)
{
    enter(kBeforeLogon);
    // Mode 0 greys the same column as standalone mode, so this makes sure that the greys below
    // come from the lack of a logon.
    ASSERT_FALSE(getRunningStandalone());
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        // Without the check for existence a removed item would pass as grey.
        if (row->grey[MENU_NO_HOST] && exists(static_cast<UINT>(row->id))) {
            EXPECT_TRUE(grey(static_cast<UINT>(row->id))) << "item " << row->id;
        }
    }
}

TEST_F(MenuState, WithNoFileTheNoFileRowsAreGreyButPreviousViewFollowsItsOwnRule)
{
    // Set before the state is entered, so that the one menu call inside enter already sees a
    // previous view.
    setPreviousView(1);
    enter(kStandaloneNoFile);
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        // Item 3101 is left out because it follows the previous view even when its row is flagged
        // for no file.
        if (row->grey[MENU_NO_FILE] && row->id != 3101 && exists(static_cast<UINT>(row->id))) {
            EXPECT_TRUE(grey(static_cast<UINT>(row->id))) << "item " << row->id;
        }
    }
    EXPECT_FALSE(grey(3101));
    for (UINT id : {1101u, 1305u, 1501u})
        EXPECT_FALSE(grey(id)) << id;
    // Nothing but the previous view changes between the two calls, so the grey of 3101 must come
    // from it.
    setPreviousView(0);
    main_setMenuItems();
    EXPECT_TRUE(grey(3101));
}

TEST_F(MenuState, ChangedAndProductionFilesGreyTheirItems)
{
    // A changed file in normal mode. Item 1103 is available here and turns grey below, once the
    // change mark is cleared.
    enter(kChangedWorkFile);
    for (UINT id : {1202u, 1203u, 1204u})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(1103));

    setChanged(0);
    main_setMenuItems();
    EXPECT_TRUE(grey(1103));
    EXPECT_TRUE(grey(1204)) << "a work file cannot be made a work file";

    // Item 1204 is the opposite of its neighbours: grey for a work file and available for a
    // production file. The file itself stays open and unchanged, so the production mark alone
    // moves it.
    setConfigIsProd(1);
    main_setMenuItems();
    for (UINT id : {1203u, 1205u, 104u, 5102u, 5103u, 5104u, 5105u, 5106u, 5107u, 5201u, 5202u, 5203u, 7106u, 8103u})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(1204));
}

TEST_F(MenuState, ZoomItemsAreGreyAndCheckedAtTheirLimits)
{
    // With a file open and no zoom mark set, the zoom items are available, which gives the later
    // greys something to differ from.
    enter(kStandaloneWorkFile);
    for (UINT id : {3201u, 3202u, 3203u, 3204u, 243u})
        EXPECT_FALSE(grey(id)) << id;
    EXPECT_FALSE(checked(3201));

    // At fit size both 3201 and 3202 are grey, while 3203 still has somewhere to go. The check
    // mark sits on 3201 alone of the items compared.
    setFitZoom(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(3201));
    EXPECT_TRUE(grey(3202));
    EXPECT_FALSE(grey(3203));
    EXPECT_TRUE(checked(3201));
    EXPECT_FALSE(checked(3204));

    // The marks are separate globals that do not clear one another, so the old one is taken away
    // by hand before the next is set.
    setFitZoom(0);
    setMaximumSize(1);
    main_setMenuItems();
    EXPECT_FALSE(grey(3201));
    EXPECT_TRUE(grey(3203));
    EXPECT_TRUE(grey(3204));
    EXPECT_TRUE(checked(3204));
    EXPECT_FALSE(checked(3201));

    setMaximumSize(0);
    setActualSize(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(243));
    EXPECT_TRUE(checked(243));
}

TEST_F(MenuState, PageBreaksAreCheckedExactlyWhenPreference27IsSet)
{
    // The preference outlives the test, so its value is kept here and put back at the end.
    const int32_t previous = getGlobalFlag(27);
    // Going from 1 to 0 also shows that a later call takes the check mark away again.
    for (int32_t on : {1, 0}) {
        setGlobalFlag(27, on);
        main_setMenuItems();
        EXPECT_EQ(checked(3703), on == 1);
    }
    setGlobalFlag(27, previous);
}

TEST_F(MenuState, UpkoDetailsAndAccessModeFollowTheUpko)
{
    enter(kStandaloneWorkFile);
    EXPECT_FALSE(grey(1201));
    objs_setUPKODetailsNeedRefreshing(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(1201)) << "standalone, the details cannot be refreshed";
    // The details still need refreshing; only the mode changes, so the item comes back because of
    // the session.
    setKWBMode(KWBMODE_NORMAL);
    main_setMenuItems();
    EXPECT_FALSE(grey(1201)) << "online they are fetched";
    objs_setUPKODetailsNeedRefreshing(0);

    // The file is a work file, so the production rule does not grey 1205 and the access mode alone
    // decides the next check.
    EXPECT_FALSE(grey(1205));
    dlg_setMultiUserAccessStandIn(true);
    main_setMenuItems();
    EXPECT_TRUE(grey(1205)) << "a UPKO in multi-user access";
    dlg_setMultiUserAccessStandIn(false);
}

TEST_F(MenuState, TolvarSupportNeedsAHostSessionAndAMultiChannelSubsystemProcessor)
{
    kwbtest::HostModel model;
    model.proc("P1");
    // This state is in normal mode, which leaves the kind of processor as the one reason for the
    // grey.
    enter(kChangedWorkFile);
    EXPECT_TRUE(grey(7201)) << "no multi-channel-subsystem processor";
    // The second argument makes P2 a processor with channel subsystems. One such processor is
    // enough, although P1 has none.
    model.proc("P2", true);
    main_setMenuItems();
    EXPECT_FALSE(grey(7201));
    setKWBMode(KWBMODE_STANDALONE);
    main_setMenuItems();
    EXPECT_TRUE(grey(7201)) << "standalone";
}

TEST_F(MenuState, PrintItemsNeedAPrinter)
{
    openFile();
    // The fixture starts with a valid printer, so it has to be taken away after SetUp. Item 1401
    // does not depend on it.
    setHaveValidPrinter(0);
    main_setMenuItems();
    for (UINT id : {1402u, 1403u, 1404u})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(1401));
}

TEST_F(MenuState, TheFirstCallAloneGreysTheSelectionItems)
{
    // An earlier test in the same process may have used up the first call, so the library is made
    // to forget it.
    filmain_forgetMenuInitialised();
    // Undo is enabled by hand so that its grey afterwards can come from the menu call alone.
    EnableMenuItem(menu(), UOW_UNDO_ITEM, MF_BYCOMMAND | MF_ENABLED);
    main_setMenuItems();
    for (UINT id : {UOW_UNDO_ITEM, 2201u, 2301u, 2302u, 4101u})
        EXPECT_TRUE(grey(id)) << id;
    HMENU edit = GetSubMenu(menu(), MAINMENU_EDIT);
    EXPECT_TRUE(GetMenuState(edit, 2, MF_BYPOSITION) & MF_GRAYED) << "the CHPID popup after 2301";

    // The same step before a second call gives the opposite result: Undo stays as it was put.
    EnableMenuItem(menu(), UOW_UNDO_ITEM, MF_BYCOMMAND | MF_ENABLED);
    main_setMenuItems();
    EXPECT_FALSE(grey(UOW_UNDO_ITEM)) << "the second call leaves Undo to the unit of work";
}

TEST_F(MenuState, RefreshIsAlwaysRemovedAndTheSettingsRemoveTheirItems)
{
    // No setting is written first. The fixture appended 1213 to the File drop-down, so its absence
    // afterwards means that the call removed it.
    main_setMenuItems();
    EXPECT_FALSE(exists(1206));
    EXPECT_TRUE(exists(7202)) << "the configuration check is always enabled";
    EXPECT_FALSE(exists(1213));
    EXPECT_FALSE(exists(7203));
}

TEST_F(MenuState, MasterConfigurationFileImportAndTheScsiTestStayWhenTheSettingsEnableThem)
{
    // The setting has to be in the profile before the first menu call of the test, since that call
    // would otherwise take the item out of the menu.
    WritePrivateProfileString(getINISectionName(), "EnableMCFImport", "true", getProfileName());
    main_setMenuItems();
    EXPECT_TRUE(exists(1213));
    EXPECT_FALSE(grey(1213));
    // A null value deletes the key, so later tests find the profile without it.
    WritePrivateProfileString(getINISectionName(), "EnableMCFImport", nullptr, getProfileName());
}

// The in-memory trace as written.
std::string traceText()
{
    return kwbtest::imtText();
}

TEST_F(MenuState, AutoconfigurationWithNoFileIsGreyWithItsReason)
{
    struct Case {
        int32_t mode;
        const char* reason;
    } cases[] = {{KWBMODE_STANDALONE, "standalone mode"}, {KWBMODE_NORMAL, "no UPKO is open"}};
    // No file is open in either case. The reason traced depends on the mode: standalone is
    // reported as such, and normal mode falls through to the UPKO that is not open.
    for (const Case& c : cases) {
        setKWBMode(c.mode);
        main_setMenuItems();
        EXPECT_TRUE(grey(7206)) << c.reason;
        EXPECT_NE(traceText().find(std::string("Autoconfiguration greyed: ") + c.reason), std::string::npos);
    }
    // The mode is still normal and there is still no file, so the setting alone lifts the grey.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "EnableNubo", "1", getProfileName());
    main_setMenuItems();
    EXPECT_FALSE(grey(7206));
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "EnableNubo", nullptr, getProfileName());
}

// A host session of version 2.7 whose feature bits are given.
class HostFeatures : public MenuTest {
protected:
    // The session ends before the base fixture gives the host seam back, the reverse of the order
    // in which they were set up.
    void TearDown() override
    {
        kwbtest::HostSession::end();
        MenuTest::TearDown();
    }
    // May be called more than once in a test; each call starts a session with the new bits. Normal
    // mode goes with it, because standalone mode would count as having no host.
    void hostWith(uint32_t features)
    {
        session_.start(2, 7, features);
        setKWBMode(KWBMODE_NORMAL);
    }

private:
    kwbtest::HostSession session_;
};

TEST_F(HostFeatures, HostReportItemsFollowFeatures21And22)
{
    // In these tests feature n is bit n - 15: 21 is bit 6, or 0x40, and 22 is bit 7, or 0x80.
    const uint32_t f21 = 0x40, f22 = 0x80;
    openFile();
    struct Case {
        uint32_t features;
        bool grey1302, grey1303;
    } cases[] = {{f21 | f22, false, false}, {f22, true, false}, {f21, false, true}};
    // Feature 21 decides 1302, and feature 22 decides both 1303 and 1304. With 22 alone, 1302 is
    // grey and the other two are available. The bits 0x801 are the same in each case.
    for (const Case& c : cases) {
        hostWith(c.features | 0x801);
        main_setMenuItems();
        EXPECT_EQ(grey(1302), c.grey1302) << c.features;
        EXPECT_EQ(grey(1303), c.grey1303) << c.features;
        EXPECT_EQ(grey(1304), c.grey1303) << c.features;
    }
    // The last case left 1302 available, so its grey now comes from the closed file while the host
    // session goes on.
    fMgmt_reset();
    main_setMenuItems();
    for (UINT id : {1302u, 1303u, 1304u})
        EXPECT_TRUE(grey(id)) << "no file: " << id;
}

TEST_F(HostFeatures, MasterConfigurationFileItemsFollowTheSharingState)
{
    const uint32_t f25 = 0x400;
    openFile();
    hostWith(f25 | 0x801);
    struct Case {
        int32_t state;
        bool production;
        bool g1210, g1211, g1212;
    } cases[] = {
        {0, false, false, true, true},
        {1, false, true, false, false},
        {2, false, true, false, true},
        {1, true, true, true, false},
    };
    // State 0 offers 1210 alone, state 1 offers 1211 and 1212, and state 2 offers 1211 alone. A
    // production file in state 1 takes 1211 away and leaves 1212.
    for (const Case& c : cases) {
        rh_setMCFenabled(c.state);
        setConfigIsProd(c.production);
        main_setMenuItems();
        EXPECT_EQ(grey(1210), c.g1210) << c.state << c.production;
        EXPECT_EQ(grey(1211), c.g1211) << c.state << c.production;
        EXPECT_EQ(grey(1212), c.g1212) << c.state << c.production;
    }
    // The production mark of the last case is still set. With feature 25 this same pair, state 1
    // and production, left 1212 available, so its grey now is due to the feature.
    hostWith(0x801);
    rh_setMCFenabled(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(1210) && grey(1211) && grey(1212)) << "a host without sharing";
}

} // namespace
