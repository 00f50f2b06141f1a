// The processor dialog of a processor with several channel subsystems: its
// attributes over the list of its channel subsystems. Changes run in the
// units of the dialogs it opens, the delete of a channel subsystem here.
#include "main/procdlg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/gen.h"
#include "di/hiwrap.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/phystext.h"
#include "di/view.h"
#include "hi/hiframe.h"
#include "hi/hproc.h"
#include "main/chpidsdlg.h"
#include "main/copywiz.h"
#include "main/csdlgs.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/machpart.h"
#include "main/macproc.h"
#include "main/macprocprops.h"
#include "main/perf/tpxc.h"
#include "main/status/iostatus.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t PROCDLG_ACCESS_KIND = 1;
constexpr int32_t PROCDLG_WAIT_CURSOR = 32514;
constexpr uint32_t PROCDLG_BASIC_MODE = 1;
// The commands a switch to or from several channel subsystems leaves
// unusable: the dialog no longer fits the processor.
constexpr int kSwitchedOff[] = {
    PROCDLG_IDC_EDIT,   PROCDLG_IDC_STATUS,  PROCDLG_IDC_PERFORMANCE, PROCDLG_IDC_PARTITIONS,
    PROCDLG_IDC_CHPIDS, PROCDLG_IDC_CS_EDIT, PROCDLG_IDC_CS_CREATE,   PROCDLG_IDC_CS_DELETE,
};

std::vector<tagHCP*> processorCss(tagHPROC* proc)
{
    OclTemplate<tagHCP> css(CSS_COUNT);
    HProc_HCSSet(proc, css.getOclRef());
    return css.toVector();
}

tagHCP* cssWithId(tagHPROC* proc, uint32_t id)
{
    for (tagHCP* css : processorCss(proc))
        if (HCP_getCSId(css) == id)
            return css;
    return nullptr;
}

bool copyAllowed()
{
    return getRunningStandalone() == 0 && hi_rhomSupports(PROCDLG_COPY_LEVEL) == 0;
}

class ProcessorDialog : public WinDialog {
public:
    ProcessorDialog(tagHCP* css, tagHPROC* proc)
        : WinDialog(PROCDLG_HELP, PROCDLG_ACCESS_KIND), current_(css), proc_(proc)
    {
    }

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    virtual std::vector<tagHCP*> getChannelSubsystems();
    virtual void updateButtons();

private:
    void enable(int id, bool on) { EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE); }
    void refreshFromHost();
    void showProcessor();
    // The selected channel subsystem, or null after the message that none is.
    tagHCP* selected();
    void relabelCancel() { SetDlgItemText(hwnd, IDCANCEL, RingString(MSGID_CLOSE)); }
    void changed();
    void create();
    void deleteSelected();
    bool deleteAlternates(uint32_t cssId);
    void editProcessor();

    tagHCP* current_;
    tagHPROC* proc_;
    // The processor shown, the one Status, Performance and Edit act on, and
    // their machine.
    tagHPROC* shown_ = nullptr;
    tagHPROC* acting_ = nullptr;
    tagMACHINE* machine_ = nullptr;
    ObjectListView<tagHCP*>* list_ = nullptr;
};

std::vector<tagHCP*> ProcessorDialog::getChannelSubsystems()
{
    ScopedCursor wait(PROCDLG_WAIT_CURSOR);
    if (current_ == nullptr || !HProc_isXMP(HCP_getHProc(current_)))
        return {};
    return processorCss(HCP_getHProc(current_));
}

// The host's channel subsystems of the processor, read in a null unit;
// their device counts are kept over the unit's end, each with its record.
void ProcessorDialog::refreshFromHost()
{
    if (getRunningStandalone() != 0)
        return;
    uow_startNull(__FILE_NAME__, __LINE__);
    if (!getConfigIsProd())
        di_hiRefreshCSS(shown_);
    std::map<tagHCS*, std::array<uint32_t, 2>> counts;
    for (tagHCP* css : processorCss(shown_)) {
        tagHCS* hcs = HCP_getHCS(css);
        counts[hcs] = {hcs->aulDevCounts[0], hcs->aulDevCounts[1]};
    }
    uow_end("");
    for (tagHCP* css : processorCss(shown_)) {
        tagHCS* hcs = HCP_getHCS(css);
        if (const auto kept = counts.find(hcs); kept != counts.end()) {
            hcs->aulDevCounts[0] = kept->second[0];
            hcs->aulDevCounts[1] = kept->second[1];
        }
    }
    // The refresh may have taken the current channel subsystem away.
    const std::vector<tagHCP*> now = processorCss(shown_);
    if (current_ != nullptr && std::find(now.begin(), now.end(), current_) == now.end())
        current_ = now.empty() ? nullptr : now.front();
}

BOOL ProcessorDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    list_ = dynamic_cast<ObjectListView<tagHCP*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, PROCDLG_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the channel-subsystem list is not a channel-subsystem list view");
    shown_ = current_ != nullptr ? HCP_getHProc(current_) : proc_;
    acting_ = shown_;
    machine_ = HProc_machine(shown_);
    refreshFromHost();
    const std::vector<tagHCP*> css = getChannelSubsystems();
    list_->initCssList(current_, PROCDLG_LIST_NAME, HeaderListView::Objects(css.begin(), css.end()), false);
    if (!css.empty())
        list_->selectObjects({css.front()});
    showProcessor();
    updateButtons();
    gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
    return TRUE;
}

void ProcessorDialog::showProcessor()
{
    SetDlgItemText(hwnd, PROCDLG_IDC_ID, shown_->szProcId);
    SetDlgItemText(hwnd, PROCDLG_IDC_SHORT_NAME, machine_szAbbrev(machine_));
    SetDlgItemText(hwnd, PROCDLG_IDC_DESCRIPTION, shown_->szLocation);
    SetDlgItemText(hwnd, PROCDLG_IDC_SERIAL, shown_->szSerial);
    SetDlgItemText(hwnd, PROCDLG_IDC_TYPE, shown_->szProcUnit);
    SetDlgItemText(hwnd, PROCDLG_IDC_MODEL, shown_->szProcModel);
    SetDlgItemText(hwnd, PROCDLG_IDC_MODE, shown_->ulConfigMode == PROCDLG_BASIC_MODE ? "BASIC" : "LPAR");
    SetDlgItemText(hwnd, PROCDLG_IDC_LEVEL, shown_->szSupportLevel);
    SetDlgItemText(hwnd, PROCDLG_IDC_NETWORK, shown_->szNetwork);
    SetDlgItemText(hwnd, PROCDLG_IDC_CPC, shown_->szSystem);
    SetDlgItemText(hwnd, PROCDLG_IDC_LOCAL_SYSTEM, shown_->szLocalSystem);
    enable(PROCDLG_IDC_STATUS, acting_->ulConfigMode == PROCDLG_BASIC_MODE);
    enable(PROCDLG_IDC_PERFORMANCE, tpxc_isPerformanceDataAvailable());
}

void ProcessorDialog::updateButtons()
{
    ScopedCursor wait(PROCDLG_WAIT_CURSOR);
    enable(PROCDLG_IDC_CS_COPY, list_->getSelectionCount() == 1 && copyAllowed());
}

tagHCP* ProcessorDialog::selected()
{
    const std::vector<tagHCP*> chosen = list_->getSelectedObjects();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return nullptr;
    }
    return chosen.front();
}

void ProcessorDialog::changed()
{
    cancelToClose();
    list_->setObjects(getChannelSubsystems());
    updateButtons();
}

void ProcessorDialog::create()
{
    if (!runCreateCSDialog(hwnd, proc_))
        return;
    if (current_ == nullptr) {
        const std::vector<tagHCP*> css = processorCss(proc_);
        current_ = css.empty() ? nullptr : css.front();
    }
    changed();
}

// The channel subsystem of that id in every other processor of the machine,
// asked for once; false when one was refused or failed.
bool ProcessorDialog::deleteAlternates(uint32_t cssId)
{
    OclTemplate<tagHPROC> all(16);
    HProc_allSet(all.getOclRef());
    bool asked = false;
    for (tagHPROC* other : all.toVector()) {
        if (other == proc_ || HProc_machine(other) != machine_)
            continue;
        if (!asked) {
            asked = true;
            char text[RINGSTRING_SIZE * 2] = {};
            std::snprintf(text, sizeof text, RingString(MSGID_PROCESSOR_HAS_AT_LEAST_ONE), proc_->szProcId,
                          static_cast<int>(cssId));
            int pressed = IDNO;
            gen_messageBox(&pressed, hwnd, text, hi_caption(), MB_YESNO | MB_ICONEXCLAMATION);
            if (pressed != IDYES)
                return false;
        }
        tagHCP* css = cssWithId(other, cssId);
        if (css == nullptr)
            continue;
        tagPCS* pcs = HCP_getHCS(css)->lpPcs;
        if (pcs == nullptr || !PCS_delete(hwnd, pcs)) {
            char text[RINGSTRING_SIZE] = {};
            std::snprintf(text, sizeof text, RingString(MSGID_CHANNEL_SUBSYSTEM_CAN_NOT_BE), static_cast<int>(cssId),
                          other->szProcId);
            gen_messageError(text);
            return false;
        }
    }
    return true;
}

void ProcessorDialog::deleteSelected()
{
    tagHCP* css = selected();
    if (css == nullptr)
        return;
    char name[RINGSTRING_SIZE] = {};
    fullObjectBarText(css, name, sizeof name);
    if (gen_confirmDelete(hwnd, name) == 0 || uow_start(__FILE_NAME__, __LINE__) == 0)
        return;
    const uint32_t cssId = HCP_getCSId(css);
    tagPCS* pcs = HCP_getHCS(css)->lpPcs;
    if (pcs == nullptr || !PCS_delete(hwnd, pcs) || (HProc_isXMP(proc_) && !deleteAlternates(cssId))) {
        uow_backout();
        return;
    }
    const std::vector<tagHCP*> left = processorCss(proc_);
    current_ = left.empty() ? nullptr : left.front();
    uow_markForBuild();
    if (uow_end(RingString(MSGID_DELETE_OF_CHANNEL_SUBSYSTEM)) == 0)
        return;
    changed();
}

void ProcessorDialog::editProcessor()
{
    acting_ = machine_firstCurrentHProc(machine_);
    if (acting_ == nullptr || machine_MDFActive(machine_))
        return;
    const bool wasXMP = HProc_isXMP(acting_);
    if (macproc_editProcessorAttributes(hwnd, machine_, acting_) == 0)
        return;
    showProcessor();
    relabelCancel();
    if (HProc_isXMP(acting_) != wasXMP)
        for (int id : kSwitchedOff)
            enable(id, false);
    list_->setObjects(getChannelSubsystems());
}

LRESULT ProcessorDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PROCDLG_IDC_CS_CREATE:
        create();
        return 1;
    case PROCDLG_IDC_CS_EDIT:
        if (tagHCP* css = selected(); css != nullptr && cs_runEditCSDialog(hwnd, css))
            changed();
        return 1;
    case PROCDLG_IDC_CS_DELETE:
        deleteSelected();
        return 1;
    case PROCDLG_IDC_CS_COPY:
        if (tagHCP* css = selected(); css != nullptr && runCopyChannelSubsystemWizard(hwnd, css) != 0)
            changed();
        return 1;
    case PROCDLG_IDC_PARTITIONS:
        if (tagHCP* css = selected()) {
            LOCALASSERT(!machine_MDFActive(machine_));
            if (macpart_editPartitions(hwnd, css))
                relabelCancel();
        }
        return 1;
    case PROCDLG_IDC_CHPIDS:
        if (tagHCP* css = selected(); css != nullptr && main_runDlgChpids(hwnd, css) != 0)
            relabelCancel();
        return 1;
    case PROCDLG_IDC_EDIT:
        editProcessor();
        return 1;
    case PROCDLG_IDC_STATUS:
        iostatus_showSystemStatus(hwnd, acting_);
        return 1;
    case PROCDLG_IDC_PERFORMANCE:
        macproc_showPerformance(hwnd, machine_, acting_);
        return 1;
    case PROCDLG_IDC_LIST:
        updateButtons();
        return 1;
    case PROCDLG_IDC_COLUMNS:
        list_->chooseCssColumns(current_);
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// A label and its value.
void row(std::vector<PlatDialogItem>& items, const char* label, int id, int x, int y, int width = 90,
         int labelWidth = 62)
{
    items.push_back(DlgLText(label, -1, x, y, labelWidth, 10));
    items.push_back(DlgLText("", id, x + labelWidth + 2, y, width, 10));
}

PlatDialog processorTemplate()
{
    std::vector<PlatDialogItem> items;
    row(items, "ID:", PROCDLG_IDC_ID, 8, 8);
    row(items, "Short name:", PROCDLG_IDC_SHORT_NAME, 170, 8, 60);
    row(items, "System Name:", PROCDLG_IDC_SYSTEM, 8, 22, 220);
    row(items, "Description:", PROCDLG_IDC_DESCRIPTION, 8, 36, 220);
    row(items, "Serial No.:", PROCDLG_IDC_SERIAL, 8, 50);
    row(items, "Type:", PROCDLG_IDC_TYPE, 8, 64);
    row(items, "Model:", PROCDLG_IDC_MODEL, 170, 64, 60);
    row(items, "Mode:", PROCDLG_IDC_MODE, 8, 78);
    row(items, "Support Level:", PROCDLG_IDC_LEVEL, 8, 92, 220);
    items.push_back(DlgGroupBox("SNA address (Kestrel microprocessor cluster)", -1, 4, 106, 292, 28));
    row(items, "Network name:", PROCDLG_IDC_NETWORK, 8, 118, 80);
    row(items, "CPC name:", PROCDLG_IDC_CPC, 158, 118, 60);
    row(items, "Local system name:", PROCDLG_IDC_LOCAL_SYSTEM, 8, 140, 90, 80);
    items.push_back(DlgGroupBox("Channel Subsystems", -1, 4, 154, 292, 112));
    items.push_back(DlgControl("", PROCDLG_IDC_LIST, "CSSListView", WS_BORDER | WS_TABSTOP, 10, 166, 220, 94));
    items.push_back(DlgPushButton("Co&lumns...", PROCDLG_IDC_COLUMNS, 236, 166, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Partitions...", PROCDLG_IDC_PARTITIONS, 236, 184, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("C&HPIDs...", PROCDLG_IDC_CHPIDS, 236, 202, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Edi&t...", PROCDLG_IDC_CS_EDIT, 10, 270, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Create...", PROCDLG_IDC_CS_CREATE, 68, 270, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cop&y...", PROCDLG_IDC_CS_COPY, 126, 270, 54, 14, WS_DISABLED | WS_TABSTOP));
    items.push_back(DlgPushButton("&Delete", PROCDLG_IDC_CS_DELETE, 184, 270, 54, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Edit...", PROCDLG_IDC_EDIT, 304, 84, 58, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Status...", PROCDLG_IDC_STATUS, 304, 102, 58, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Per&formance...", PROCDLG_IDC_PERFORMANCE, 304, 120, 58, 14, WS_TABSTOP));
    items.push_back(DlgDefPushButton("OK", IDOK, 304, 6, 58, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 304, 24, 58, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 304, 42, 58, 14, WS_TABSTOP));
    return PlatDialog{
        nullptr,     static_cast<UINT>(PROCDLG_DIALOG),
        "Processor", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,           0,
        370,         292,
        items,       "MS Sans Serif",
        8,
    };
}

} // namespace

bool macproc_runProcessorDialog(HWND owner, tagHCP* css, tagHPROC* proc)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    if (css != nullptr)
        ISHCP(css);
    HeaderListView::registerWindowClasses();
    ProcessorDialog dialog(css, proc);
    return dialog.doModal(owner, PROCDLG_DIALOG);
}

void procdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, processorTemplate());
}
