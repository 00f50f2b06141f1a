// The two edits of Edit Fiber Link: a patchport put in at an ellipsis row
// (its free run turned round first, its sides asked when undecided), and a
// permanently joined run of patchports taken out.
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/gen.h"
#include "di/panel.h"
#include "di/tambolink.h"
#include "main/connect/conntexts.h"
#include "main/connect/tambobase.h"
#include "main/connect/tambolink.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/undo.h"

namespace {

// The %s places are filled in order by conntexts_withTexts, so a text and the list passed with it
// must agree in number and order.
constexpr char ALREADY_IN_USE[] = "Patchport %s is already in use.";
constexpr char CONNECTED_FRONT_AND_BACK[] = "Patchport %s is already connected front and back.";
constexpr char SELECT_AN_ELLIPSIS[] = "Select an ellipsis from the right hand list.";
constexpr char SELECT_A_PATCHPORT[] = "Select a patchport from the right hand list.";
constexpr char RUN_IS_PERMANENT[] =
    "The connection from patchport %s to %s is permanent. It cannot be disconnected using this dialog.";
// The most of a patchport's label that the query's radio buttons show.
constexpr size_t QUERY_LABEL_LENGTH = 23;

// The box has only an OK button, so the value returned in pressed is not looked at.
void warn(HWND dialog, const std::string& text)
{
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text.c_str(), main_getCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// Refuses quietly, or after the warning.
bool refuse(HWND dialog, bool quiet, const std::string& text)
{
    if (!quiet)
        warn(dialog, text);
    // False in either case, so a caller can refuse with a single return statement whether or not
    // the user was told.
    return false;
}

std::string label(const tagCONNECTOR* patchport)
{
    return patchport_szLabel(patchport);
}

// Handed to the dialog procedure as its lParam. It lives on the stack of askWhichSideFacesDown,
// which is long enough because DialogBoxParam returns only after the dialog has ended.
struct BackFrontQuery {
    tagCONNECTOR* patchport;
    const tagHEADER* below;
};

// Names what the new patchport will meet. If that is a patchport, SUPER_IS_BACK means its back
// faces up, so the text says "back of", otherwise "front of". An object of another kind is named
// without a side.
std::string queryGroupText(const tagHEADER* below)
{
    const std::string name = conntexts_name(below);
    if (!physObj_isPatchport(below))
        return conntexts_withTexts(RingString(MSGID_CONNECT_5766), {name});
    const bool frontDown = (reinterpret_cast<const tagCONNECTOR*>(below)->wOrientation & SUPER_IS_BACK) != 0;
    return conntexts_withTexts(RingString(frontDown ? MSGID_CONNECT_BACK_OF : MSGID_CONNECT_FRONT_OF), {name});
}

INT_PTR tambolink_backFrontQueryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* query = reinterpret_cast<const BackFrontQuery*>(lParam);
        // WM_COMMAND does not carry the query, so its address is kept in the dialog for the OK
        // branch.
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        const std::string shown = label(query->patchport).substr(0, QUERY_LABEL_LENGTH);
        SetDlgItemText(dialog, TAMBOLINK_IDC_QUERY_GROUP, queryGroupText(query->below).c_str());
        SetDlgItemText(dialog, TAMBOLINK_IDC_QUERY_BACK,
                       conntexts_withTexts(RingString(MSGID_TO_BACK_OF), {shown}).c_str());
        SetDlgItemText(dialog, TAMBOLINK_IDC_QUERY_FRONT,
                       conntexts_withTexts(RingString(MSGID_TO_FRONT_OF), {shown}).c_str());
        // Front is preselected. Confirmed with OK it gives SUPER_IS_BACK, the same answer
        // askWhichSideFacesDown falls back on.
        CheckRadioButton(dialog, TAMBOLINK_IDC_QUERY_BACK, TAMBOLINK_IDC_QUERY_FRONT, TAMBOLINK_IDC_QUERY_FRONT);
        return TRUE;
    }
    case WM_COMMAND:
        // Only OK answers: the side must be decided.
        if (LOWORD(wParam) == IDOK) {
            auto* query = reinterpret_cast<BackFrontQuery*>(GetWindowLongPtr(dialog, DWLP_USER));
            const bool back = IsDlgButtonChecked(dialog, TAMBOLINK_IDC_QUERY_BACK) == BST_CHECKED;
            tagCONNECTOR* patchport = query->patchport;
            // The orientation bits are cleared before one is set, so the two sides never stand
            // together. Front down means back up, hence SUPER_IS_BACK. Flags outside the mask are
            // kept.
            patchport->wOrientation = static_cast<uint16_t>((patchport->wOrientation & ~CONNECTOR_ORIENTATION) |
                                                            (back ? SUB_IS_BACK : SUPER_IS_BACK));
            EndDialog(dialog, 1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void askWhichSideFacesDown(HWND dialog, tagCONNECTOR* patchport, const tagHEADER* below)
{
    // Saved before the dialog opens, because the dialog procedure writes wOrientation straight
    // into the patchport.
    undo_save(&patchport->cm.hdr);
    BackFrontQuery query{patchport, below};
    DialogBoxParam(main_getModule(), TAMBOLINK_QUERY_DIALOG, dialog, tambolink_backFrontQueryDialogProc,
                   reinterpret_cast<LPARAM>(&query));
    // A query that could not be shown leaves the default answer.
    if ((patchport->wOrientation & CONNECTOR_ORIENTATION) == 0)
        patchport->wOrientation |= SUPER_IS_BACK;
}

// From the interface on through each patchport whose far side is joined
// permanently, every object reached.
void collectFrom(ConnectionInterface at, std::set<tagPHYSOBJ*>& run)
{
    CmIntWalk walk("tambolink_collectPermanentRun");
    // The result is not tested here: on the walk from the second side the starting patchport is
    // already in the set, and the walk must go on all the same.
    run.insert(at.getObject());
    // An object that is not a patchport ends the walk but stays in the run, which is how
    // tambolink_removePatchport learns that the run is held. If A is joined permanently to B, and
    // B to a control unit interface, the run is all three.
    while (at.isPatchport()) {
        const ConnectionInterface through = at.getOtherSideOfPatchport();
        if (!through.isPermanentlyConnected())
            return;
        at = through.getConnectedInterface();
        // An object already in the run means that the joins lead back to a place visited before.
        // Going on could then loop without end.
        if (at.isNull() || !run.insert(at.getObject()).second)
            return;
        walk.step();
    }
}

} // namespace

std::set<tagPHYSOBJ*> tambolink_collectPermanentRun(tagCONNECTOR* patchport)
{
    LOCALASSERT(physObj_isPatchport(patchport));
    std::set<tagPHYSOBJ*> run;
    auto* object = reinterpret_cast<tagPHYSOBJ*>(patchport);
    for (int side : {0, 1})
        collectFrom(ConnectionInterface(object, side), run);
    return run;
}

// In quiet mode this only tells whether the edit is possible, with no message and no change. A
// patchport that is not installed is refused without a message in both modes.
bool tambolink_addPatchport(HWND dialog, tagTAMBOLINK* link, tagCONNECTOR* patchport, bool quiet)
{
    LOCALASSERT(physObj_isPatchport(patchport));
    if ((patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0)
        return false;
    // A logical connection on either side blocks the edit, even where a physical side is still
    // free.
    if (cmInt_logSuper(patchport) != nullptr || cmInt_logSub(patchport) != nullptr)
        return refuse(dialog, quiet, conntexts_withTexts(ALREADY_IN_USE, {label(patchport)}));
    if (patchport->lpUpper != nullptr && patchport->lpLower != nullptr)
        return refuse(dialog, quiet, conntexts_withTexts(CONNECTED_FRONT_AND_BACK, {label(patchport)}));
    const TamboLinkRow row = tambolink_selectedRow(dialog);
    if (!row.ellipsis)
        return refuse(dialog, quiet, SELECT_AN_ELLIPSIS);
    // The checks are done; the steps after this one change objects, so a quiet call must leave
    // here.
    if (quiet)
        return true;
    // Its free side must face down, towards the object it goes above.
    if (patchport->lpLower != nullptr)
        patchportSegmentReverse(patchport);
    // Asked only once the run has its final direction. A side that is already decided is kept
    // without a question.
    if ((patchport->wOrientation & CONNECTOR_ORIENTATION) == 0)
        askWhichSideFacesDown(dialog, patchport, row.object);
    tambolink_insertPatchportAboveX(link, reinterpret_cast<tagCMINT*>(row.object), patchport);
    // The note is set when a row text met a control unit interface on a linkage controller; the
    // positions are then assigned with 1 instead of 0.
    assignPatchportLogicalPositions(&patchport->cm, tambolink_linkageNote() ? 1 : 0, 0);
    return true;
}

bool tambolink_removePatchport(HWND dialog, tagTAMBOLINK* link, bool quiet)
{
    const TamboLinkRow row = tambolink_selectedRow(dialog);
    // A negative row counts as no selection and is caught before row.object is looked at.
    if (row.row < 0 || row.cable || !physObj_isPatchport(row.object))
        return refuse(dialog, quiet, SELECT_A_PATCHPORT);
    auto* patchport = reinterpret_cast<tagCONNECTOR*>(row.object);
    // One member that is not a connector holds the whole run. The set is ordered by address, so if
    // both ends are held the message names whichever comes first there.
    for (tagPHYSOBJ* object : tambolink_collectPermanentRun(patchport))
        if (object->hdr.type != TYPE_CONNECTOR)
            return refuse(
                dialog, quiet,
                conntexts_withTexts(RUN_IS_PERMANENT, {label(patchport), ConnectionInterface(object).getShortName()}));
    if (quiet)
        return true;
    disconnect_patchportsFromContext(link, patchport);
    return true;
}
