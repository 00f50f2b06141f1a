// Create and Edit Channel Subsystem against the HOM server stand-in
// in-process: the id proposed from the processor's limitations and the
// subchannel sets they offer, OK's checks before anything is sent, one unit
// for the channel subsystem and its alternate processors' with a failure
// on any backing out all, the host's field focused, and an edit without a
// change that runs no unit.
#include "main/csdlgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/bind.h"
#include "di/join2.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/hproc.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "main/uow.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"

namespace maintest {
namespace {

// Adds to the CHPID fixture what the channel subsystem dialogs depend on: host limits for a
// processor, alternate processors on one machine, and matches for the two kinds of message box.
// The tests call limits() before ready() and open a dialog only after it.
class ChannelSubsystemDialogTest : public ChpidDialogTest {
protected:
    // Host offsets of the support level's channel-subsystem limit, its
    // additional subchannel sets and the default devices of set 0.
    static constexpr uint32_t PRQ_CSS_LIMIT = 166;
    static constexpr uint32_t PRQ_EXTRA_SETS = 167;
    // One offset for each of the sets 0 to 2. The offsets are not evenly spaced (12 bytes, then
    // 4), so they are listed and not computed from the first.
    static constexpr uint32_t PRQ_DEVICES[3] = {808, 820, 824};

    // The processor's support level allows `cssLimit` channel subsystems and
    // `extraSets` subchannel sets beside set 0.
    void limits(tagHPROC* p, uint8_t cssLimit, uint8_t extraSets)
    {
        // The key is processor unit, model and support level run together without separators. Two
        // processors with the same three values share one record, and a later limits() call would
        // overwrite the earlier one's numbers.
        HomRecord& r = host().server().openUpko()->families["PRQ "][std::string(p->szProcUnit) + p->szProcModel +
                                                                    p->szSupportLevel];
        r[PRQ_CSS_LIMIT] = cssLimit;
        r[PRQ_EXTRA_SETS] = extraSets;
        // Stored as 32-bit values: 65280 at 808, 65535 at 820 and 1024 at 824. The create tests
        // expect the first one as the proposed maximum of set 0.
        const uint32_t devices[3] = {65280, 65535, 1024};
        for (int set = 0; set < 3; ++set)
            le_put32(r.data() + PRQ_DEVICES[set], devices[set]);
    }
    // A processor of CSS 0 and 1 on P1's machine.
    tagHPROC* alternate(tagHPROC* p1, const char* id)
    {
        tagHPROC* p = model.proc(id, true);
        p->ulConfigMode = 2;
        // With CSS 0 and 1 in use, id 2 is still free here, so a create of CSS 2 on the main
        // processor can be repeated on this one.
        for (uint32_t css : {0u, 1u})
            HCS_bindToNewPCS(model.cs(p, css));
        // Sharing the machine of p1 is what ties the two processors together as alternates;
        // nothing else in this helper refers to p1.
        HProc_bindToMachine(p, HProc_machine(p1));
        return p;
    }
    static bool shown(kwbtest::Dialog& d, int id) { return IsWindowVisible(d.item(id)) != FALSE; }
    // The middle member is left empty, so a match is given by its text and its style only. The
    // style tells an information box with OK from the Yes/No questions below.
    static kwbtest::BoxMatch info(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONINFORMATION};
    }
    static kwbtest::BoxMatch question(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_YESNO | MB_ICONEXCLAMATION};
    }
};

// The proposed id depends on the ids in use and on the limit. P1 and P3 use 0 and 1 of 4, so 2 is
// proposed; P2 uses both of its 2, so no id is left and the field shows 0. The extra set counts 1,
// 0 and 2 decide which of the fields for sets 1 and 2 are visible.
TEST_F(ChannelSubsystemDialogTest, CreateProposesTheNextIdAndOffersTheSetsTheProcessorHas)
{
    // Each processor of a support level of its own: CSS 0 and 1.
    struct Case {
        tagHPROC* proc;
        uint8_t cssLimit;
        uint8_t extraSets;
        const char* id;
        bool set1;
        bool set2;
    };
    Case cases[] = {
        {proc("P1", true, true, true), 4, 1, "2", true, false},
        {proc("P2", true, true, false), 2, 0, "0", false, false},
        {proc("P3", true, false, true), 4, 2, "2", true, true},
    };
    for (const Case& c : cases)
        limits(c.proc, c.cssLimit, c.extraSets);
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc->szProcId);
        // The handler is registered before the dialog is run, because runCreateCSDialog returns
        // only once the handler has ended the dialog. The tests below keep to the same order.
        user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Create Channel Subsystem");
            EXPECT_EQ(d.text(CSDLGS_IDC_HEADING), std::string("Channel subsystem on ") + c.proc->szProcId);
            EXPECT_EQ(d.text(CSDLGS_IDC_ID), c.id);
            EXPECT_EQ(d.text(CSDLGS_IDC_MAX0), "65280");
            EXPECT_EQ(shown(d, CSDLGS_IDC_MAX1), c.set1);
            EXPECT_EQ(shown(d, CSDLGS_IDC_LABEL1), c.set1);
            EXPECT_EQ(shown(d, CSDLGS_IDC_MAX2), c.set2);
            EXPECT_FALSE(shown(d, CSDLGS_IDC_MAX3)) << "set 3 is never offered";
            d.cancel();
        });
        EXPECT_FALSE(runCreateCSDialog(window(), c.proc));
    }
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

// One dialog stays open over three OKs: an empty id, an unusable maximum for set 1, then good
// values. The last one alone may reach the host.
TEST_F(ChannelSubsystemDialogTest, CreateChecksItsFieldsFirstAndMakesTheChannelSubsystemInOneUnit)
{
    tagHPROC* p = proc("P1", true);
    limits(p, 4, 1);
    ready();
    user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        SetDlgItemText(d.hwnd(), CSDLGS_IDC_ID, "");
        // The box comes up while OK is being handled, so its answer has to be in place before
        // d.ok() is called.
        user.answerBox(IDOK);
        d.ok();
        d.setText(CSDLGS_IDC_ID, "2");
        // SetDlgItemText writes straight to the control, so a limit on typed characters does not
        // keep the eight digits out and OK has to refuse them itself.
        SetDlgItemText(d.hwnd(), CSDLGS_IDC_MAX1, "12345678");
        user.answerBox(IDOK,
                       info("The value 'Maximum number of devices in subchannel set 1' is invalid.\r\nRespecify."));
        d.ok();
        EXPECT_EQ(focused(d), CSDLGS_IDC_MAX1);
        EXPECT_EQ(sent(HRB_ADD), 0u) << "nothing sent before the fields read";
        d.setText(CSDLGS_IDC_MAX1, "4096");
        d.setText(CSDLGS_IDC_DESCRIPTION, "third");
        d.ok();
    });
    EXPECT_TRUE(runCreateCSDialog(window(), p));
    tagHCS* made = hiHCS_find("P1", 2);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szDescription, "third");
    // The field of set 0 was never touched, so the proposed 65280 is what gets created.
    EXPECT_EQ(made->aulDevLimits[0], 65280u);
    EXPECT_EQ(made->aulDevLimits[1], 4096u);
    EXPECT_EQ(made->aulDevLimits[3], 0u);
    EXPECT_EQ(undoText(), "Undo create Channel Subsystem\tAlt+Backspace");
}

TEST_F(ChannelSubsystemDialogTest, TheAlternateProcessorsGetItInTheSameUnitOrNoneDoes)
{
    tagHPROC* p = proc("P1", true);
    limits(p, 4, 0);
    tagHPROC* first = alternate(p, "P1B");
    tagHPROC* second = alternate(p, "P1C");
    ready();
    const std::string ask = "Processor P1 has at least one alternate processor assigned. Channel subsystem 2 will be "
                            "created for all alternate processors as well. Press 'Yes' to continue processing, and "
                            "press 'No' to cancel the create action.";
    // No, then a refusal at the second alternate, back out all; then Yes
    // makes it on every one.
    expectStoreUnchanged([&] {
        // The store is compared around the whole dialog, so both failed attempts together must
        // leave no trace, on the main processor as well as on the alternates.
        user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            user.answerBox(IDNO, question(ask));
            d.ok();
            EXPECT_EQ(hiHCS_find("P1", 2), nullptr) << "backed out";
            // Two adds go through, for P1 and P1B, and the third, for P1C, is refused. The refusal
            // thus comes when there is already something to back out on two processors.
            failNext(HRB_ADD, 2);
            user.answerBox(IDYES, question(ask));
            user.answerBox(IDOK, kwbtest::BoxMatch{"Channel subsystem 2 can not be created in the alternate "
                                                   "processor P1C.",
                                                   std::nullopt, MB_OK | MB_ICONHAND});
            d.ok();
            EXPECT_EQ(hiHCS_find("P1B", 2), nullptr) << "the first alternate's went too";
            d.cancel();
        });
        EXPECT_FALSE(runCreateCSDialog(window(), p));
    });
    // The same create now succeeds with id 2, which also shows that the failed attempts did not
    // leave the id in use.
    user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDYES, question(ask));
        d.ok();
    });
    EXPECT_TRUE(runCreateCSDialog(window(), p));
    for (tagHPROC* proc : {p, first, second})
        EXPECT_NE(hiHCS_find(proc->szProcId, 2), nullptr) << proc->szProcId;
}

// An alternate processor that has the id already is passed over on Yes; No
// backs the whole create out and keeps the dialog.
TEST_F(ChannelSubsystemDialogTest, AnAlternateThatHasTheIdIsPassedOverOrEndsTheCreate)
{
    tagHPROC* p = proc("P1", true);
    limits(p, 4, 0);
    tagHPROC* first = alternate(p, "P1B");
    // P1B gets CSS 2 before the dialog runs, while P1 has only 0 and 1. The proposed id 2 is
    // therefore free on P1 and taken on its alternate.
    HCS_bindToNewPCS(model.cs(first, 2));
    ready();
    const std::string has = "Channel subsystem 2 already exists for the alternate processor P1B and can not be "
                            "created again. Press 'Yes' to continue processing, and press 'No' to cancel the whole "
                            "create action.";
    user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        // Two questions follow one OK: first whether to create for the alternates at all, then the
        // one about P1B. The answers are queued in that order.
        user.answerBox(IDYES);
        user.answerBox(IDNO, question(has));
        d.ok();
        EXPECT_EQ(hiHCS_find("P1", 2), nullptr) << "backed out";
        user.answerBox(IDYES);
        user.answerBox(IDYES, question(has));
        d.ok();
    });
    EXPECT_TRUE(runCreateCSDialog(window(), p));
    EXPECT_NE(hiHCS_find("P1", 2), nullptr);
}

TEST_F(ChannelSubsystemDialogTest, AHostRefusalFocusesTheFieldItNamesInBothDialogs)
{
    tagHPROC* p = proc("P1", true);
    // Two extra sets make the maximum fields of sets 1 and 2 visible, so that each of them can
    // take the focus.
    limits(p, 4, 2);
    tagHCP* css = HProc_getHCP(p, 1);
    store(HCP_getHCS(css));
    ready();
    const struct {
        const char* field;
        int control;
    } fields[] = {
        {"CSSICSID", CSDLGS_IDC_ID},   {"CSSIMSS0", CSDLGS_IDC_MAX0}, {"CSSIDESC", CSDLGS_IDC_DESCRIPTION},
        {"CSSIMSS1", CSDLGS_IDC_MAX1}, {"CSSIMSS2", CSDLGS_IDC_MAX2},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        refuseNaming(HRB_ADD, f.field);
        expectStoreUnchanged([&] {
            user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
                d.ok();
                EXPECT_EQ(focused(d), f.control);
                d.cancel();
            });
            EXPECT_FALSE(runCreateCSDialog(window(), p));
        });
        // The id is tried on create only; the other four fields go on to the edit dialog as well.
        if (f.control == CSDLGS_IDC_ID)
            continue;
        refuseNaming(HRB_UPDATE, f.field);
        user.answerDialog(CSDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
            // An edit without a change sends nothing, so the refusal would never be met. The same
            // text counts as a change in each round only because the refused update before it was
            // backed out.
            d.setText(CSDLGS_IDC_DESCRIPTION, "changed");
            d.ok();
            EXPECT_EQ(focused(d), f.control);
            d.cancel();
        });
        EXPECT_FALSE(cs_runEditCSDialog(window(), css));
    }
}

TEST_F(ChannelSubsystemDialogTest, EditEndsWithZeroWithoutAChangeAndIsOneUnitWithOne)
{
    tagHPROC* p = proc("P1", true);
    limits(p, 4, 1);
    tagHCP* css = HProc_getHCP(p, 1);
    tagHCS* cs = HCP_getHCS(css);
    // 1000 differs from the host's default of 65280, so the text checked below can only come from
    // the channel subsystem itself.
    cs->aulDevLimits[0] = 1000;
    store(cs);
    ready();
    // Taken after ready(), so a unit run by the first OK would show up as a different undo text.
    const std::string before = undoText();
    user.answerDialog(CSDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Channel Subsystem");
        EXPECT_EQ(d.text(CSDLGS_IDC_ID), "1");
        EXPECT_EQ(d.text(CSDLGS_IDC_MAX0), "1000");
        EXPECT_TRUE(shown(d, CSDLGS_IDC_MAX1));
        EXPECT_FALSE(shown(d, CSDLGS_IDC_MAX2));
        d.ok();
    });
    EXPECT_FALSE(cs_runEditCSDialog(window(), css));
    EXPECT_EQ(undoText(), before) << "no unit";
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    user.answerDialog(CSDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(CSDLGS_IDC_MAX0, "2000");
        d.ok();
    });
    EXPECT_TRUE(cs_runEditCSDialog(window(), css));
    EXPECT_EQ(cs->aulDevLimits[0], 2000u);
    EXPECT_EQ(undoText(), "Undo changes to Channel Subsystem 1\tAlt+Backspace");
}

} // namespace
} // namespace maintest
