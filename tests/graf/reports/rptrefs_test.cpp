/*
 * Checks the two lists a print job keeps beside its pages: the contents lines and the page
 * references of model objects. Both take their page from the shared rpt_page().pageNumber, so a
 * test sets that number and then adds an entry or a reference. The fixture begins both lists
 * before a test and ends them after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graf/rptmain.h"
#include "objs/records.h"

namespace {

class ReportRefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rpt_beginContents();
        rpt_beginPageRefs();
    }
    void TearDown() override
    {
        rpt_endPageRefs();
        rpt_endContents();
        // The page number is shared state and would otherwise carry into the next test.
        rpt_page().pageNumber = 1;
    }
    // Stand-ins for model objects: only their addresses count.
    tagHEADER a{};
    tagHEADER b{};
};

TEST_F(ReportRefsTest, ContentsLinesCarryTheirPage)
{
    // A level indents by four blanks, so level 2 gives eight. A null title leaves a single blank
    // without a page, and 3000 characters come through uncut.
    rpt_page().pageNumber = 3;
    rpt_addContentsEntry("Title", 1);
    rpt_addContentsEntry(nullptr, 1);
    rpt_addContentsEntry("Cables", 0);
    rpt_page().pageNumber = 12;
    rpt_addContentsEntry("Switch 01", 2);
    const std::string long_(3000, 't');
    rpt_addContentsEntry(long_.c_str(), 1);
    EXPECT_EQ(rpt_page().contents, (std::vector<std::string>{"    Title \t 3", " ", "Cables \t 3",
                                                             "        Switch 01 \t 12", "    " + long_ + " \t 12"}));
    rpt_endContents();
    EXPECT_TRUE(rpt_page().contents.empty());
}

// Each case a sequence of (page, bold) references of one object and the
// text they leave.
TEST_F(ReportRefsTest, APageIsRecordedOnceAsItWasFirst)
{
    const struct {
        std::vector<std::pair<uint32_t, bool>> refs;
        const char* text;
    } cases[] = {
        {{{3, false}, {3, false}}, "3"},
        {{{3, false}, {3, true}}, "3"},
        {{{3, true}, {3, false}}, "B3"},
        {{{3, false}, {5, true}}, "3,B5"},
        {{{3, false}, {5, true}, {5, false}, {7, false}}, "3,B5,7"},
        {{{3, false}, {5, false}, {3, false}}, "3,5,3"},
        {{{12, true}, {120, false}}, "B12,120"},
    };
    for (const auto& c : cases) {
        // Starts the object afresh; the cases share it.
        rpt_beginPageRefs();
        // Just the latest page is compared: 5 after 5 is dropped, but 3, 5, 3 stays "3,5,3".
        for (auto [page, bold] : c.refs) {
            rpt_page().pageNumber = page;
            rpt_addPageRef(&a, bold, 0);
        }
        EXPECT_EQ(rpt_getPageRef(&a), c.text);
        EXPECT_EQ(rpt_getPageRef(&b), "") << "another object has none";
    }
}

TEST_F(ReportRefsTest, TheOffsetNamesALaterPageAndTheEndClearsEverything)
{
    rpt_page().pageNumber = 3;
    // Page 3 with offset 2 is recorded as 5.
    rpt_addPageRef(&a, false, 2);
    rpt_addPageRef(&b, true, 0);
    EXPECT_EQ(rpt_getPageRef(&a), "5");
    EXPECT_EQ(rpt_getPageRef(&b), "B3");
    rpt_endPageRefs();
    EXPECT_EQ(rpt_getPageRef(&a), "");
    EXPECT_EQ(rpt_getPageRef(&b), "");
}

} // namespace
