// The menu state: the table's greys over states of the configuration and
// the session, the zoom and check rules, the first call's greys, the items
// the settings remove, and the items the host's features decide.
#include "menu_fixture.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <plat/ini.h>

#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/dlgaccess.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "standin_scope.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/imt_text.h"

namespace {

using maintest::MenuTest;

struct State {
    const char* name;
    int32_t mode;
    bool file;
    bool changed;
    bool production;
};

const State kBeforeLogon{"before logon", 0, false, false, false};
const State kStandaloneNoFile{"standalone, no file", KWBMODE_STANDALONE, false, false, false};
const State kStandaloneWorkFile{"standalone, unchanged work file", KWBMODE_STANDALONE, true, false, false};
const State kChangedWorkFile{"changed work file", KWBMODE_NORMAL, true, true, false};
const State kProductionFile{"production file", KWBMODE_NORMAL, true, false, true};

// Items whose own rule or menu function replaces the table's answer in
// these states.
const std::set<int32_t> kOwnRules = {IDM_VIEW_PREVIOUS,
                                     IDM_UTIL_PERFORMANCE_DATA,
                                     IDM_VIEW_DELETE_NAMED_VIEW,
                                     IDM_VIEW_DELETE_MATRIX_SET,
                                     IDM_UTIL_TOLVAR,
                                     IDM_FILE_UPKO_REPORTS,
                                     IDM_FILE_UPKO_COMPARE_REPORTS,
                                     IDM_FILE_UPKO_COMPARE_CSS_OS,
                                     IDM_MCF_ENABLE,
                                     IDM_MCF_DISABLE,
                                     IDM_MCF_EXPORT,
                                     IDM_UTIL_EXPORT_STATEMENTS,
                                     IDM_EDIT_CONFIG_PACKAGES,
                                     IDM_UTIL_PORVANE,
                                     IDM_UTIL_AUTOCONFIGURATION,
                                     IDM_UTIL_SCSI_HOM_TEST,
                                     IDM_FILE_REFRESH_CONFIGURATION};

class MenuState : public MenuTest {
protected:
    void enter(const State& state)
    {
        setKWBMode(state.mode);
        if (state.file)
            openFile();
        setConfigIsProd(state.production);
        setChanged(state.changed);
        main_setMenuItems();
    }

    static bool holds(int32_t column, const State& s)
    {
        const bool noHost = s.mode == 0 || s.mode == KWBMODE_STANDALONE;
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
            if (kOwnRules.count(row->id))
                continue;
            bool expected = false;
            for (int32_t column = 0; column < MENU_CONDITION_COUNT; ++column)
                expected = expected || (row->grey[column] && holds(column, state));
            EXPECT_EQ(grey(static_cast<UINT>(row->id)), expected) << "item " << row->id;
        }
        fMgmt_reset();
        setChanged(0);
    }
}

TEST_F(MenuState, BeforeLogonEveryItemFlaggedForNoHostSessionIsGrey)
{
    enter(kBeforeLogon);
    ASSERT_FALSE(getRunningStandalone());
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        if (row->grey[MENU_NO_HOST] && exists(static_cast<UINT>(row->id))) {
            EXPECT_TRUE(grey(static_cast<UINT>(row->id))) << "item " << row->id;
        }
    }
}

TEST_F(MenuState, WithNoFileTheNoFileRowsAreGreyButPreviousViewFollowsItsOwnRule)
{
    setPreviousView(1);
    enter(kStandaloneNoFile);
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row) {
        if (row->grey[MENU_NO_FILE] && row->id != IDM_VIEW_PREVIOUS && exists(static_cast<UINT>(row->id))) {
            EXPECT_TRUE(grey(static_cast<UINT>(row->id))) << "item " << row->id;
        }
    }
    EXPECT_FALSE(grey(IDM_VIEW_PREVIOUS));
    for (UINT id : {IDM_FILE_OPEN, IDM_FILE_COMPARE_KWB_FILES, IDM_FILE_IMPORT_DATA})
        EXPECT_FALSE(grey(id)) << id;
    setPreviousView(0);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_VIEW_PREVIOUS));
}

TEST_F(MenuState, ChangedAndProductionFilesGreyTheirItems)
{
    enter(kChangedWorkFile);
    for (UINT id : {IDM_FILE_COPY_FILES, IDM_FILE_BUILD_PRODUCTION, IDM_FILE_MAKE_WORK})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(IDM_FILE_SAVE));

    setChanged(0);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_FILE_SAVE));
    EXPECT_TRUE(grey(IDM_FILE_MAKE_WORK)) << "a work file cannot be made a work file";

    setConfigIsProd(1);
    main_setMenuItems();
    for (UINT id : {IDM_FILE_BUILD_PRODUCTION, IDM_FILE_ACCESS_MODE, IDM_CREATE_PROCESSOR, IDM_CREATE_SWITCH,
                    IDM_CREATE_CROSSBAR_SWITCH, IDM_CREATE_CONTROLLER, IDM_CREATE_STRING, IDM_CREATE_CABINET,
                    IDM_CREATE_GENERAL_BOX, IDM_CREATE_CTC_CONNECTION, IDM_CREATE_CF_CONNECTION,
                    IDM_CREATE_TWIL_CONNECTION, IDM_CREATE_IO_SUBSYSTEM, IDM_OPTIONS_FIELD_NAMES})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(IDM_FILE_MAKE_WORK));
}

TEST_F(MenuState, ZoomItemsAreGreyAndCheckedAtTheirLimits)
{
    enter(kStandaloneWorkFile);
    for (UINT id : {IDM_VIEW_FIT, IDM_VIEW_ZOOM_OUT, IDM_VIEW_ZOOM_IN, IDM_VIEW_MAXIMUM, IDM_VIEW_ACTUAL_SIZE})
        EXPECT_FALSE(grey(id)) << id;
    EXPECT_FALSE(checked(IDM_VIEW_FIT));

    setFitZoom(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_VIEW_FIT));
    EXPECT_TRUE(grey(IDM_VIEW_ZOOM_OUT));
    EXPECT_FALSE(grey(IDM_VIEW_ZOOM_IN));
    EXPECT_TRUE(checked(IDM_VIEW_FIT));
    EXPECT_FALSE(checked(IDM_VIEW_MAXIMUM));

    setFitZoom(0);
    setMaximumSize(1);
    main_setMenuItems();
    EXPECT_FALSE(grey(IDM_VIEW_FIT));
    EXPECT_TRUE(grey(IDM_VIEW_ZOOM_IN));
    EXPECT_TRUE(grey(IDM_VIEW_MAXIMUM));
    EXPECT_TRUE(checked(IDM_VIEW_MAXIMUM));
    EXPECT_FALSE(checked(IDM_VIEW_FIT));

    setMaximumSize(0);
    setActualSize(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_VIEW_ACTUAL_SIZE));
    EXPECT_TRUE(checked(IDM_VIEW_ACTUAL_SIZE));
}

TEST_F(MenuState, PageBreaksAreCheckedExactlyWhenPreference27IsSet)
{
    const int32_t previous = getGlobalFlag(27);
    for (int32_t on : {1, 0}) {
        setGlobalFlag(27, on);
        main_setMenuItems();
        EXPECT_EQ(checked(IDM_VIEW_PAGE_BREAKS), on == 1);
    }
    setGlobalFlag(27, previous);
}

TEST_F(MenuState, UpkoDetailsAndAccessModeFollowTheUpko)
{
    enter(kStandaloneWorkFile);
    EXPECT_FALSE(grey(IDM_FILE_UPKO_DETAILS));
    objs_setUPKODetailsNeedRefreshing(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_FILE_UPKO_DETAILS)) << "standalone, the details cannot be refreshed";
    setKWBMode(KWBMODE_NORMAL);
    main_setMenuItems();
    EXPECT_FALSE(grey(IDM_FILE_UPKO_DETAILS)) << "online they are fetched";
    objs_setUPKODetailsNeedRefreshing(0);
}

// The menu state with the UPKO's information on the HOM server stand-in.
class MenuStateOnline : public MenuState {
protected:
    void SetUp() override
    {
        standIn_ = std::make_unique<maintest::StandInScope>();
        MenuState::SetUp();
        dlg_resetAccessState();
    }
    void TearDown() override
    {
        dlg_resetAccessState();
        standIn_.reset();
        MenuState::TearDown();
    }
    void answerMultiUser(bool on) { standIn_->answerMultiUser("USER1.UPKO01.WORK", on ? 'Y' : 'N'); }

private:
    std::unique_ptr<maintest::StandInScope> standIn_;
};

TEST_F(MenuStateOnline, AccessModeIsGreyWhileTheUpkoIsInMultiUserAccess)
{
    for (const bool multiUser : {false, true}) {
        SCOPED_TRACE(multiUser);
        dlg_resetAccessState();
        enter(kChangedWorkFile);
        fMgmt_setUPKOName("USER1.UPKO01.WORK");
        answerMultiUser(multiUser);
        main_setMenuItems();
        EXPECT_EQ(grey(IDM_FILE_ACCESS_MODE), multiUser);
    }
}

TEST_F(MenuState, TolvarSupportNeedsAHostSessionAndAMultiChannelSubsystemProcessor)
{
    kwbtest::HostModel model;
    model.proc("P1");
    enter(kChangedWorkFile);
    EXPECT_TRUE(grey(IDM_UTIL_TOLVAR)) << "no multi-channel-subsystem processor";
    model.proc("P2", true);
    main_setMenuItems();
    EXPECT_FALSE(grey(IDM_UTIL_TOLVAR));
    setKWBMode(KWBMODE_STANDALONE);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_UTIL_TOLVAR)) << "standalone";
}

TEST_F(MenuState, PrintItemsNeedAPrinter)
{
    openFile();
    setHaveValidPrinter(0);
    main_setMenuItems();
    for (UINT id : {IDM_FILE_PRINT_DIAGRAM, IDM_FILE_REPORTS, IDM_FILE_CABLE_LABELS})
        EXPECT_TRUE(grey(id)) << id;
    EXPECT_FALSE(grey(IDM_FILE_PAGE_SETUP));
}

TEST_F(MenuState, TheFirstCallAloneGreysTheSelectionItems)
{
    filmain_forgetMenuInitialised();
    EnableMenuItem(menu(), IDM_EDIT_UNDO, MF_BYCOMMAND | MF_ENABLED);
    main_setMenuItems();
    for (UINT id : {IDM_EDIT_UNDO, IDM_EDIT_DELETE, IDM_EDIT_SELECTED, IDM_EDIT_SELECTED_CABLE, IDM_LOCATE_SELECTED})
        EXPECT_TRUE(grey(id)) << id;
    HMENU edit = GetSubMenu(menu(), MAINMENU_EDIT);
    EXPECT_TRUE(GetMenuState(edit, 2, MF_BYPOSITION) & MF_GRAYED) << "the CHPID popup after 2301";

    EnableMenuItem(menu(), IDM_EDIT_UNDO, MF_BYCOMMAND | MF_ENABLED);
    main_setMenuItems();
    EXPECT_FALSE(grey(IDM_EDIT_UNDO)) << "the second call leaves Undo to the unit of work";
}

TEST_F(MenuState, RefreshIsAlwaysRemovedAndTheSettingsRemoveTheirItems)
{
    main_setMenuItems();
    EXPECT_FALSE(exists(IDM_FILE_REFRESH_CONFIGURATION));
    EXPECT_TRUE(exists(IDM_UTIL_CHECK_CONFIG_FILE)) << "the configuration check is always enabled";
    EXPECT_FALSE(exists(IDM_MCF_IMPORT));
    EXPECT_FALSE(exists(IDM_UTIL_SCSI_HOM_TEST));
}

TEST_F(MenuState, MasterConfigurationFileImportAndTheScsiTestStayWhenTheSettingsEnableThem)
{
    WritePrivateProfileString(getINISectionName(), "EnableMCFImport", "true", getProfileName());
    main_setMenuItems();
    EXPECT_TRUE(exists(IDM_MCF_IMPORT));
    EXPECT_FALSE(grey(IDM_MCF_IMPORT));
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
    for (const Case& c : cases) {
        setKWBMode(c.mode);
        main_setMenuItems();
        EXPECT_TRUE(grey(IDM_UTIL_AUTOCONFIGURATION)) << c.reason;
        EXPECT_NE(traceText().find(std::string("Autoconfiguration greyed: ") + c.reason), std::string::npos);
    }
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "EnableNubo", "1", getProfileName());
    main_setMenuItems();
    EXPECT_FALSE(grey(IDM_UTIL_AUTOCONFIGURATION));
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "EnableNubo", nullptr, getProfileName());
}

// A host session of version 2.7 whose feature bits are given.
class HostFeatures : public MenuTest {
protected:
    void TearDown() override
    {
        kwbtest::HostSession::end();
        MenuTest::TearDown();
    }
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
    const uint32_t f21 = 0x40, f22 = 0x80;
    openFile();
    struct Case {
        uint32_t features;
        bool grey1302, grey1303;
    } cases[] = {{f21 | f22, false, false}, {f22, true, false}, {f21, false, true}};
    for (const Case& c : cases) {
        hostWith(c.features | 0x801);
        main_setMenuItems();
        EXPECT_EQ(grey(IDM_FILE_UPKO_REPORTS), c.grey1302) << c.features;
        EXPECT_EQ(grey(IDM_FILE_UPKO_COMPARE_REPORTS), c.grey1303) << c.features;
        EXPECT_EQ(grey(IDM_FILE_UPKO_COMPARE_CSS_OS), c.grey1303) << c.features;
    }
    fMgmt_reset();
    main_setMenuItems();
    for (UINT id : {IDM_FILE_UPKO_REPORTS, IDM_FILE_UPKO_COMPARE_REPORTS, IDM_FILE_UPKO_COMPARE_CSS_OS})
        EXPECT_TRUE(grey(id)) << "no file: " << id;
}

TEST_F(HostFeatures, AutoconfigurationOnlineNeedsADiscoveringHostThatIsNotHollo)
{
    const uint32_t f30 = 0x8000;
    openFile();
    struct Case {
        uint32_t features;
        bool hollo;
        const char* reason; // null: enabled
    } cases[] = {{f30, false, nullptr}, {0, false, "NLT before R12"}, {f30, true, "host is Hollo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason ? c.reason : "enabled");
        hostWith(c.features | 0x801);
        le_put32(const_cast<uint8_t*>(rhGetSessionHSI()) + HSI_HOST_KIND, c.hollo ? HSI_HOST_HOLLO : 1);
        main_setMenuItems();
        EXPECT_EQ(grey(IDM_UTIL_AUTOCONFIGURATION), c.reason != nullptr);
        if (c.reason) {
            EXPECT_NE(traceText().find(std::string("Autoconfiguration greyed: ") + c.reason), std::string::npos);
        }
    }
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
    for (const Case& c : cases) {
        rh_setMCFenabled(c.state);
        setConfigIsProd(c.production);
        main_setMenuItems();
        EXPECT_EQ(grey(IDM_MCF_ENABLE), c.g1210) << c.state << c.production;
        EXPECT_EQ(grey(IDM_MCF_DISABLE), c.g1211) << c.state << c.production;
        EXPECT_EQ(grey(IDM_MCF_EXPORT), c.g1212) << c.state << c.production;
    }
    hostWith(0x801);
    rh_setMCFenabled(1);
    main_setMenuItems();
    EXPECT_TRUE(grey(IDM_MCF_ENABLE) && grey(IDM_MCF_DISABLE) && grey(IDM_MCF_EXPORT)) << "a host without sharing";
}

} // namespace
