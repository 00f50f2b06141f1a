// The used and unused cable reports on the sample's plant, their limiter,
// and the label file's rows of the same cable ends.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/objname.h"
#include "di/sort.h"
#include "elements_fixture.h"
#include "graf/cablereportgenerator.h"
#include "graf/rptlab.h"
#include "graf/select.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "report_tree.h"

namespace kwbtest {
namespace {

// Runs the used and unused cable reports into a ReportNode tree and compares the elements written
// with the cable ends and kept cables that the collecting functions return. cables() picks the
// cable elements out of a tree, while rows() and csvFields() take the label text apart again. The
// fixture pairs each generator with its limiter and also reaches the label collector directly, so
// a report and its source can be held side by side. Tests change options() or the plant's objects
// first and run the report afterwards, then read result_ for the run just made.
std::vector<const ReportNode*> cables(const ReportNode& root)
{
    std::vector<const ReportNode*> found;
    for (const ReportNode* child : root.children)
        if (child->name == "cable")
            found.push_back(child);
    return found;
}

// The fields of one CSV row (RFC 4180), without its CR LF.
std::vector<std::string> csvFields(const std::string& row)
{
    // Starting with one empty field makes an empty row one field and lets a trailing comma leave
    // an empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // A doubled quote inside quotes is one literal quote. This case has to come before the
        // plain quote case, which would toggle twice and lose the character. The raw field "C
        // ""1,2""" becomes C "1,2", its comma kept because quoted is still true there.
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string> rows(const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    // start moves past both characters of the separator, so "a\r\nb\r\n" gives "a" and "b" and
    // leaves start at 6, the size of the text.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(text.substr(start, end - start));
    // Text after the last CR LF is not returned as a row. It leaves start short of the size, and
    // this check reports it.
    EXPECT_EQ(start, text.size()) << "every row ends with CR LF";
    return result;
}

class CableReportTest : public StructuredReportTest {
protected:
    const ReportNode& used() { return runReport<CableReportLimiter, CableReportGenerator>(); }
    const ReportNode& unused() { return runReport<ReportLimiter, UnusedCableReportGenerator>(); }
    // The vector holds pointers to the plant's own objects. A test can therefore change an end
    // through it and collect again to see the effect.
    std::vector<tagCMINT*> collected(int32_t scope, uint32_t flags)
    {
        OclTemplate<tagCMINT> ends(64);
        rpt_lab_collectCableEnds(ends.getOclRef(), scope, flags);
        return ends.toVector();
    }
};

TEST_F(CableReportTest, UsedCablesAreTheLabelCollectionInCableEndOrderEachFromItsOriginToItsEnd)
{
    // The expected list is built separately from the report: the same collection without flags,
    // put into cable end order. Element i of the report can then be compared with end i.
    OclTemplate<tagCMINT> ends(64);
    rpt_lab_collectCableEnds(ends.getOclRef(), REPORT_SCOPE_ALL, 0);
    sort_cmIntSet(ends.getOcl());
    // Comparing with the plant's own cable count keeps an empty or short collection from passing
    // the loop below unnoticed.
    ASSERT_EQ(ends.size(), plant_.cables);

    const ReportNode& root = used();
    EXPECT_EQ(root.name, "cable-report");
    EXPECT_STREQ(result_->reportName, "used-cable");
    const std::vector<const ReportNode*> written = cables(root);
    ASSERT_EQ(static_cast<int32_t>(written.size()), ends.size());
    EXPECT_EQ(result_->objectCount, ends.size());
    for (int32_t i = 0; i < ends.size(); ++i) {
        const ReportNode& cable = *written[static_cast<size_t>(i)];
        // The index size() - 2 is unsigned and would wrap with fewer than two children. Only the
        // last two positions are fixed here; what comes before them is left open.
        ASSERT_GE(cable.children.size(), 2u);
        EXPECT_EQ(cable.children[cable.children.size() - 2]->name, "from");
        EXPECT_EQ(cable.children.back()->name, "to");
        // The collected end is the "to" side, and its origin is looked up from it with
        // cable_cameFrom().
        EXPECT_EQ(childValue(cable, "to"), nameObjectBarTextPtr(ends.at(i)));
        EXPECT_EQ(childValue(cable, "from"), nameObjectBarTextPtr(cable_cameFrom(ends.at(i))));
    }
}

TEST_F(CableReportTest, EveryCollectedEndCarriesADefinedCableOnceAndLabelOutputAlsoTakesUncabledEnds)
{
    const std::vector<tagCMINT*> report = collected(REPORT_SCOPE_ALL, 0);
    for (const tagCMINT* end : report)
        EXPECT_TRUE(cable_defined(end));
    const std::vector<tagCMINT*> labels = collected(REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT);
    EXPECT_GE(labels.size(), report.size());
    // Only the counts are compared. The labelled filter brings label output back to the report's
    // number, so what label output may add is ends without a defined cable.
    EXPECT_TRUE(collected(REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT | RPT_LAB_LABELLED).size() == report.size());
    // The sample is not laid out: nothing is visible, nothing selected.
    EXPECT_TRUE(collected(REPORT_SCOPE_VISIBLE, 0).empty());
    EXPECT_TRUE(collected(REPORT_SCOPE_SELECTED, 0).empty());
}

TEST_F(CableReportTest, ASelectedDirectorAddsTheCableEndsOfItsPortsAndLinksOnceEach)
{
    ASSERT_FALSE(plant_.directors.empty());
    tagDIR* director = plant_.directors.front();
    // Only the director itself is selected; the collector has to reach the ports and links from
    // it.
    sel_selectObj(&director->hdr);
    const std::vector<tagCMINT*> ends = collected(REPORT_SCOPE_SELECTED, RPT_LAB_LABEL_OUTPUT);
    ASSERT_FALSE(ends.empty());
    // j starts after i, so each pair is compared once and no end with itself.
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j)
            EXPECT_NE(ends[i], ends[j]);
    bool port = false;
    for (const tagCMINT* end : ends)
        port |= end->hdr.type == TYPE_DIRPORT;
    EXPECT_TRUE(port);
    // Selected twice over (the director and one of its ports): still once.
    sel_selectObj(&ends.front()->hdr);
    EXPECT_EQ(collected(REPORT_SCOPE_SELECTED, RPT_LAB_LABEL_OUTPUT).size(), ends.size());
}

TEST_F(CableReportTest, AnEndWithoutADefinedCableIsLabelledOnlyWithoutTheLabelledFilterAndCarriesQuestionMarks)
{
    std::vector<tagCMINT*> ends = collected(REPORT_SCOPE_ALL, 0);
    ASSERT_FALSE(ends.empty());
    tagCMINT* end = ends.front();
    // Emptying the name in place is enough to make the cable undefined, although the end still
    // points to it. The change is made after the end was taken from the list, since the next
    // collection without flags no longer returns it.
    end->lpCable->szName[0] = '\0';
    // Membership goes by pointer, because an equal count could hide one end having been replaced
    // by another.
    auto holds = [end](const std::vector<tagCMINT*>& list) {
        return std::find(list.begin(), list.end(), end) != list.end();
    };
    EXPECT_FALSE(holds(collected(REPORT_SCOPE_ALL, 0)));
    EXPECT_TRUE(holds(collected(REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT)));
    // The two filters divide label output: the same end passes the unlabelled one and fails the
    // labelled one.
    EXPECT_TRUE(holds(collected(REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT | RPT_LAB_UNLABELLED)));
    EXPECT_FALSE(holds(collected(REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT | RPT_LAB_LABELLED)));
    EXPECT_EQ(rpt_lab_cableId(end), "????");
}

TEST_F(CableReportTest, LimitedBySwitchesRefusesCablesThatReachNoListedDirector)
{
    // The unrestricted count is taken before the options change, as the upper bound for the last
    // check.
    const size_t all = cables(used()).size();
    options().scope = REPORT_SCOPE_LIMITED;
    // A list takes effect once its notLimited entry is false. An empty list then refuses every
    // cable instead of meaning no restriction.
    options().notLimited[LIMIT_SWITCHES] = false;
    options().limitObjects[LIMIT_SWITCHES] = {};
    EXPECT_TRUE(cables(used()).empty());

    std::vector<tagHEADER*> directors;
    // The cast relies on the tagHEADER standing at the start of tagDIR.
    for (tagDIR* director : plant_.directors)
        directors.push_back(reinterpret_cast<tagHEADER*>(director));
    options().limitObjects[LIMIT_SWITCHES] = directors;
    const size_t throughDirectors = cables(used()).size();
    EXPECT_GT(throughDirectors, 0u);
    // Being strictly between none and all shows that the limiter really sorts cables, as the
    // sample also has cables that reach no director.
    EXPECT_LT(throughDirectors, all);
}

TEST_F(CableReportTest, UnusedCablesAreSortedByLabelInEveryScopeAndAnUnlabelledOneIsQuestionMarks)
{
    // The cables are saved as ZZ-9, unlabelled, AA-1, which is not label order wherever the
    // unlabelled one sorts, so a report in saving order would fail.
    cable_markAsKept(cable_saveNew("ZZ-9", CABLE_SM_JUMPER, "12"), "PROCA.10 --- SW1.C0");
    cable_markAsKept(cable_saveNew("", CABLE_MM_JUMPER, ""), "PROCB.20 --- SW2.C1");
    cable_markAsKept(cable_saveNew("AA-1", CABLE_MM_TRUNK, "3"), "");
    // Nothing is visible or selected and no limit list is filled, yet all three cables are
    // expected in each pass: the scope has no influence on this report.
    for (int32_t scope : {REPORT_SCOPE_ALL, REPORT_SCOPE_VISIBLE, REPORT_SCOPE_SELECTED, REPORT_SCOPE_LIMITED}) {
        SCOPED_TRACE(scope);
        options().scope = scope;
        const ReportNode& root = unused();
        EXPECT_STREQ(result_->reportName, "unused-cable");
        EXPECT_EQ(root.name, "cable-report");
        const std::vector<const ReportNode*> written = cables(root);
        ASSERT_EQ(written.size(), 3u);
        std::vector<std::string> ids;
        for (const ReportNode* cable : written)
            ids.push_back(childValue(*cable, "id"));
        OclTemplate<tagCABLE> kept(4);
        cable_getFilteredSet(0xF4, kept.getOclRef());
        // The expected order comes from the label sort itself, so the place of the unlabelled
        // cable is not fixed in this test.
        sort_cableSetByLabel(kept.getOcl());
        std::vector<std::string> expected;
        for (const tagCABLE* cable : kept.toVector())
            expected.push_back(cable->szName[0] != '\0' ? cable->szName : "????");
        EXPECT_EQ(ids, expected);
        // ZZ-9 is looked up by its id, with index 2 left when it is neither first nor second. The
        // size check above makes all three indexes valid.
        const ReportNode& zz = *written[ids[0] == "ZZ-9" ? 0 : (ids[1] == "ZZ-9" ? 1 : 2)];
        EXPECT_EQ(childValue(zz, "type"), "SM Jumper");
        EXPECT_EQ(childValue(zz, "length"), "12");
        EXPECT_EQ(childValue(zz, "last-usage"), "PROCA.10 --- SW1.C0");
        std::vector<std::string> order;
        for (const ReportNode* child : zz.children)
            order.push_back(child->name);
        EXPECT_EQ(order, (std::vector<std::string>{"id", "type", "length", "last-usage"}));
    }
}

TEST_F(CableReportTest, LabelRowsArePairsOfSixFieldsWithTheNamesSwappedAndQuotedOnlyWhenNeeded)
{
    const std::vector<tagCMINT*> ends = collected(REPORT_SCOPE_ALL, 0);
    ASSERT_FALSE(ends.empty());
    const tagCMINT* end = ends.front();
    const std::string text = rpt_lab_rows(end, "2026-12-20");
    const std::vector<std::string> pair = rows(text);
    ASSERT_EQ(pair.size(), 2u);
    const std::vector<std::string> first = csvFields(pair[0]);
    const std::vector<std::string> second = csvFields(pair[1]);
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 6u);
    // Both rows describe one cable, seen from either side: names A,B in the first row become B,A
    // in the second. The collected end's own name is the second field of the first row.
    EXPECT_EQ(first[0], second[1]);
    EXPECT_EQ(first[1], second[0]);
    EXPECT_EQ(first[1], nameObjectBarTextPtr(end));
    EXPECT_EQ(first[2], "2026-12-20");
    EXPECT_EQ(first[3], end->lpCable->szName);
    EXPECT_EQ(text.find('"'), std::string::npos) << "plain names stay unquoted";

    // A name holding a comma and a quote keeps its row's six fields.
    tagCABLE* cable = end->lpCable;
    // The cable is renamed in place, and end still points to it, so the following calls of
    // rpt_lab_rows() see the new name.
    std::strcpy(cable->szName, "C \"1,2\"");
    const std::vector<std::string> quoted = csvFields(rows(rpt_lab_rows(end, "2026-12-20"))[0]);
    ASSERT_EQ(quoted.size(), 6u);
    EXPECT_EQ(quoted[3], "C \"1,2\"");
    // The raw text is checked as well as the parsed field: the name is enclosed in quotes and each
    // quote within it is doubled.
    EXPECT_NE(rpt_lab_rows(end, "d").find("\"C \"\"1,2\"\"\""), std::string::npos);
}

} // namespace
} // namespace kwbtest
