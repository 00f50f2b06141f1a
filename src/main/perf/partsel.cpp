// Partition Related Performance Data: the partition whose KRQ image keeps
// the object's data; with one partition or none nothing is asked.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/objname.h"
#include "di/osystem.h"
#include "main/dlgtemplate.h"
#include "main/perf/tpxdlgs.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "perfdlgs.h"

namespace {

constexpr size_t PARTSEL_NAME_SIZE = 256;

int32_t kindLabel(int32_t objectType)
{
    switch (objectType) {
    case TYPE_HPROC:
        return MSGID_PROCESSOR_7800;
    case TYPE_HPART:
        return MSGID_PARTITION;
    case TYPE_HCHPID:
        return MSGID_CHPID_7802;
    case TYPE_HCU:
        return MSGID_CONTROL_UNIT;
    case TYPE_HDEV:
        return MSGID_DEVICE_7804;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

PlatDialog partSelTemplate()
{
    return PlatDialog{
        nullptr,
        static_cast<UINT>(PARTSEL_DIALOG),
        "Partition Related Performance Data",
        DLGTEMPLATE_STYLE,
        0,
        0,
        232,
        176,
        {
            DlgLText("XXXXXXXXXX:", PARTSEL_IDC_KIND, 7, 9, 60, 8),
            DlgLText("WWWWWWWWWWWWWWW", PARTSEL_IDC_NAME, 70, 9, 155, 8),
            DlgLText("Performance data for the selected object are related to a processor partition. Select the "
                     "partition you want to get performance data for:",
                     -1, 7, 24, 218, 26),
            DlgListBox(PARTSEL_IDC_PARTITIONS, 7, 54, 218, 94,
                       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 63, 155, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 118, 155, 50, 14, WS_TABSTOP),
            DlgPushButton("Help", IDC_DIALOG_HELP, 173, 155, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

PartitionSelectionDialog::PartitionSelectionDialog(std::string objectName, int32_t objectType,
                                                   std::vector<tagHPART*> candidates, bool dropWithoutSystem)
    : WinDialog(PARTSEL_HELP, 0), objectName_(std::move(objectName)), objectType_(objectType),
      candidates_(std::move(candidates))
{
    if (dropWithoutSystem)
        std::erase_if(candidates_, [](tagHPART* part) { return OSystem::find(&part->hdr) == nullptr; });
}

void PartitionSelectionDialog::run(HWND owner)
{
    selected_ = -1;
    cancelled_ = false;
    result = IDOK;
    doModal(owner, PARTSEL_DIALOG);
}

BOOL PartitionSelectionDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    SetDlgItemText(hwnd, PARTSEL_IDC_KIND, RingString(kindLabel(objectType_)));
    SetDlgItemText(hwnd, PARTSEL_IDC_NAME, objectName_.c_str());
    const HWND list = GetDlgItem(hwnd, PARTSEL_IDC_PARTITIONS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    if (candidates_.size() < 2) {
        // Nothing to choose: the one partition, or none.
        selected_ = candidates_.empty() ? -1 : 0;
        EndDialog(hwnd, IDOK);
        return TRUE;
    }
    for (tagHPART* part : candidates_) {
        char name[PARTSEL_NAME_SIZE] = "";
        nameObjectBarText(part, name, sizeof name);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    selected_ = 0;
    return TRUE;
}

LRESULT PartitionSelectionDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != PARTSEL_IDC_PARTITIONS)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    if (notificationCode == LBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0);
        selected_ = row >= 0 ? static_cast<int>(row) : -1;
    } else if (notificationCode == LBN_DBLCLK) {
        return onOK();
    }
    return 0;
}

LRESULT PartitionSelectionDialog::onCancel()
{
    result = 0;
    cancelled_ = true;
    selected_ = -1;
    return WinDialog::onCancel();
}

tagHPART* PartitionSelectionDialog::getSelectedPartition() const
{
    return selected_ >= 0 && static_cast<size_t>(selected_) < candidates_.size()
               ? candidates_[static_cast<size_t>(selected_)]
               : nullptr;
}

void partsel_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, partSelTemplate());
}
