// The editor of a pending CU-CHPID list's attributes on its two templates,
// against the HOM server stand-in in-process: the template by its offset
// field, the processors shown, the starting CUADD proposed past those the
// controller uses, the proposals while typing and their checks at OK, and
// OK recording in the list's entries without sending anything.
#include "main/ctrl/cuprocdefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "cuproc_fixture.h"
#include "di/hcuchpidlist.h"
#include "main/windialog.h"
#include "objs/obuhcp.h"
#include "plat/driver.h"
#include "plat/screen.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The pending list addresses processors and channel subsystems alike as tagHCP. The cast makes no
// new object, so the result serves as the key for the same entry in later find() calls.
tagHCP* hcpOf(tagHPROC* proc)
{
    return reinterpret_cast<tagHCP*>(proc);
}

// The tests build on control unit 0100, defined to P1 with CUADD 1 (d1) and to P2 with CUADD 2
// (d2), while P3 has no definition to it. Edits land in an HCuChpidList that each test owns, so
// its entries are what to check after the call.
class CuPendingTest : public CuProcTest {
protected:
    // Gives 1 when OK recorded the attributes, and 0 after Cancel or when no dialog could be
    // opened.
    int32_t editSingle(HCuChpidList& list, const std::vector<tagHCP*>& processors)
    {
        return pcuhcu_editPendingCuProcAttrs(window(), list, {cu}, processors, 0, PCUHCU_EDIT_DEFINITION_DIALOG,
                                             PCUHCU_EDIT_DEFINITION_HELP);
    }
    // The number of control units matters here: with more than one the offset field is open and
    // spaces their CUADDs, with one it is disabled.
    int32_t editMultiple(HCuChpidList& list, const std::vector<tagHCU*>& cus, const std::vector<tagHCP*>& processors)
    {
        return pcuhcu_editPendingCuProcAttrs(window(), list, cus, processors, 0, PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG,
                                             PCUHCU_EDIT_MULTIPLE_DEFINITION_HELP);
    }
    // Three control units of the controller, the further two defined to P1
    // with CUADD 3 and none; the controller's CUADDs in use are 00, 01 and
    // 03 once CU 0100's P1 and P2 definitions take 0 and 1.
    std::vector<tagHCU*> threeUnits()
    {
        // The further units go into the same segment so that their CUADDs count as used by the
        // same controller.
        tagSEGMENT* segment = HCu_findSegment(cu);
        tagHCU* second = addTo(segment, 0x101);
        tagHCU* third = addTo(segment, 0x102);
        uow_startNull(__FILE_NAME__, __LINE__);
        model.cuProc(second, p1, 0)->ulCuAddr = 3;
        // 255 is how a definition without a CUADD is stored, so this one takes no address from the
        // controller.
        model.cuProc(third, p1, 0)->ulCuAddr = 255;
        d1->ulCuAddr = 0;
        d2->ulCuAddr = 1;
        uow_end("");
        ready();
        return {cu, second, third};
    }
    // Sends the change notification itself, as typing would. SendMessage returns only when the
    // dialog has handled it, so the proposals can be read on the next line.
    static void typeOffset(kwbtest::Dialog& d, const char* text)
    {
        put(d, PCUPROC_IDC_OFFSET, text);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(PCUPROC_IDC_OFFSET, EN_CHANGE),
                    reinterpret_cast<LPARAM>(d.item(PCUPROC_IDC_OFFSET)));
    }
};

TEST_F(CuPendingTest, TheSingleTemplateRecordsInTheListAndSendsNothing)
{
    HCuChpidList list(cu);
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Control Unit <=> Processor Definitions");
        EXPECT_EQ(d.text(PCUPROC_IDC_CU_NUMBER), "0100");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "*") << "two processors";
        EXPECT_EQ(d.text(PCUPROC_IDC_UNIT_ADDRESS), "00") << "P1's, the first";
        EXPECT_EQ(d.text(PCUPROC_IDC_UNITS), "16");
        EXPECT_EQ(d.text(PCUPROC_IDC_MORE_RANGES), "(2 additional ranges)");
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "1");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROTOCOL), "S4");
        // A range needs at least one unit. The refusal keeps the dialog open with the focus on the
        // field, so the same handler can go on with a valid value.
        put(d, PCUPROC_IDC_UNITS, "0");
        user.answerBox(IDOK, box(kInvalidValue));
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_UNITS);
        put(d, PCUPROC_IDC_UNITS, "8");
        put(d, PCUPROC_IDC_CUADD, "FF");
        put(d, PCUPROC_IDC_PROTOCOL, "d");
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(editSingle(list, {hcpOf(p1), hcpOf(p2)}), 1);
    // The template showed P1's values, but OK writes them to the entries of both processors.
    for (tagHPROC* p : {p1, p2}) {
        HCuProcEntry& entry = list.find(hcpOf(p));
        EXPECT_EQ(entry.getCuAddr(), 255u);
        // FF has the same value, 255, as a CUADD not given, so the entry needs its own flag to
        // tell the two apart.
        EXPECT_TRUE(entry.cuAddrIsSet()) << "FF entered is given";
        EXPECT_EQ(entry.getProtocol(), 1u);
        const std::vector<tagHCUPROC_UNITADDRRNG> ranges = entry.getUARanges();
        ASSERT_EQ(ranges.size(), 3u);
        EXPECT_EQ(ranges[0].ulUnitAddr, 0u);
        // The range is kept as the count less one: 8 units entered become 7. Only the first range
        // is edited; the two additional ones stay, the last still starting at 80.
        EXPECT_EQ(ranges[0].ulUnitAddrRange, 7u);
        EXPECT_EQ(ranges[2].ulUnitAddr, 0x80u);
    }
    EXPECT_EQ(d1->ulCuAddr, 1u) << "the host objects are the caller's to change";
    EXPECT_EQ(attributeUpdates(), 0u);
    EXPECT_EQ(helpTopics(), Strings{"5347"});
    // An empty CUADD records none; Cancel records nothing.
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUPROC_IDC_CUADD, "");
        d.ok();
    });
    // The same list is used again, so P1's entry still holds FF from the first edit and the empty
    // field has to clear it.
    EXPECT_EQ(editSingle(list, {hcpOf(p1)}), 1);
    EXPECT_FALSE(list.find(hcpOf(p1)).cuAddrIsSet());
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, PCUPROC_IDC_CUADD, "3");
        d.cancel();
    });
    EXPECT_EQ(editSingle(list, {hcpOf(p1)}), 0);
    EXPECT_FALSE(list.find(hcpOf(p1)).cuAddrIsSet());
}

TEST_F(CuPendingTest, TheProcessorLineNamesChannelSubsystemsOfOneProcessor)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* px = proc("PX", true);
    tagHCS* css0 = model.cs(px, 0);
    tagHCS* css1 = model.cs(px, 1);
    uow_end("");
    ready();
    struct Case {
        std::vector<tagHCP*> processors;
        const char* shown;
    };
    // Subsystems of one processor are named together. As soon as two processors are involved, even
    // one subsystem beside a whole processor, the line shows only "*".
    const Case cases[] = {
        {{reinterpret_cast<tagHCP*>(css0), reinterpret_cast<tagHCP*>(css1)}, "PX.[0/&1]"},
        {{hcpOf(p1), hcpOf(p2)}, "*"},
        {{reinterpret_cast<tagHCP*>(css0), hcpOf(p1)}, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A fresh list for each case, so no entry of an earlier one is carried over.
        HCuChpidList list(cu);
        user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), c.shown);
            d.cancel();
        });
        EXPECT_EQ(editSingle(list, c.processors), 0);
    }
}

TEST_F(CuPendingTest, AnEntryWhoseDefaultsFailedOpensNoDialog)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* p4 = proc("P4");
    uow_end("");
    ready();
    HCuChpidList list(cu);
    // P4 has no definition to the control unit, so its entry must ask the host for defaults, and
    // that request is made to fail. No dialog answer is queued; the call returns 0 and the error
    // stays with the entry.
    failNext(HRB_GETLINK);
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(editSingle(list, {hcpOf(p4)}), 0); });
    EXPECT_TRUE(list.find(hcpOf(p4)).hasError());
}

TEST_F(CuPendingTest, TheMultipleTemplateProposesEachUnitsCuaddFromTheStartAndOffset)
{
    const std::vector<tagHCU*> cus = threeUnits();
    HCuChpidList list(cu);
    user.answerDialog(PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Add Control Unit <=> Processor Definitions");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROCESSOR), "P3");
        EXPECT_EQ(d.text(PCUPROC_IDC_TYPE_MODEL), "6639");
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "02") << "the lowest the controller does not use";
        EXPECT_EQ(d.text(PCUPROC_IDC_OFFSET), "01");
        EXPECT_TRUE(d.enabled(PCUPROC_IDC_OFFSET));
        // With 00, 01 and 03 in use the start is 02. Only the start is chosen to be unused: the
        // units after it simply add the offset, so 0101 is offered 03 although the controller has
        // it.
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,02) (0101,03) (0102,04) ");
        typeInto(d, PCUPROC_IDC_CUADD, "10");
        typeOffset(d, "70");
        // Each unit adds the offset once more: 10, 10 + 70 = 80, 80 + 70 = F0, all in hex.
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,10) (0101,80) (0102,F0) ");
        typeOffset(d, "80");
        // 10 + 2 * 80 is 110, beyond FF, so the third unit has no CUADD to show. The backslash
        // keeps the two question marks and the parenthesis from being read as a trigraph.
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,10) (0101,90) (0102,?\?) ");
        user.answerBox(IDOK, box("CUADD offset 80 is too large: last CUADD would exceed FF"));
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_OFFSET);
        // While typing, an offset of 0 is reckoned as 1 so that the proposals stay distinct; OK
        // still refuses it.
        typeOffset(d, "0");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,10) (0101,11) (0102,12) ") << "0 shows as 1";
        user.answerBox(IDOK, box(kInvalidValue));
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_OFFSET);
        typeOffset(d, "01");
        // FE, FF and then 100: with the offset already at 1 the message names the start, and the
        // focus goes there instead of to the offset.
        typeInto(d, PCUPROC_IDC_CUADD, "FE");
        user.answerBox(IDOK, box("start CUADD FE is too large: last CUADD would exceed FF"));
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_CUADD);
        // An empty start also counts as a value only while typing; OK requires one to be entered.
        typeInto(d, PCUPROC_IDC_CUADD, "");
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,00) (0101,01) (0102,02) ") << "from 00 while typing";
        user.answerBox(IDOK, box(kInvalidValue));
        d.ok();
        EXPECT_EQ(focused(d), PCUPROC_IDC_CUADD);
        typeInto(d, PCUPROC_IDC_CUADD, "10");
        typeOffset(d, "70");
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(editMultiple(list, cus, {hcpOf(p3)}), 1);
    HCuProcEntry& entry = list.find(hcpOf(p3));
    // The processor's entry holds the start and the offset, not the separate results, so each
    // unit's CUADD has to be worked out from these two.
    EXPECT_EQ(entry.getCuAddr(), 0x10u);
    EXPECT_EQ(entry.getCuAddrOffset(), 0x70u);
    EXPECT_EQ(attributeUpdates(), 0u);
    EXPECT_EQ(helpTopics(), Strings{"5367"});
}

TEST_F(CuPendingTest, CuaddProposalsOfAnUnlinkedProcessorAskWithTheListsChpid)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHCHPID* chpid40 = bound(model.chpid(p3, 0x40, 0));
    uow_end("");
    ready();
    // The control unit has no CHPID of P3, so the host can be asked about one only if the list has
    // it pending. The first round has none, the second CHPID 40.
    for (tagHCHPID* pendingChpid : {static_cast<tagHCHPID*>(nullptr), chpid40}) {
        SCOPED_TRACE(pendingChpid == nullptr ? "none" : "pending");
        HCuChpidList list(cu);
        list.setPendingChpid(pendingChpid);
        user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
            // Clearing the log right before the list drops down makes the check below see only the
            // prompt that this causes.
            host().server().clearLog();
            host().canPrompt({"4"});
            dropDown(d, PCUPROC_IDC_CUADD);
            EXPECT_EQ(d.items(PCUPROC_IDC_CUADD), Strings{"4"});
            EXPECT_EQ(promptAsked("QCPID1"), pendingChpid != nullptr) << "CU 0100 has no CHPID of P3";
            d.cancel();
        });
        EXPECT_EQ(editSingle(list, {hcpOf(p3)}), 0);
    }
}

TEST_F(CuPendingTest, EveryTemplateShowsItsTextsWhole)
{
    const auto whole = [](kwbtest::Dialog& d) {
        // The screen is composed before the cut texts are read. Every cut text is reported as a
        // failure of its own, so one run shows them all.
        plat_composeScreen();
        for (const PlatCutText& cut : plat_cutTexts(d.hwnd()))
            ADD_FAILURE() << d.caption() << ": " << cut.id << " \"" << cut.text << "\" " << cut.why;
    };
    // The first three dialogs are nested: Edit in the first opens the second, whose unit address
    // button opens the third. The answers are queued in the order of opening, and the cancels
    // close them from the innermost outwards.
    user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
        whole(d);
        // Edit acts on the selected definitions, so a row has to be selected first.
        selectRows(d, {"P1"});
        d.click(PCUPROC_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        whole(d);
        d.click(PCUPROC_IDC_UNITADDS);
        d.cancel();
    });
    user.answerDialog(PCUHCU_UNITADD_RANGES_DIALOG, [&](kwbtest::Dialog& d) {
        whole(d);
        d.cancel();
    });
    EXPECT_EQ(show(), 0);
    HCuChpidList list(cu);
    user.answerDialog(PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        whole(d);
        d.cancel();
    });
    EXPECT_EQ(editMultiple(list, {cu}, {hcpOf(p1)}), 0);
}

TEST_F(CuPendingTest, OneControlUnitTakesNoOffset)
{
    HCuChpidList list(cu);
    user.answerDialog(PCUHCU_EDIT_MULTIPLE_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        // P2's definition already has CUADD 2, so that is kept instead of a search for an unused
        // one. The field shows it as it is, the proposals with two digits.
        EXPECT_EQ(d.text(PCUPROC_IDC_CUADD), "2") << "the entry's own";
        EXPECT_FALSE(d.enabled(PCUPROC_IDC_OFFSET));
        EXPECT_EQ(d.text(PCUPROC_IDC_PROPOSALS), "(0100,02) ");
        d.ok();
    });
    EXPECT_EQ(editMultiple(list, {cu}, {hcpOf(p2)}), 1);
    // The disabled field still leaves a valid offset of 1 in the entry, though a single unit takes
    // the start unchanged.
    EXPECT_EQ(list.find(hcpOf(p2)).getCuAddrOffset(), 1u);
}

} // namespace
} // namespace maintest
