// The IQD channel parameters and the TCP/IP stacks dialogs: one value or
// two for a group of CHPIDs, each CHPID updated in turn with the rest of
// its attributes as they are.
#include "main/chpidparms.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hchpidupd.h"
#include "hi/chpidtype.h"
#include "hi/rhver.h"
#include "main/chpidfields.h"
#include "main/chpidlists.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/profile.h"
#include "objs/records.h"

namespace {

// The host feature that handles the extended IQD functions.
constexpr int32_t IQDX_FEATURE = 33;
constexpr char IQDX_SECTION[] = "qavtrace";
constexpr char IQDX_KEY[] = "EnableIQDx";

// Builds a template known by its number, with no name, and with the style and font shared by both
// dialogs here. The items are moved in, not copied.
PlatDialog numbered(int id, const char* caption, short cx, short cy, std::vector<PlatDialogItem> items)
{
    PlatDialog d{nullptr, static_cast<UINT>(id), caption,          DLGTEMPLATE_STYLE,    0, 0, cx,
                 cy,      std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
    return d;
}

PlatDialog iqdTemplate()
{
    // WS_GROUP on the first radio button and again on OK encloses the three functions, so the
    // arrow keys move among just these.
    return numbered(
        CHPIDPARMS_IQD_DIALOG, "Edit IQD Channel Parameters", 220, 124,
        {
            DlgLText("Specify IQD channel parameters:", CHPIDPARMS_IDC_IQD_PROMPT, 8, 6, 200, 8),
            DlgLText("&Maximum frame size in KB:", -1, 8, 22, 100, 8),
            DlgComboBox(CHPIDPARMS_IDC_FRAME_SIZE, 112, 20, 60, 80, CBS_DROPDOWN | WS_VSCROLL),
            DlgGroupBox("IQD function", CHPIDPARMS_IDC_IQD_GROUP, 8, 38, 204, 58),
            DlgAutoRadioButton("&Basic Quillnet", CHPIDPARMS_IDC_IQD_BASIC, 16, 50, 180, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&IEDN Access (IQDX)", CHPIDPARMS_IDC_IQD_IEDN, 16, 64, 180, 10),
            DlgAutoRadioButton("&External Bridge", CHPIDPARMS_IDC_IQD_BRIDGE, 16, 78, 180, 10),
            DlgDefPushButton("OK", IDOK, 50, 104, 50, 14, WS_TABSTOP | WS_GROUP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 120, 104, 50, 14, WS_TABSTOP),
        });
}

PlatDialog osdTemplate()
{
    return numbered(CHPIDPARMS_OSD_DIALOG, "Allow for more than 160 TCP/IP stacks", 272, 48,
                    {
                        DlgAutoCheckBox("Allow more than 160 &TCP/IP stacks. This will disable priority queuing.",
                                        CHPIDPARMS_IDC_MORE_STACKS, 8, 8, 256, 12, WS_TABSTOP),
                        DlgDefPushButton("OK", IDOK, 76, 26, 50, 14, WS_TABSTOP),
                        DlgPushButton("&Help", IDC_DIALOG_HELP, 146, 26, 50, 14, WS_TABSTOP),
                    });
}

// The CHPID updated with new frame size, IQD function and stacks flag, the
// rest as it is, in its own channel subsystem only.
bool updateKeeping(tagHCHPID* c, uint32_t frameSize, uint32_t iqdFunction, uint32_t osdStacks, HWND owner)
{
    uint8_t mask = c->bCssMask;
    // The arguments go by position and many are plain numbers, so a swapped pair may still
    // compile. Only frame size, stacks flag and IQD function come from the caller; everything else
    // is read back from the record.
    return HChpid_update(c, c->ulChpid, c->szLocation, c->ulType, c->ulAccessMode, c->eDynamicSwIdPresent,
                         c->ulDynamicSwId, c->eManaged, c->szIOCluster, frameSize, c->ulPCHID, c->ePCHIDPresent,
                         c->ulSpannedCount, mask, osdStacks, c->eOccupied, c->eHCAPresent, c->ulAdapterId,
                         c->ulAdapterPort, iqdFunction, 0, owner);
}

// A dialog over a group of CHPIDs whose OK updates each in turn.
class GroupDialog : public WinDialog {
public:
    // The group must not be empty, because first() takes the front element; the group function
    // below asserts this. Only the pointers are held, so the records must outlive the dialog.
    GroupDialog(std::vector<tagHCHPID*> chpids, int32_t helpId) : WinDialog(helpId, 0), chpids_(std::move(chpids)) {}

protected:
    tagHCHPID* first() const { return chpids_.front(); }
    // Every CHPID updated as `update` has it; the dialog ends with 0 at the
    // first failure.
    template <class Update> void updateAll(Update update)
    {
        // The CHPIDs are updated in order and the loop stops at the first failure. Those already
        // updated are not taken back here, although the dialog then ends with 0.
        for (tagHCHPID* c : chpids_) {
            if (!update(c)) {
                EndDialog(hwnd, 0);
                return;
            }
        }
        EndDialog(hwnd, IDOK);
    }

private:
    std::vector<tagHCHPID*> chpids_;
};

class IqdParametersDialog : public GroupDialog {
public:
    using GroupDialog::GroupDialog;

protected:
    BOOL onInitDialog(HWND focusControl) override
    {
        gen_preparePromptableCombo(hwnd, CHPIDPARMS_IDC_FRAME_SIZE);
        // A stored size of 0 means that none is set, so the default is shown. Pressing OK then
        // writes that default, because onOK compares it with the stored 0.
        const uint32_t size = first()->ulMFS != 0 ? first()->ulMFS : HChpid_getDefaultMFS(first());
        chpid_setComboValue(hwnd, CHPIDPARMS_IDC_FRAME_SIZE, size);
        chpid_checkIqdFunction(hwnd, first()->ulIQDFunction);
        return WinDialog::onInitDialog(focusControl);
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == CHPIDPARMS_IDC_FRAME_SIZE) {
            // The sizes are fetched at the first drop-down, not at opening. The flag stays false
            // when the fetch fails, so the next drop-down tries again.
            if (notificationCode == CBN_DROPDOWN && !sizesLoaded_)
                sizesLoaded_ = chpid_fillFrameSizeList(hwnd, id, first()) != 0;
            // All notifications of this combo end here and do not reach the base class.
            return 0;
        }
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onOK() override
    {
        int32_t valid = 0;
        int32_t empty = 0;
        const uint32_t size = gen_ulGetDlgItemDecimal(hwnd, CHPIDPARMS_IDC_FRAME_SIZE, &valid, &empty);
        // An empty or unreadable size is refused and the dialog stays open; nothing has been
        // updated yet.
        if (!valid || empty) {
            gen_invalidComboValue(hwnd, CHPIDPARMS_IDC_FRAME_SIZE);
            return 0;
        }
        const uint32_t function = chpid_iqdFunctionOf(hwnd);
        // The first CHPID stands for the group. If its size and function are unchanged, no CHPID
        // is updated, even where others in the group hold different values.
        if (size == first()->ulMFS && function == first()->ulIQDFunction) {
            EndDialog(hwnd, IDOK);
            return 0;
        }
        // Size and function are the same for all, while each CHPID keeps its own stacks flag.
        updateAll([&](tagHCHPID* c) { return updateKeeping(c, size, function, c->eOSDPrio, hwnd); });
        return 0;
    }

private:
    bool sizesLoaded_ = false;
};

class OsdStacksDialog : public GroupDialog {
public:
    using GroupDialog::GroupDialog;

protected:
    BOOL onInitDialog(HWND focusControl) override
    {
        EnableWindow(GetDlgItem(hwnd, CHPIDPARMS_IDC_MORE_STACKS), TRUE);
        // Anything but CHPID_YES shows as unchecked, in line with the comparison in onOK.
        CheckDlgButton(hwnd, CHPIDPARMS_IDC_MORE_STACKS, first()->eOSDPrio == CHPID_YES ? BST_CHECKED : BST_UNCHECKED);
        return WinDialog::onInitDialog(focusControl);
    }
    LRESULT onOK() override
    {
        const uint32_t stacks =
            IsDlgButtonChecked(hwnd, CHPIDPARMS_IDC_MORE_STACKS) == BST_CHECKED ? CHPID_YES : CHPID_NO;
        // A flag the host left blank reads as 'N'.
        if ((stacks == CHPID_YES) == (first()->eOSDPrio == CHPID_YES)) {
            EndDialog(hwnd, IDOK);
            return 0;
        }
        // Each CHPID keeps its own frame size and IQD function; only the stacks flag is common to
        // the group.
        updateAll([&](tagHCHPID* c) { return updateKeeping(c, c->ulMFS, c->ulIQDFunction, stacks, hwnd); });
        return 0;
    }
};

std::vector<tagHCHPID*> group(int32_t count, tagHCHPID** chpids)
{
    // The count is checked before the loop because the dialogs read the first element without a
    // test of their own.
    LOCALASSERT(count > 0 && chpids != nullptr);
    for (int32_t i = 0; i < count; ++i)
        LOCALASSERT(chpids[i] != nullptr && chpids[i]->hdr.type == TYPE_HCHPID);
    // The pointers are copied, so the caller's array is not needed afterwards, but the records
    // are.
    return std::vector<tagHCHPID*>(chpids, chpids + count);
}

} // namespace

bool chpid_iqdFunctionsAllowed()
{
    // The profile switch can allow the functions where the host does not report the feature; it is
    // read only in that case.
    return rhomSupports(IQDX_FEATURE) != 0 || GetProfileBoolean(IQDX_SECTION, IQDX_KEY);
}

void chpid_checkIqdFunction(HWND dialog, uint32_t function)
{
    // A value that is neither IEDN nor bridge selects the basic function.
    const int button = function == CHPID_IQD_IEDN     ? CHPIDPARMS_IDC_IQD_IEDN
                       : function == CHPID_IQD_BRIDGE ? CHPIDPARMS_IDC_IQD_BRIDGE
                                                      : CHPIDPARMS_IDC_IQD_BASIC;
    // This clears every button from the first id to the last before checking one, so the three ids
    // must stay consecutive.
    CheckRadioButton(dialog, CHPIDPARMS_IDC_IQD_BASIC, CHPIDPARMS_IDC_IQD_BRIDGE, button);
    // Disabling only blocks input. The checked button can still be read, so OK on a disabled group
    // returns the function that was set here.
    const BOOL allowed = chpid_iqdFunctionsAllowed() ? TRUE : FALSE;
    for (int id :
         {CHPIDPARMS_IDC_IQD_GROUP, CHPIDPARMS_IDC_IQD_BASIC, CHPIDPARMS_IDC_IQD_IEDN, CHPIDPARMS_IDC_IQD_BRIDGE})
        EnableWindow(GetDlgItem(dialog, id), allowed);
}

// Basic is the fallback, so a dialog with none of the buttons checked also reads as basic.
uint32_t chpid_iqdFunctionOf(HWND dialog)
{
    if (IsDlgButtonChecked(dialog, CHPIDPARMS_IDC_IQD_IEDN) == BST_CHECKED)
        return CHPID_IQD_IEDN;
    if (IsDlgButtonChecked(dialog, CHPIDPARMS_IDC_IQD_BRIDGE) == BST_CHECKED)
        return CHPID_IQD_BRIDGE;
    return CHPID_IQD_BASIC;
}

// Returns 1 when the dialog ends with a nonzero result, which includes OK with nothing to change,
// and 0 after a failed update. The group is checked before the window opens.
int32_t main_runDlgIqdParameters(int32_t count, tagHCHPID** chpids, int32_t /*reserved*/, HWND owner)
{
    IqdParametersDialog dialog(group(count, chpids), CHPIDPARMS_IQD_HELP);
    return dialog.doModal(owner, CHPIDPARMS_IQD_DIALOG) ? 1 : 0;
}

int32_t main_runDlgOsdStacks(int32_t count, tagHCHPID** chpids, int32_t /*reserved*/, HWND owner)
{
    OsdStacksDialog dialog(group(count, chpids), CHPIDPARMS_OSD_HELP);
    // The number given here must match that of the registered template, by which the dialog is
    // found.
    return dialog.doModal(owner, CHPIDPARMS_OSD_DIALOG) ? 1 : 0;
}

void chpidparms_registerTemplates(HINSTANCE module)
{
    // The templates are built on each call and handed over as temporaries, so nothing is kept in
    // this code.
    plat_registerDialog(module, iqdTemplate());
    plat_registerDialog(module, osdTemplate());
}
