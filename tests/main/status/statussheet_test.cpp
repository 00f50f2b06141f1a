// The status sheets: the CHPID and device sheets over the HOM server
// stand-in from the diagram's context items, the sheet's tabs, start tab
// and summary, the tabs of the five kinds from records, Test Paths, and no
// sheet when the entity hosts or the query fail.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/find.h"
#include "hi/hifind.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/status/iostatus.h"
#include "main/status/skelda.h"
#include "main/status/statussheet.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/records_dir.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "statussheet_fixture.h"
#include "support/system_images.h"

namespace {

using maintest::descriptor;
using maintest::descriptorHex;
using maintest::Texts;

// The 26 characters split as 002964, A01, CRV, 02 and 000000012345, and the first test expects
// them back as "2964-A01", "CRV 02" and "000000012345 0012". The last group there is the tag
// 0x0012, stored high byte first.
const BaseDescriptor kChannelNode = descriptor(0x30, 0x01, "002964A01CRV02000000012345", 0x0012);
// Padding cases: the model 000 is left out, so the sheet reads "2107" alone, and the blanks in "CR
// " and " 7" shrink to the single one of "CR 7".
const BaseDescriptor kAttachedNode = descriptor(0x20, 0x01, "002107000CR  7000000054321", 0x0110);
// The model field is a 0 and two blanks and the tag is zero, so the tabs must read "3390" with no
// dash and "000000098765" with nothing after it.
const BaseDescriptor kDeviceNode = descriptor(0xA0, 0x01, "0033900  CRV02000000098765", 0x0000);

// Tests reach a sheet in two ways: through a context command or an iostatus call, where the served
// host lines supply the records, or by building records by hand and running the sheet class on
// them. Either way the dialog's answer is queued first, and its lambda does the reading and closes
// the sheet. A record is tied to a system by its application name, so APPL1 appears as the tab
// SYS1 once the registry holds the images.
class StatusSheets : public maintest::StatusSheetTest {
protected:
    void SetUp() override
    {
        StatusSheetTest::SetUp();
        // Both lookups are asserted, so a sample without these records ends the test here and no
        // body runs with a null pointer.
        chpid20 = hiHChpid_find("PROCA", 0, 0x20);
        ASSERT_NE(chpid20, nullptr);
        // A device number sits in the upper 16 bits of its key: 0x1000 becomes 0x10000000. The
        // unsigned suffix keeps the same shift well defined for numbers from 0x8000 up.
        device1000 = hiHDev_find(0x1000u << 16);
        ASSERT_NE(device1000, nullptr);
    }
    void TearDown() override
    {
        // Dropped before the base tear-down, so the selection does not outlast the test that set
        // it.
        setCurSelection(nullptr);
        StatusSheetTest::TearDown();
    }
    // The context command on the record, as the diagram's menu runs it.
    static void contextCommand(UINT command, tagHEADER* record)
    {
        // main_command receives only the command id, so the record reaches it through the current
        // selection, which must be set before the call and is cleared after it.
        setCurSelection(record);
        main_command(command);
        setCurSelection(nullptr);
    }
    // Builds a record as a host would answer it for CHPID 20. Only the application name and
    // description vary; tests that need another state overwrite the fields afterwards.
    static HChpidStatusInfo chpidRecord(const char* appl, const char* description = "")
    {
        HChpidStatusInfo info;
        info.applName = appl;
        info.chpid = 0x20;
        info.description = description;
        // This status pair equals the one served for APPL1 in the first test, so the record's own
        // strings can serve there as the expected cell texts.
        info.configStatus = 0x20;
        info.errorStatus = 0x00010200;
        info.physicalData = kChannelNode;
        info.physicalPathTo = kAttachedNode;
        return info;
    }
    // A sheet of the records over the sample's CHPID 20, `act` answering it.
    bool runChpidSheet(std::vector<HChpidStatusInfo> records, std::function<void(kwbtest::Dialog&)> act)
    {
        // The answer has to be queued before run, because run returns only after the dialog has
        // closed. For that reason `act` must end with ok or cancel.
        user.answerDialog(kwbtest::DialogMatch::withCaption("CHPID Status"), std::move(act));
        ChpidStatusSheet sheet(chpid20, std::move(records));
        // True stands for OK, as run gives 1 for OK and 0 for Cancel. Callers that only want what
        // `act` collected ignore it.
        return sheet.run(window()) != 0;
    }

    // Found again for each test by SetUp; the class only points at these records and never deletes
    // them.
    tagHCHPID* chpid20 = nullptr;
    tagHDEV* device1000 = nullptr;
};

// Runs the whole way from menu command to sheet: two hosts answer for the CHPID, the tabs follow
// in system order, and the focus host decides which one is open.
TEST_F(StatusSheets, TheChpidItemOpensATabPerAnsweringHostAtTheFocusHostWithTheSummaryLast)
{
    // Only APPL2 gets a sense line, so the node descriptor fields are checked on the SYS2 tab, the
    // one that is open at the start.
    serve(std::string(maintest::kImages) + "chpid APPL1 PROCA 0 0x20 0x20 0x00010200 1 0x1B\n" +
          "chpid APPL2 PROCA 0 0x20 0x40 0x00000000 2 0x1B\n" + "sense APPL2 chpid 0x20 " +
          descriptorHex(kChannelNode) + " " + descriptorHex(kAttachedNode) + "\n");
    // Must follow serve and precede the focus host: the images have to be in the registry before
    // OSystem::find can return SYS2.
    refreshRegistry();
    skelda_setFocusHost(OSystem::find("SYS2"));
    // These two records repeat the served status values. Their string methods then give the
    // expected texts, so the test does not depend on the wording of the states.
    HChpidStatusInfo second = chpidRecord("APPL2");
    second.configStatus = 0x40;
    second.errorStatus = 0;
    HChpidStatusInfo first = chpidRecord("APPL1");
    user.answerDialog(kwbtest::DialogMatch::withCaption("CHPID Status"), [&](kwbtest::Dialog& d) {
        EXPECT_EQ(tabs(d), (Texts{"SYS1", "SYS2", "Summary"}));
        EXPECT_EQ(currentTab(d), "SYS2");
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_CHPID), "20");
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_CONFIG), second.getConfigStatusString());
        // Six texts in the order of the six consecutive control ids: validity, node, class, type
        // and model, manufacturer and plant, sequence and tag. The offsets 3 to 5 used below for
        // the attached node follow the same order.
        const std::array<std::string, 6> own = {kChannelNode.getValidityStr(),
                                                reinterpret_cast<const NodeDescriptor&>(kChannelNode).getNodeStr(),
                                                kChannelNode.getClassStr(),
                                                "2964-A01",
                                                "CRV 02",
                                                "000000012345 0012"};
        for (size_t k = 0; k < own.size(); ++k)
            EXPECT_EQ(d.text(CHPIDSTATUS_IDC_NODE_FIRST + static_cast<int>(k)), own[k]) << k;
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_PATH_TO_FIRST + 3), "2107") << "an all-zero model";
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_PATH_TO_FIRST + 4), "CR 7");
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_PATH_TO_FIRST + 5), "000000054321 0110");
        // The summary is read only after the detail checks, since switching tabs changes which
        // page the dialog's controls belong to.
        showTab(d, "Summary");
        EXPECT_EQ(summaryColumns(d), (Texts{"System", "Chpid Id", "Channel Path Status", "Error Status"}));
        EXPECT_EQ(summaryRows(d),
                  (Texts{"SYS1|20|" + first.getConfigStatusString() + "|" + first.getErrorStatusString(),
                         "SYS2|20|" + second.getConfigStatusString() + "|" + second.getErrorStatusString()}));
        d.ok();
    });
    // The lambda above runs inside this call. The command is given the header of the CHPID's path
    // record, not of the CHPID itself.
    contextCommand(IDM_POPUP_CHPID_STATUS, &chpid20->lpPath->hdr);
    // Per channel subsystem: PROCA has only its first.
    user.answerDialog(kwbtest::DialogMatch::withCaption("CHPID Status"), [](kwbtest::Dialog& d) { d.cancel(); });
    contextCommand(IDM_POPUP_CHPID_STATUS_CSS_FIRST, &chpid20->lpPath->hdr);
    // No answer is queued for this one, as a subsystem PROCA does not have must not open a sheet.
    contextCommand(IDM_POPUP_CHPID_STATUS_CSS_FIRST + 1, &chpid20->lpPath->hdr);
}

// The start tab is the focus host's when that host is among the answering ones, and the summary
// otherwise. With SYS3 in focus and only APPL1 and APPL2 answering, no tab fits, so the sheet
// starts at the summary.
TEST_F(StatusSheets, TheSheetOpensAtTheFocusHostsTabOrElseAtTheSummary)
{
    // A second image on PRODA under the same name in lower case: the focus
    // host's title is the partition's first image's.
    serve("image sys1 PLEX1 APPLL PROCA PRODA 2 Y R3 0x20\n" + std::string(maintest::kImages));
    skelda_refreshSystemImages(window(), true, true);
    // In the last row the focus is set by the lower-case name while only APPL1 answers, and the
    // sheet still has to start at SYS1.
    struct Case {
        const char* focus; // null: none
        std::vector<const char*> answering;
        Texts tabs;
        const char* start;
    } cases[] = {
        {nullptr, {"APPL1", "APPL2"}, {"SYS1", "SYS2", "Summary"}, "Summary"},
        {"SYS2", {"APPL1", "APPL2"}, {"SYS1", "SYS2", "Summary"}, "SYS2"},
        {"SYS3", {"APPL1", "APPL2"}, {"SYS1", "SYS2", "Summary"}, "Summary"},
        {"SYS1", {"APPL1"}, {"SYS1", "Summary"}, "SYS1"},
        {"sys1", {"APPL1"}, {"SYS1", "Summary"}, "SYS1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus ? c.focus : "no focus host");
        // Set in every round, null included, so that the focus host of the previous row does not
        // carry over.
        skelda_setFocusHost(c.focus ? OSystem::find(c.focus) : nullptr);
        std::vector<HChpidStatusInfo> records;
        for (const char* appl : c.answering)
            records.push_back(chpidRecord(appl));
        // Filled inside the dialog and compared after it. Had no dialog opened, both would stay
        // empty and the comparisons would fail.
        Texts shown;
        std::string start;
        runChpidSheet(records, [&](kwbtest::Dialog& d) {
            shown = tabs(d);
            start = currentTab(d);
            d.cancel();
        });
        EXPECT_EQ(shown, c.tabs);
        EXPECT_EQ(start, c.start);
    }
}

// A record whose application name has no image still gets a summary row, but no tab. The CHPID
// sheet also reports it as a host error, while the device sheet stays silent.
TEST_F(StatusSheets, ARecordOfASystemTheRegistryLacksGetsNoTabAndItsHostErrorFirst)
{
    refreshRegistry();
    // Answers the error box that comes up for APPLX before the sheet itself is shown.
    user.answerBox(IDOK);
    Texts shown, rows;
    runChpidSheet({chpidRecord("APPL1"), chpidRecord("APPLX")}, [&](kwbtest::Dialog& d) {
        shown = tabs(d);
        rows = summaryRows(d);
        d.cancel();
    });
    EXPECT_EQ(shown, (Texts{"SYS1", "Summary"}));
    ASSERT_EQ(rows.size(), 2u);
    // "APPLX|20|" is nine characters long; the status texts after it are not compared.
    EXPECT_EQ(rows[1].substr(0, 9), "APPLX|20|") << "the summary names it by its application";
    // The size is asserted first because the next line reads entry 0.
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 10001u);

    // The device sheet reports nothing of it.
    HDevStatusInfo known, unknown;
    known.applName = "APPL1";
    unknown.applName = "APPLX";
    // The CHPID sheet above has left an entry in the log, so without this the final emptiness
    // check would fail whatever the device sheet does.
    diClearHIErrorLog();
    // Unlike the CHPID case, no box answer is queued here, because none is expected.
    user.answerDialog(kwbtest::DialogMatch::withCaption("I/O Device Status"), [&](kwbtest::Dialog& d) {
        shown = tabs(d);
        d.cancel();
    });
    DeviceStatusSheet sheet(device1000, {known, unknown});
    EXPECT_EQ(sheet.run(window()), 0);
    EXPECT_EQ(shown, (Texts{"SYS1", "Summary"}));
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

// Changes a record while the sheet is open. If a tab were filled again on its second activation,
// it would show "CHANGED" instead of "FIRST LOOK".
TEST_F(StatusSheets, ADetailTabIsFilledOnceAndShowsTheSameValuesOnEveryActivation)
{
    refreshRegistry();
    // A named object rather than runChpidSheet, because the lambda has to reach the sheet's own
    // copy of the records while run is active.
    ChpidStatusSheet sheet(chpid20, {chpidRecord("APPL1", "FIRST LOOK"), chpidRecord("APPL2")});
    user.answerDialog(kwbtest::DialogMatch::withCaption("CHPID Status"), [&](kwbtest::Dialog& d) {
        showTab(d, "SYS1");
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_DESCRIPTION), "FIRST LOOK");
        // A record changed after the first fill is not read again.
        sheet.records()[0].description = "CHANGED";
        // The detour over two other tabs makes the next showTab a real second activation of SYS1.
        showTab(d, "SYS2");
        showTab(d, "Summary");
        showTab(d, "SYS1");
        EXPECT_EQ(d.text(CHPIDSTATUS_IDC_DESCRIPTION), "FIRST LOOK");
        d.cancel();
    });
    EXPECT_EQ(sheet.run(window()), 0) << "Cancel";
}

// Runs all five sheet classes through the same checks: one answering system gives two tabs, the
// summary has its own columns, and the width of its first column comes from the profile.
TEST_F(StatusSheets, EachKindHasItsCaptionSummaryColumnsAndStoredColumnWidths)
{
    refreshRegistry();
    tagHSWITCH* hswitch = hiHSwitch_find(0x61);
    ASSERT_NE(hswitch, nullptr);
    tagHPORT* port = nullptr;
    // Slots of the port array can be null, so this takes the first one in use; the loop ends as
    // soon as `port` is set.
    for (int32_t i = 0; i < vla_size(hswitch->vlaHPorts) && port == nullptr; ++i)
        port = reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
    ASSERT_NE(port, nullptr);
    struct Kind {
        const char* caption;
        const char* listName;
        Texts columns;
        // Each kind has its own record type and constructor. Wrapping construction and run in one
        // function lets a single loop drive them all.
        std::function<INT_PTR()> run;
    };
    const std::vector<Kind> kinds = {
        {"I/O Device Status",
         "I/O Device Summary",
         {"System", "Device", "SCP Status"},
         [&] {
             HDevStatusInfo r;
             r.applName = "APPL1";
             return DeviceStatusSheet(device1000, {r}).run(window());
         }},
        {"CHPID Status",
         "Chpid Summary",
         {"System", "Chpid Id", "Channel Path Status", "Error Status"},
         [&] { return ChpidStatusSheet(chpid20, {chpidRecord("APPL1")}).run(window()); }},
        {"Switch Status",
         "Director Summary",
         {"System", "Switch device number", "SCP Status", "Skelda Status", "Logical paths established"},
         [&] {
             HSwitchStatusInfo r;
             r.applName = "APPL1";
             return DirStatusSheet(hswitch, {r}).run(window());
         }},
        {"Control Unit Status",
         "CU Summary",
         {"System", "CU number", "Logical paths established"},
         [&] {
             HCuStatusInfo r;
             // Control unit records carry the application name in systemName, where the other four
             // kinds use applName. The tab reads SYS1 all the same.
             r.systemName = "APPL1";
             return CuStatusSheet(hiHCu_find(0x1000), {r}).run(window());
         }},
        {"Port Status",
         "Port Summary",
         {"System", "Port number", "Port address", "Status"},
         [&] {
             HPortStatusInfo r;
             r.applName = "APPL1";
             return PortStatusSheet(port, {r}).run(window());
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.caption);
        // The profile key is the list's name plus a suffix, for instance "CU Summary field
        // widths", so each kind stores its widths separately.
        const std::string key = std::string(kind.listName) + " field widths";
        // Written before the sheet runs, so that the list can pick the width up when it is built.
        WritePrivateProfileString(getINISectionName(), key.c_str(), "77", getProfileName());
        Texts columns;
        int firstWidth = 0;
        user.answerDialog(kwbtest::DialogMatch::withCaption(kind.caption), [&](kwbtest::Dialog& d) {
            EXPECT_EQ(tabs(d), (Texts{"SYS1", "Summary"}));
            showTab(d, "Summary");
            columns = summaryColumns(d);
            firstWidth = summaryList(d).getColumnWidth(0);
            d.ok();
        });
        EXPECT_EQ(kind.run(), 1) << "OK";
        EXPECT_EQ(columns, kind.columns);
        EXPECT_EQ(firstWidth, 77);
        // A null value deletes the key, so the 77 does not reach later tests through the profile.
        WritePrivateProfileString(getINISectionName(), key.c_str(), nullptr, getProfileName());
    }
}

// The two views order CHPIDs differently. Given 21, 0A, 13, the tab's list keeps that order and
// the summary cell reads "0A, 13, 21".
TEST_F(StatusSheets, SummaryCellsJoinStatesAndListSortedChpidsWhileTheTabsKeepTheRecordsOrder)
{
    refreshRegistry();
    tagHSWITCH* hswitch = hiHSwitch_find(0x61);
    ASSERT_NE(hswitch, nullptr);
    HSwitchStatusInfo sw;
    sw.applName = "APPL2";
    sw.switchDevice = 0x0E10u << 16;
    sw.switchId = 0x61;
    sw.installedPorts = 40;
    sw.ecLevel = "EC 12";
    // The three top bits are set, which gives three state texts; 0x80000000 in the second record
    // keeps just the first of them.
    sw.scpState = 0xE0000000u;
    sw.physicalData = kDeviceNode;
    sw.lpeChpids = {0x21, 0x0A, 0x13};
    // Guards the later use of states[0] to states[2].
    ASSERT_EQ(sw.getSCPStateStrings().size(), 3u) << "three state texts";
    // Copied after `sw` is filled, so both rows share device, switch and operational data and
    // differ only in what is set below.
    HSwitchStatusInfo one = sw;
    one.applName = "APPL1";
    one.scpState = 0x80000000u;
    one.lpeChpids = {0x21};
    const Texts states = sw.getSCPStateStrings();
    Texts rows, lpes;
    std::string total, skelda;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Switch Status"), [&](kwbtest::Dialog& d) {
        showTab(d, "SYS2");
        total = d.text(DIRSTATUS_IDC_TOTAL_LPES);
        lpes = d.items(DIRSTATUS_IDC_LPE_CHPIDS);
        EXPECT_EQ(d.text(DIRSTATUS_IDC_LPE_CHPIDS), "21") << "the first selected";
        // Behind its text each list entry also carries the CHPID as a number: entry 1 shows "0A"
        // and holds 0x0A.
        EXPECT_EQ(d.itemData(DIRSTATUS_IDC_LPE_CHPIDS, 1), 0x0A);
        EXPECT_EQ(
            texts(d, {DIRSTATUS_IDC_DEVICE, DIRSTATUS_IDC_SWITCH_ID, DIRSTATUS_IDC_PORTS, DIRSTATUS_IDC_EC_LEVEL}),
            (Texts{"0E10", "61", "40", "EC 12"}));
        EXPECT_EQ(d.items(DIRSTATUS_IDC_SCP), states);
        // The director's node controls are looked up in an id array, while the CHPID tab counts on
        // from a first id. Index 3 is type and model in both.
        EXPECT_EQ(d.text(DIRSTATUS_IDC_NODE[3]), "3390") << "a blank model";
        EXPECT_EQ(d.text(DIRSTATUS_IDC_NODE[5]), "000000098765") << "no tag";
        showTab(d, "Summary");
        rows = summaryRows(d);
        d.cancel();
    });
    // The rows follow the order of the records passed here, so SYS1 is row 0.
    DirStatusSheet(hswitch, {one, sw}).run(window());
    EXPECT_EQ(total, "3");
    EXPECT_EQ(lpes, (Texts{"21", "0A", "13"}));
    ASSERT_EQ(rows.size(), 2u);
    // Both records have the top bit set, so states[0] taken from `sw` is the right text for `one`
    // as well.
    EXPECT_EQ(rows[0], "SYS1|0E10|" + states[0] + "|" + one.getOpStatusString() + "|21");
    EXPECT_EQ(rows[1], "SYS2|0E10|" + states[0] + ", " + states[1] + ", " + states[2] + "|" + sw.getOpStatusString() +
                           "|0A, 13, 21");
}

// Fills one record each for a control unit, a device and a port and compares the tab's fields and
// the summary row with it.
TEST_F(StatusSheets, TheControlUnitDeviceAndPortTabsShowTheirRecords)
{
    refreshRegistry();
    HCuStatusInfo cu;
    cu.systemName = "APPL1";
    cu.cuNumber = 0x1000;
    cu.logicalAddress = 0x0F;
    cu.type = "3990";
    // With an empty model the field reads "3990" and no dash; the device below, with type 3390 and
    // model 3, reads "3390-3".
    cu.model = "";
    cu.description = "FIRST FLOOR";
    cu.physicalData = kDeviceNode;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Control Unit Status"), [&](kwbtest::Dialog& d) {
        showTab(d, "SYS1");
        EXPECT_EQ(texts(d, {CUSTATUS_IDC_CU, CUSTATUS_IDC_LOGICAL_ADDRESS, CUSTATUS_IDC_TYPE_MODEL,
                            CUSTATUS_IDC_DESCRIPTION, CUSTATUS_IDC_TOTAL_LPES}),
                  (Texts{"1000", "0F", "3990", "FIRST FLOOR", "0"}));
        EXPECT_EQ(d.items(CUSTATUS_IDC_LPE_CHPIDS), Texts{}) << "no logical paths";
        EXPECT_EQ(d.text(CUSTATUS_IDC_NODE_FIRST + 3), "3390");
        showTab(d, "Summary");
        // The row ends in the separator because the logical paths cell is there but empty.
        EXPECT_EQ(summaryRows(d), Texts{"SYS1|1000|"});
        d.cancel();
    });
    CuStatusSheet(hiHCu_find(0x1000), {cu}).run(window());

    HDevStatusInfo dev;
    dev.applName = "APPL2";
    // Kept in the upper half like the lookup key, and shown as the four digits "1000".
    dev.deviceNumber = 0x1000u << 16;
    dev.volser = "VL1000";
    dev.deviceType = "3390";
    dev.deviceModel = "3";
    dev.scpState = 0x80000000u;
    user.answerDialog(kwbtest::DialogMatch::withCaption("I/O Device Status"), [&](kwbtest::Dialog& d) {
        showTab(d, "SYS2");
        EXPECT_EQ(texts(d, {DEVSTATUS_IDC_DEVICE, DEVSTATUS_IDC_VOLSER, DEVSTATUS_IDC_TYPE_MODEL}),
                  (Texts{"1000", "VL1000", "3390-3"}));
        EXPECT_EQ(d.items(DEVSTATUS_IDC_SCP), dev.getStateStrings());
        // The first state is preselected, so the box is not blank when the tab opens.
        EXPECT_EQ(d.selection(DEVSTATUS_IDC_SCP), 0);
        showTab(d, "Summary");
        EXPECT_EQ(summaryRows(d), Texts{"SYS2|1000|" + dev.getStateStrings()[0]}) << "one state: no separator";
        d.cancel();
    });
    DeviceStatusSheet(device1000, {dev}).run(window());

    tagHSWITCH* hswitch = hiHSwitch_find(0x61);
    tagHPORT* port = reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, 5));
    HPortStatusInfo p;
    p.applName = "APPL1";
    p.switchDevice = 0x0E10u << 16;
    p.portNumber = 5;
    p.portAddress = 0x15;
    p.portName = "TO_DASD";
    // Two flags must give at least two texts. The row check below joins those with ", " and also
    // accepts a third.
    p.status = PORTSTATUS_BLOCKED | PORTSTATUS_CONNECTED;
    p.connectedPort = 0x1C;
    p.physicalData = kChannelNode;
    p.physicalPathTo = kAttachedNode;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Port Status"), [&](kwbtest::Dialog& d) {
        showTab(d, "SYS1");
        EXPECT_EQ(
            texts(d, {PORTSTATUS_IDC_PORT, PORTSTATUS_IDC_ADDRESS, PORTSTATUS_IDC_NAME, PORTSTATUS_IDC_SWITCH_DEVICE}),
            (Texts{"05", "15", "TO_DASD", "0E10"}));
        EXPECT_EQ(d.items(PORTSTATUS_IDC_STATUS), p.getStatusStrings());
        EXPECT_EQ(d.text(PORTSTATUS_IDC_PATH_TO[3]), "2107");
        EXPECT_EQ(d.text(PORTSTATUS_IDC_PATH_TO[5]), "000000054321 0110");
        showTab(d, "Summary");
        const Texts states = p.getStatusStrings();
        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(summaryRows(d),
                  Texts{"SYS1|05|15|" + states[0] + ", " + states[1] + (states.size() > 2 ? ", " + states[2] : "")});
        d.cancel();
    });
    PortStatusSheet(port, {p}).run(window());
}

// Checks that the sheet gives every system a tab however many answer: 40 systems and the summary
// take the button ids 0x7E00 to 0x7E28.
TEST_F(StatusSheets, FortyAnsweringSystemsGiveFortyOneTabs)
{
    std::vector<kwbtest::ImageFacts> facts;
    std::vector<HChpidStatusInfo> records;
    for (int k = 0; k < 40; ++k) {
        kwbtest::ImageFacts f;
        f.system = "S" + std::to_string(k);
        f.appl = "AP" + std::to_string(k);
        f.processor = "PROCA";
        f.partition = "PRODA";
        facts.push_back(f);
        records.push_back(chpidRecord(f.appl.c_str()));
    }
    // Sets up the 40 images directly from the facts, so this test needs neither serve nor
    // refreshRegistry.
    kwbtest::SystemImages images(facts, "S0");
    size_t count = 0;
    runChpidSheet(records, [&](kwbtest::Dialog& d) {
        count = tabs(d).size();
        d.cancel();
    });
    EXPECT_EQ(count, 41u);
}

// Four paths start online, two are selected and tested, and the list must then show only these two
// offline with the selection still on them.
TEST_F(StatusSheets, TheDeviceItemShowsThePathsAndTestPathsChangesOnlyTheTestedOnes)
{
    const std::string paths = "path APPL1 0x1000 0x20 0x00000000 0x80000000\n"
                              "path APPL1 0x1000 0x21 0x00000000 0x80000000\n"
                              "path APPL1 0x1000 0x28 0x00000000 0x80000000\n"
                              "path APPL1 0x1000 0x29 0x00000000 0x80000000\n";
    // Kept apart from the path lines so that the second serve can repeat the device unchanged and
    // swap just the paths.
    const std::string device = std::string(maintest::kImages) + "device APPL1 0x1000 0x80000000 0\n" +
                               "sense APPL1 device 0x1000 " + descriptorHex(kDeviceNode) + " VL1000\n";
    serve(device + paths);
    refreshRegistry();
    // These two records exist only for their state texts, built from the same values as the served
    // path lines.
    HDevPathStatusInfo online, offline;
    online.scpPathState = 0x80000000u;
    offline.pathStatus = 0x00020300u;
    const std::string on = online.getStateString(), off = offline.getStateString();
    // If both states had the same text, the lists before and after would be equal and the test
    // would prove nothing.
    ASSERT_NE(on, off);
    Texts before, after;
    std::vector<int> selected;
    user.answerDialog(kwbtest::DialogMatch::withCaption("I/O Device Status"), [&](kwbtest::Dialog& d) {
        EXPECT_EQ(currentTab(d), "Summary") << "no focus host";
        showTab(d, "SYS1");
        EXPECT_EQ(texts(d, {DEVSTATUS_IDC_DEVICE, DEVSTATUS_IDC_VOLSER, DEVSTATUS_IDC_NODE_FIRST + 5}),
                  (Texts{"1000", "VL1000", "000000098765"}));
        before = d.items(STATUS_IDC_PATHS);
        // Rows count from 0, so rows 1 and 3 are CHPIDs 21 and 29, the two whose served state
        // changes next.
        d.ctrlSelect(STATUS_IDC_PATHS, 1);
        d.ctrlSelect(STATUS_IDC_PATHS, 3);
        // The host sees the two tested paths offline now.
        serve(device + "path APPL1 0x1000 0x20 0x00000000 0x80000000\n"
                       "path APPL1 0x1000 0x21 0x00020300 0x00000000\n"
                       "path APPL1 0x1000 0x28 0x00000000 0x80000000\n"
                       "path APPL1 0x1000 0x29 0x00020300 0x00000000\n");
        // The new host lines must be in place before this click, as the test reads the path states
        // from them.
        d.click(STATUS_IDC_TEST_PATHS);
        after = d.items(STATUS_IDC_PATHS);
        const HWND list = d.item(STATUS_IDC_PATHS);
        // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and -1 for
        // an error, hence the comparison with > 0.
        for (int row = 0; row < 4; ++row)
            if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
                selected.push_back(row);
        d.ok();
    });
    contextCommand(IDM_POPUP_UNIT_DEVICE_STATUS, &device1000->lpDevice->lpUnit->hdr);
    EXPECT_EQ(before, (Texts{"Chpid 20\t" + on, "Chpid 21\t" + on, "Chpid 28\t" + on, "Chpid 29\t" + on}));
    EXPECT_EQ(after, (Texts{"Chpid 20\t" + on, "Chpid 21\t" + off, "Chpid 28\t" + on, "Chpid 29\t" + off}));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
}

// APPL1 reports its paths as 28 then 20: the tab keeps that order and the summary sorts it to "20,
// 28".
TEST_F(StatusSheets, TheControlUnitSheetOverTheHostsShowsEachHostsLogicalPaths)
{
    serve(std::string(maintest::kImages) + "sense APPL1 cu 0x1000 " + descriptorHex(kDeviceNode) + "\n" +
          "sense APPL2 cu 0x1000 " + descriptorHex(kDeviceNode) + "\n" + "lpe APPL1 0x1000 0x28\n" +
          "lpe APPL1 0x1000 0x20\n" + "lpe APPL2 0x1000 0x21\n");
    refreshRegistry();
    Texts rows, lpes;
    user.answerDialog(kwbtest::DialogMatch::withCaption("Control Unit Status"), [&](kwbtest::Dialog& d) {
        // Read without switching tabs first: no focus host is set, so the sheet opens at the
        // summary.
        rows = summaryRows(d);
        showTab(d, "SYS1");
        lpes = d.items(CUSTATUS_IDC_LPE_CHPIDS);
        EXPECT_EQ(d.text(CUSTATUS_IDC_NODE_FIRST + 5), "000000098765");
        d.ok();
    });
    EXPECT_TRUE(iostatus_showCuStatus(window(), hiHCu_find(0x1000)));
    EXPECT_EQ(rows, (Texts{"SYS1|1000|20, 28", "SYS2|1000|21"}));
    EXPECT_EQ(lpes, (Texts{"28", "20"}));
}

// The device command works from a controller and from a unit, and both lead to device 1000. The
// two switch commands end in a warning instead of a sheet.
TEST_F(StatusSheets, TheDeviceItemsOfAControllerAndAUnitOpenTheirDevicesSheetAndSwitchesWarn)
{
    serve(std::string(maintest::kImages) + "device APPL1 0x1000 0x80000000 0\n");
    refreshRegistry();
    for (auto [command, record] : {std::pair{IDM_POPUP_PCU_DEVICE_STATUS, &HCu_findController(hiHCu_find(0x1000))->hdr},
                                   std::pair{IDM_POPUP_UNIT_DEVICE_STATUS, &device1000->lpDevice->lpUnit->hdr}}) {
        SCOPED_TRACE(command);
        std::string shown;
        user.answerDialog(kwbtest::DialogMatch::withCaption("I/O Device Status"), [&](kwbtest::Dialog& d) {
            showTab(d, "SYS1");
            shown = d.text(DEVSTATUS_IDC_DEVICE);
            d.cancel();
        });
        contextCommand(command, record);
        EXPECT_EQ(shown, "1000");
    }
    // No host reaches the sample's switches through a switch device.
    tagHSWITCH* hswitch = hiHSwitch_find(0x61);
    // Taken from the message catalogue, so the expected box follows the catalogue's wording.
    const std::string none = RingString(MSGID_NO_SKELDA_HOST_ON_SWITCH);
    user.answerBox(IDOK, box(none));
    contextCommand(IDM_POPUP_DIR_STATUS, &hswitch->lpDir->hdr);
    // Every queued answer serves one box, so the second command needs its own.
    user.answerBox(IDOK, box(none));
    contextCommand(IDM_POPUP_DIRSOC_STATUS,
                   reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, 5))->lpDirSoc->lpDirPL);
}

// Tells the two failures apart by the return value: false when the entity hosts cannot be asked,
// true when the query ran but found nothing to show.
TEST_F(StatusSheets, NoSheetWithoutTheEntityHostsOrAfterAFailedQuery)
{
    // The entity hosts cannot be asked: false, the host's message shown.
    failNext(HRB_ACT_STATUS);
    answerHostMessage();
    EXPECT_FALSE(iostatus_runChpidStatusSheet(window(), chpid20));

    // No host reports the CHPID: the query's warning, no sheet, true.
    refreshRegistry();
    user.answerBox(IDOK);
    EXPECT_TRUE(iostatus_runChpidStatusSheet(window(), chpid20));
    // Nothing left in the queue means that the warning box really came up and took its answer.
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
