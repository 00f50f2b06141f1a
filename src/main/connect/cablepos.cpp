// The place of a parallel interface on a daisy-chained cable
// ("POSITIONINT"): the cable's owner first, then the interfaces in chain
// order, the source's line moved by the user to where it is to sit.
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connect.h"
#include "di/objbar.h"
#include "main/connect/connectcmds.h"
#include "main/connect/conntexts.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

// Object-bar texts with qualified name, attributes and description.
constexpr uint16_t CABLEPOS_TEXT_FLAGS = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_DESCRIPTION;

PlatDialog cablepos_template()
{
    // LBS_NOTIFY brings the selection and double-click codes that onCommand acts on, and
    // LBS_USETABSTOPS expands the tab each interface row starts with. The list must not be sorted,
    // because the row number is the position.
    constexpr DWORD list = LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return PlatDialog{CABLEPOS_DIALOG,
                      0,
                      "Select Position on the Cable",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      260,
                      160,
                      {
                          DlgListBox(CABLEPOS_IDC_LIST, 7, 7, 246, 124, list),
                          DlgDefPushButton("OK", IDOK, 42, 138, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 105, 138, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 168, 138, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// Returns a string by value, so callers may pass its c_str() straight into a SendMessage call: the
// temporary lives until that call is done.
std::string cablepos_barText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, CABLEPOS_TEXT_FLAGS);
    return text;
}

// What the dialog is asked and answers.
struct CablePositionRequest {
    ConnectionInterface source;
    ConnectionInterface logical;
    // Counted from 0 along the chain, without the owner; -1 until the dialog has found the
    // source's place.
    int32_t position = -1;
    bool cancelled = false;
};

// The interfaces on the owner's cable in chain order.
std::vector<tagHEADER*> cablepos_chainOf(const ConnectionInterface& owner)
{
    const tagPHYSOBJ* cableSource = owner.getConnectionObject();
    if (owner.getObjectType() == TYPE_DIRSOC)
        LOCALASSERT(cableSource != nullptr && cableSource->hdr.type == TYPE_DIRLINK);
    std::vector<tagHEADER*> chain;
    const int32_t count = logcableSrc_getnSubCmInts(cableSource);
    for (int32_t i = 0; i < count; ++i) {
        tagHEADER* head = logcableSrc_getSubCmInt(cableSource, i);
        // An owner of type TYPE_PATH may also have a patchport as the end; other owners take the
        // logical interface alone.
        tagHEADER* end = owner.getObjectType() == TYPE_PATH ? cmInt_logSubOrPatchport(head) : cmInt_logSub(head);
        // Entries without an end are dropped, so the result can be shorter than count and its
        // indexes need not match those of the cable source.
        if (end != nullptr)
            chain.push_back(end);
    }
    return chain;
}

// Row 0 is the cable's owner and row n is chain position n - 1. Moving the source changes the rows
// alone; the model is written once, in onOK.
class CablePositionDialog : public WinDialog {
public:
    explicit CablePositionDialog(CablePositionRequest& request) : WinDialog(CABLEPOS_HELP, 0), request_(request)
    {
        // The Part's state is one dialog's: a second would take over the first's.
        LOCALASSERT(open_ == nullptr);
        open_ = this;
    }
    // Frees the place for the next dialog; without it the constructor's assertion would fail the
    // second time.
    ~CablePositionDialog() override { open_ = nullptr; }
    // A copy's destructor would clear open_ while the first dialog is still up.
    CablePositionDialog(const CablePositionDialog&) = delete;
    CablePositionDialog& operator=(const CablePositionDialog&) = delete;

    BOOL onInitDialog(HWND /*focusControl*/) override
    {
        list_ = GetDlgItem(hwnd, CABLEPOS_IDC_LIST);
        sourceObject_ = request_.source.getObject();
        SendMessage(list_, LB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(cablepos_barText(request_.logical.getObject()).c_str()));
        // Counts the interfaces ahead of the source. For a chain A, S, B with source S it ends at
        // 1: A and B take rows 1 and 2, then S is inserted at row 2, which is position 1. A source
        // not found in the chain is placed after all the others.
        int32_t before = 0;
        bool seen = false;
        for (tagHEADER* end : cablepos_chainOf(request_.logical)) {
            if (end == &sourceObject_->hdr) {
                seen = true;
                continue;
            }
            addRow(-1, end);
            if (!seen)
                ++before;
        }
        // One more than the count, because the owner holds row 0. initial_ keeps this row so that
        // onOK can tell whether anything moved.
        initial_ = current_ = before + 1;
        addRow(current_, &sourceObject_->hdr);
        request_.position = current_ - 1;
        SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(current_), 0);
        SetWindowText(
            hwnd, conntexts_withTexts(RingString(MSGID_POSITION_ON_CABLE), {cablepos_barText(sourceObject_)}).c_str());
        SetFocus(list_);
        // FALSE keeps the focus just set on the list; TRUE would let the dialog manager choose the
        // control.
        return FALSE;
    }

    LRESULT onCommand(int id, HWND /*controlWindow*/, int notificationCode) override
    {
        if (id != CABLEPOS_IDC_LIST)
            return 0;
        if (notificationCode == LBN_SELCHANGE)
            moveSource();
        else if (notificationCode == LBN_DBLCLK)
            onOK();
        return 1;
    }

    // Writes the new position only if the source's row differs from the one it started on. An
    // unchanged row ends with 0 as Cancel does, and the cancelled flag tells the two apart.
    LRESULT onOK() override
    {
        request_.cancelled = false;
        if (current_ >= 1 && current_ != initial_) {
            setDaisyPosition(request_.source, current_ - 1);
            request_.position = current_ - 1;
            EndDialog(hwnd, 1);
        } else {
            EndDialog(hwnd, 0);
        }
        return 1;
    }

    LRESULT onCancel() override
    {
        request_.cancelled = true;
        EndDialog(hwnd, 0);
        return 1;
    }

private:
    // Appends when at is negative, otherwise inserts before row at. The row number the list box
    // returns is used to attach the object, so both cases share the last step.
    void addRow(int32_t at, tagHEADER* object)
    {
        const std::string text = "\t" + cablepos_barText(object);
        const auto row = static_cast<int32_t>(SendMessage(list_, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING,
                                                          static_cast<WPARAM>(at < 0 ? 0 : at),
                                                          reinterpret_cast<LPARAM>(text.c_str())));
        SendMessage(list_, LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(object));
    }

    void moveSource()
    {
        // With no row selected this is LB_ERR, which is negative: nothing moves and the source's
        // row is selected again below.
        auto chosen = static_cast<int32_t>(SendMessage(list_, LB_GETCURSEL, 0, 0));
        // The owner's row is no place on the cable.
        if (chosen == 0)
            chosen = 1;
        if (chosen != current_ && chosen > 0) {
            SendMessage(list_, WM_SETREDRAW, FALSE, 0);
            // Deleting before inserting makes the clicked row number right in both directions.
            // With owner, A, S, B and a click on B (row 3), removing S leaves three rows and S
            // goes in at 3, after B. A click on A (row 1) puts S at 1, before A.
            SendMessage(list_, LB_DELETESTRING, static_cast<WPARAM>(current_), 0);
            addRow(chosen, &sourceObject_->hdr);
            SendMessage(list_, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(list_, nullptr, TRUE);
            current_ = chosen;
        }
        // Also needed after a click on the owner's row, to bring the selection back to the source.
        // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not call moveSource again.
        SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(current_), 0);
    }

    static CablePositionDialog* open_;
    CablePositionRequest& request_;
    HWND list_ = nullptr;
    tagPHYSOBJ* sourceObject_ = nullptr;
    // The row the source's line is on now; never 0, which is the owner's.
    int32_t current_ = 1;
    int32_t initial_ = 1;
};

CablePositionDialog* CablePositionDialog::open_ = nullptr;

} // namespace

void cablepos_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, cablepos_template());
}

// Returns true when the source was moved, with its new position counted from 0. Otherwise position
// is -1, and cancelled tells a Cancel from a dialog confirmed without a move or not shown at all.
bool main_chooseCablePosition(HWND owner, const ConnectionInterface& ci, int32_t* position, bool* cancelled)
{
    *position = -1;
    *cancelled = false;
    const ConnectionInterface logical = ci.getLogicalConnection();
    LOCALASSERT(!logical.isNull());
    if (!ci.isParallel() && !logical.isParallel())
        return false;
    const OBJTYPEID type = ci.getObjectType();
    const OBJTYPEID ownerType = logical.getObjectType();
    LOCALASSERT(type == TYPE_CUINT || type == TYPE_PORT);
    LOCALASSERT(ownerType == TYPE_PATH || ownerType == TYPE_LINK || ownerType == TYPE_DIRSOC);
    // With one interface or none on the cable there is no order to choose, so no dialog appears.
    if (logcableSrc_getnSubCmInts(logical.getConnectionObject()) <= 1)
        return false;
    // The dialog keeps a reference to this request, so it has to be declared first and outlive the
    // dialog.
    CablePositionRequest request{ci, logical};
    CablePositionDialog dialog(request);
    const bool moved = dialog.doModal(owner, CABLEPOS_DIALOG);
    *position = moved ? request.position : -1;
    *cancelled = request.cancelled;
    return moved;
}
