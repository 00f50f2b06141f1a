// The converter dialogs on the bundled sample, with
// converters put above DASD07's first two CU interfaces: the kind, ends and
// position choice of a converter in use and of one that is not, a label
// another connector carries refused, a converter made generic, a position
// change in one unit of work; the free converters of the same kind offered
// for a replacement, one created for it, and the context items that open
// both dialogs.
#include "main/connect/convertr.h"
#include "main/connect/tambolink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "graf/select.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "standin_answers.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// Runs the edit, replace, create and converter dialogs against converters that SetUp adds to the
// sample, and reads the outcome from the cable chain, the converter's fields and the undo text.
// Answers are queued before a dialog opens, and a nested dialog takes its answer while the
// callback of the outer one is still running. Expected end texts come from converterEndName, which
// asks the object bar for the name instead of spelling it out.
std::string converterEndName(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// Two converters are in use and two are free, one of each kind: CV01 (parallel to serial) stands
// above interface 0 and CV02 (serial to parallel) above interface 1, while CV07 is a free partner
// for CV02 and CV08 one for CV01. The replacement cases depend on this pairing.
class ConverterEditTest : public HostDialogTest {
protected:
    ConverterEditTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        first = kwbtest::sampleCuInterface("DASD07", 0);
        second = kwbtest::sampleCuInterface("DASD07", 1);
        // Read before any converter goes in: once CV01 is inserted, the object directly above the
        // interface is the converter and no longer the path.
        path = reinterpret_cast<tagPATH*>(cmInt_superObj(first));
        toSerial = converter("CV01", CONNECTOR_PARALLEL_TO_SERIAL);
        converter_insertAbove(toSerial, first);
        toParallel = converter("CV02", CONNECTOR_SERIAL_TO_PARALLEL);
        converter_insertAbove(toParallel, second);
        spare = converter("CV07", CONNECTOR_SERIAL_TO_PARALLEL);
        otherKind = converter("CV08", CONNECTOR_PARALLEL_TO_SERIAL);
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        std::strcpy(patchport->szName, "P1.A01");
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        // A case may leave a converter selected, so the selection is emptied before the base class
        // does its own clearing up.
        sel_clearSelections();
        dropUnits();
        HostDialogTest::TearDown();
    }
    // Needs an open unit of work, as in SetUp, and a label that fits szName with its terminator.
    // The converter comes back free; converter_insertAbove puts it in use.
    static tagCONNECTOR* converter(const char* label, uint16_t kind)
    {
        tagCONNECTOR* made = connector_saveNew(kind);
        std::strcpy(made->szName, label);
        return made;
    }
    // True stands for changes taken by OK, false for a dialog that was cancelled. The callback is
    // queued before the dialog opens because the call returns only once it has closed.
    bool edit(tagCONNECTOR* c, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(CVTR_EDIT_DIALOG, std::move(act));
        return convertr_runEditConverterDialog(window(), c);
    }

    tagCUINT* first = nullptr;
    tagCUINT* second = nullptr;
    // The channel path that was above the first interface, and so the upper end of CV01.
    tagPATH* path = nullptr;
    tagCONNECTOR* toSerial = nullptr;
    tagCONNECTOR* toParallel = nullptr;
    // The one free converter CV02 can be replaced by.
    tagCONNECTOR* spare = nullptr;
    tagCONNECTOR* otherKind = nullptr;
};

TEST_F(ConverterEditTest, AConverterInUseShowsItsEndsAndWhereItMayStand)
{
    EXPECT_FALSE(edit(toSerial, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Converter");
        EXPECT_EQ(d.text(CVTR_IDC_KIND_TEXT), "Parallel -> Serial");
        EXPECT_EQ(d.text(CVTR_IDC_UPPER_END), converterEndName(path));
        EXPECT_EQ(d.text(CVTR_IDC_LOWER_END), converterEndName(first));
        EXPECT_EQ(d.text(CVTR_IDC_NEAR_UPPER), "Near processor");
        EXPECT_EQ(d.text(CVTR_IDC_NEAR_LOWER), "Near control unit");
        EXPECT_FALSE(d.enabled(CVTR_IDC_NEAR_UPPER)) << "a parallel-to-serial converter below a channel path";
        // CV01 was inserted directly above the interface, which is the lower position.
        EXPECT_TRUE(d.checked(CVTR_IDC_NEAR_LOWER));
        EXPECT_EQ(d.text(CVTR_IDC_LABEL), "CV01");
        EXPECT_EQ(focused(d), CVTR_IDC_LABEL);
        d.cancel();
    }));
    EXPECT_FALSE(edit(toParallel, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CVTR_IDC_KIND_TEXT), "Serial -> Parallel");
        EXPECT_TRUE(d.enabled(CVTR_IDC_NEAR_UPPER));
        EXPECT_TRUE(d.enabled(CVTR_IDC_NEAR_LOWER));
        d.cancel();
    }));
}

TEST_F(ConverterEditTest, AConverterNotInUseHasNoEndsAndNoPositionChoice)
{
    EXPECT_FALSE(edit(spare, [](kwbtest::Dialog& d) {
        // With nothing at either end, the position texts cannot name a processor or control unit
        // and speak of the cable instead.
        EXPECT_EQ(d.text(CVTR_IDC_UPPER_END), "nothing");
        EXPECT_EQ(d.text(CVTR_IDC_LOWER_END), "nothing");
        EXPECT_EQ(d.text(CVTR_IDC_NEAR_UPPER), "At top of cable");
        EXPECT_EQ(d.text(CVTR_IDC_NEAR_LOWER), "At bottom of cable");
        EXPECT_FALSE(d.enabled(CVTR_IDC_NEAR_UPPER));
        EXPECT_FALSE(d.enabled(CVTR_IDC_NEAR_LOWER));
        d.cancel();
    }));
}

TEST_F(ConverterEditTest, ClearingLabelAndSerialMakesTheConverterGeneric)
{
    ASSERT_TRUE(edit(spare, [](kwbtest::Dialog& d) {
        // Both fields are empty by the time OK is pressed; the "x" typed first does not survive.
        d.setText(CVTR_IDC_LABEL, "x");
        SetWindowText(d.item(CVTR_IDC_LABEL), "");
        SetWindowText(d.item(CVTR_IDC_SERIAL), "");
        d.ok();
    }));
    EXPECT_TRUE(convertr_isGenericConverter(spare));
    EXPECT_EQ(undoText(), "Undo changes to Converter\tAlt+Backspace");
    // Opened again, a generic converter shows a placeholder for its label, and its text fields no
    // longer take input.
    EXPECT_FALSE(edit(spare, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CVTR_IDC_LABEL), "-Generic-");
        for (int id : {CVTR_IDC_LABEL, CVTR_IDC_SERIAL, CVTR_IDC_INFO})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.cancel();
    }));
}

TEST_F(ConverterEditTest, ALabelAnotherConverterOrAPatchportCarriesIsRefused)
{
    // One label belongs to a converter and one to a patchport, yet the message speaks of a
    // converter in both cases.
    for (const char* label : {"CV07", "P1.A01"}) {
        SCOPED_TRACE(label);
        expectStoreUnchanged([&] {
            EXPECT_FALSE(edit(toSerial, [&](kwbtest::Dialog& d) {
                user.answerBox(IDOK, kwbtest::BoxMatch{"Converter label already in use by another converter.",
                                                       std::string(main_getCaption()), MB_OK | MB_ICONERROR});
                d.setText(CVTR_IDC_LABEL, label);
                d.ok();
                EXPECT_TRUE(IsWindow(d.hwnd()));
                EXPECT_EQ(focused(d), CVTR_IDC_LABEL);
                d.cancel();
            }));
        });
    }
    // Its own label is no conflict.
    ASSERT_TRUE(edit(toSerial, [](kwbtest::Dialog& d) {
        // OK checks the unchanged label CV01 as well, so the search for a duplicate has to pass
        // over the converter being edited.
        d.setText(CVTR_IDC_SERIAL, "SN-9");
        d.ok();
    }));
    EXPECT_STREQ(toSerial->szSerial, "SN-9");
}

TEST_F(ConverterEditTest, APositionChangePlacesTheConverterNearTheOtherEndInOneUnit)
{
    const bool below = ConverterIsBelow(toParallel) != 0;
    ASSERT_TRUE(edit(toParallel, [&](kwbtest::Dialog& d) {
        // The button for the other end depends on where the converter stands now. A nonzero
        // ConverterIsBelow goes with the upper position here: clicking the lower button is
        // expected to turn it to zero, and the upper button does the reverse.
        d.click(below ? CVTR_IDC_NEAR_LOWER : CVTR_IDC_NEAR_UPPER);
        d.ok();
    }));
    EXPECT_NE(ConverterIsBelow(toParallel) != 0, below);
    EXPECT_EQ(undoText(), "Undo changes to Converter\tAlt+Backspace");
    // A single backout has to bring the old position back, which shows that the move was not
    // spread over several units.
    uow_backoutMenuUOW();
    EXPECT_EQ(ConverterIsBelow(toParallel) != 0, below);
}

TEST_F(ConverterEditTest, ReplaceOffersTheFreeConvertersOfTheSameKindAndMovesTheConnections)
{
    char spareText[RINGSTRING_SIZE] = {};
    // The list of free converters uses the full object bar text, not the name text that
    // converterEndName gives for the ends.
    fullObjectBarText(spare, spareText, sizeof spareText);
    user.answerDialog(CVTR_REPLACE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Replace Converter");
        EXPECT_EQ(d.text(CVTR_IDC_UPPER_END), converterEndName(toParallel->lpUpper));
        EXPECT_EQ(d.text(CVTR_IDC_LOWER_END), converterEndName(second));
        // CV07 alone qualifies: CV08 is free but of the other kind, and CV01 and CV02 are in use.
        EXPECT_EQ(d.items(CVTR_IDC_AVAILABLE), std::vector<std::string>{spareText});
        EXPECT_TRUE(d.enabled(IDOK));
        d.select(CVTR_IDC_AVAILABLE, 0);
        d.ok();
    });
    // The pointer goes in as the converter to replace and comes back as its replacement, so
    // toParallel itself stays at hand for the checks below.
    tagCONNECTOR* replaced = toParallel;
    ASSERT_TRUE(convertr_runReplaceConverterDialog(window(), &replaced));
    EXPECT_EQ(replaced, spare);
    EXPECT_EQ(cmInt_superObj(second), &spare->cm.hdr);
    // The replaced converter is not deleted; it loses its connections and becomes free.
    EXPECT_FALSE(ConnectorUsedIs(toParallel));
    EXPECT_EQ(undoText(), "Undo changes to Converter\tAlt+Backspace");
}

TEST_F(ConverterEditTest, WithNoFreeConverterOkIsDisabledAndCreateOffersThePresentKindOnly)
{
    user.answerDialog(CVTR_REPLACE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.items(CVTR_IDC_AVAILABLE).empty()) << "CV07 is of the other kind, CV08 in use";
        EXPECT_FALSE(d.enabled(IDOK));
        // Create opens the nested dialog answered below. No OK is sent to this dialog afterwards,
        // so the accepted creation has to complete the replacement by itself.
        d.click(CVTR_IDC_CREATE);
    });
    user.answerDialog(CVTR_CREATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CVTR_IDC_KIND), std::vector<std::string>{"Parallel -> Serial"});
        d.setText(CVTR_IDC_LABEL, "CV10");
        d.ok();
    });
    // CV08 taken away: the parallel-to-serial kind has none free.
    uow_startNull(__FILE_NAME__, __LINE__);
    // This runs before the dialog opens, though the answers are already queued, so the list is
    // filled with CV08 in use.
    converter_insertAbove(otherKind, kwbtest::sampleCuInterface("DASD07", 2));
    uow_end("");
    dropUnits();
    tagCONNECTOR* replaced = toSerial;
    ASSERT_TRUE(convertr_runReplaceConverterDialog(window(), &replaced));
    EXPECT_STREQ(replaced->szName, "CV10");
    EXPECT_EQ(cmInt_superObj(first), &replaced->cm.hdr);
}

TEST_F(ConverterEditTest, TheContextItemsOpenEditAndReplaceOnTheSelectedConverter)
{
    sel_clearSelections();
    sel_selectObj(&toParallel->cm.hdr);
    user.answerDialog(CVTR_EDIT_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CVTR_IDC_LABEL), "CV02");
        d.cancel();
    });
    main_command(IDM_POPUP_CVTR_EDIT);
    user.answerDialog(CVTR_REPLACE_DIALOG, [](kwbtest::Dialog& d) {
        // Row 0 is CV07, the only free serial-to-parallel converter.
        d.select(CVTR_IDC_AVAILABLE, 0);
        d.ok();
    });
    main_command(IDM_POPUP_CVTR_REPLACE);
    EXPECT_EQ(cmInt_superObj(second), &spare->cm.hdr);
    // The selection list may be null when nothing is selected; otherwise a negative index means
    // that the converter is not in it.
    OCL selected = getOCLSelected();
    EXPECT_TRUE(selected == nullptr || ocl_getIndex(selected, reinterpret_cast<intptr_t>(toParallel)) < 0)
        << "the replaced converter leaves the selection";
    // A command that opened no dialog would leave its answer waiting, so an empty queue shows that
    // both items did their work.
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ConverterEditTest, TheConverterDialogShowsAConverterInUseAndCloseFollowsANestedChange)
{
    EXPECT_FALSE(convertr_hasFiberLink(toSerial)) << "the link of a parallel-to-serial converter is below it";
    ASSERT_TRUE(convertr_hasFiberLink(toParallel));
    user.answerDialog(CVTR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Converter");
        EXPECT_EQ(d.text(CVTR_IDC_KIND_TEXT), "Parallel -> Serial");
        EXPECT_EQ(d.text(CVTR_IDC_LOWER_END), converterEndName(first));
        EXPECT_EQ(d.text(CVTR_IDC_POSITION), "Near control unit");
        EXPECT_EQ(d.text(CVTR_IDC_LABEL), "CV01");
        EXPECT_FALSE(d.enabled(CVTR_IDC_FIBER_LINK));
        EXPECT_EQ(focused(d), IDOK);
        // The edit dialog opens inside this click and takes the answer queued below. When the
        // click returns, the outer dialog must already show the new serial number, and its Cancel
        // button reads Close because the change stands.
        d.click(CVTR_IDC_EDIT);
        EXPECT_EQ(d.text(CVTR_IDC_SERIAL), "SN-2");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(CVTR_EDIT_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CVTR_IDC_SERIAL, "SN-2");
        d.ok();
    });
    // True although the dialog was left by Cancel: the result tells of the nested change and not
    // of the button.
    EXPECT_TRUE(convertr_runConverterDialog(window(), toSerial));
    user.answerDialog(CVTR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(CVTR_IDC_FIBER_LINK));
        user.answerDialog(TAMBOLINK_DIALOG, [](kwbtest::Dialog& link) { link.ok(); });
        d.click(CVTR_IDC_FIBER_LINK);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_TRUE(convertr_runConverterDialog(window(), toParallel));
    EXPECT_EQ(undoText(), "Undo changes to Fiber link\tAlt+Backspace");
    // A converter not in use is edited at once.
    user.answerDialog(CVTR_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    // Only an edit answer is queued, so the converter dialog must not come up first for CV07.
    EXPECT_FALSE(convertr_runConverterDialog(window(), spare));
}

} // namespace
} // namespace maintest
