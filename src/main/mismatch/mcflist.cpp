// The resolution list dialog: its template, the rows it shows by the
// records' states, the choice of a variant by a click on its cell, and OK,
// which applies the chosen variants to the master configuration file
// between a save copy and its restore.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/resolution.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/utilwin.h"

namespace {

constexpr char kNoneResolvable[] = "Mismatches were found, but none are resolvable.\n"
                                   "The resolution dialog therefore shows an empty list.\n"
                                   "To display the differences, please select option 'Show full mismatch list'.\n";
constexpr int kMcfGroupId = 3026;
constexpr int32_t kMcfWaitCursor = 32514;
constexpr short kButtonX = 298;
constexpr short kButtonWidth = 92;

PlatDialogItem mcfButton(const char* text, int id, int y)
{
    return DlgPushButton(text, id, kButtonX, static_cast<short>(y), kButtonWidth, 14, WS_TABSTOP);
}

PlatDialog mcfListTemplate()
{
    PlatDialog t = objlist_template(
        MCFLIST_DIALOG, 0,
        {
            DlgDefPushButton("OK", MCFLIST_IDC_OK, kButtonX, 4, kButtonWidth, 14, WS_TABSTOP),
            mcfButton("Cancel", MCFLIST_IDC_CANCEL, 22),
            mcfButton("&Disable MCF", MCFLIST_IDC_DISABLE, 40),
            mcfButton("&Help", IDC_DIALOG_HELP, 58),
            mcfButton("&Columns...", OBJLIST_IDC_COLUMNS, 80),
            mcfButton("Save &As...", OBJLIST_IDC_SAVE_AS, 98),
            DlgGroupBox("Preselect", kMcfGroupId, kButtonX, 118, kButtonWidth, 40),
            DlgAutoRadioButton("&Local Configuration", MCFLIST_IDC_LOCAL, kButtonX + 6, 130, kButtonWidth - 10, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Master Configuration", MCFLIST_IDC_MASTER, kButtonX + 6, 143, kButtonWidth - 10, 10),
            DlgAutoCheckBox("Show &full mismatch list", MCFLIST_IDC_FULL_LIST, kButtonX, 164, kButtonWidth, 10,
                            WS_GROUP | WS_TABSTOP),
            mcfButton("E&xpand All", MCFLIST_IDC_EXPAND_ALL, 180),
            mcfButton("C&ollapse All", MCFLIST_IDC_COLLAPSE_ALL, 198),
        });
    t.items.front().className = MCFLIST_VIEW_CLASS;
    t.cx = kButtonX + kButtonWidth + 4;
    return t;
}

} // namespace

MCFListDialog::MCFListDialog() : ObjectListDialog(MCFLIST_HELP, new MCFListCache) {}

bool MCFListDialog::run(HWND parent, const RecordType* type, const char* title, OCL mismatches, LPCSTR masterPath,
                        LPCSTR localPath, KComp_List* list)
{
    LOCALASSERT(masterPath != nullptr && localPath != nullptr);
    store(type, title, nullptr, nullptr);
    plat_registerDialog(main_getModule(), mcfListTemplate());
    records_.emplace(mismatches);
    masterPath_ = masterPath;
    localPath_ = localPath;
    list_ = list;
    // A window closed without one of the buttons ends as Cancel does.
    mcf_setResolutionOutcome(MCF_OUTCOME_CANCEL);
    return doModal(parent, MCFLIST_DIALOG);
}

MCFExpandableListView* MCFListDialog::view() const
{
    auto* v = dynamic_cast<MCFExpandableListView*>(listView_);
    LOCALASSERT(v != nullptr);
    return v;
}

BOOL MCFListDialog::onInitDialog(HWND focusControl)
{
    const BOOL result = ObjectListDialog::onInitDialog(focusControl);
    // The record type collects no objects: the rows are the records.
    fitToScreen(records_->size() + 2);
    return result;
}

void MCFListDialog::reloadObjects()
{
    explb_setMaxItems(std::max<int32_t>(records_->size(), EXPLB_DEFAULT_CAPACITY));
    CheckRadioButton(hwnd, MCFLIST_IDC_LOCAL, MCFLIST_IDC_MASTER, MCFLIST_IDC_MASTER);
    fillList(false, McfPreselect::master);
}

void MCFListDialog::initMismatchList(bool showAll, McfPreselect preselect)
{
    imt_printf("--- >>> init mismatch list ----------------------------------------------");
    const McfRecords& records = *records_;
    const int32_t n = records.size();
    for (int32_t i = 0; i < n; ++i) {
        s_mismatch* m = records.at(i);
        if (!(m->kind == MISMATCH_SUBOBJECT ? IsResolvable(m) : IsSelectable(m)))
            SetMismatchDisabled(m);
    }
    for (int32_t i = 0; i < n; ++i) {
        s_mismatch* m = records.at(i);
        if (m->kind != MISMATCH_OBJECT || m->verb != MISMATCH_MODIFY)
            continue;
        bool enabledMember = false;
        for (int32_t j = i + 1; j < n && records.at(j)->kind != MISMATCH_OBJECT; ++j)
            enabledMember = enabledMember || !mcf_isDisabled(records.at(j));
        if (!enabledMember)
            SetMismatchDisabled(m);
    }
    for (int32_t i = 0; i < n; ++i) {
        s_mismatch* m = records.at(i);
        if (preselect == McfPreselect::local)
            m->selection = IsResolvable(m) ? MISMATCH_SEL_LOCAL : MISMATCH_SEL_MASTER;
        else if (preselect == McfPreselect::master)
            m->selection = MISMATCH_SEL_MASTER;
        if (m->parent != nullptr && mcf_isDisabled(mismatch_top(m)))
            m->displayState = MISMATCH_DSTATE_DISABLE;
    }
    MCFListCache& cache = getMCFCache();
    cache.clear();
    // Members join only the group of their own object: those of a hidden
    // object stay hidden with it.
    bool inGroup = false;
    for (int32_t i = 0; i < n; ++i) {
        s_mismatch* m = records.at(i);
        const bool shown = showAll || !mcf_isDisabled(mismatch_top(m));
        if (m->kind == MISMATCH_OBJECT) {
            inGroup = shown;
            if (shown)
                cache.addGroup(m);
        } else if (shown && inGroup) {
            cache.addToLastGroup(m);
        }
    }
}

void MCFListDialog::refillView()
{
    MCFListCache::setCurrent(&getMCFCache());
    ListViewQuietRows quiet(*listView_);
    view()->fill(&MCFListCache::enumChildren);
    objlist_showSortIndicator(*listView_, context_);
}

void MCFListDialog::fillList(bool showAll, McfPreselect preselect)
{
    ScopedCursor wait(kMcfWaitCursor);
    HWND box = listView_->getListBox();
    std::vector<int32_t> expanded;
    if (view()->isFilled()) {
        const int rows = listView_->getItemCount();
        for (int row = 0; row < rows; ++row)
            if (explb_hasChildren(box, row) && explb_isExpanded(box, row))
                expanded.push_back(row);
    }
    initMismatchList(showAll, preselect);
    refillView();
    for (int32_t row : expanded)
        if (row < listView_->getItemCount() && explb_hasChildren(box, row) && !explb_isExpanded(box, row))
            explb_toggle(box, row);
    if (getMCFCache().getCount() == 0) {
        gen_cmdisable(hwnd, MCFLIST_IDC_LOCAL);
        gen_cmdisable(hwnd, MCFLIST_IDC_MASTER);
        gen_messageWarning(kNoneResolvable);
    }
}

void MCFListDialog::resort()
{
    ScopedCursor wait(kMcfWaitCursor);
    cache_->sortBy(context_);
    refillView();
}

int MCFListDialog::columnOf(int32_t field) const
{
    const int32_t at = context_.indexOfColumn(field);
    return at >= 0 ? at : LISTVIEW_NO_COLUMN;
}

void MCFListDialog::selectMembers(const s_mismatch* head, int column)
{
    const int local = columnOf(MCFLIST_FIELD_LOCAL);
    const int master = columnOf(MCFLIST_FIELD_MASTER);
    if (column != local && column != master)
        return;
    const uint8_t selection = column == local ? MISMATCH_SEL_LOCAL : MISMATCH_SEL_MASTER;
    const McfRecords& records = *records_;
    for (int32_t j = records.positionOf(head) + 1; j > 0 && j < records.size(); ++j) {
        s_mismatch* m = records.at(j);
        if (m->kind == MISMATCH_OBJECT)
            break;
        if (IsResolvable(m))
            m->selection = selection;
    }
}

void MCFListDialog::onSelection()
{
    imt_printf("%s  -- handleListViewNotification (HLVN_SELCHANGE)", __FILE_NAME__);
    HWND box = listView_->getListBox();
    const auto row = static_cast<int>(SendMessage(box, LB_GETCARETINDEX, 0, 0));
    auto* q = row >= 0 ? reinterpret_cast<s_mismatch*>(listView_->getItemData(row)) : nullptr;
    if (q == nullptr || records_->positionOf(q) < 0)
        return;
    const int column = view()->getClickedColumn();
    const int local = columnOf(MCFLIST_FIELD_LOCAL);
    const int master = columnOf(MCFLIST_FIELD_MASTER);
    const bool enabled = !mcf_isDisabled(q);
    if (enabled && (column == local || column == master))
        q->selection = column == local ? MISMATCH_SEL_LOCAL : MISMATCH_SEL_MASTER;
    imt_printf("     -- HLVN_SELCHANGE -- setAutoSelection ...) ");
    s_mismatch* head = GroupHead(*records_, q);
    if (q->kind == MISMATCH_OBJECT) {
        selectMembers(q, column);
    } else if (enabled) {
        selectMembers(head, column);
        head->selection = q->selection;
    }
    if (enabled) {
        for (s_mismatch* m = head; m->next != nullptr;) {
            m->selection = q->selection;
            selectMembers(m, column);
            m = m->next;
            if (m == head)
                break;
        }
    }
    imt_printf("MCFListDialog::handleListViewNotification -- force refresh after select state change");
    InvalidateRect(box, nullptr, FALSE);
    ObjectListDialog::handleListViewNotification(HLVN_SELCHANGE);
}

void MCFListDialog::handleListViewNotification(int code)
{
    switch (code) {
    case HLVN_SELCHANGE:
        onSelection();
        break;
    case HLVN_DBLCLK:
        // A double click opens or closes the row; it ends nothing.
        break;
    default:
        ObjectListDialog::handleListViewNotification(code);
        break;
    }
}

void MCFListDialog::chooseMCFColumns()
{
    ChooseMCFColumnsDialog dialog;
    const ObjectListColumnChoice choice = objlist_chooseColumns(dialog, hwnd, *listView_, context_);
    if (choice.chosen)
        buildColumns();
    if (choice.resort) {
        objlist_showSortIndicator(*listView_, context_);
        resort();
    }
}

void MCFListDialog::finish(int32_t outcome)
{
    mcf_setResolutionOutcome(outcome);
    EndDialog(hwnd, IDOK);
}

void MCFListDialog::resolve()
{
    std::string copy;
    if (SaveMCFCopy(masterPath_, copy) != 0) {
        finish(MCF_OUTCOME_COPY_FAILED);
        return;
    }
    const int32_t r = mcf_applyMismatches(hwnd, localPath_.c_str(), masterPath_.c_str(), list_);
    if (r == MCF_OUTCOME_TEST_TABLES || r == MCF_OUTCOME_ACCEPTED) {
        DeleteMCFCopy(masterPath_, copy);
        finish(r);
        return;
    }
    const int32_t restored = RestoreMCFFromCopy(masterPath_, copy);
    if (r != MCF_OUTCOME_DISCARDED)
        finish(r);
    else if (restored != 0)
        finish(MCF_OUTCOME_COPY_FAILED);
    // Discarded and restored: the user decides again on the same list.
}

LRESULT MCFListDialog::onCancel()
{
    finish(MCF_OUTCOME_CANCEL);
    return 0;
}

LRESULT MCFListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    HWND box = listView_->getListBox();
    switch (id) {
    case OBJLIST_IDC_COLUMNS:
        chooseMCFColumns();
        return 1;
    case MCFLIST_IDC_OK:
        resolve();
        return 1;
    case MCFLIST_IDC_CANCEL:
        finish(MCF_OUTCOME_CANCEL);
        return 1;
    case MCFLIST_IDC_DISABLE:
        finish(MCF_OUTCOME_DISABLE);
        return 1;
    case MCFLIST_IDC_FULL_LIST:
        fillList(IsDlgButtonChecked(hwnd, MCFLIST_IDC_FULL_LIST) == BST_CHECKED, McfPreselect::keep);
        return 1;
    case MCFLIST_IDC_LOCAL:
    case MCFLIST_IDC_MASTER:
        fillList(IsDlgButtonChecked(hwnd, MCFLIST_IDC_FULL_LIST) == BST_CHECKED,
                 IsDlgButtonChecked(hwnd, MCFLIST_IDC_MASTER) == BST_CHECKED ? McfPreselect::master
                                                                             : McfPreselect::local);
        return 1;
    case MCFLIST_IDC_EXPAND_ALL:
        for (int row = 0; row < listView_->getItemCount(); ++row)
            if (explb_hasChildren(box, row) && !explb_isExpanded(box, row))
                explb_toggle(box, row);
        return 1;
    case MCFLIST_IDC_COLLAPSE_ALL:
        for (int row = listView_->getItemCount() - 1; row >= 0; --row)
            if (explb_isExpanded(box, row))
                explb_toggle(box, row);
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}
