// The conversion wizard's port-group and disconnect pages on the small
// connection model against the HOM server stand-in: the groups the host
// lists per switch (none without ranges, none whose first port is not
// installed, grey without an FCV-eligible CHPID), another host error; the
// refusals of Next (no selection, no eligible CHPID, a further port with
// routing problems or with physical and logical connections that disagree)
// and the groups asked again after Back; the free-port arithmetic of the
// disconnect page, its instruction, its ticks kept over scrolling and the
// page passed over when nothing is chosen.
#include "main/utilities/fcmigr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/dirsocroute.h"
#include "di/objbar.h"
#include "fcmigr_fixture.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

class PortGroupPageTest : public ConversionWizardTest {};

TEST_F(PortGroupPageTest, GroupsAreListedBySwitchAndFirstPortGreyWithoutAnFcvEligibleChpid)
{
    group(0x20, 4);
    group(kFirstPort, 4);
    // Its first port is not installed.
    group(0x30, 2);
    at(0x30)->lpHPort->eInstalled = 'N';
    host().server().settings().portRanges[{"FCV", 0x2B}] = {{0x05, 2}};
    kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x05)->eInstalled = 'Y';
    // A CHPID on 1A's port 0C that the host does not list for FCV.
    cabled(0x61, 0x0C);
    group(0x0C, 1);
    readyAll();
    std::vector<kwbtest::DrawnRow> rows;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        rows = kwbtest::Dialog(GetParent(sheet.item(FCMIGR_IDC_GROUPS))).drawnRows(FCMIGR_IDC_GROUPS);
        sheet.cancel();
    });
    char chpid[RINGSTRING_SIZE] = {};
    objectBarText(target, chpid, sizeof chpid, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES);
    char other[RINGSTRING_SIZE] = {};
    objectBarText(model.switched.back(), other, sizeof other, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> texts{"1A.(0C-0C) " + std::string(other), "1A.(10-13) " + std::string(chpid),
                                         "1A.(20-23)", "2B.(05-06)"};
    const std::vector<bool> grey{true, false, true, true};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].runs, texts[i]) << i;
        EXPECT_EQ(rows[i].grey, grey[i]) << i;
    }
}

TEST_F(PortGroupPageTest, AnotherHostErrorIsShownAndThePageGoesBack)
{
    group(kFirstPort, 4);
    readyAll();
    bool onWelcome = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        host().can(HRB_PROMPT, {}, HOM_BAD_INPUT, {"no such switch"});
        sheet.click(ID_WIZNEXT);
        user.pump();
        onWelcome = !showing(sheet, FCMIGR_IDC_GROUPS);
        sheet.cancel();
    });
    EXPECT_TRUE(onWelcome);
    EXPECT_FALSE(diDisplayHIErrorLog().empty()) << "the host's error was shown";
}

// The host's ranges sized nothing unchecked: an empty one is left out, one
// running beyond FF is cut there, each traced; a range prompt whose reply
// is cut off is the page's host error.
TEST_F(PortGroupPageTest, MalformedRangesAreLeftOutOrCutAndACutOffReplyGoesBack)
{
    group(kFirstPort, 2);
    group(0x20, 0);
    group(0x3C, 999);
    readyAll();
    std::vector<std::string> rows;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        for (const kwbtest::DrawnRow& row :
             kwbtest::Dialog(GetParent(sheet.item(FCMIGR_IDC_GROUPS))).drawnRows(FCMIGR_IDC_GROUPS))
            rows.push_back(row.runs.substr(0, 10));
        sheet.cancel();
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"1A.(10-11)", "1A.(3C-FF)"}));
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("the FCV port range of 0 ports from 20 on switch 1A is ignored"), std::string::npos);
    EXPECT_NE(trace.find("the FCV port range of 999 ports from 3C on switch 1A is cut at FF"), std::string::npos);
    bool onWelcome = false;
    diClearHIErrorLog();
    runConversion([&](kwbtest::Dialog& sheet) {
        HomFaults cut;
        cut.count = 1;
        cut.dropAfter = 0;
        host().server().setFaults(cut);
        user.answerBox(IDOK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        onWelcome = !showing(sheet, FCMIGR_IDC_GROUPS);
        sheet.cancel();
    });
    EXPECT_TRUE(onWelcome);
    EXPECT_FALSE(diDisplayHIErrorLog().empty()) << "the failure was told";
}

TEST_F(PortGroupPageTest, NextNeedsASelectedGroupWithAnEligibleChpid)
{
    group(kFirstPort, 2);
    group(0x20, 1);
    readyAll();
    bool stayed = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        sheet.click(ID_WIZNEXT);
        sheet.select(FCMIGR_IDC_GROUPS, 1);
        user.answerBox(IDOK, box(RingString(MSGID_TARGET_PORT_MUST_BE_CONNECTED)));
        sheet.click(ID_WIZNEXT);
        stayed = showing(sheet, FCMIGR_IDC_GROUPS);
        sheet.cancel();
    });
    EXPECT_TRUE(stayed);
}

// A further port of the group whose connections cannot move: the reason
// shown, the page kept.
TEST_F(PortGroupPageTest, AFurtherPortWithRoutingProblemsKeepsThePage)
{
    // 11: a CHPID serving a control unit that no cable reaches.
    tagHCHPID* unrouted = cabled(0x61, 0x11);
    tagHCUCHPID* link = model.host.cuChpid(model.cus[3], unrouted);
    link->eDLAFlg = 'Y';
    link->ulDLA = 0x10;
    link->eDLA2ByteFlg = 'N';
    group(kFirstPort, 2);
    readyAll();
    char routing[4096] = {};
    ASSERT_TRUE(dirSoc_hasRoutingProblems(at(0x11), routing, sizeof routing));
    bool stayed = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.select(FCMIGR_IDC_GROUPS, 0);
        user.answerBox(IDOK, box(routing));
        sheet.click(ID_WIZNEXT);
        stayed = showing(sheet, FCMIGR_IDC_GROUPS);
        sheet.cancel();
    });
    EXPECT_TRUE(stayed);
}

TEST_F(PortGroupPageTest, APortWhoseConnectionsDisagreeIsReportedAndBackAsksTheHostAgain)
{
    tagHCHPID* uncabled = model.host.chpid(model.p1, 0x62, 0, 3, 3);
    kwbtest::ConnectionFixture::bindToNewPath(uncabled);
    ASSERT_EQ(HObjs_link(at(0x11)->lpHPort, uncabled), 0);
    model.switched.push_back(uncabled);
    group(kFirstPort, 2);
    readyAll();
    char discrepancy[4096] = {};
    ASSERT_TRUE(dirSoc_hasPhysLogInconsistencies(at(0x11), discrepancy, sizeof discrepancy));
    bool stayed = false;
    bool onSources = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.select(FCMIGR_IDC_GROUPS, 0);
        user.answerBox(IDOK, box(std::string(discrepancy) +
                                 "\r\n\r\nPlease correct these discrepancies before attempting to convert this "
                                 "port card to FC."));
        sheet.click(ID_WIZNEXT);
        stayed = showing(sheet, FCMIGR_IDC_GROUPS);
        // The host now lists the first port alone.
        host().server().settings().portRanges[{"FCV", 0x1A}] = {{kFirstPort, 1}};
        back(sheet);
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.select(FCMIGR_IDC_GROUPS, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        onSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.cancel();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(onSources) << "Back forgot the groups and the host was asked again";
}

TEST_F(PortGroupPageTest, ADoubleClickOnAGroupGoesOn)
{
    group(kFirstPort, 2);
    readyAll();
    bool onSources = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.doubleClick(FCMIGR_IDC_GROUPS, 0);
        user.pump();
        onSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.cancel();
    });
    EXPECT_TRUE(onSources);
}

// The disconnect page over the group 10-13 whose further ports are in use
// or free as a case asks, with one or two of P1.21 and P1.22 chosen.
class DisconnectPageTest : public ConversionWizardTest {
protected:
    // needed: ports 11 .. 10 + needed carry a CHPID; free: the switch's
    // free ports outside the group; chosen: of 21 and 22.
    void build(int needed, int freePorts, int groupSize)
    {
        for (int i = 1; i <= needed; ++i)
            cabled(0x60 + static_cast<uint32_t>(i), kFirstPort + i);
        std::vector<int32_t> kept;
        for (int32_t port = kFirstPort + 1; port < kFirstPort + groupSize; ++port)
            kept.push_back(port);
        for (int i = 0; i < freePorts; ++i)
            kept.push_back(0x30 + i);
        onlyFree(kept);
        group(kFirstPort, static_cast<uint32_t>(groupSize));
        readyAll();
        eligible({0x21, 0x22});
    }
};

TEST_F(DisconnectPageTest, TooFewFreePortsSendTheUserBackToTheSources)
{
    build(4, 1, 5);
    bool onSources = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        choose(sheet, {model.switched[1]});
        user.answerBox(IDOK, box("At least 2 more free port(s) are needed to make room for the FC port.  Please choose "
                                 "more CHPIDs to be aggregated with the target CHPID, or exit this utility to increase "
                                 "the number of free ports by installing more ports or moving port connections to "
                                 "another switch."));
        next(sheet);
        onSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.cancel();
    });
    EXPECT_TRUE(onSources);
}

TEST_F(DisconnectPageTest, TheInstructionAsksForWhatTheFreePortsLackAndNextDemandsIt)
{
    build(3, 1, 4);
    std::string instruction;
    bool stayed = false;
    bool onTargets = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        choose(sheet, {model.switched[1], model.switched[2]});
        next(sheet);
        ASSERT_TRUE(showing(sheet, FCMIGR_IDC_FIRST_ROW));
        instruction = sheet.visible(FCMIGR_IDC_INSTRUCTION) ? sheet.text(FCMIGR_IDC_INSTRUCTION) : "";
        user.answerBox(IDOK, box("Please choose at least 2 more CHPID(s) to be disconnected."));
        next(sheet);
        sheet.check(FCMIGR_IDC_FIRST_ROW + 2);
        user.answerBox(IDOK, box("Please choose at least 1 more CHPID(s) to be disconnected."));
        next(sheet);
        stayed = showing(sheet, FCMIGR_IDC_FIRST_ROW);
        sheet.check(FCMIGR_IDC_FIRST_ROW + 3 + 2);
        next(sheet);
        onTargets = showing(sheet, GETTARGS_IDC_FIRST_ROW);
        sheet.cancel();
    });
    EXPECT_EQ(instruction, "Check the aggregated CHPIDs that you would like to have disconnected from the target "
                           "switch after aggregation is complete.  At least 2 of these CHPIDs must be disconnected to "
                           "make room for connections displaced by the FC port card.");
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(onTargets);
}

TEST_F(DisconnectPageTest, WithEnoughFreePortsTheInstructionIsHiddenAndNoTickIsNeeded)
{
    build(1, 2, 2);
    bool hidden = false;
    bool onTargets = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        choose(sheet, {model.switched[1]});
        next(sheet);
        hidden = showing(sheet, FCMIGR_IDC_FIRST_ROW) && !sheet.visible(FCMIGR_IDC_INSTRUCTION);
        next(sheet);
        onTargets = showing(sheet, GETTARGS_IDC_FIRST_ROW);
        sheet.cancel();
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(onTargets);
}

TEST_F(DisconnectPageTest, WithNothingChosenThePageIsPassedOverBothWays)
{
    build(1, 2, 2);
    bool onTargets = false;
    bool backOnSources = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        next(sheet);
        onTargets = showing(sheet, GETTARGS_IDC_FIRST_ROW);
        back(sheet);
        backOnSources = showing(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.cancel();
    });
    EXPECT_TRUE(onTargets);
    EXPECT_TRUE(backOnSources);
}

TEST_F(DisconnectPageTest, ScrollingKeepsEveryTick)
{
    // More chosen CHPIDs than rows fit: P1.21, 22 and eight more serving
    // control units on free ports of 1A.
    std::vector<tagHCHPID*> chosen{model.switched[1], model.switched[2]};
    std::vector<uint32_t> numbers{0x21, 0x22};
    for (uint32_t i = 0; i < 8; ++i) {
        tagHCHPID* chpid = cabled(0x70 + i, 0x20 + static_cast<int32_t>(i));
        tagHCUCHPID* link = model.host.cuChpid(model.cus[3], chpid);
        link->eDLAFlg = 'Y';
        link->ulDLA = 0x10;
        link->eDLA2ByteFlg = 'N';
        chosen.push_back(chpid);
        numbers.push_back(chpid->ulChpid);
    }
    group(kFirstPort, 1);
    readyAll();
    eligible(numbers);
    const int total = static_cast<int>(chosen.size());
    int rows = 0;
    std::vector<bool> top;
    std::vector<bool> bottom;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        choose(sheet, chosen);
        next(sheet);
        ASSERT_TRUE(sheet.visible(FCMIGR_IDC_SCROLL)) << "the rows scroll";
        auto scroll = [&](int code) {
            SendMessage(GetParent(sheet.item(FCMIGR_IDC_SCROLL)), WM_VSCROLL, MAKEWPARAM(code, 0),
                        reinterpret_cast<LPARAM>(sheet.item(FCMIGR_IDC_SCROLL)));
        };
        auto ticks = [&] {
            std::vector<bool> shown;
            for (int row = 0; showing(sheet, FCMIGR_IDC_FIRST_ROW + 3 * row); ++row)
                shown.push_back(sheet.checked(FCMIGR_IDC_FIRST_ROW + 3 * row + 2));
            return shown;
        };
        sheet.check(FCMIGR_IDC_FIRST_ROW + 2);
        scroll(SB_BOTTOM);
        sheet.check(FCMIGR_IDC_FIRST_ROW + 3 + 2);
        scroll(SB_TOP);
        top = ticks();
        scroll(SB_LINEDOWN);
        scroll(SB_BOTTOM);
        bottom = ticks();
        rows = static_cast<int>(top.size());
        sheet.cancel();
    });
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, total);
    // Ticked: the first CHPID and the second row's at the bottom.
    const int ticked[] = {0, total - rows + 1};
    auto expected = [&](int first) {
        std::vector<bool> shown;
        for (int row = 0; row < rows; ++row)
            shown.push_back(first + row == ticked[0] || first + row == ticked[1]);
        return shown;
    };
    EXPECT_EQ(top, expected(0));
    EXPECT_EQ(bottom, expected(total - rows));
}

} // namespace
} // namespace maintest
