// The Partitions dialog: the partitions of a processor or channel
// subsystem, with their create, edit, delete and copy.
#include <cstdio>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "main/copywiz.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/machpart.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t PARTS_HELP_ID = 5020;
constexpr int32_t PARTS_ACCESS_KIND = 1;
constexpr int32_t MSG_PARTS_DELETED = 3225;
// The host level at which partitions can be copied.
constexpr int32_t PARTS_COPY_LEVEL = 22;
constexpr char PARTS_RESERVED_NAME[] = "*";
constexpr int32_t PARTS_WAIT_CURSOR = 32514;
constexpr int32_t PARTS_LIST_ROOM = 16;

class PartitionsDialog : public WinDialog {
public:
    explicit PartitionsDialog(tagHCP* hcp) : WinDialog(PARTS_HELP_ID, PARTS_ACCESS_KIND), hcp_(hcp) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    virtual std::vector<tagHPART*> getPartitions();
    virtual void updateButtons();

private:
    static bool copyAllowed() { return !getRunningStandalone() && hi_rhomSupports(PARTS_COPY_LEVEL) == 0; }
    void enable(int id, bool on) { EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE); }
    // The selected partition, or null after the message that none is.
    tagHPART* selected();
    void changed();
    void edit();
    void create();
    void deleteSelected();
    void copy();

    tagHCP* hcp_;
    ObjectListView<tagHPART*>* list_ = nullptr;
};

std::vector<tagHPART*> PartitionsDialog::getPartitions()
{
    ScopedCursor wait(PARTS_WAIT_CURSOR);
    OCL set = ocl_new(PARTS_LIST_ROOM);
    const int32_t n = HCP_HPartSet(hcp_, &set);
    std::vector<tagHPART*> parts;
    for (int32_t i = 0; i < n; ++i)
        parts.push_back(reinterpret_cast<tagHPART*>(ocl_at(set, i)));
    ocl_del(set);
    return parts;
}

BOOL PartitionsDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    list_ = dynamic_cast<ObjectListView<tagHPART*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, MACPART_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the partition list is not a partition list view");
    const std::vector<tagHPART*> parts = getPartitions();
    list_->init(MACPART_LIST_NAME, parts, false);
    list_->selectObjects(parts);
    enable(MACPART_IDC_COPY, copyAllowed());
    char owner[RINGSTRING_SIZE] = {};
    nameObjectBarText(hcp_, owner, sizeof owner);
    char title[RINGSTRING_SIZE] = {};
    std::snprintf(title, sizeof title, "Partitions on %s", owner);
    SetDlgItemText(hwnd, MACPART_IDC_TITLE, title);
    updateButtons();
    gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
    return TRUE;
}

void PartitionsDialog::updateButtons()
{
    const std::vector<tagHPART*> chosen = list_->getSelectedObjects();
    enable(MACPART_IDC_EDIT, !chosen.empty());
    enable(MACPART_IDC_DELETE, !chosen.empty());
    enable(MACPART_IDC_COPY,
           chosen.size() == 1 && copyAllowed() && lstrcmp(chosen[0]->szName, PARTS_RESERVED_NAME) != 0);
}

tagHPART* PartitionsDialog::selected()
{
    const std::vector<tagHPART*> chosen = list_->getSelectedObjects();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return nullptr;
    }
    return chosen[0];
}

void PartitionsDialog::changed()
{
    cancelToClose();
    list_->setObjects(getPartitions());
}

void PartitionsDialog::edit()
{
    tagHPART* part = selected();
    if (part == nullptr || machpart_runEditPartition(hwnd, part) == 0)
        return;
    changed();
    updateButtons();
}

void PartitionsDialog::create()
{
    tagHPART* made = nullptr;
    if (machpart_createPartition(hwnd, hcp_, &made) == 0)
        return;
    changed();
    updateButtons();
}

void PartitionsDialog::deleteSelected()
{
    tagHPART* part = selected();
    if (part == nullptr)
        return;
    tagLPAR* lpar = part->lpLpar;
    // A host partition without its physical one is not listed as deletable.
    if (lpar == nullptr)
        return;
    char text[RINGSTRING_SIZE] = {};
    fullObjectBarText(lpar, text, sizeof text);
    if (!gen_confirmDelete(hwnd, text) || !uow_start(__FILE_NAME__, __LINE__))
        return;
    if (!lpar_delete(hwnd, lpar)) {
        uow_backout();
        return;
    }
    uow_markForBuild();
    if (!uow_end(RingString(MSG_PARTS_DELETED)))
        return;
    changed();
    updateButtons();
}

void PartitionsDialog::copy()
{
    tagHPART* part = selected();
    if (part == nullptr || !runCopyPartitionWizard(hwnd, part))
        return;
    changed();
}

LRESULT PartitionsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case MACPART_IDC_EDIT:
        edit();
        return 1;
    case MACPART_IDC_CREATE:
        create();
        return 1;
    case MACPART_IDC_DELETE:
        deleteSelected();
        return 1;
    case MACPART_IDC_COPY:
        copy();
        return 1;
    case MACPART_IDC_COLUMNS:
        list_->chooseColumns();
        return 1;
    case MACPART_IDC_LIST:
        if (notificationCode == HLVN_DBLCLK)
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(MACPART_IDC_EDIT, BN_CLICKED), 0);
        else if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

} // namespace

bool macpart_editPartitions(HWND owner, tagHCP* hcp)
{
    ISHCP(hcp);
    HeaderListView::registerWindowClasses();
    PartitionsDialog dialog(hcp);
    return dialog.doModal(owner, MACPART_LIST_DIALOG);
}

void macpart_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module, PlatDialog{
                    nullptr,
                    static_cast<UINT>(MACPART_LIST_DIALOG),
                    "Partitions",
                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    0,
                    300,
                    170,
                    {
                        DlgLText("Partitions on %s", MACPART_IDC_TITLE, 8, 6, 220, 10),
                        DlgControl("", MACPART_IDC_LIST, "PartitionListView", WS_BORDER | WS_TABSTOP, 8, 20, 220, 142),
                        DlgDefPushButton("OK", IDOK, 240, 6, 54, 14, WS_TABSTOP),
                        DlgPushButton("Cancel", IDCANCEL, 240, 24, 54, 14, WS_TABSTOP),
                        DlgPushButton("&Edit...", MACPART_IDC_EDIT, 240, 48, 54, 14, WS_TABSTOP),
                        DlgPushButton("&Create...", MACPART_IDC_CREATE, 240, 66, 54, 14, WS_TABSTOP),
                        DlgPushButton("&Delete", MACPART_IDC_DELETE, 240, 84, 54, 14, WS_TABSTOP),
                        DlgPushButton("Cop&y...", MACPART_IDC_COPY, 240, 102, 54, 14, WS_DISABLED | WS_TABSTOP),
                        DlgPushButton("Co&lumns...", MACPART_IDC_COLUMNS, 240, 126, 54, 14, WS_TABSTOP),
                        DlgPushButton("&Help", IDC_DIALOG_HELP, 240, 148, 54, 14, WS_TABSTOP),
                    },
                    "MS Sans Serif",
                    8,
                });
}
