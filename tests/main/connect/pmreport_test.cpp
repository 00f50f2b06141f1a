// The port move change report on the small connection model: the pairing
// of a target's before and after rows, the three sections with their
// skipped lines and missing sides, the switch configuration note and the
// move summary.
#include "main/connect/pmreport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "di/conintf.h"
#include "di/objbar.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/connect/conntexts.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/assert_hook.h"
#include "support/connection_fixture.h"

namespace maintest {
namespace {

// The word From starts at column 34, the width label() pads to, and To starts 8 further on, which
// matches a port such as "1A.05" and three blanks.
constexpr char kPortHeading[] = "\r\nPort Connections moved            From    To\r\n";

// Pads to the 34 characters of the report's first column: "2B.08" gets 29 blanks. A longer text is
// returned unchanged; without the size test the unsigned subtraction would wrap to a huge count.
std::string label(const std::string& text)
{
    return text + std::string(text.size() < 34 ? 34 - text.size() : 0, ' ');
}

class PortMoveReportTest : public HostDialogTest {
protected:
    PortMoveReportTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The model is built and the tests link and unlink inside this unit, which stays open
        // until TearDown ends it. It therefore has to start before build().
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        chpid = model.p2Chpid;
        cu = model.cus[0];
    }
    void TearDown() override
    {
        uow_end("");
        dropUnits();
        HostDialogTest::TearDown();
    }
    tagDIRSOC* at(int32_t port) const { return kwbtest::ConnectionFixture::socket(model.dir1A, port); }
    // Follows the socket without a null test, so the port number has to be one the model defines
    // on the first director.
    tagHPORT* hport(int32_t port) const { return at(port)->lpHPort; }
    // The assertion leaves just this helper when it fails. The test is marked as failed but goes
    // on with its next statement.
    static void link(void* a, void* b) { ASSERT_EQ(HObjs_link(a, b), 0); }
    static void unlink(void* a, void* b) { ASSERT_EQ(HObjs_unlink(a, b), 0); }
    std::string portChanges()
    {
        std::string text;
        pmrpt_writePortChanges(report, text);
        return text;
    }

    kwbtest::ConnectionFixture model;
    ChangeReportData report;
    tagHCHPID* chpid = nullptr;
    tagHCU* cu = nullptr;
};

TEST_F(PortMoveReportTest, MovedConnectionsAreListedChpidBeforeCuBeforePortAndUnmovedOnesNot)
{
    link(chpid, hport(0x05));
    link(hport(0x05), cu);
    link(hport(0x05), kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x08));
    // The port that stays put needs a connection too, otherwise its absence from the report would
    // prove nothing.
    link(hport(0x06), model.cus[1]);
    // Has to be taken while the links are still on port 05, as the unlinking below removes what it
    // reads. The snapshot after the move looks at port 30 instead, and port 06 is in both.
    pmrpt_snapshotBefore(report, {at(0x05), at(0x06)});
    unlink(chpid, hport(0x05));
    unlink(hport(0x05), cu);
    unlink(hport(0x05), kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x08));
    link(chpid, hport(0x30));
    link(hport(0x30), cu);
    link(hport(0x30), kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x08));
    // Port 06 did not move: both its rows print the same port.
    pmrpt_snapshotAfter(report, {at(0x30), at(0x06)});

    // Starting with some text shows that the writer appends. The returned length counts just what
    // was added, hence the 4 taken off below.
    std::string text = "kept";
    const int32_t length = pmrpt_writePortChanges(report, text);
    EXPECT_EQ(text, "kept" + std::string(kPortHeading) + label(conntexts_name(chpid)) + "1A.05   1A.30\r\n" +
                        label("CU 1000 (3990)") + "1A.05   1A.30\r\n" + label("2B.08") + "1A.05   1A.30\r\n");
    EXPECT_EQ(length, static_cast<int32_t>(text.size() - 4));
}

// The expected lines show the rule: the first before row takes the after row of its own index if
// there is one, else another. With before rows 0 and 1 and an after row 1, port 10 pairs with 31
// and port 11 is left alone, although its index matches. With after rows 1 and 0, port 10 pairs
// with 30.
TEST_F(PortMoveReportTest, RowsOfOneTargetPairByPortIndexAndTheRestStandAlone)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> rows; // kind, index
        std::string lines;
    };
    // Row i is on port 10 + i of its kind's list.
    const std::vector<Case> cases = {
        {"two before, one after of index 1: the first before pairs",
         {{PMRPT_BEFORE, 0}, {PMRPT_BEFORE, 1}, {PMRPT_AFTER, 1}},
         "1A.10   1A.31\r\n" + label("CU 1000 (3990)") + "1A.11   -----\r\n"},
        {"one before, two after, index 0 matching",
         {{PMRPT_BEFORE, 0}, {PMRPT_AFTER, 1}, {PMRPT_AFTER, 0}},
         "1A.10   1A.30\r\n" + label("CU 1000 (3990)") + "-----   1A.31\r\n"},
        {"three before, one after: the surplus stand alone",
         {{PMRPT_BEFORE, 0}, {PMRPT_BEFORE, 1}, {PMRPT_BEFORE, 2}, {PMRPT_AFTER, 2}},
         "1A.10   1A.32\r\n" + label("CU 1000 (3990)") + "1A.11   -----\r\n" + label("CU 1000 (3990)") +
             "1A.12   -----\r\n"},
        {"three after, none before",
         {{PMRPT_AFTER, 0}, {PMRPT_AFTER, 1}, {PMRPT_AFTER, 2}},
         "-----   1A.30\r\n" + label("CU 1000 (3990)") + "-----   1A.31\r\n" + label("CU 1000 (3990)") +
             "-----   1A.32\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty report, as rows of the previous case would otherwise take part in
        // the pairing.
        report = ChangeReportData();
        // Before rows lie on ports from 10 and after rows on ports from 30, so an after row of
        // index 2 prints as 1A.32. The rows share one target, which makes pairing depend on kind
        // and index alone.
        for (const auto& [kind, index] : c.rows)
            report.portConnections.push_back({kind, hport((kind == PMRPT_BEFORE ? 0x10 : 0x30) + index), cu, index});
        EXPECT_EQ(portChanges(), kPortHeading + label("CU 1000 (3990)") + c.lines);
    }
}

TEST_F(PortMoveReportTest, AnAfterRowFirstInAPairIsAnInternalFailure)
{
    // Both rows have the same target and index and differ in kind, so their order is what is
    // wrong. They go straight to the walk, because it is the walk that expects a before row to
    // lead a pair.
    const std::vector<PortToX> rows = {{PMRPT_AFTER, hport(0x30), cu, 0}, {PMRPT_BEFORE, hport(0x10), cu, 0}};
    EXPECT_NE(kwbtest::fatalEndOf([&] { pmrpt_walkPortConnections(rows, [](auto*, auto*) { return true; }); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([&] { pmrpt_objectText(model.dir1A); }), 0) << "a target of another type";
}

TEST_F(PortMoveReportTest, AMoveWithoutLogicalChangeWritesNothing)
{
    // Linked ahead of both snapshots, so the same connection appears on each side, next to port
    // 05, which has none.
    link(hport(0x06), cu);
    pmrpt_snapshotBefore(report, {at(0x05), at(0x06)});
    pmrpt_snapshotAfter(report, {at(0x05), at(0x06)});
    std::string text;
    EXPECT_EQ(pmrpt_writePortChanges(report, text), 0);
    EXPECT_EQ(pmrpt_writeDynamicSwitchChanges(report, text), 0);
    EXPECT_EQ(pmrpt_writeLinkAddressChanges(report, text), 0);
    EXPECT_EQ(pmrpt_reportLength(report, text), 0);
    EXPECT_EQ(text, "");
    // Shows that the empty text comes from the writers leaving out equal rows, not from snapshots
    // that collected nothing.
    EXPECT_FALSE(report.dynamicSwitches.empty()) << "every CHPID is taken";
}

TEST_F(PortMoveReportTest, DynamicSwitchChangesShowBothSidesOrDashesForAMissingChpid)
{
    chpid->eDynamicSwIdPresent = 'Y';
    chpid->ulDynamicSwId = 0x1A;
    // Carries 2B from the start and is taken by both snapshots. Its after row is erased further
    // down, which leaves a before row without a partner and so the dashes under To.
    tagHCHPID* gone = model.host.chpid(model.p2, 0x51, 0, 17, 1, 0, false, 0x2B);
    pmrpt_collectChpidSettings(report, PMRPT_BEFORE);
    chpid->ulDynamicSwId = 0x2B;
    // Created between the two snapshots, so it has just an after row and gets its dashes under
    // From.
    tagHCHPID* added = model.host.chpid(model.p2, 0x52, 0, 17, 1, 0, false, 0x1A);
    pmrpt_collectChpidSettings(report, PMRPT_AFTER);
    // Removed without the host: a row of a record that is no more.
    report.dynamicSwitches.erase(
        std::find_if(report.dynamicSwitches.begin(), report.dynamicSwitches.end(),
                     [&](const DynSwChanges& row) { return row.chpid == gone && row.kind == PMRPT_AFTER; }));

    std::string text;
    pmrpt_writeDynamicSwitchChanges(report, text);
    // Ids are padded to 8 characters, the second one too, so each line ends in blanks before the
    // line break.
    EXPECT_EQ(text, "\r\nDynamic Switch changes            From    To\r\n" + label(conntexts_name(chpid)) +
                        "1A      2B      \r\n" + label(conntexts_name(gone)) + "2B      --      \r\n" +
                        label(conntexts_name(added)) + "--      1A      \r\n");
}

TEST_F(PortMoveReportTest, LinkAddressChangesListOnlyChangedAddressesOfDefinitionsThatHaveOne)
{
    // The model's own definitions keep their addresses.
    tagHCHPID* fresh = model.host.chpid(model.p2, 0x60, 0);
    tagHCUCHPID* grows = model.host.cuChpid(cu, fresh);
    tagHCUCHPID* sameAddress = model.host.cuChpid(model.cus[1], fresh);
    tagHCUCHPID* none = model.host.cuChpid(model.cus[2], fresh);
    for (tagHCUCHPID* definition : {grows, sameAddress, none}) {
        definition->eDLAFlg = 'Y';
        definition->eDLA2ByteFlg = 'N';
        // With the two-byte flag at N just the low byte counts, so 0x213C is reported as 3C.
        definition->ulDLA = 0x213C;
    }
    none->eDLAFlg = 'N';
    pmrpt_collectChpidSettings(report, PMRPT_BEFORE);
    // Changes from one byte to two: 3C before, 013C after. The low byte is the same, so it is the
    // wider form that makes this a change.
    grows->ulDLA = 0x013C;
    grows->eDLA2ByteFlg = 'Y';
    // The stored value differs from 0x213C, but as a one-byte address both read 3C, so no line is
    // due.
    sameAddress->ulDLA = 0x3C;
    // The address changes while its flag says there is none, so the definition has to stay out of
    // the report.
    none->ulDLA = 0x50;
    pmrpt_collectChpidSettings(report, PMRPT_AFTER);

    std::string text;
    pmrpt_writeLinkAddressChanges(report, text);
    EXPECT_EQ(text, "\r\nDynamic Link Address changes      From    To\r\n" +
                        label(conntexts_name(fresh) + " to CU 1000 (3990)") + "3C      013C    \r\n");
}

TEST_F(PortMoveReportTest, ALabelLongerThanItsColumnIsWrittenWhole)
{
    // Longer names are needed to pass the column width: " to CU 1000 (UNIT5678-ABCD)" is 27
    // characters, so the CHPID's name has to bring at least 8 more to exceed 34.
    std::strcpy(model.p1->szProcId, "PROCESS8");
    std::strcpy(cu->szCuUnit, "UNIT5678");
    std::strcpy(cu->szCuModel, "ABCD");
    tagHCHPID* fresh = model.host.chpid(model.p1, 0x61, 1);
    tagHCUCHPID* definition = model.host.cuChpid(cu, fresh);
    definition->eDLAFlg = 'Y';
    definition->ulDLA = 0x3C;
    // No after snapshot follows, so the definition is reported with dashes under To.
    pmrpt_collectChpidSettings(report, PMRPT_BEFORE);
    // This local hides the padding function of the same name. The address is expected right behind
    // the text, with no blank between them.
    const std::string label = conntexts_name(fresh) + " to CU 1000 (UNIT5678-ABCD)";
    ASSERT_GT(label.size(), 34u);
    std::string text;
    pmrpt_writeLinkAddressChanges(report, text);
    EXPECT_NE(text.find("\r\n" + label + "3C      --      \r\n"), std::string::npos) << text;
}

TEST_F(PortMoveReportTest, TheNoteNamesTheSwitchOfTheFirstPairOnOneSwitch)
{
    tagHPORT* far = kwbtest::ConnectionFixture::hostPort(model.dir2B, 0x08);
    // This pair goes from switch 1A to 2B, so it lies on no single switch and gives no note by
    // itself.
    report.portConnections = {{PMRPT_BEFORE, hport(0x10), chpid, 0}, {PMRPT_AFTER, far, chpid, 0}};
    std::string text;
    EXPECT_EQ(pmrpt_switchConfigNote(report, text), 0) << "a connection moved to another switch";
    // Adds a pair within 1A and then one within 2B. The note names 1A, so the crossing pair in
    // front is passed over and the first pair that stays on one switch decides.
    report.portConnections.push_back({PMRPT_BEFORE, hport(0x11), cu, 0});
    report.portConnections.push_back({PMRPT_AFTER, hport(0x31), cu, 0});
    report.portConnections.push_back({PMRPT_BEFORE, far, model.cus[1], 0});
    report.portConnections.push_back({PMRPT_AFTER, far, model.cus[1], 0});
    pmrpt_switchConfigNote(report, text);
    EXPECT_EQ(text, "\r\nThe switch configurations on switch 1A (if any), will be updated as required.\r\n");
}

TEST_F(PortMoveReportTest, TheMoveSummaryListsThePairsUnderItsHeading)
{
    DirSocPairSet pairs;
    std::string text;
    // Without pairs even the sentence about port names is left out.
    EXPECT_EQ(pmrpt_writeMoveSummary(text, pairs, true), 0);
    EXPECT_EQ(text, "");
    // Unconnected ports: an empty connection text still fills its column.
    pairs.add(at(0x05), at(0x30));
    pairs.add(at(0x06), at(0x31));
    pmrpt_writeMoveSummary(text, pairs, false);
    // The connection column of the summary is 32 wide with two blanks behind it, unlike the 34 of
    // the report's sections, so label() does not fit here.
    EXPECT_EQ(text, "Port names will *not* be moved with their ports.\r\n\r\n"
                    "The following connections will be moved:\r\n\r\n" +
                        std::string(32, ' ') + "  From    To\r\n" + std::string(32, ' ') + "  1A.05   1A.30\r\n" +
                        std::string(32, ' ') + "  1A.06   1A.31\r\n\r\n");
    text.clear();
    pmrpt_writeMoveSummary(text, pairs, true);
    // Searching backwards from position 0 can match just at the start, which makes this a test for
    // the text's beginning.
    EXPECT_EQ(text.rfind("Port names will be moved with their ports.\r\n\r\n", 0), 0u);
}

// The sample with the fake host making its changes in the model.
class PortMoveReportSampleTest : public ProcConnTest {
protected:
    // A host port counts as linked through a CHPID, a control unit or a partner port. The move's
    // target must have none of them, before the move and again after the backout.
    static bool hasHostLinks(const tagHPORT* port)
    {
        return vla_size(port->vlaHChpids) + vla_size(port->vlaHCus) > 0 || port->lpHPortPartner != nullptr;
    }
    // Turns the rows into tuples, which compare by value. Ports and targets are compared as
    // pointers, so equal lists mean the very same records in the same order.
    static std::vector<std::tuple<int32_t, tagHPORT*, void*, int32_t>> rowsOf(const ChangeReportData& report)
    {
        std::vector<std::tuple<int32_t, tagHPORT*, void*, int32_t>> rows;
        for (const PortToX& row : report.portConnections)
            rows.emplace_back(row.kind, row.port, row.target, row.index);
        return rows;
    }
};

// The first director's first connected port, whose host port carries a
// CHPID and (the sample's host ports carry no control unit) the first
// control unit as well, moved to a free port in a unit that is backed out.
TEST_F(PortMoveReportSampleTest, MovingAPortToAFreeOneReportsItsConnectionsAndTheBackoutPutsThemBack)
{
    auto* dir = reinterpret_cast<tagDIR*>(op_recordsOf(TYPE_DIR).front());
    tagDIRSOC* source = nullptr;
    tagDIRSOC* target = nullptr;
    for (tagHEADER* r : op_recordsOf(TYPE_DIRSOC)) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(r);
        if (socket->lpDir != dir || socket->lpHPort == nullptr)
            continue;
        const tagHPORT* port = socket->lpHPort;
        const bool connected = ConnectionInterface(socket).hasLogicalConnection();
        // One pass finds both sockets, in whichever order they come. The target has to be free on
        // both levels, without a logical connection and without host links, and also installed and
        // not internal; otherwise the move would meet something other than a free port.
        if (source == nullptr && connected && vla_size(port->vlaHChpids) > 0)
            source = socket;
        else if (target == nullptr && !connected && !hasHostLinks(port) && port->eInstalled == 'Y' &&
                 (socket->wFlags & DIRSOC_INTERNAL) == 0)
            target = socket;
    }
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    auto* cu = reinterpret_cast<tagHCU*>(op_recordsOf(TYPE_HCU).front());
    // The extra link gets a unit of its own, ended before the move begins, so that backing out the
    // move does not take the link away as well.
    uow_startNull(__FILE_NAME__, __LINE__);
    ASSERT_EQ(HObjs_link(source->lpHPort, cu), 0);
    uow_end("");
    // Kept apart from the report, which gains the after rows later, so that it can be compared
    // with the state once the move is backed out. Its two rows are the CHPID and the control unit
    // just linked.
    ChangeReportData before;
    pmrpt_snapshotBefore(before, {source});
    ASSERT_EQ(before.portConnections.size(), 2u);

    ChangeReportData report;
    pmrpt_snapshotBefore(report, {source});
    DirSocPairSet pairs;
    pairs.add(source, target);
    // The summary, written before the move, names what the port connects.
    std::string summary;
    pmrpt_writeMoveSummary(summary, pairs, true);
    char connection[RINGSTRING_SIZE] = {};
    ASSERT_GT(connectionText(source, connection, sizeof connection), 0);
    const std::string move = pmrpt_objectText(source->lpHPort) + "   " + pmrpt_objectText(target->lpHPort) + "\r\n";
    // The connection text has to fit the 32 characters of the summary's column, as the number of
    // blanks is the difference.
    const std::string connected = std::string(connection) + std::string(32 - std::strlen(connection), ' ');
    EXPECT_NE(summary.find("\r\n" + connected + "  " + move), std::string::npos) << summary;
    uow_start(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(dir_movePortConnections(dir, pairs, FALSE, window()));
    // Snapshot and report text both have to be made before the backout, while the target port
    // still holds the moved links.
    pmrpt_snapshotAfter(report, {target});
    std::string text;
    pmrpt_reportLength(report, text);
    uow_backout();

    // Read after the backout, when the CHPID is on the source port again; during the move it was
    // on the target.
    const auto* chpid = reinterpret_cast<const tagHCHPID*>(vla_get(source->lpHPort->vlaHChpids, 0));
    // Compares the whole text, so it also shows that the move yields no dynamic switch or link
    // address section.
    EXPECT_EQ(text, kPortHeading + label(pmrpt_objectText(chpid)) + move + label(pmrpt_objectText(cu)) + move);
    ChangeReportData backedOut;
    pmrpt_snapshotBefore(backedOut, {source});
    EXPECT_EQ(rowsOf(backedOut), rowsOf(before));
    EXPECT_TRUE(ConnectionInterface(source).hasLogicalConnection());
    EXPECT_FALSE(hasHostLinks(target->lpHPort));
}

} // namespace
} // namespace maintest
