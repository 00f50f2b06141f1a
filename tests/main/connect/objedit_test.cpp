// The object edit on the bundled sample, standalone: for each kind of
// object, with its cable asked for and not, the dialog that opens (answered
// by Cancel) or the stand-in that records its call, the objects that are
// inconsistent with the table, the trace line and the menu-command flag.
#include "main/connect/objedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/panel.h"
#include "di/view.h"
#include "graf/select.h"
#include "hostdlg_fixture.h"
#include "main/cabinet/cabview.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/cabledlg.h"
#include "main/connect/crossbar.h"
#include "main/connect/culist.h"
#include "main/ctrl/strdialogs.h"
#include "main/dir/dirdlg.h"
#include "main/machpart.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

// Views a record as its header by a bare cast, so it holds just for structs that begin with a
// tagHEADER. The template accepts other pointers without complaint, and a wrong one would show up
// as a nonsense type at run time.
template <class T> tagHEADER* hdr(T* record)
{
    return reinterpret_cast<tagHEADER*>(record);
}

// Walks the records in list order and stops at the first that fits. The filter is a plain function
// pointer, so a lambda passed here cannot capture. The result is null when the type has no record
// or none fits, which callers have to check before they use it.
tagHEADER* firstOf(OBJTYPEID type, bool (*fits)(tagHEADER*) = nullptr)
{
    for (tagHEADER* r : op_recordsOf(type))
        if (fits == nullptr || fits(r))
            return r;
    return nullptr;
}

class ObjectEditTest : public HostDialogTest {
protected:
    ObjectEditTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The disconnect below runs inside this unit of work, so the unit has to be open before it
        // and ended after it.
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        // Interfaces 0 and 1 of the same controller make the contrast the table needs: 0 loses its
        // cable here, while 1 keeps the one from the sample. It also gives DASD07 more than one CU
        // interface, which its controller case relies on.
        free_ = kwbtest::sampleCuInterface("DASD07", 0);
        disconnectPhysically(ConnectionInterface(free_));
        uow_end("");
        dropUnits();
        cabled_ = kwbtest::sampleCuInterface("DASD07", 1);
        tagPANEL* p1 = cabinet_getPanel(cabinet_find("CAB01"), 0);
        patchport_ = panel_getPatchport(p1, 0, 0);
        spare_ = panel_getPatchport(p1, 1, 0);
        // Fixes the flag at a known value, so that a later check for 0 means the edit has put back
        // what it found.
        setInCommand(0);
    }
    void TearDown() override
    {
        dropUnits();
        HostDialogTest::TearDown();
    }
    // What opened for the object: the dialog (Cancel pressed), else the
    // stand-ins' calls, else nothing.
    std::string opened(tagHEADER* object, bool cable, const char* dialog)
    {
        // Filled in from inside the dialog's answer, so it stays empty if the expected dialog does
        // not open. The caller's comparison then fails instead of passing on the mere request.
        std::string seen;
        if (dialog != nullptr)
            user.answerDialog(dialog, [&](kwbtest::Dialog& d) {
                seen = dialog;
                d.cancel();
            });
        calllog_clear();
        editObjectOrCable(object, window(), cable);
        for (const std::string& call : calllog_entries())
            seen += call;
        return seen;
    }
    static std::string traced(tagHEADER* object)
    {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(object, text, sizeof text);
        return std::string("editObjectOrCable: ") + text;
    }
    // The last trace line of the dispatch, from its text on.
    static std::string lastTrace()
    {
        const std::vector<std::string> lines = kwbtest::imtLines();
        // Searching from the end finds the newest trace when several edits have run in one test.
        // The length is the last character that is no line end, plus one, less the start: in "xx
        // editObjectOrCable: A\r\n" the text starts at 3 and A is at 22, which gives 20
        // characters.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (const size_t at = it->find("editObjectOrCable: "); at != std::string::npos)
                return it->substr(at, it->find_last_not_of("\r\n") + 1 - at);
        // An empty string cannot equal what traced() builds, since that begins with the prefix, so
        // a missing trace line fails the comparison.
        return {};
    }

    tagCUINT* free_ = nullptr;
    tagCUINT* cabled_ = nullptr;
    tagCONNECTOR* patchport_ = nullptr;
    tagCONNECTOR* spare_ = nullptr;
};

TEST_F(ObjectEditTest, EachKindOpensItsDialogOrItsCablesAssignCable)
{
    spare_->wFlags |= CONNECTOR_NOT_INSTALLED;
    // The channel path is reached from the cabled CU interface's logical connection, so it is
    // known to have a cable. The object comes back untyped, and the type check below is what
    // justifies this cast.
    auto* path = reinterpret_cast<tagPATH*>(ConnectionInterface(cabled_).getLogicalConnection().getObject());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->hdr.type, TYPE_PATH);
    // Leads from the patchport to the director socket behind it. The type check matters for the
    // end of the test, where the object is cast to tagDIRSOC to reach its director.
    const ConnectionInterface socket =
        ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(patchport_), 0).getLogicalConnection();
    ASSERT_EQ(socket.getObjectType(), TYPE_DIRSOC);
    tagMACHINE* machine = path->lpMachine;
    tagHEADER* string = firstOf(TYPE_HOS, [](tagHEADER* r) {
        auto* hos = reinterpret_cast<tagHOS*>(r);
        return !hos_isCFContainer(hos) && !hos_isSCTCContainer(hos);
    });
    // Picks the host control unit whose controller is DASD07, the one the two CU interfaces belong
    // to. The null test comes first because a control unit may have no controller found for it.
    tagHEADER* hcu = firstOf(TYPE_HCU, [](tagHEADER* r) {
        const tagCONTROLLER* c = HCu_findController(reinterpret_cast<tagHCU*>(r));
        return c != nullptr && std::string(c->szName) == "DASD07";
    });
    ASSERT_NE(string, nullptr);
    ASSERT_NE(hcu, nullptr);
    tagCONTROLLER* dasd07 = HCu_findController(reinterpret_cast<tagHCU*>(hcu));
    auto* xbar = reinterpret_cast<tagSWITCH*>(firstOf(TYPE_SWITCH));
    ASSERT_NE(xbar, nullptr);
    struct Case {
        const char* what;
        tagHEADER* object;
        // Without and with the cable asked for.
        const char* plain;
        const char* cable;
    };
    // Where both columns name the same dialog, asking for the cable falls back to the object's own
    // dialog. The two CU interfaces show this: the cabled one changes to the cable dialog, the one
    // without a cable stays with the controller's.
    const Case cases[] = {
        {"a cabled CU interface", hdr(cabled_), PCUHCU_CONTROLLER_DIALOG, CABLEEDIT_DIALOG},
        {"a CU interface without a cable", hdr(free_), PCUHCU_CONTROLLER_DIALOG, PCUHCU_CONTROLLER_DIALOG},
        {"a controller of several CU interfaces", hdr(dasd07), PCUHCU_CONTROLLER_DIALOG, PCUHCU_CONTROLLER_DIALOG},
        {"a cabled channel path", hdr(path), CHPIDDLG_DIALOG, CABLEEDIT_DIALOG},
        {"a patchport", hdr(patchport_), CABVIEW_DIALOG, CABLEEDIT_DIALOG},
        {"a cabinet", hdr(cabinet_find("CAB01")), CABVIEW_DIALOG, CABVIEW_DIALOG},
        {"a string", string, DEVCRE_STRING_DIALOG, DEVCRE_STRING_DIALOG},
        {"a crossbar switch", hdr(xbar), CROSSBAR_DIALOG, CROSSBAR_DIALOG},
        {"a cabled crossbar channel interface", hdr(xbar->lpPorts[0]), CROSSBAR_DIALOG, CABLEEDIT_DIALOG},
        {"a crossbar control-unit interface with a chain", hdr(xbar->lpLinks[0]), CROSSBAR_LINK_DIALOG,
         CABLEEDIT_DIALOG},
    };
    for (const Case& c : cases) {
        for (bool cable : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (cable ? ", its cable" : ""));
            const char* dialog = cable ? c.cable : c.plain;
            EXPECT_EQ(opened(c.object, cable, dialog), dialog);
            EXPECT_EQ(lastTrace(), traced(c.object));
            EXPECT_EQ(getInCommand(), 0) << "restored";
            // A queued answer that no dialog took would still be waiting and could answer a dialog
            // of a later case, so the queue has to be empty before the next round.
            EXPECT_EQ(user.pending(), 0u);
        }
    }
    // The control units' list, by number; the processor's dialog of the
    // machine, by its caption (its template depends on the processor).
    user.answerDialog(CULIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(editObject(hcu, window()), 0);
    for (bool cable : {false, true}) {
        user.answerDialog(kwbtest::DialogMatch::withCaption("Processor"), [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(editObjectOrCable(hdr(machine), window(), cable), 0);
    }
    // A partition: its own dialog under the maker's partitioning style,
    // else its processor's.
    auto* lpar = reinterpret_cast<tagLPAR*>(firstOf(TYPE_LPAR));
    ASSERT_NE(lpar, nullptr);
    // The sample's first partition decides which dialog is due, so the same condition is computed
    // here and exactly one answer is queued on either branch.
    if (machine_CorvellActive(lpar_findMachine(lpar)))
        user.answerDialog(MACHPART_EDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    else
        user.answerDialog(kwbtest::DialogMatch::withCaption("Processor"), [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(editObject(hdr(lpar), window()), 0);
    // Edit selected object... (F9) edits the selection.
    sel_clearSelections();
    sel_selectObj(hdr(cabinet_find("CAB01")));
    user.answerDialog(CABVIEW_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_EDIT_SELECTED);
    sel_clearSelections();
    EXPECT_EQ(user.pending(), 0u);
    // A director and one of its sockets: the Switch dialog.
    ASSERT_NE(socket.getObject(), nullptr);
    for (tagHEADER* object : {hdr(reinterpret_cast<tagDIRSOC*>(socket.getObject())->lpDir), hdr(socket.getObject())}) {
        user.answerDialog(DIRDLG_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(editObject(object, window()), 0);
    }
    EXPECT_EQ(user.pending(), 0u);
    // A patchport not installed opens nothing.
    ASSERT_NE(spare_, nullptr);
    EXPECT_EQ(opened(hdr(spare_), false, nullptr), "");
    EXPECT_EQ(editObject(hdr(spare_), window()), 0);
}

// Objects that do not fit the table end in an internal failure, the flag
// put back.
TEST_F(ObjectEditTest, ObjectsInconsistentWithTheTableAreInternalFailures)
{
    // May be null if the sample has no such device; the check in the loop reports that under the
    // case's name.
    tagHEADER* plainDevice = firstOf(TYPE_HDEV, [](tagHEADER* r) {
        const tagHOS* hos = HDev_findHos(reinterpret_cast<tagHDEV*>(r));
        return hos != nullptr && !hos_isCFContainer(hos) && !hos_isSCTCContainer(hos);
    });
    struct Case {
        const char* what;
        tagHEADER* object;
    };
    const Case cases[] = {
        {"a host device whose controller is no container", plainDevice},
        {"a record outside the table", firstOf(TYPE_VIEW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.object, nullptr);
        for (bool cable : {false, true}) {
            // Set again for each round, so that a flag left over from one failure cannot be
            // mistaken for the result of the next.
            setInCommand(0);
            EXPECT_INTERNAL_FAILURE(editObjectOrCable(c.object, window(), cable));
            EXPECT_EQ(getInCommand(), 0);
        }
    }
}

} // namespace
} // namespace maintest
