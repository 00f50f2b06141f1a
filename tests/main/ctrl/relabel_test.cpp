// The label dialogs on DASD01's first segment: the adapter labels of a
// channel adapter, device adapter and device interface (one procedure,
// three templates), and a CU interface's label with its SAID; refusals keep
// the dialog and change nothing, a change is one unit named for its object.
#include "main/pcuphys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "ctrlstruct_fixture.h"
#include "main/uow.h"
#include "objs/records_phys.h"
#include "objs/undo.h"

namespace maintest {
namespace {

// The tests act on one set of records, all from DASD01's first segment. They read results back
// through these same pointers after commits and backouts, so they count on the records being
// changed in place.
class RelabelTest : public CtrlStructTest {
protected:
    void SetUp() override
    {
        CtrlStructTest::SetUp();
        segment = segmentOf(controllerNamed("DASD01"), 0);
        ca = at<tagCA>(segment->vlaCAs, 0);
        da = at<tagDA>(segment->vlaDAs, 0);
        // The device interface is reached through da and the CU interface through ca, so the two
        // adapters must be looked up first.
        devInt = at<tagDEVINT>(da->vlaDevInts, 0);
        cuInt = at<tagCUINT>(ca->vlaCuInts, 0);
    }
    // An edit field emptied as the Delete key leaves it.
    static void clear(kwbtest::Dialog& d, int id) { SetWindowText(d.item(id), ""); }
    // A refusal of OK, its box answered, with the store unchanged.
    void refused(kwbtest::Dialog& d, const std::string& text)
    {
        // The answer is given before OK is pressed, because the box comes up and has to be closed
        // while d.ok() is still running.
        user.answerBox(IDOK, box(text));
        expectStoreUnchanged([&] { d.ok(); });
    }
    // Sets a field of the model in a unit of its own.
    template <class Change> void given(tagHEADER* record, Change change)
    {
        uow_start(__FILE_NAME__, __LINE__);
        // The record is saved before the change runs, so that the unit holds the state from before
        // it.
        undo_save(record);
        change();
        ASSERT_TRUE(uow_end("setup"));
        dropUnits();
    }

    tagSEGMENT* segment = nullptr;
    tagCA* ca = nullptr;
    tagDA* da = nullptr;
    tagDEVINT* devInt = nullptr;
    tagCUINT* cuInt = nullptr;
};

TEST_F(RelabelTest, TheAdapterLabelsAreCheckedAndChangedPerObject)
{
    // label points into the record itself, so c.label shows the live text after each change
    // without another lookup.
    const struct {
        tagHEADER* object;
        char* label;
        const char* templateName;
        const char* caption;
        // The noun the dialog builds its texts from: "Controller Adapter" gives the button
        // "&Labeled Controller Adapter" and the undo text "Undo Change Controller Adapter Label".
        std::string object_;
    } cases[] = {
        {&ca->hdr, ca->szName, PCUPHYS_RELABEL_CA_DIALOG, "Edit Controller Adapter Label", "Controller Adapter"},
        {&da->hdr, da->szName, PCUPHYS_RELABEL_DA_DIALOG, "Edit Controller Device Adapter Label",
         "Controller Device Adapter"},
        {&devInt->hdr, devInt->szName, PCUPHYS_RELABEL_DEVINT_DIALOG, "Edit Controller Device Adapter Interface Label",
         "Controller Device Adapter Interface"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // A copy, since c.label would show the new text as soon as the change is made.
        const std::string current = c.label;
        ASSERT_FALSE(current.empty());
        // The script runs later, inside the pcuphys_editAdapterLabel call below. It captures by
        // reference, which holds because c and current outlive that call.
        user.answerDialog(c.templateName, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_LABELLED), "&Labeled " + c.object_);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_UNLABELLED), "&Unlabeled " + c.object_);
            EXPECT_TRUE(d.checked(PCUPHYS_IDC_RL_LABELLED));
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_CURRENT), current);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_NEW), current);
            EXPECT_TRUE(d.enabled(PCUPHYS_IDC_RL_NEW));
            // The same text whichever object, also when unlabelled.
            d.setText(PCUPHYS_IDC_RL_NEW, "X.1");
            refused(d, "Device Adapter Interface Label must not contain \".\"");
            // The button disables the field but does not empty it: "X.1" is still there, and the
            // dot is refused a second time.
            d.click(PCUPHYS_IDC_RL_UNLABELLED);
            EXPECT_FALSE(d.enabled(PCUPHYS_IDC_RL_NEW));
            EXPECT_FALSE(d.enabled(PCUPHYS_IDC_RL_CURRENT));
            refused(d, "Device Adapter Interface Label must not contain \".\"");
            d.click(PCUPHYS_IDC_RL_LABELLED);
            EXPECT_TRUE(d.enabled(PCUPHYS_IDC_RL_NEW));
            clear(d, PCUPHYS_IDC_RL_NEW);
            // Unlike the refusal of the dot, this one names the object being edited.
            refused(d, "The " + c.object_ + " Label is BLANK which is a not allowed value. Please respecify.");
            // Six characters at most.
            d.setText(PCUPHYS_IDC_RL_NEW, "NEWLABEL");
            d.ok();
        });
        EXPECT_TRUE(pcuphys_editAdapterLabel(window(), c.object));
        // "NEWLABEL" has eight characters. It is accepted without a box, and the first six are
        // stored.
        EXPECT_STREQ(c.label, "NEWLAB");
        EXPECT_EQ(undoText(), "Undo Change " + c.object_ + " Label\tAlt+Backspace");

        // Unlabelled: the label goes, and the next opening starts so.
        user.answerDialog(c.templateName, [&](kwbtest::Dialog& d) {
            // The new-label field still holds "NEWLAB" from the opening. The button alone makes OK
            // store an empty label.
            d.click(PCUPHYS_IDC_RL_UNLABELLED);
            d.ok();
        });
        EXPECT_TRUE(pcuphys_editAdapterLabel(window(), c.object));
        EXPECT_STREQ(c.label, "");
        user.answerDialog(c.templateName, [&](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.checked(PCUPHYS_IDC_RL_UNLABELLED));
            for (int id : {PCUPHYS_IDC_RL_CURRENT_CAPTION, PCUPHYS_IDC_RL_CURRENT, PCUPHYS_IDC_RL_NEW_CAPTION,
                           PCUPHYS_IDC_RL_NEW})
                EXPECT_FALSE(d.enabled(id)) << id;
            d.cancel();
        });
        // Cancel is reported as false, where the accepted edits above returned true.
        expectStoreUnchanged([&] { EXPECT_FALSE(pcuphys_editAdapterLabel(window(), c.object)); });
    }
}

// The SAID as shown: two digits below 256, four from 256, empty without.
TEST_F(RelabelTest, TheCuInterfaceShowsItsSaidByItsSize)
{
    // 255 and 256 lie on either side of the change in width. -1 stands for no SAID, while 0 is a
    // real one and shows as "00", so zero must not be taken for absent.
    const struct {
        int32_t said;
        const char* shown;
    } cases[] = {{255, "FF"}, {256, "0100"}, {-1, ""}, {0, "00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        given(&cuInt->cm.hdr, [&] { cuInt->lSAID = c.said; });
        user.answerDialog(PCUPHYS_RELABEL_CUINT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit Controller Adapter Interface Label");
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_CU_CURRENT), cuInt->szName);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_NEW), cuInt->szName);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_CURRENT_SAID), c.shown);
            EXPECT_EQ(d.text(PCUPHYS_IDC_RL_NEW_SAID), c.shown);
            d.cancel();
        });
        EXPECT_FALSE(pcuphys_editCuInterfaceLabel(window(), cuInt));
    }
}

// The refusals in their order, an empty SAID removing it, a new SAID read
// as hex, and the unlabelled button clearing label and SAID.
TEST_F(RelabelTest, TheCuInterfaceLabelAndSaidAreCheckedAndChanged)
{
    // Starting from a known SAID makes the -1 expected further down a real removal and not a value
    // that was there before.
    given(&cuInt->cm.hdr, [&] { cuInt->lSAID = 0x12; });
    user.answerDialog(PCUPHYS_RELABEL_CUINT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUPHYS_IDC_RL_LABELLED), "&Labeled Controller Adapter Interface");
        // Both fields are wrong at once, so the message that appears shows which is checked first:
        // the label. Once the label is "A", the G in "12G" is what gets refused.
        d.setText(PCUPHYS_IDC_RL_NEW, "A.");
        d.setText(PCUPHYS_IDC_RL_NEW_SAID, "12G");
        refused(d, "Adapter Interface Label must not contain \".\"");
        d.setText(PCUPHYS_IDC_RL_NEW, "A");
        refused(d, "The SAID number must be a hexadecimal value, respecify.");
        clear(d, PCUPHYS_IDC_RL_NEW);
        clear(d, PCUPHYS_IDC_RL_NEW_SAID);
        // With both fields empty only the label is complained about. An empty SAID is no error,
        // and the OK with "Q" stores it as -1.
        refused(d, "The Controller Adapter Interface Label is BLANK which is a not allowed value. Please respecify.");
        d.setText(PCUPHYS_IDC_RL_NEW, "Q");
        d.ok();
    });
    EXPECT_TRUE(pcuphys_editCuInterfaceLabel(window(), cuInt));
    EXPECT_STREQ(cuInt->szName, "Q");
    EXPECT_EQ(cuInt->lSAID, -1);
    EXPECT_EQ(undoText(), "Undo Change Controller Adapter Interface Label\tAlt+Backspace");

    user.answerDialog(PCUPHYS_RELABEL_CUINT_DIALOG, [&](kwbtest::Dialog& d) {
        // Only the SAID is typed, and the label field keeps the "Q" it opened with. Digits of
        // either case are read: "1aF" is 1*256 + 10*16 + 15 = 431, or 0x1AF.
        d.setText(PCUPHYS_IDC_RL_NEW_SAID, "1aF");
        d.ok();
    });
    EXPECT_TRUE(pcuphys_editCuInterfaceLabel(window(), cuInt));
    EXPECT_EQ(cuInt->lSAID, 0x1AF);

    user.answerDialog(PCUPHYS_RELABEL_CUINT_DIALOG, [&](kwbtest::Dialog& d) {
        // The fields are disabled with "Q" and the SAID still in them, and OK ignores both.
        d.click(PCUPHYS_IDC_RL_UNLABELLED);
        for (int id : {PCUPHYS_IDC_RL_CURRENT_CAPTION, PCUPHYS_IDC_RL_CURRENT_SAID_CAPTION, PCUPHYS_IDC_RL_NEW_CAPTION,
                       PCUPHYS_IDC_RL_NEW_SAID_CAPTION, PCUPHYS_IDC_RL_CU_CURRENT, PCUPHYS_IDC_RL_CURRENT_SAID,
                       PCUPHYS_IDC_RL_NEW, PCUPHYS_IDC_RL_NEW_SAID})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.ok();
    });
    EXPECT_TRUE(pcuphys_editCuInterfaceLabel(window(), cuInt));
    EXPECT_STREQ(cuInt->szName, "");
    EXPECT_EQ(cuInt->lSAID, -1);
    // Label and SAID were cleared in one unit, so one backout brings both back. It goes back one
    // edit only, to "Q" with 0x1AF.
    uow_backoutMenuUOW();
    EXPECT_STREQ(cuInt->szName, "Q");
    EXPECT_EQ(cuInt->lSAID, 0x1AF);
}

} // namespace
} // namespace maintest
