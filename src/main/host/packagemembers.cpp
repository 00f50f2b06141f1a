// The members of one package and the objects added to it: each change a
// host request in a unit of work of its own, the package list's
// bookkeeping changed only after the host accepted it and the unit ended.
// Members that match no object of the model are shown but never sent.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/genwin.h"
#include "di/hiwrap.h"
#include "main/headerlistview.h"
#include "main/host/packagelist.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t PACKAGEOBJECTS_HELP = 6043;
constexpr int32_t PACKAGEADD_OS_HELP = 6044;
constexpr int32_t PACKAGEADD_PROCESSORS_HELP = 6045;
constexpr int32_t PACKAGEMEMBERS_INITIAL = 32;
constexpr char PACKAGEMEMBERS_LIST[] = "Package Objects (ListBox)";
constexpr int32_t PACKAGEMEMBERS_WAIT_CURSOR = 32514;

// The radio button the member dialog starts with, for the program's run.
int g_objectFilterChoice = PACKAGEOBJECTS_IDC_ALL;

ObjectListView<tagHEADER*>* packageMembersView(HWND dialog)
{
    auto* view =
        dynamic_cast<ObjectListView<tagHEADER*>*>(WinControl::fromHwnd(GetDlgItem(dialog, PACKAGEOBJECTS_IDC_LIST)));
    LOCALASSERT(view != nullptr);
    return view;
}

void packageMembersHint(HWND dialog, ObjectListView<tagHEADER*>& view)
{
    const std::string columns = view.getFilterContext().getColumnNames();
    if (columns.empty())
        return;
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, RingString(MSGID_LIST_INCLUDES_COLUMNS), columns.c_str());
    gen_addScreenReaderHint(dialog, text);
}

// The template's text of the control (or the caption) as the format of the
// arguments.
template <class... Args> void packageMembersFormat(HWND window, Args... args)
{
    char format[RINGSTRING_SIZE] = {};
    GetWindowText(window, format, sizeof format);
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, format, args...);
    SetWindowText(window, text);
}

void packageMembersEnable(HWND dialog, int id, bool on)
{
    if (on)
        gen_cmenable(dialog, id);
    else
        gen_cmdisable(dialog, id);
}

// The objects of a host request: the unmatched members left out.
void packageMembersSent(const std::vector<tagHEADER*>& objects, OclTemplate<void>& sent, std::vector<tagHEADER*>& kept)
{
    for (tagHEADER* object : objects) {
        if (PackageListDialog::isUnmatchedMember(object))
            continue;
        sent.add(object);
        kept.push_back(object);
    }
}

} // namespace

PackageObjectsListDialog::PackageObjectsListDialog(PackageListDialog* owner)
    : WinDialog(PACKAGEOBJECTS_HELP, 0), owner_(owner)
{
    LOCALASSERT(owner != nullptr);
}

int PackageObjectsListDialog::getObjectFilterChoice()
{
    return g_objectFilterChoice;
}

void PackageObjectsListDialog::setObjectFilterChoice(int id)
{
    LOCALASSERT(id >= PACKAGEOBJECTS_IDC_ALL && id <= PACKAGEOBJECTS_IDC_PROCESSORS_ONLY);
    g_objectFilterChoice = id;
}

BOOL PackageObjectsListDialog::onInitDialog(HWND)
{
    const ScopedCursor wait(PACKAGEMEMBERS_WAIT_CURSOR);
    list_ = packageMembersView(hwnd);
    CheckRadioButton(hwnd, PACKAGEOBJECTS_IDC_ALL, PACKAGEOBJECTS_IDC_PROCESSORS_ONLY, g_objectFilterChoice);
    collectShownObjects();
    list_->init(PACKAGEMEMBERS_LIST, shown_, true);
    packageMembersHint(hwnd, *list_);
    updateButtons();
    packageMembersFormat(GetDlgItem(hwnd, PACKAGEOBJECTS_IDC_TEXT), owner_->getCurrentPackageName().c_str());
    return TRUE;
}

void PackageObjectsListDialog::collectShownObjects()
{
    shown_.clear();
    if (IsDlgButtonChecked(hwnd, PACKAGEOBJECTS_IDC_OS_ONLY) == BST_CHECKED) {
        g_objectFilterChoice = PACKAGEOBJECTS_IDC_OS_ONLY;
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_PROCESSORS, false);
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_OS, true);
        owner_->collectPackageOsConfigs(shown_);
    } else if (IsDlgButtonChecked(hwnd, PACKAGEOBJECTS_IDC_PROCESSORS_ONLY) == BST_CHECKED) {
        g_objectFilterChoice = PACKAGEOBJECTS_IDC_PROCESSORS_ONLY;
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_PROCESSORS, true);
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_OS, false);
        owner_->collectPackageProcessors(shown_);
    } else {
        g_objectFilterChoice = PACKAGEOBJECTS_IDC_ALL;
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_PROCESSORS, true);
        packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_ADD_OS, true);
        owner_->collectPackageOsConfigs(shown_);
        owner_->collectPackageProcessors(shown_);
    }
}

void PackageObjectsListDialog::updateButtons()
{
    if (owner_->getUpkoKind() == 'P') {
        for (int id : {PACKAGEOBJECTS_IDC_REMOVE, PACKAGEOBJECTS_IDC_ADD_PROCESSORS, PACKAGEOBJECTS_IDC_ADD_OS})
            packageMembersEnable(hwnd, id, false);
        return;
    }
    packageMembersEnable(hwnd, PACKAGEOBJECTS_IDC_REMOVE, list_->getSelectionCount() > 0);
}

void PackageObjectsListDialog::refreshList()
{
    collectShownObjects();
    list_->setObjects(shown_);
    list_->refill();
    updateButtons();
}

void PackageObjectsListDialog::afterChange()
{
    cancelToClose();
    owner_->afterChange();
}

LRESULT PackageObjectsListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PACKAGEOBJECTS_IDC_LIST:
        if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        return 1;
    case PACKAGEOBJECTS_IDC_ADD_OS:
        runAddDialog(true);
        return 1;
    case PACKAGEOBJECTS_IDC_ADD_PROCESSORS:
        runAddDialog(false);
        return 1;
    case PACKAGEOBJECTS_IDC_REMOVE:
        removeSelected();
        return 1;
    case PACKAGEOBJECTS_IDC_ALL:
    case PACKAGEOBJECTS_IDC_OS_ONLY:
    case PACKAGEOBJECTS_IDC_PROCESSORS_ONLY:
        refreshList();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

void PackageObjectsListDialog::removeSelected()
{
    OclTemplate<void> sent(PACKAGEMEMBERS_INITIAL);
    std::vector<tagHEADER*> removed;
    packageMembersSent(list_->getSelectedObjects(), sent, removed);
    if (sent.size() == 0 || !gen_confirmDelete(hwnd, RingString(MSGID_CONFIGURATION_PACKAGE_OBJECT_S)))
        return;
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    if (!di_hiCnf_Disconnect(owner_->getCurrentPackageName().c_str(), sent.getOcl())) {
        uow_backout();
        return;
    }
    if (!uow_end(RingString(MSGID_REMOVING_OF_CONFIGURATION_PACKAGE_OBJECT)))
        return;
    owner_->removeMembers(removed);
    refreshList();
    afterChange();
}

void PackageObjectsListDialog::runAddDialog(bool osConfigs)
{
    HeaderListView::registerWindowClasses();
    PackageAddObjectsListDialog dialog(owner_, osConfigs);
    if (!dialog.doModal(hwnd, PACKAGEADD_DIALOG))
        return;
    refreshList();
    afterChange();
}

PackageAddObjectsListDialog::PackageAddObjectsListDialog(PackageListDialog* owner, bool osConfigs)
    : WinDialog(osConfigs ? PACKAGEADD_OS_HELP : PACKAGEADD_PROCESSORS_HELP, 0), owner_(owner), osConfigs_(osConfigs)
{
    LOCALASSERT(owner != nullptr);
}

BOOL PackageAddObjectsListDialog::onInitDialog(HWND)
{
    const ScopedCursor wait(PACKAGEMEMBERS_WAIT_CURSOR);
    list_ = packageMembersView(hwnd);
    PackageListDialog::Objects members, all;
    if (osConfigs_) {
        owner_->collectPackageOsConfigs(members);
        owner_->collectAllOsConfigs(all);
    } else {
        owner_->collectPackageProcessors(members);
        owner_->collectAllProcessors(all);
    }
    // Both are sorted the same way.
    PackageListDialog::Objects candidates;
    std::set_difference(all.begin(), all.end(), members.begin(), members.end(), std::back_inserter(candidates));
    const char* kind = osConfigs_ ? "OS Config(s)" : "Processor(s)";
    list_->init((std::string(PACKAGEMEMBERS_LIST) + " - " + kind).c_str(), candidates, true);
    packageMembersHint(hwnd, *list_);
    packageMembersFormat(GetDlgItem(hwnd, PACKAGEOBJECTS_IDC_TEXT), kind, owner_->getCurrentPackageName().c_str());
    packageMembersFormat(hwnd, kind);
    return TRUE;
}

LRESULT PackageAddObjectsListDialog::onOK()
{
    const std::vector<tagHEADER*> chosen = list_->getSelectedObjects();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return 1;
    }
    OclTemplate<void> sent(PACKAGEMEMBERS_INITIAL);
    std::vector<tagHEADER*> added;
    packageMembersSent(chosen, sent, added);
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    if (!di_hiCnf_Connect(owner_->getCurrentPackageName().c_str(), sent.getOcl())) {
        uow_backout();
        return 1;
    }
    if (!uow_end(RingString(MSGID_CONNECT_OBJECT_S_TO_CONFIGURATION)))
        return 1;
    EndDialog(hwnd, 1);
    owner_->addMembers(added);
    return 1;
}
