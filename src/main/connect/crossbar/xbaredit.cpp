/*
 * Edits the texts and interface counts of an existing crossbar switch. The highest connected port
 * and link are found when the dialog is built and set the lower bound for each count, both in the
 * combo entries and again in the check on OK, because a count can also be typed. Changes are made
 * in one unit of work, started after all checks have passed and skipped if nothing differs. User
 * data is edited by a separate dialog, independently of OK.
 */
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/gen.h"
#include "di/switch.h"
#include "main/connect/crossbar.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "xbarfields.h"

namespace {

// The position of the last port that has an object above it, of the last
// link with a connection; 0 when there is none.
int32_t highestConnectedPort(const tagSWITCH* crossbar)
{
    // The result 0 stands both for no connection and for a connection at position 0. The two need
    // no distinction, since the smallest count allowed is 1 in either case.
    int32_t highest = 0;
    for (int32_t i = 0; i < crossbar->lPortCount; ++i)
        if (cmInt_superObj(crossbar->lpPorts[i]) != nullptr)
            highest = i;
    return highest;
}

int32_t highestConnectedLink(const tagSWITCH* crossbar)
{
    int32_t highest = 0;
    // Links count as connected by the number of interfaces below them, while ports are judged by
    // the object above.
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
        if (logcableSrc_getnSubCmInts(crossbar->lpLinks[i]) > 0)
            highest = i;
    return highest;
}

class EditCrossbarDialog : public WinDialog {
public:
    explicit EditCrossbarDialog(tagSWITCH* crossbar)
        : WinDialog(CROSSBAR_EDIT_HELP, 1), crossbar_(crossbar), highestPort_(highestConnectedPort(crossbar)),
          highestLink_(highestConnectedLink(crossbar))
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;

private:
    // The combo's count, or the refusal shown and -1: not a count from 1 to
    // 32, or one that would drop a connected interface.
    int32_t count(int id, int32_t highest, int32_t refusal) const;

    tagSWITCH* crossbar_;
    // A zero-based position, not a count: the smallest count that keeps this port is one more.
    int32_t highestPort_;
    int32_t highestLink_;
};

BOOL EditCrossbarDialog::onInitDialog(HWND)
{
    result = 0;
    xbarfields_limitTexts(hwnd);
    xbarfields_showTexts(hwnd, crossbar_);
    // With ports 0 and 5 connected the highest position is 5, so the combo offers 6 to 32.
    xbarfields_fillCount(hwnd, CROSSBAR_IDC_PORT_COUNT, highestPort_ + 1, crossbar_->lPortCount);
    xbarfields_fillCount(hwnd, CROSSBAR_IDC_LINK_COUNT, highestLink_ + 1, crossbar_->lLinkCount);
    return TRUE;
}

LRESULT EditCrossbarDialog::onCommand(int id, HWND, int code)
{
    if (id != CROSSBAR_IDC_INFO || code != BN_CLICKED)
        return 0;
    // User data has its own dialog, and a nonzero result calls cancelToClose here without waiting
    // for OK.
    if (userflds_editUserData(hwnd, crossbar_->lpUserFields, &crossbar_->hdr) != 0)
        cancelToClose();
    return 1;
}

int32_t EditCrossbarDialog::count(int id, int32_t highest, int32_t refusal) const
{
    const int32_t n = xbarfields_readCount(hwnd, id);
    if (n < 0) {
        gen_invalidComboValue(hwnd, id);
        return -1;
    }
    // The position is compared with a count, so equality must be refused: with position 5
    // connected, 5 interfaces would cover 0 to 4 and drop it, while 6 keep it.
    if (n <= highest) {
        gen_messageError(RingString(refusal));
        SetFocus(GetDlgItem(hwnd, id));
        return -1;
    }
    return n;
}

LRESULT EditCrossbarDialog::onOK()
{
    const CrossbarTexts texts = xbarfields_readTexts(hwnd);
    // Passing the switch itself leaves it out of the duplicate search, so an unchanged label is
    // accepted.
    if (!crossbr1_checkLabel(hwnd, texts.label, crossbar_))
        return 1;
    const int32_t ports = count(CROSSBAR_IDC_PORT_COUNT, highestPort_, MSGID_THIS_OPERATION_WOULD_DELETE_CHANNEL);
    if (ports < 0)
        return 1;
    const int32_t links = count(CROSSBAR_IDC_LINK_COUNT, highestLink_, MSGID_THIS_OPERATION_WOULD_DELETE_CONTROL);
    if (links < 0)
        return 1;
    // The texts are compared by content, as the left sides are std::string. With no difference no
    // unit is started, and `result` is handed on instead of a fixed 0.
    if (texts.label == crossbar_->szName && texts.serial == crossbar_->szSerial &&
        texts.shortName == crossbar_->szShortName && ports == crossbar_->lPortCount && links == crossbar_->lLinkCount) {
        EndDialog(hwnd, result);
        return 1;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 1;
    // The record is saved before the first field is overwritten, while it still holds the old
    // values.
    undo_save(&crossbar_->hdr);
    lstrcpyn(crossbar_->szName, texts.label.c_str(), sizeof crossbar_->szName);
    lstrcpyn(crossbar_->szSerial, texts.serial.c_str(), sizeof crossbar_->szSerial);
    lstrcpyn(crossbar_->szShortName, texts.shortName.c_str(), sizeof crossbar_->szShortName);
    // The resizing functions are called just for a count that differs; lowering one is possible
    // here because count() has ruled out losing a connected interface.
    if (ports != crossbar_->lPortCount)
        switch_changeNumberOfPorts(crossbar_, ports);
    if (links != crossbar_->lLinkCount)
        switch_changeNumberOfLinks(crossbar_, links);
    uow_markForBuild();
    // The message names the switch by its new label, which was copied above.
    if (uow_end(RingStringFilled(MSGID_CHANGES_TO_CROSSBAR, crossbar_->szName).c_str())) {
        result = 1;
        EndDialog(hwnd, 1);
    }
    return 1;
}

} // namespace

int32_t crossbar_edit(HWND parent, tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    EditCrossbarDialog dialog(crossbar);
    return dialog.doModal(parent, CROSSBAR_EDIT_DIALOG) ? 1 : 0;
}
