// The CHPID mapping page of the copy wizard, driven as the user drives it on
// a partition copy of LP1 (P1's CHPIDs 40 and 41, dedicated, and 42, shared,
// of type FC) into X1's channel subsystem 1 (CHPIDs 10, dedicated, and 20,
// shared, of type CNC, and 40, dedicated): the default mapping, the typed
// targets kept as codes and told on Next, duplicates, the span boxes, and a
// row in error scrolled into view.
#include "main/copywiz/copychpids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "copyproc_fixture.h"
#include "main/copywiz/copytargets.h"

namespace maintest {
namespace {

constexpr uint32_t FC = 14, CNC = 3, DEDICATED = 1, SHARED = 3;

class CopyChpidsTest : public CopyProcFixture {
protected:
    void SetUp() override
    {
        CopyProcFixture::SetUp();
        changeModel([&] {
            tagHCHPID* shared = model.chpid(p1, 0x42, 0, FC, SHARED);
            HChpid_bindToMachine(shared, HProc_machine(p1), false);
            model.chpidPart(shared, lp1, 2);
            for (const auto& [number, type, mode] :
                 {std::tuple{0x10u, FC, DEDICATED}, {0x20u, CNC, SHARED}, {0x40u, FC, DEDICATED}}) {
                tagHCHPID* chpid = model.chpid(x1, number, 1, type, mode);
                HChpid_bindToMachine(chpid, HProc_machine(x1), false);
            }
        });
    }
    // The partition copy of LP1 (or of `source`) on its CHPID mapping page,
    // into X1's CSS 1 (or `css`) or into P1; acted on and cancelled.
    void onMapChpids(const char* into, const std::function<void(kwbtest::Dialog&)>& act, tagHPART* source = nullptr,
                     const char* css = "1")
    {
        wizard_ =
            std::make_unique<CopyProcessorWizard>(&(source != nullptr ? source : lp1)->hdr, COPYPROC_PARTITION_PAGES);
        user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            sheet.select(COPYTGT_IDC_PART_PROCESSOR, into);
            if (std::string(into) == "X1")
                sheet.select(COPYTGT_IDC_PART_CSS, css);
            sheet.setText(COPYTGT_IDC_PART_NAME, "LPN");
            user.pump();
            sheet.click(ID_WIZNEXT);
            user.pump();
            act(sheet);
            sheet.cancel();
        });
        wizard_->run(window());
    }
    CopyProcWizardMapCHPIDsPage& page()
    {
        for (int i = 0; i < wizard_->getPageCount(); ++i)
            if (auto* p = dynamic_cast<CopyProcWizardMapCHPIDsPage*>(wizard_->getPage(i)))
                return *p;
        throw std::logic_error("no CHPID mapping page");
    }
    // A CHPID with its channel path, as the copy's rows show it.
    tagHCHPID* boundChpid(tagHPROC* proc, uint32_t number, uint32_t css, uint32_t type, uint32_t mode, uint8_t mask = 0)
    {
        tagHCHPID* chpid = model.chpid(proc, number, css, type, mode, mask);
        HChpid_bindToMachine(chpid, HProc_machine(proc), false);
        return chpid;
    }
    std::vector<int32_t> targets()
    {
        std::vector<int32_t> t;
        for (const CopyChpidMapEntry& e : wizard_->context().chpidMap)
            t.push_back(e.targetChpid);
        return t;
    }
    // Types the row's target and leaves the box, as a click elsewhere does.
    void typeTarget(kwbtest::Dialog& sheet, int row, const std::string& text)
    {
        sheet.setText(COPYCHP_IDC_TARGET + row, text);
        SetFocus(sheet.item(COPYCHP_IDC_TARGET + (row + 1) % 3));
        user.pump();
    }
    void refused(kwbtest::Dialog& sheet, const std::string& text, int row)
    {
        user.answerBox(IDOK, {text, std::nullopt, MB_OK | MB_ICONERROR});
        sheet.click(ID_WIZNEXT);
        user.pump();
        const HWND box = sheet.item(COPYCHP_IDC_TARGET + row);
        EXPECT_TRUE(GetFocus() == box || IsChild(box, GetFocus())) << "row " << row;
    }

    std::unique_ptr<CopyProcessorWizard> wizard_;
};

TEST_F(CopyChpidsTest, EachCHPIDKeepsItsNumberUnlessADedicatedOneHoldsItInTheTarget)
{
    onMapChpids("X1", [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(targets(), (std::vector<int32_t>{-1, 0x41, 0x42})) << "40 is X1's, dedicated";
        EXPECT_EQ(sheet.text(COPYCHP_IDC_TARGET), "");
        EXPECT_EQ(sheet.text(COPYCHP_IDC_TARGET + 1), "41");
        EXPECT_FALSE(wizard_->context().chpidMapStale);
        // The list of a row holds the numbers it may take; focus rebuilds it.
        SetFocus(sheet.item(COPYCHP_IDC_TARGET + 2));
        user.pump();
        const std::vector<std::string> items = sheet.items(COPYCHP_IDC_TARGET + 2);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), "") << "not copied";
        EXPECT_EQ(items.back(), "42") << "its own, last";
        for (const std::string& item : items)
            EXPECT_NE(item.rfind("10", 0), 0u) << "a dedicated CHPID of X1 is no target: " << item;
    });
}

TEST_F(CopyChpidsTest, TypedTargetsAreKeptAsCodesAndToldOnNextWithTheirRowSelected)
{
    struct Case {
        int row;
        const char* typed;
        int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {1, "ZZ", COPYCHP_NOT_A_NUMBER, "Invalid value. Reenter."},
        {2, "20", COPYCHP_OTHER_TYPE, "The source and the target CHPID must be of the same type and operation mode."},
        {2, "10", COPYCHP_TARGET_DEDICATED,
         "The target CHPID 10 is dedicated or reconfigurable.\n"
         "Mapping to it is not possible."},
        {1, "10", COPYCHP_SOURCE_DEDICATED,
         "The source CHPID 41 is dedicated or reconfigurable.\n"
         "You can map it to a new CHPID only."},
    };
    onMapChpids("X1", [&](kwbtest::Dialog& sheet) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.typed);
            typeTarget(sheet, k.row, k.typed);
            EXPECT_EQ(targets()[static_cast<size_t>(k.row)], k.code);
            refused(sheet, k.message, k.row);
            typeTarget(sheet, k.row, k.row == 1 ? "41" : "42");
        }
        // Typed text is cut to two characters before it is read.
        typeTarget(sheet, 2, "1A5");
        EXPECT_EQ(targets()[2], 0x1A);
        EXPECT_STREQ(wizard_->context().chpidMap[2].targetText, "1A");
    });
}

TEST_F(CopyChpidsTest, SourcesMappedToOneNumberAreToldWithTheirCount)
{
    onMapChpids("X1", [&](kwbtest::Dialog& sheet) {
        typeTarget(sheet, 1, "1A");
        typeTarget(sheet, 2, "1A");
        refused(sheet,
                "The source CHPIDs 41 and 42  have been mapped to the same target CHPID 1A.\n"
                "Only 1 source CHPID may be mapped to any target one. Please, respecify!",
                2);
        typeTarget(sheet, 0, "1A");
        refused(sheet,
                "The source CHPIDs 40 and 41 (and 1 other source CHPIDs) have been mapped to the same target CHPID "
                "1A.\nOnly 1 source CHPID may be mapped to any target one. Please, respecify!",
                1);
    });
}

TEST_F(CopyChpidsTest, IntoAProcessorOfOneChannelSubsystemNothingIsSpanned)
{
    onMapChpids("P1", [&](kwbtest::Dialog& sheet) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(sheet.text(COPYCHP_IDC_SPAN + row), "None");
            EXPECT_FALSE(sheet.enabled(COPYCHP_IDC_SPAN + row));
        }
        for (const CopyChpidMapEntry& e : wizard_->context().chpidMap)
            EXPECT_EQ(e.spanningMask, 0);
    });
}

TEST_F(CopyChpidsTest, OnlyAChpidSharedInOneWayAndWithoutPartnerMaySpan)
{
    struct Case {
        const char* name;
        uint32_t type;
        uint32_t mode;
        bool managed;
        bool partner;
        bool spans;
    };
    const Case cases[] = {
        {"shared FC", FC, SHARED, false, false, true},
        {"shared CFS", kwbtest::CHPID_CFS, SHARED, false, false, true},
        {"dedicated", FC, DEDICATED, false, false, false},
        {"reconfigurable", FC, 2, false, false, false},
        {"managed", FC, SHARED, true, false, false},
        {"with a coupling partner", kwbtest::CHPID_CFS, SHARED, false, true, false},
        {"parallel BL", 1, SHARED, false, false, false},
        {"parallel CNC", CNC, SHARED, false, false, false},
        {"parallel CVC", 5, SHARED, false, false, false},
        {"CTC", 4, SHARED, false, false, false},
        {"CFR", kwbtest::CHPID_CFR, SHARED, false, false, false},
        {"ICS", 20, SHARED, false, false, false},
        {"type 29", 29, SHARED, false, false, false},
    };
    uint32_t number = 0x60;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tagHCHPID* chpid = nullptr;
        changeModel([&] {
            chpid = model.chpid(p1, number++, 0, k.type, k.mode, 0, k.managed);
            if (k.partner)
                chpid->lpHChpidCF = model.chpid(p1, number++, 0, kwbtest::CHPID_CFR, SHARED);
        });
        EXPECT_EQ(CopyProcWizardMapCHPIDsPage::canSpan(chpid), k.spans);
    }
}

// The rules of a target number, first rule that decides, against X1's
// CSS 1 with CHPIDs 21 (shared), 22 and 23 (spanned with CSS 0, whose
// instance of 23 has a coupling partner) beside 10, 20 and 40.
TEST_F(CopyChpidsTest, ATargetNumberIsTakenByTheFirstRuleThatDecides)
{
    constexpr uint32_t SPANNED = CHPID_ACCESS_SPAN;
    tagHCHPID* coupled = nullptr;
    changeModel([&] {
        model.chpid(x1, 0x21, 1, FC, SHARED);
        for (uint32_t css : {0u, 1u}) {
            model.chpid(x1, 0x22, css, FC, SPANNED, 0xC0);
            tagHCHPID* instance = model.chpid(x1, 0x23, css, FC, SPANNED, 0xC0);
            if (css == 0)
                instance->lpHChpidCF = model.chpid(x1, 0x70, 0, kwbtest::CHPID_CFR, SHARED);
        }
        // Not in LP1's lists: a source of the table only.
        coupled = model.chpid(p1, 0x43, 0, FC, SHARED);
        coupled->lpHChpidCF = model.chpid(p1, 0x71, 0, kwbtest::CHPID_CFR, SHARED);
    });
    struct Case {
        const char* rule;
        int source; // 0 the dedicated 41, 1 the shared 42, 2 the coupled 43
        int32_t number;
        bool allowed;
    };
    const Case cases[] = {
        {"not copied", 1, -1, true},
        {"a number free in the target CSS, also for a dedicated source", 0, 0x30, true},
        {"its own target, mapped once", 0, 0x41, true},
        {"a number another entry maps to", 1, 0x41, false},
        {"a dedicated source onto an existing CHPID", 0, 0x21, false},
        {"onto a dedicated CHPID", 1, 0x10, false},
        {"onto a CHPID of another type", 1, 0x20, false},
        {"onto a shared CHPID of its type", 1, 0x21, true},
        {"onto a spanned CHPID without partner", 1, 0x22, true},
        {"onto a spanned CHPID whose first instance has a partner", 1, 0x23, false},
        {"a source with a partner onto a spanned CHPID of another CSS", 2, 0x22, false},
    };
    onMapChpids("X1", [&](kwbtest::Dialog&) {
        ASSERT_EQ(targets(), (std::vector<int32_t>{-1, 0x41, 0x42}));
        CopyChpidMapEntry third;
        third.sourceChpid = coupled;
        third.chpidNumber = 0x43;
        const CopyChpidMapEntry* sources[] = {&wizard_->context().chpidMap[1], &wizard_->context().chpidMap[2], &third};
        for (const Case& k : cases)
            EXPECT_EQ(page().canMapTo(*sources[k.source], k.number), k.allowed) << k.rule;
    });
}

// A spanned coupling CHPID of LX1 (X1's CSS 1, its CSS 0 instance with the
// partner) keeps its number when LX1 is copied within CSS 1, its spanning
// fixed; copied into CSS 0 it cannot keep it.
TEST_F(CopyChpidsTest, ASpannedCouplingChpidKeepsItsNumberOnlyWithinItsOwnChannelSubsystem)
{
    tagHPART* lx1 = nullptr;
    changeModel([&] {
        for (tagHPART* part : listOf(x1))
            lx1 = std::string(part->szName) == "LX1" ? part : lx1;
        std::strcpy(lx1->szUsage, "OS");
        for (uint32_t css : {0u, 1u}) {
            tagHCHPID* instance = boundChpid(x1, 0x30, css, kwbtest::CHPID_CFS, CHPID_ACCESS_SPAN, 0xC0);
            if (css == 0)
                instance->lpHChpidCF = boundChpid(x1, 0x31, 0, kwbtest::CHPID_CFR, SHARED);
            else
                model.chpidPart(instance, lx1, 2);
        }
    });
    struct Case {
        const char* css;
        int32_t target;
        const char* span;
        uint8_t mask;
    };
    for (const Case& k : {Case{"1", 0x30, "CSS 0", 0xC0}, Case{"0", -1, "None", 0}}) {
        SCOPED_TRACE(k.css);
        onMapChpids(
            "X1",
            [&](kwbtest::Dialog& sheet) {
                const std::vector<CopyChpidMapEntry>& map = wizard_->context().chpidMap;
                const auto row = std::find_if(map.begin(), map.end(),
                                              [](const CopyChpidMapEntry& e) { return e.chpidNumber == 0x30; });
                ASSERT_NE(row, map.end());
                const int r = static_cast<int>(row - map.begin());
                EXPECT_EQ(row->targetChpid, k.target);
                EXPECT_EQ(row->spanningMask, k.mask);
                EXPECT_EQ(sheet.text(COPYCHP_IDC_SPAN + r), k.span);
                EXPECT_FALSE(sheet.enabled(COPYCHP_IDC_SPAN + r));
                SetFocus(sheet.item(COPYCHP_IDC_SPAN + r));
                user.pump();
                EXPECT_FALSE(sheet.enabled(COPYCHP_IDC_SPAN + r)) << "its list does not open it";
            },
            lx1, k.css);
    }
}

// 42 spanned with CSS 0 (where X1 has a 42 of its type) and then typed to
// 50, which no other CSS has: Next asks, and No returns to the row's "Span
// with" box, where the user sees what it holds; the next Next goes on.
TEST_F(CopyChpidsTest, ATargetThatCannotKeepItsSpanningAsksOnNext)
{
    changeModel([&] { boundChpid(x1, 0x42, 0, FC, SHARED); });
    std::string after;
    onMapChpids("X1", [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(COPYCHP_IDC_SPAN + 2), "None");
        ASSERT_TRUE(sheet.enabled(COPYCHP_IDC_SPAN + 2));
        SetFocus(sheet.item(COPYCHP_IDC_SPAN + 2));
        user.pump();
        EXPECT_EQ(sheet.items(COPYCHP_IDC_SPAN + 2), (std::vector<std::string>{"CSS 0", "None"}));
        sheet.select(COPYCHP_IDC_SPAN + 2, "CSS 0");
        user.pump();
        EXPECT_EQ(wizard_->context().chpidMap[2].spanningMask, 0xC0);
        SetFocus(sheet.item(COPYCHP_IDC_TARGET + 2));
        user.pump();
        sheet.setText(COPYCHP_IDC_TARGET + 2, "50");
        user.answerBox(IDNO, {"The target CHPID 50 can not be spanned with 'CSS 0'.\n"
                              "Therefore, 'Spanned with' is set to 'None'. Is this what you want?",
                              std::nullopt, MB_YESNO | MB_ICONWARNING});
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(wizard_->context().chpidMap[2].targetChpid, 0x50);
        EXPECT_EQ(wizard_->context().chpidMap[2].spanningMask, 0x40);
        EXPECT_EQ(sheet.caption(), "Copy Partition - Map CHPIDs");
        EXPECT_EQ(GetFocus(), sheet.item(COPYCHP_IDC_SPAN + 2));
        sheet.click(ID_WIZNEXT);
        user.pump();
        after = sheet.caption();
    });
    EXPECT_EQ(after, "Copy Partition - Repeat or Upgrade?");
}

// Twenty rows, more than the page shows: an error in the last is scrolled
// up to the last visible row, whose box then has the focus.
TEST_F(CopyChpidsTest, ARowInErrorOutsideTheWindowIsScrolledIntoView)
{
    changeModel([&] {
        for (uint32_t number = 0x50; number < 0x61; ++number)
            model.chpidPart(boundChpid(p1, number, 0, FC, SHARED), lp1, 2);
    });
    onMapChpids("X1", [&](kwbtest::Dialog& sheet) {
        CopyProcWizardMapCHPIDsPage& p = page();
        const int last = p.getEntryCount() - 1;
        ASSERT_EQ(last, 19);
        ASSERT_GT(p.getScrollRange(), 0) << "the rows do not fit";
        SendMessage(p.getHwnd(), WM_VSCROLL, SB_BOTTOM, 0);
        typeTarget(sheet, last, "ZZ");
        SendMessage(p.getHwnd(), WM_VSCROLL, SB_TOP, 0);
        ASSERT_EQ(p.getScrollPosition(), 0);
        ASSERT_FALSE(sheet.visible(COPYCHP_IDC_TARGET + last));
        refused(sheet, "Invalid value. Reenter.", last);
        EXPECT_EQ(p.getScrollPosition(), last - p.getVisibleRows() + 1);
        EXPECT_TRUE(sheet.visible(COPYCHP_IDC_TARGET + last));
    });
}

} // namespace
} // namespace maintest
