// The aggregation report on the small connection model: the control-unit
// section's header by its first line, pairs and single rows (also rows a
// refresh left twice at one moment), the devices that get an explicit
// candidate list, the closing line, and the list of chosen CHPIDs.
#include "main/utilities/chpagrpt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "di/objbar.h"
#include "hi/hcu.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/connect/conntexts.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "support/connection_fixture.h"

namespace maintest {
namespace {

// Both headers share one layout with the rows: the text is padded to 34 characters, "From" to 13,
// then "To". A width changed here has to change in cuLine() and in the column(..., 13) calls of
// the expected rows too.
constexpr char kMovedHeader[] = "\r\nControl unit connections moved    From         To\r\n";
constexpr char kSingleHeader[] = "\r\nControl units moved               From         To\r\n";
// Expected after the control-unit section in each table case, even where that section is empty.
constexpr char kPreferred[] =
    "\r\nAny devices using a source CHPID as the preferred CHPID will be updated to use the target CHPID.\r\n";

// Text as long as the width or longer comes back uncut; the size check keeps the unsigned
// subtraction from wrapping. "-----" at width 13 gains eight blanks.
std::string column(const std::string& text, size_t width)
{
    return text + std::string(text.size() < width ? width - text.size() : 0, ' ');
}

class AggregationReportTest : public HostDialogTest {
protected:
    AggregationReportTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        // Has to come before target and sources are taken, which index the first three entries of
        // model.switched.
        model.switchedChpids();
        // Gives the "-3" that cuLine() expects in "(3990-3)".
        for (tagHCU* cu : model.cus)
            std::strcpy(cu->szCuModel, "3");
        target = model.switched[0];
        sources = {model.switched[1], model.switched[2]};
    }
    void TearDown() override
    {
        uow_end("");
        dropUnits();
        HostDialogTest::TearDown();
    }
    // The CU-CHPID links of the switched CHPIDs replaced by these (control
    // unit index, switched CHPID index).
    void links(const std::vector<std::pair<int, int>>& wanted)
    {
        // Entry 0 is taken each time because unlinking shortens the list being walked. The
        // function has to stay void, since ASSERT_EQ returns from it.
        for (tagHCHPID* chpid : model.switched)
            while (chpid->vlaHCuChpids != nullptr && vla_size(chpid->vlaHCuChpids) > 0) {
                auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0));
                // Read while the link still exists; the link hangs in the lists of both its CHPID
                // and its control unit and leaves both before it is destroyed.
                tagHCU* cu = link->lpHCu;
                ASSERT_EQ(HObjs_unlink(link, chpid), 0);
                ASSERT_EQ(HObjs_unlink(link, cu), 0);
                ASSERT_EQ(HCuChpid_destroy(link), 0);
            }
        // Index 0 is the target, 1 and 2 are the sources, so {2, 1} would put CU 1002 on the first
        // source. An empty list leaves the switched CHPIDs without links.
        for (auto [cu, chpid] : wanted)
            model.host.cuChpid(model.cus[static_cast<size_t>(cu)], model.switched[static_cast<size_t>(chpid)]);
    }
    std::string name(int chpid) const { return conntexts_name(model.switched[static_cast<size_t>(chpid)]); }
    std::string cuLine(int cu) const { return column("CU " + std::to_string(1000 + cu) + " (3990-3)", 34); }

    kwbtest::ConnectionFixture model;
    tagHCHPID* target = nullptr;
    std::vector<tagHCHPID*> sources;
};

TEST_F(AggregationReportTest, TheControlUnitSectionHasOneHeaderNamedByItsFirstLine)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before, after;
        std::string section;
    };
    // A control unit that loses one source and gains the target gives one row with both names. A
    // link only gone has "-----" under To, a link only new has it under From. In the last case CU
    // 1000 loses two links and gains one, which gives three single rows.
    const std::vector<Case> cases = {
        {"moved connections only",
         {{0, 1}, {1, 1}, {2, 2}},
         {{0, 0}, {1, 0}, {2, 0}},
         kMovedHeader + cuLine(0) + column(name(1), 13) + column(name(0), 13) + "\r\n" + cuLine(1) +
             column(name(1), 13) + column(name(0), 13) + "\r\n" + cuLine(2) + column(name(2), 13) +
             column(name(0), 13) + "\r\n"},
        {"a single row first: its header, the move under it",
         {{0, 1}, {1, 1}},
         {{1, 0}},
         kSingleHeader + cuLine(0) + column(name(1), 13) + "-----\r\n" + cuLine(1) + column(name(1), 13) +
             column(name(0), 13) + "\r\n"},
        {"a new link alone",
         {},
         {{3, 0}},
         kSingleHeader + cuLine(3) + column("-----", 13) + column(name(0), 13) + "\r\n"},
        {"a control unit on the target before and after writes nothing", {{0, 0}}, {{0, 0}}, ""},
        {"a link kept beside one that goes: only the one that goes",
         {{0, 0}, {0, 1}},
         {{0, 0}},
         kSingleHeader + cuLine(0) + column(name(1), 13) + "-----\r\n"},
        {"two rows at one moment are single rows, not a move",
         {{0, 1}, {0, 2}},
         {{0, 0}},
         kSingleHeader + cuLine(0) + column(name(1), 13) + "-----\r\n" + cuLine(0) + column(name(2), 13) + "-----\r\n" +
             cuLine(0) + column("-----", 13) + column(name(0), 13) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case, while the model is shared; links() clears what the case
        // before left.
        ChpidAggregationReport report;
        links(c.before);
        // Has to run between the two links() calls, as the section comes from the difference
        // between the two recorded states.
        report.recordBefore(target, sources);
        links(c.after);
        report.recordAfter(target, sources);
        // Text already present shows that write() appends; the length returned counts only what
        // was added, hence the 4 taken off below.
        std::string text = "kept";
        const int32_t length = report.write(text);
        EXPECT_EQ(text, "kept" + c.section + kPreferred);
        EXPECT_EQ(length, static_cast<int32_t>(text.size() - 4));
    }
}

TEST_F(AggregationReportTest, DevicesWithoutACandidateListForTheSourcesSubsystemAreListedByRangeOnceTheyHaveOne)
{
    tagHPART* lp1 = model.host.part(model.p1, "LP1", 0, 1);
    tagHPART* lp2 = model.host.part(model.p1, "LP2", 0, 2);
    tagHPART* other = model.host.part(model.p1, "LPX", 1, 3);
    std::vector<tagHDEV*> moved;
    // Eight consecutive numbers and one apart, so that the report has to form two ranges: 0100
    // with 8 devices and 0110 with 1.
    for (uint32_t number : {0x100u, 0x101u, 0x102u, 0x103u, 0x104u, 0x105u, 0x106u, 0x107u, 0x110u}) {
        moved.push_back(model.host.dev(number << 16));
        ASSERT_EQ(HObjs_link(moved.back(), model.cus[0]), 0);
    }
    // Listed for another channel subsystem only: still without one here.
    ASSERT_EQ(HObjs_link(moved.back(), other), 0);
    // This device has LP1 in its list before the first recording, so it gains no list in the move.
    tagHDEV* listed = model.host.dev(0x200u << 16);
    ASSERT_EQ(HObjs_link(listed, model.cus[2]), 0);
    ASSERT_EQ(HObjs_link(listed, lp1), 0);

    ChpidAggregationReport report;
    // CU 0 moves from the first source and CU 2 from the second, which keeps the nine devices and
    // 0200 under different source names.
    links({{0, 1}, {2, 2}});
    report.recordBefore(target, sources);
    links({{0, 0}, {2, 0}});
    // The partitions are linked only after recordBefore(), so the lists count as new.
    for (tagHDEV* device : moved)
        for (tagHPART* part : {lp1, lp2})
            ASSERT_EQ(HObjs_link(device, part), 0);
    report.recordAfter(target, sources);
    std::string text;
    report.write(text);
    const std::string devices = "\r\nThe following devices moved from " + name(1) +
                                " will be given an explicit candidate list of LP1, LP2:\r\n"
                                "  0100,  8   3390\r\n"
                                "  0110,  1   3390\r\n";
    // Searching for the block joined to the closing line also proves that no further range or
    // device block stands between them.
    EXPECT_NE(text.find(devices + kPreferred), std::string::npos) << text;
    EXPECT_EQ(text.find("moved from " + name(2)), std::string::npos) << "0200 had its list before";
}

TEST_F(AggregationReportTest, TheChosenListNamesTheTargetAndEachSourceAndNothingWithoutSources)
{
    // The expected names come from objectBarText() itself, so the test checks the sentence, the
    // indent and the line ends around them, not how a CHPID is spelled.
    char targetText[RINGSTRING_SIZE] = {};
    objectBarText(target, targetText, sizeof targetText, OBJBAR_QUALIFIED);
    char sourceText[RINGSTRING_SIZE] = {};
    objectBarText(sources[1], sourceText, sizeof sourceText, OBJBAR_QUALIFIED);
    std::string text;
    // Without sources not even the heading is written; text stays empty, so the next call's output
    // can be compared whole.
    EXPECT_EQ(ChpidAggregationReport::writeChosenChpids(text, target, {}), 0);
    EXPECT_EQ(text, "");
    ChpidAggregationReport::writeChosenChpids(text, target, {sources[1]});
    EXPECT_EQ(text, "The following CHPIDs will be aggregated with " + std::string(targetText) + ":\r\n\r\n  " +
                        sourceText + "\r\n\r\n");
}

} // namespace
} // namespace maintest
