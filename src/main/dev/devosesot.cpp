// INCLUDE_DEVICES_IN_ESOTERICS: the esoterics of one OS configuration that a
// device set belongs to, moved between Exclude and Include and set on the
// host in one unit of work.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "devosshared.h"
#include "devtext.h"
#include "di/gen.h"
#include "di/opsysops.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

// What 621's template text is read back with at most.
constexpr int TITLE_LIMIT = 1536;

// Copies the array's element pointers into a vector, in array order, so callers can loop over them
// and search them. The elements stay where they are and are not owned by the vector. T is not
// checked: the caller has to name the record type the array really holds. A size of zero gives an
// empty vector.
template <class T> std::vector<T*> esotericEntries(tagVLA* array)
{
    std::vector<T*> entries;
    for (int32_t i = 0, n = vla_size(array); i < n; ++i)
        entries.push_back(reinterpret_cast<T*>(vla_get(array, i)));
    return entries;
}

// The two list boxes are the dialog's only record of what is chosen: each item carries its
// esoteric's pointer, moving an item between them changes nothing on the host, and onOK reads the
// Include box back. The device set and the configuration are borrowed from the caller and must
// outlive the modal run.
class EsotericsDialog : public WinDialog {
public:
    EsotericsDialog(OCL devices, tagHOPSYS* opsys)
        : WinDialog(DEVOS_ESOTERICS_HELP, 1), devices_(devices), opsys_(opsys)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    void updateButtons();
    void move(int from, int to);

    OCL devices_;
    tagHOPSYS* opsys_;
};

BOOL EsotericsDialog::onInitDialog(HWND)
{
    devos_showDevices(hwnd, devices_, false);
    // The title control's own template text serves as the printf pattern; its %s takes the
    // configuration's name. snprintf cuts the result to the 1552 bytes of the buffer, terminator
    // included.
    std::vector<char> pattern(TITLE_LIMIT + 1, '\0');
    GetDlgItemText(hwnd, DEVOS_IDC_ESOTERICS_TITLE, pattern.data(), TITLE_LIMIT);
    std::vector<char> title(TITLE_LIMIT + 16, '\0');
    std::snprintf(title.data(), title.size(), pattern.data(), devtext_slot(opsys_->szId).c_str());
    SetDlgItemText(hwnd, DEVOS_IDC_ESOTERICS_TITLE, title.data());
    // The first device alone decides which box an esoteric starts in; the memberships of the set's
    // other devices are not consulted.
    const auto* first = reinterpret_cast<const tagHDEV*>(ocl_at(devices_, 0));
    const std::vector<tagHESOTERIC*> memberships = esotericEntries<tagHESOTERIC>(first->vlaHEsoterics);
    for (tagHEDT* edt : esotericEntries<tagHEDT>(opsys_->vlaHEDTs))
        for (tagHESOTERIC* esoteric : esotericEntries<tagHESOTERIC>(edt->vlaHEsoterics)) {
            // The EDT's id goes in front because two EDTs may hold esoterics of the same name: EDT
            // "00" with "DISK" reads "00.DISK". The sorted boxes then also keep an EDT's entries
            // together.
            const std::string item = devtext_slot(edt->szId) + "." + devtext_slot(esoteric->szName);
            // Membership compares record pointers, not names, so a namesake under another EDT does
            // not count as a match.
            const bool member = std::find(memberships.begin(), memberships.end(), esoteric) != memberships.end();
            gen_addListboxItemWithData(hwnd, member ? DEVOS_IDC_INCLUDE : DEVOS_IDC_EXCLUDE, item.c_str(),
                                       reinterpret_cast<LPARAM>(esoteric));
        }
    updateButtons();
    return TRUE;
}

void EsotericsDialog::updateButtons()
{
    gen_dualListBoxes_setButtonStates(hwnd, DEVOS_IDC_TAKE_BACK, DEVOS_IDC_ADD, DEVOS_IDC_EXCLUDE, DEVOS_IDC_INCLUDE);
}

void EsotericsDialog::move(int from, int to)
{
    // An index of -1 makes LB_SETSEL act on every item, so an old selection in the target list is
    // gone before the chosen items arrive.
    SendDlgItemMessage(hwnd, to, LB_SETSEL, FALSE, -1);
    gen_dualListBoxes_transferSelections(hwnd, from, to, 1);
}

LRESULT EsotericsDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case DEVOS_IDC_ADD:
        if (code == BN_CLICKED)
            move(DEVOS_IDC_EXCLUDE, DEVOS_IDC_INCLUDE);
        break;
    case DEVOS_IDC_TAKE_BACK:
        if (code == BN_CLICKED)
            move(DEVOS_IDC_INCLUDE, DEVOS_IDC_EXCLUDE);
        break;
    case DEVOS_IDC_EXCLUDE:
    case DEVOS_IDC_INCLUDE: {
        // A double click moves the list's selection to the other box. A selection made in one box
        // clears the other, so the two never offer both directions at once; when the last item is
        // deselected the count is 0 and the other box is left alone.
        const int other = id == DEVOS_IDC_EXCLUDE ? DEVOS_IDC_INCLUDE : DEVOS_IDC_EXCLUDE;
        if (code == LBN_DBLCLK)
            move(id, other);
        else if (code == LBN_SELCHANGE && SendDlgItemMessage(hwnd, id, LB_GETSELCOUNT, 0, 0) > 0)
            SendDlgItemMessage(hwnd, other, LB_SETSEL, FALSE, -1);
        break;
    }
    default:
        break;
    }
    updateButtons();
    return 0;
}

LRESULT EsotericsDialog::onOK()
{
    // The whole Include list is sent, not just what was moved. The extra slot keeps the set's
    // initial size at 1 or more when the list is empty, and the empty set is still passed on.
    const int n = static_cast<int>(SendDlgItemMessage(hwnd, DEVOS_IDC_INCLUDE, LB_GETCOUNT, 0, 0));
    OclTemplate<tagHESOTERIC> included(n + 1);
    for (int i = 0; i < n; ++i)
        included.add(reinterpret_cast<tagHESOTERIC*>(
            SendDlgItemMessage(hwnd, DEVOS_IDC_INCLUDE, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    uow_start(__FILE_NAME__, __LINE__);
    // On failure the unit of work is backed out and the dialog stays open with both lists
    // unchanged, so the user can retry or cancel. It closes only after uow_end has succeeded too.
    if (!HEsotericSet_makeHDevConnections(opsys_, included.getOcl(), devices_, hwnd)) {
        uow_backout();
        return 0;
    }
    if (uow_end(RingString(MSGID_MAKE_DEVICE_ESOTERIC_CONNECTIONS)))
        EndDialog(hwnd, IDOK);
    return 0;
}

// The title text must keep exactly one %s, since onInitDialog formats with it. SS_NOPREFIX lets an
// ampersand in it show as typed.
PlatDialog esotericsTemplate()
{
    // LB_SETSEL and LB_GETSELCOUNT work only on multiple-selection boxes, and LBS_NOTIFY is what
    // sends onCommand its selection and double-click codes.
    constexpr DWORD list =
        LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int w = 50, h = 14;
    return PlatDialog{DEVOS_ESOTERICS_DIALOG,
                      0,
                      "Include Devices in Esoterics",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      300,
                      188,
                      {
                          DlgLText("Device number:", -1, 6, 6, 60, 8),
                          DlgLText("", DEVOS_IDC_NUMBER, 70, 6, 40, 8),
                          DlgLText("Number of devices:", -1, 6, 18, 64, 8),
                          DlgLText("", DEVOS_IDC_COUNT, 70, 18, 40, 8),
                          DlgLText("Include device(s) in the following esoterics within OS configuration %s",
                                   DEVOS_IDC_ESOTERICS_TITLE, 6, 34, 230, 18, SS_NOPREFIX),
                          DlgLText("&Exclude:", -1, 6, 56, 90, 8),
                          DlgListBox(DEVOS_IDC_EXCLUDE, 6, 66, 100, 114, list),
                          DlgPushButton("&Add >>", DEVOS_IDC_ADD, 114, 92, 58, h, WS_TABSTOP),
                          DlgPushButton("<< &Remove", DEVOS_IDC_TAKE_BACK, 114, 112, 58, h, WS_TABSTOP),
                          DlgLText("&Include:", -1, 180, 56, 90, 8),
                          DlgListBox(DEVOS_IDC_INCLUDE, 180, 66, 100, 114, list),
                          DlgDefPushButton("OK", IDOK, 244, 6, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 244, 22, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 244, 38, w, h, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// The set must not be empty, because its first device supplies the number and memberships shown. A
// result of 0 tells a caller working through several configurations to stop.
int32_t devos_includeInEsoterics(HWND owner, OCL devices, tagHOPSYS* opsys)
{
    LOCALASSERT(ocl_size(devices) > 0 && opsys != nullptr);
    EsotericsDialog dialog(devices, opsys);
    return dialog.doModal(owner, DEVOS_ESOTERICS_DIALOG) ? 1 : 0;
}

void devosesot_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, esotericsTemplate());
}
