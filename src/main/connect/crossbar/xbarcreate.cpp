/*
 * Asks for the texts and interface counts of a new crossbar switch and creates it in one unit of
 * work. All input is checked before the unit is started, so a refused value leaves the model
 * untouched and the dialog open. Reading, limiting and checking the fields is shared with the edit
 * dialog.
 */
#include <cstdlib>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/diview.h"
#include "di/gen.h"
#include "di/newdel.h"
#include "main/connect/crossbar.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "xbarfields.h"

namespace {

class NewCrossbarDialog : public WinDialog {
public:
    NewCrossbarDialog() : WinDialog(CROSSBAR_NEW_HELP, 1) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    // The count of the combo, or the message's error box and its text
    // selected.
    int32_t count(int id, int32_t refusal) const;
};

BOOL NewCrossbarDialog::onInitDialog(HWND)
{
    xbarfields_limitTexts(hwnd);
    // The initial count is text from the message catalog, turned into a number and used for both
    // combos, each offering 1 to 32.
    const int32_t shown = atoi(RingString(MSGID_4));
    xbarfields_fillCount(hwnd, CROSSBAR_IDC_PORT_COUNT, 1, shown);
    xbarfields_fillCount(hwnd, CROSSBAR_IDC_LINK_COUNT, 1, shown);
    return TRUE;
}

int32_t NewCrossbarDialog::count(int id, int32_t refusal) const
{
    const int32_t n = xbarfields_readCount(hwnd, id);
    if (n < 0) {
        gen_messageError(RingString(refusal));
        gen_selectComboEdit(hwnd, id);
    }
    // Passes on the -1 for a refused entry, so callers need to test just the sign and show no
    // message of their own.
    return n;
}

LRESULT NewCrossbarDialog::onOK()
{
    const CrossbarTexts texts = xbarfields_readTexts(hwnd);
    if (!crossbr1_checkLabel(hwnd, texts.label, nullptr))
        return 1;
    const int32_t ports = count(CROSSBAR_IDC_PORT_COUNT, MSGID_NUMBER_OF_CHANNEL_INTERFACES_IS);
    if (ports < 0)
        return 1;
    const int32_t links = count(CROSSBAR_IDC_LINK_COUNT, MSGID_NUMBER_OF_CONTROL_UNIT_INTERFACES);
    if (links < 0)
        return 1;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 1;
    tagSWITCH* crossbar = switch_saveNew(ports, links);
    // lstrcpyn cuts the text to the field and always ends it with a null. The name must be in
    // place before uow_end, whose message text uses it.
    lstrcpyn(crossbar->szName, texts.label.c_str(), sizeof crossbar->szName);
    lstrcpyn(crossbar->szSerial, texts.serial.c_str(), sizeof crossbar->szSerial);
    lstrcpyn(crossbar->szShortName, texts.shortName.c_str(), sizeof crossbar->szShortName);
    // A new switch is connected to nothing yet: shown all the same.
    setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 1);
    setViewFlag(VIEWFLAG_UNCONNECTED, 1);
    // Makes the new switch the object to go to; the two view flags above are set first.
    setGotoObject(&crossbar->hdr);
    uow_markForBuild();
    // When the unit is refused the dialog stays open with the typed values, and a further OK
    // starts again with a new record.
    if (uow_end(RingStringFilled(MSGID_CREATION_OF_CROSSBAR, crossbar->szName).c_str())) {
        result = 1;
        EndDialog(hwnd, 1);
    }
    return 1;
}

} // namespace

int32_t crossbar_create(HWND parent)
{
    NewCrossbarDialog dialog;
    return dialog.doModal(parent, CROSSBAR_NEW_DIALOG) ? 1 : 0;
}
