// The object list dialog's buttons: the ones that follow the selection,
// Columns, Use filter, Filter, Refresh, Save As, Copy, Delete, Port Names,
// and OK (or a double click), which edits or locates the selected objects.
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/dircfg.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "graf/graf.h"
#include "hi/hiframe.h"
#include "main/cabinet/cabview.h"
#include "main/choosecols.h"
#include "main/copywiz.h"
#include "main/delete.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "main/querydlg.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"

namespace {

constexpr int32_t MSG_COPY_ONE = 2014;
constexpr int32_t MSG_PORT_NAMES_FILLED = 3627;
constexpr int32_t FEATURE_OBJECT_COPY = 22;
constexpr char OBJLIST_PORT_NAMES_UNIT[] = "Update Port Names of all Switches";
constexpr char OBJLIST_NO_SWITCH_COPY[] = "Copy Switch function is not implemented yet";

bool objlistIsCabinetKind(const RecordType* type)
{
    return lstrcmpi(type->getName(), "Cabinet") == 0 || lstrcmpi(type->getName(), "Patchport") == 0;
}

// A listed pooled record's type code; 0 for a freed record and for lists
// of row numbers or list rows, which are no records.
int objlistTypeCode(const RecordType* type, const void* object)
{
    if (object == nullptr || !type->listsPoolRecords)
        return 0;
    return static_cast<const tagHEADER*>(object)->type;
}

} // namespace

void ObjectListDialog::onSelChange()
{
    const int selected = listView_->getSelectionCount();
    if (selected == 0) {
        for (int id : {IDOK, OBJLIST_IDC_DELETE, OBJLIST_IDC_COPY, OBJLIST_IDC_PORT_NAMES})
            gen_cmdisable(hwnd, id);
        return;
    }
    if (selected == 1) {
        gen_cmenable(hwnd, IDOK);
        if (!getRunningStandalone() && hi_rhomSupports(FEATURE_OBJECT_COPY) == 0) {
            if (title_ == "Edit a Partition") {
                OclTemplate<void> one(1);
                selectedObjects(one);
                if (objlistTypeCode(recordType_, one.at(0)) == TYPE_HPART) {
                    if (std::strcmp(static_cast<const tagHPART*>(one.at(0))->szName, "*") == 0)
                        gen_cmdisable(hwnd, OBJLIST_IDC_COPY);
                    else
                        gen_cmenable(hwnd, OBJLIST_IDC_COPY);
                }
            } else if (title_ != "Edit a Switch") {
                gen_cmenable(hwnd, OBJLIST_IDC_COPY);
            }
        }
    } else {
        if (edit_ != nullptr)
            gen_cmdisable(hwnd, IDOK);
        gen_cmdisable(hwnd, OBJLIST_IDC_COPY);
    }
    gen_cmenable(hwnd, OBJLIST_IDC_DELETE);
    gen_cmenable(hwnd, OBJLIST_IDC_PORT_NAMES);
}

LRESULT ObjectListDialog::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case OBJLIST_IDC_LIST:
        handleListViewNotification(notificationCode);
        // A cell's text changes nothing the buttons follow, and is asked
        // for every cell painted.
        if (notificationCode != HLVN_GETTEXT)
            onSelChange();
        return 1;
    case OBJLIST_IDC_COLUMNS:
        chooseColumns();
        return 1;
    case OBJLIST_IDC_USE_FILTER:
        context_.setUseFilter(!context_.getUseFilter());
        CheckDlgButton(hwnd, OBJLIST_IDC_USE_FILTER, context_.getUseFilter() ? BST_CHECKED : BST_UNCHECKED);
        reloadObjects();
        onSelChange();
        return 1;
    case OBJLIST_IDC_FILTER:
        defineFilter();
        return 1;
    case OBJLIST_IDC_REFRESH:
        // The user asks for the rows that may be stale to be read anew.
        reloadObjects();
        onSelChange();
        return 1;
    case OBJLIST_IDC_SAVE_AS:
        saveList();
        return 1;
    case OBJLIST_IDC_COPY:
        return copyObject();
    case OBJLIST_IDC_DELETE:
        deleteObjects();
        return 1;
    case OBJLIST_IDC_PORT_NAMES:
        fillPortNames();
        return 1;
    default:
        return 0;
    }
}

void ObjectListDialog::chooseColumns()
{
    ChooseColumnsDialog dialog;
    const ObjectListColumnChoice choice = objlist_chooseColumns(dialog, hwnd, *listView_, context_);
    if (choice.chosen)
        buildColumns();
    if (choice.resort)
        resort();
}

void ObjectListDialog::defineFilter()
{
    QueryDefinitionDialog dialog;
    if (!dialog.run(hwnd, &context_.getQueryHistory(), &context_.getQuery()))
        return;
    if (!context_.getUseFilter()) {
        context_.setUseFilter(true);
        CheckDlgButton(hwnd, OBJLIST_IDC_USE_FILTER, BST_CHECKED);
    }
    reloadObjects();
    onSelChange();
}

LRESULT ObjectListDialog::copyObject()
{
    if (listView_->getSelectionCount() != 1) {
        gen_messageError(RingString(MSG_COPY_ONE));
        return 0;
    }
    OclTemplate<void> one(1);
    selectedObjects(one);
    void* object = one.at(0);
    if (object == nullptr)
        return 0;
    switch (objlistTypeCode(recordType_, object)) {
    case TYPE_HPART:
        if (runCopyPartitionWizard(hwnd, static_cast<tagHPART*>(object)))
            cancelToClose();
        break;
    case TYPE_HPROC:
        if (runCopyProcessorWizard(hwnd, static_cast<tagHPROC*>(object)))
            cancelToClose();
        break;
    case TYPE_HSWITCH:
        gen_messageError(OBJLIST_NO_SWITCH_COPY);
        return 0;
    default:
        break;
    }
    reloadObjects();
    updateObjects(nullptr, nullptr);
    onSelChange();
    return 1;
}

void ObjectListDialog::deleteObjects()
{
    {
        OclTemplate<void> objects(listView_->getSelectionCount() + 1);
        selectedObjects(objects);
        if (delete_deleteObjects(hwnd, objects.getOcl())) {
            cancelToClose();
            updateObjects(nullptr, nullptr);
        }
    }
    onSelChange();
}

void ObjectListDialog::fillPortNames()
{
    if (getRunningStandalone()) {
        di_beepMessage(hwnd, MSGID_QAV0212E_NOT_ALLOWED_STANDALONE);
        return;
    }
    {
        OclTemplate<void> switches(listView_->getSelectionCount() + 1);
        selectedObjects(switches);
        if (!uow_start(__FILE_NAME__, __LINE__)) {
            onSelChange();
            return;
        }
        int32_t ports = 0;
        try {
            ports = updateAllPortNames(switches.getOcl());
        } catch (uint32_t code) {
            diDisplayHIError(hwnd, code);
            ports = 0;
        }
        bool kept = false;
        if (ports > 0) {
            char text[RINGSTRING_SIZE];
            std::snprintf(text, sizeof text, RingString(MSG_PORT_NAMES_FILLED), static_cast<int>(ports),
                          static_cast<int>(switches.size()));
            int pressed = 0;
            gen_messageBox(&pressed, hwnd, text, oglobals_getAppName(), MB_OKCANCEL | MB_ICONINFORMATION);
            // A unit the configuration refuses is backed out by its end.
            if (pressed == IDOK && uow_end(OBJLIST_PORT_NAMES_UNIT)) {
                cancelToClose();
                updateObjects(nullptr, nullptr);
            }
            kept = pressed == IDOK;
        }
        if (!kept)
            uow_backout();
    }
    onSelChange();
}

LRESULT ObjectListDialog::onOK()
{
    // A list without an action has no OK; its double click does nothing.
    if (edit_ == nullptr && locate_ == nullptr)
        return 1;
    OclTemplate<void> objects(listView_->getSelectionCount() + 1);
    selectedObjects(objects);
    setDiagramIsCropped(0);
    setGbPaintSelectedCablesOnly(0);
    if (edit_ != nullptr) {
        int32_t cancel = 0;
        const bool changed = edit_(hwnd, objects.getOcl(), &cancel);
        if (changed)
            cancelToClose();
        if (objlistIsCabinetKind(recordType_) && CabinetDialog::wasLocated())
            EndDialog(hwnd, result);
        else if (changed)
            updateObjects(nullptr, nullptr);
        return 1;
    }
    const HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool located = locate_(hwnd, objects.getOcl());
    SetCursor(cursor);
    if (located)
        EndDialog(hwnd, result);
    return 1;
}
