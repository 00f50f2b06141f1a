// ARRANGE_CONTROL_UNITS on the bundled sample's DASD01: the three pairs of
// lists of its two segments, the arrows, the arrangement applied in one
// unit on OK and nothing changed by Cancel; an arrangement beyond a
// segment's limits is backed out with the dialog kept.
#include "main/pcuphys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>

#include "ctrlstruct_fixture.h"
#include "di/cmint.h"
#include "di/ctrlchange.h"
#include "di/join.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"

namespace maintest {
namespace {

class ArrangeUnitsTest : public CtrlStructTest {
protected:
    void SetUp() override
    {
        CtrlStructTest::SetUp();
        dasd01 = controllerNamed("DASD01");
        ASSERT_NE(dasd01, nullptr);
    }
    int64_t arrange(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, std::move(act));
        return DialogBoxParam(main_getModule(), PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, window(),
                              pcuphys2_arrangeControlUnitsProc, reinterpret_cast<LPARAM>(dasd01));
    }
    // The connection texts of the segment's CU interfaces that lead up to
    // something.
    static Texts connections(const tagSEGMENT* segment)
    {
        Texts texts;
        for (const tagCUINT* cuInt : cuIntsOf(segment))
            if (cmInt_logSuper(cuInt) != nullptr) {
                char text[RINGSTRING_SIZE] = {};
                connectionText(cuInt, text, sizeof text);
                texts.emplace_back(text);
            }
        return texts;
    }
    static const tagCTRLUNIT* unitNumbered(const tagSEGMENT* segment, uint32_t number)
    {
        for (int32_t u = 0; u < vla_size(segment->vlaCtrlunits); ++u) {
            const auto* unit = at<tagCTRLUNIT>(segment->vlaCtrlunits, u);
            if (unit->lpHCu->ulCuNumber == number)
                return unit;
        }
        return nullptr;
    }

    tagCONTROLLER* dasd01 = nullptr;
};

TEST_F(ArrangeUnitsTest, TheListsShowEachSegmentsConnectionsUnitsAndStrings)
{
    const tagSEGMENT* s0 = segmentOf(dasd01, 0);
    const tagSEGMENT* s1 = segmentOf(dasd01, 1);
    ASSERT_FALSE(connections(s0).empty());
    EXPECT_EQ(arrange([&](kwbtest::Dialog& d) {
                  EXPECT_EQ(d.caption(), "Arrange Control Units and Connections");
                  EXPECT_EQ(d.text(PCUPHYS_IDC_AU_CONTROLLER), "DASD01");
                  EXPECT_EQ(d.text(PCUPHYS_IDC_AU_SEGMENT_0), s0->szName);
                  EXPECT_EQ(d.text(PCUPHYS_IDC_AU_SEGMENT_1), s1->szName);
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_CUINTS_0), connections(s0));
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_CUINTS_1), connections(s1));
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_UNITS_0), Texts{"1000"});
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_UNITS_1), Texts{"1100"});
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_STRINGS_0), Texts{"DASD01-0 (1000)"});
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_STRINGS_1), Texts{"DASD01-1 (1100)"});
                  for (int id : {PCUPHYS_IDC_AU_CUINTS_0, PCUPHYS_IDC_AU_UNITS_0, PCUPHYS_IDC_AU_STRINGS_0})
                      EXPECT_EQ(d.selection(id), 0) << id;
                  for (int id : {PCUPHYS_IDC_AU_CUINTS_RIGHT, PCUPHYS_IDC_AU_UNITS_RIGHT, PCUPHYS_IDC_AU_STRINGS_RIGHT})
                      EXPECT_TRUE(d.enabled(id)) << id;
                  for (int id : {PCUPHYS_IDC_AU_CUINTS_LEFT, PCUPHYS_IDC_AU_UNITS_LEFT, PCUPHYS_IDC_AU_STRINGS_LEFT})
                      EXPECT_FALSE(d.enabled(id)) << id;
                  d.cancel();
              }),
              0);
}

// The arrows move a line to the end of the opposite list; Cancel changes
// nothing, OK applies the arrangement in one unit that Undo takes back.
TEST_F(ArrangeUnitsTest, AnArrowMovesALineAndOkAppliesTheArrangement)
{
    tagSEGMENT* s0 = segmentOf(dasd01, 0);
    tagSEGMENT* s1 = segmentOf(dasd01, 1);
    auto moveUnit = [&](kwbtest::Dialog& d) {
        d.select(PCUPHYS_IDC_AU_UNITS_1, 0);
        EXPECT_TRUE(d.enabled(PCUPHYS_IDC_AU_UNITS_LEFT));
        EXPECT_FALSE(d.enabled(PCUPHYS_IDC_AU_UNITS_RIGHT));
        EXPECT_EQ(d.selection(PCUPHYS_IDC_AU_UNITS_0), -1);
        d.click(PCUPHYS_IDC_AU_UNITS_LEFT);
        EXPECT_EQ(d.items(PCUPHYS_IDC_AU_UNITS_0), (Texts{"1000", "1100"}));
        EXPECT_TRUE(d.items(PCUPHYS_IDC_AU_UNITS_1).empty());
        EXPECT_EQ(d.selection(PCUPHYS_IDC_AU_UNITS_0), 1);
        EXPECT_TRUE(d.enabled(PCUPHYS_IDC_AU_UNITS_RIGHT));
        EXPECT_FALSE(d.enabled(PCUPHYS_IDC_AU_UNITS_LEFT));
    };
    expectStoreUnchanged([&] {
        EXPECT_EQ(arrange([&](kwbtest::Dialog& d) {
                      moveUnit(d);
                      d.doubleClick(PCUPHYS_IDC_AU_STRINGS_0, 0);
                      EXPECT_EQ(d.items(PCUPHYS_IDC_AU_STRINGS_1).back(), "DASD01-0 (1000)");
                      d.cancel();
                  }),
                  0);
    });

    EXPECT_EQ(arrange([&](kwbtest::Dialog& d) {
                  moveUnit(d);
                  d.ok();
              }),
              1);
    EXPECT_NE(unitNumbered(s0, 0x1100), nullptr);
    EXPECT_EQ(unitNumbered(s1, 0x1100), nullptr);
    EXPECT_EQ(undoText(), "Undo Controller rearrangement\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_EQ(unitNumbered(s0, 0x1100), nullptr);
    EXPECT_NE(unitNumbered(s1, 0x1100), nullptr);
}

// A device interface with two strings names both, each followed by the
// control units of this controller its devices belong to: DASD02's string
// joined to DASD01's first device interface shows none.
TEST_F(ArrangeUnitsTest, AStringLineNamesEveryStringWithItsOwnControlUnits)
{
    tagSEGMENT* s0 = segmentOf(dasd01, 0);
    tagDEVINT* d0 = at<tagDEVINT>(at<tagDA>(s0->vlaDAs, 0)->vlaDevInts, 0);
    tagSEGMENT* other = segmentOf(controllerNamed("DASD02"), 0);
    tagDEVINT* from = at<tagDEVINT>(at<tagDA>(other->vlaDAs, 0)->vlaDevInts, 0);
    ASSERT_GT(vla_size(from->vlaHosInts), 0);
    auto* hosInt = at<tagHOSINT>(from->vlaHosInts, 0);
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(hosInt->lpHos, name, sizeof name);
    uow_start(__FILE_NAME__, __LINE__);
    hosInt_removeFromDevInt(hosInt);
    hosInt_joinToDevInt(hosInt, d0, nullptr);
    ASSERT_TRUE(uow_end("setup"));
    dropUnits();
    arrange([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUPHYS_IDC_AU_STRINGS_0), Texts{"DASD01-0 (1000), " + std::string(name)});
        d.cancel();
    });
}

// More connections than a segment's adapters can take (the sample's
// description gives each adapter one interface): the arrangement is
// backed out, the limit is named and the dialog stays.
TEST_F(ArrangeUnitsTest, AnArrangementBeyondASegmentsAdaptersIsBackedOutAndTheDialogStays)
{
    tagSEGMENT* s0 = segmentOf(dasd01, 0);
    const tagCUINT* cabled = cuIntsOf(s0).front();
    ASSERT_NE(cabled->lpSuper, nullptr);
    uow_start(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(segment_changeAdapterNumbers(s0, 3, vla_size(s0->vlaDAs), window()));
    for (int32_t a = 0; a < 3; ++a)
        ASSERT_TRUE(CA_changeInterfaceNumber(at<tagCA>(s0->vlaCAs, a), 16, window()));
    for (tagCUINT* cuInt : cuIntsOf(s0)) {
        undo_save(&cuInt->cm.hdr);
        cuInt->lpSuper = cabled->lpSuper;
    }
    ASSERT_TRUE(uow_end("setup"));
    dropUnits();
    EXPECT_EQ(arrange([&](kwbtest::Dialog& d) {
                  ASSERT_EQ(d.items(PCUPHYS_IDC_AU_CUINTS_0).size(), 48u);
                  user.answerBox(IDOK, kwbtest::BoxMatch{"Segment " + std::string(s0->szName) +
                                                             " would need more than 32 channel adapters.",
                                                         std::nullopt, MB_OK | MB_ICONERROR});
                  expectStoreUnchanged([&] { d.ok(); });
                  EXPECT_EQ(d.items(PCUPHYS_IDC_AU_CUINTS_0).size(), 48u);
                  d.cancel();
              }),
              0);
}

} // namespace
} // namespace maintest
