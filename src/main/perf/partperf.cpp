// Partition Performance Data: the partition's own LPAR resource, or the KRQ
// image running in it with a category of the image's data; each choice
// remembers its row.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/perf/tpxdlgs.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "perfdlgs.h"

namespace {

std::vector<PartDlgListEntry>& partitionCategories()
{
    static std::vector<PartDlgListEntry> entries;
    return entries;
}

std::vector<PartDlgListEntry>& imageCategories()
{
    static std::vector<PartDlgListEntry> entries;
    return entries;
}

// The categories, made once for the process. The catalogue's LWD, QMR and
// VOB rows are the types MORSK, VELDA and BRANT.
void buildCategories()
{
    if (partitionCategories().empty())
        partitionCategories().push_back({MSGID_LPAR, "", 0, &TpxResourceType::LPAR});
    if (!imageCategories().empty())
        return;
    imageCategories() = {
        {MSGID_KRQ_IMAGE, "", 0, &TpxResourceType::KRQ_IMAGE},
        {MSGID_I_O_SUBSYSTEM, "", 1, &TpxResourceType::IO_SUBSYSTEM},
        {MSGID_ALL_SSIDS, "", 2, &TpxResourceType::ALL_SSIDS},
        {MSGID_ALL_LCUS, "", 2, &TpxResourceType::ALL_LCUS},
        {MSGID_ALL_CHANNELS, "", 2, &TpxResourceType::ALL_CHANNELS},
        {MSGID_ALL_VOLUMES, "", 2, &TpxResourceType::ALL_VOLUMES},
        {MSGID_LWD, "", 2, &TpxResourceType::MORSK},
        {MSGID_PROCESSOR_7771, "", 1, &TpxResourceType::PROCESSOR},
        {MSGID_STORAGE, "", 1, &TpxResourceType::STORAGE},
        {MSGID_AUXILIARY_STORAGE, "", 2, &TpxResourceType::AUXILIARY_STORAGE},
        {MSGID_CENTRAL_STORAGE, "", 2, &TpxResourceType::CENTRAL_STORAGE},
        {MSGID_CSA, "", 3, &TpxResourceType::CSA},
        {MSGID_SQA, "", 3, &TpxResourceType::SQA},
        {MSGID_ECSA, "", 3, &TpxResourceType::ECSA},
        {MSGID_ESQA, "", 3, &TpxResourceType::ESQA},
        {MSGID_EXPANDED_STORAGE, "", 2, &TpxResourceType::EXPANDED_STORAGE},
        {MSGID_ENQUEUE, "", 1, &TpxResourceType::ENQUEUE},
        {MSGID_OPERATOR, "", 1, &TpxResourceType::OPERATOR},
        {MSGID_SUBSYSTEMS, "", 1, &TpxResourceType::SW_SUBSYSTEMS},
        {MSGID_TEW, "", 2, &TpxResourceType::TEW},
        {MSGID_QMR, "", 2, &TpxResourceType::VELDA},
        {MSGID_VOB, "", 2, &TpxResourceType::BRANT},
    };
}

std::vector<PartDlgListEntry>& categoriesOf(int choice)
{
    return choice == PartitionPerformanceDialog::image ? imageCategories() : partitionCategories();
}

PlatDialog partPerfTemplate()
{
    return PlatDialog{
        nullptr,
        static_cast<UINT>(PARTPERF_DIALOG),
        "Partition Performance Data",
        DLGTEMPLATE_STYLE,
        0,
        0,
        232,
        216,
        {
            DlgLText("Partition ID:", -1, 7, 9, 50, 8),
            DlgLText("PROC.CSS.PARTITION", PARTPERF_IDC_PARTITION, 60, 9, 160, 8),
            DlgLText("Select the resource type you want to get performance data for:", -1, 7, 26, 218, 8),
            DlgAutoRadioButton("Partition", PARTPERF_IDC_BY_PARTITION, 13, 40, 200, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("KRQ image running in the selected partition", PARTPERF_IDC_BY_IMAGE, 13, 53, 200, 10),
            DlgLText("Select the category you want to get performance data for:", -1, 7, 70, 218, 8),
            DlgListBox(PARTPERF_IDC_CATEGORIES, 7, 82, 218, 106,
                       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP),
            DlgDefPushButton("OK", IDOK, 63, 195, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 118, 195, 50, 14, WS_TABSTOP),
            DlgPushButton("Help", IDC_DIALOG_HELP, 173, 195, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

const std::string& PartDlgListEntry::getText()
{
    if (text.empty()) {
        // The catalogue's text, or the type's name where it has none.
        const std::string loaded = RingString(messageId);
        text = loaded.empty() || loaded.rfind("-message #", 0) == 0 ? type->name() : loaded;
    }
    return text;
}

PartitionPerformanceDialog::PartitionPerformanceDialog(tagHPART* part) : WinDialog(PARTPERF_HELP, 0), part_(part)
{
    buildCategories();
}

BOOL PartitionPerformanceDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    SetDlgItemText(hwnd, PARTPERF_IDC_PARTITION, part_->szName);
    choice_ = partition;
    CheckRadioButton(hwnd, PARTPERF_IDC_BY_PARTITION, PARTPERF_IDC_BY_IMAGE, PARTPERF_IDC_BY_PARTITION);
    rows_[0] = rows_[1] = 0;
    fillList();
    result = IDOK;
    return TRUE;
}

void PartitionPerformanceDialog::fillList()
{
    const HWND list = GetDlgItem(hwnd, PARTPERF_IDC_CATEGORIES);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (PartDlgListEntry& entry : categoriesOf(choice_)) {
        const std::string row = std::string(static_cast<size_t>(4 * entry.indent), ' ') + entry.getText();
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(rows_[choice_]), 0);
}

LRESULT PartitionPerformanceDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if ((id == PARTPERF_IDC_BY_PARTITION || id == PARTPERF_IDC_BY_IMAGE) && notificationCode == BN_CLICKED) {
        const int chosen = id == PARTPERF_IDC_BY_IMAGE ? image : partition;
        if (chosen != choice_) {
            choice_ = chosen;
            fillList();
        }
        return 0;
    }
    if (id == PARTPERF_IDC_CATEGORIES) {
        if (notificationCode == LBN_SELCHANGE) {
            const LRESULT row = SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0);
            if (row >= 0)
                rows_[choice_] = static_cast<int>(row);
        } else if (notificationCode == LBN_DBLCLK) {
            return onOK();
        }
        return 0;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT PartitionPerformanceDialog::onCancel()
{
    choice_ = cancelled;
    result = IDCANCEL;
    return WinDialog::onCancel();
}

const TpxResourceType* PartitionPerformanceDialog::getSelectedResourceType() const
{
    if (choice_ == cancelled)
        return nullptr;
    const std::vector<PartDlgListEntry>& entries = categoriesOf(choice_);
    const auto row = static_cast<size_t>(rows_[choice_]);
    return row < entries.size() ? entries[row].type : nullptr;
}

void partperf_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, partPerfTemplate());
}
