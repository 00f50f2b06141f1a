// The CHPID mapping page of the copy wizard, driven as the user drives it on
// a partition copy of LP1 (P1's CHPIDs 40 and 41, dedicated, and 42, shared,
// of type FC) into X1's channel subsystem 1 (CHPIDs 10, dedicated, and 20,
// shared, of type CNC, and 40, dedicated): the default mapping, the typed
// targets kept as codes and told on Next, duplicates, the span boxes, and a
// row in error scrolled into view.
#include "main/copywiz/copychpids.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The partition copy of LP1 on its CHPID mapping page, into X1's CSS 1
    // or into P1; acted on and cancelled.
    void onMapChpids(const char* into, const std::function<void(kwbtest::Dialog&)>& act)
    {
        wizard_ = std::make_unique<CopyProcessorWizard>(&lp1->hdr, COPYPROC_PARTITION_PAGES);
        user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            sheet.select(COPYTGT_IDC_PART_PROCESSOR, into);
            if (std::string(into) == "X1")
                sheet.select(COPYTGT_IDC_PART_CSS, "1");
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
        uint32_t managed;
        bool spans;
    };
    const Case cases[] = {
        {"shared FC", FC, SHARED, 'N', true},      {"dedicated", FC, DEDICATED, 'N', false},
        {"reconfigurable", FC, 2, 'N', false},     {"managed", FC, SHARED, 'Y', false},
        {"parallel CNC", CNC, SHARED, 'N', false}, {"CTC", 4, SHARED, 'N', false},
    };
    uint32_t number = 0x60;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tagHCHPID* chpid = nullptr;
        changeModel([&] { chpid = model.chpid(p1, number++, 0, k.type, k.mode); });
        chpid->eManaged = k.managed;
        EXPECT_EQ(CopyProcWizardMapCHPIDsPage::canSpan(chpid), k.spans);
    }
}

} // namespace
} // namespace maintest
