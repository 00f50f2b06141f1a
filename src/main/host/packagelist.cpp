// The package list: the packages and their members read from the host at
// every opening, the buttons by UPKO kind, create, edit and delete each in
// a unit of work, the member dialog and the transmit, which runs outside
// any unit. The list owns the host's reply buffer, which holds the listed
// records, and the records of packages created in this run.
#include "main/host/packagelist.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/hiwrap.h"
#include "di/listrows.h"
#include "hi/hopsys.h"
#include "hi/hproc.h"
#include "main/host/packageedit.h"
#include "main/host/packagexmit.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"

namespace {

// Shows the host's packages and runs the requests on the selected rows. The constructor indexes
// the OS configurations and processors by name, and reloadObjects ties each member record to them
// under its package's name. The member methods work on the package in currentPackageName_, so
// setCurrentPackageName has to run before them. Add, edit and delete each commit the menu's unit,
// start their own and end it or back it out; rows are refreshed only after uow_end succeeds. Rows
// point into blocks held in ownedBlocks_, so rows must go before their blocks are freed.
constexpr int32_t PACKAGELIST_HELP = 6040;
constexpr int32_t PACKAGELIST_INITIAL = 32;
constexpr size_t PACKAGE_NAME_WIDTH = 8;
constexpr char PACKAGELIST_TITLE[] = "Configuration Packages";
// Two JCL cards of one job statement: the comma ending the first continues it on the second, where
// the operands start in column 16, the last column JCL allows for a continuation.
constexpr char TRANSMIT_DEFAULT_JOB[] = "//JOBNAME  JOB (ACCOUNT),'NAME',CLASS=CLASS,REGION=0M,\n"
                                        "//             MSGCLASS=MSGCLASS,MSGLEVEL=(1,1),NOTIFY=USER\n";
constexpr DWORD PACKAGE_DIALOG_STYLE = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const tagDPIRECORD* asPackage(const void* record)
{
    return static_cast<const tagDPIRECORD*>(record);
}

// A name field of a host record: at most its width, up to a zero, without
// trailing blanks.
std::string packageFieldName(const char* field)
{
    // The names become map keys, so padding must not count: PACK1 followed by blanks and PACK1
    // followed by zeros give the same key. An all-blank field gives an empty name.
    std::string name(field, strnlen(field, PACKAGE_NAME_WIDTH));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

PlatDialog packageListTemplate()
{
    constexpr int x = 298, w = 46, h = 14;
    return PlatDialog{PACKAGELIST_DIALOG,
                      0,
                      PACKAGELIST_TITLE,
                      PACKAGE_DIALOG_STYLE,
                      0,
                      0,
                      349,
                      156,
                      {
                          DlgControl("", OBJLIST_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 0, 0, 293, 150),
                          DlgPushButton("&Edit...", PACKAGELIST_IDC_EDIT, x, 4, w, h, WS_TABSTOP),
                          DlgPushButton("&Add...", PACKAGELIST_IDC_ADD, x, 22, w, h, WS_TABSTOP),
                          DlgPushButton("&Delete", PACKAGELIST_IDC_DELETE, x, 40, w, h, WS_TABSTOP),
                          DlgPushButton("&Objects...", PACKAGELIST_IDC_OBJECTS, x, 58, w, h, WS_TABSTOP),
                          DlgPushButton("&Transmit...", PACKAGELIST_IDC_TRANSMIT, x, 76, w, h, WS_TABSTOP),
                          DlgPushButton("&Columns...", OBJLIST_IDC_COLUMNS, x, 98, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 116, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 134, w, h, WS_TABSTOP),
                      },
                      "MS Sans Serif",
                      8};
}

PlatDialog packageObjectsTemplate()
{
    constexpr int x = 250, w = 84, h = 14;
    // The WS_GROUP on All and the next one on Cancel make the three filter buttons one group, in
    // which choosing one clears the others.
    return PlatDialog{
        PACKAGEOBJECTS_DIALOG,
        0,
        "Configuration Package Objects",
        PACKAGE_DIALOG_STYLE,
        0,
        0,
        340,
        172,
        {
            DlgLText("Configuration Package Objects of %s", PACKAGEOBJECTS_IDC_TEXT, 6, 6, 240, 8),
            DlgControl("", PACKAGEOBJECTS_IDC_LIST, "CnfPckgCntntListView", WS_BORDER | WS_TABSTOP, 6, 18, 238, 148),
            DlgPushButton("Add &OS Configs ...", PACKAGEOBJECTS_IDC_ADD_OS, x, 18, w, h, WS_TABSTOP),
            DlgPushButton("Add &Processors ...", PACKAGEOBJECTS_IDC_ADD_PROCESSORS, x, 36, w, h, WS_TABSTOP),
            DlgPushButton("Re&move", PACKAGEOBJECTS_IDC_REMOVE, x, 54, w, h, WS_TABSTOP),
            DlgGroupBox("Filter", -1, x, 74, w, 48),
            DlgAutoRadioButton("&All", PACKAGEOBJECTS_IDC_ALL, x + 4, 86, w - 8, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("O&S Configs Only", PACKAGEOBJECTS_IDC_OS_ONLY, x + 4, 97, w - 8, 10),
            DlgAutoRadioButton("P&rocessors Only", PACKAGEOBJECTS_IDC_PROCESSORS_ONLY, x + 4, 108, w - 8, 10),
            DlgPushButton("Cancel", IDCANCEL, x, 134, w, h, WS_GROUP | WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, x, 152, w, h, WS_TABSTOP),
        },
        "MS Sans Serif",
        8};
}

PlatDialog packageAddTemplate()
{
    constexpr int w = 50, h = 14;
    // The text and list ids are the same as in the objects dialog, so they identify a control only
    // together with the handle of its dialog.
    return PlatDialog{
        PACKAGEADD_DIALOG,
        0,
        "Add %s to Configuration Package",
        PACKAGE_DIALOG_STYLE,
        0,
        0,
        250,
        172,
        {
            DlgLText("Select one or more %s to add to configuration package %s", PACKAGEOBJECTS_IDC_TEXT, 6, 6, 238,
                     16),
            DlgControl("", PACKAGEOBJECTS_IDC_LIST, "CnfPckgObjListView", WS_BORDER | WS_TABSTOP, 6, 26, 238, 120),
            DlgDefPushButton("OK", IDOK, 32, 152, w, h, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 100, 152, w, h, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 168, 152, w, h, WS_TABSTOP),
        },
        "MS Sans Serif",
        8};
}

} // namespace

void packagelist_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, packageListTemplate());
    plat_registerDialog(module, packageObjectsTemplate());
    plat_registerDialog(module, packageAddTemplate());
}

PackageListDialog::PackageListDialog()
    : ObjectListDialog(PACKAGELIST_HELP, new ListCache), packages_(PACKAGELIST_INITIAL)
{
    // The kind is taken only when there is exactly one such object. Otherwise upkoKind_ keeps its
    // initial value.
    if (op_countObjs(TYPE_HUPKO) == 1)
        upkoKind_ = objs_getHUPKOPtr()->chType;
    // The Ocl lasts only for this constructor, but the map keeps pointers to the headers inside
    // the objects, so the objects must outlive the dialog.
    OclTemplate<tagHOPSYS> osConfigs(PACKAGELIST_INITIAL);
    HOpsys_allSet(osConfigs.getOclRef());
    for (tagHOPSYS* os : osConfigs.toVector())
        osConfigsByName_[packageFieldName(os->szId)] = &os->hdr;
    OclTemplate<tagHPROC> processors(PACKAGELIST_INITIAL);
    HProc_allSet(processors.getOclRef());
    for (tagHPROC* proc : processors.toVector())
        processorsByName_[packageFieldName(proc->szProcId)] = &proc->hdr;
}

PackageListDialog::~PackageListDialog()
{
    freeOwnedBlocks();
}

bool PackageListDialog::setUp(HWND parent, const RecordType* type)
{
    // The record type and the templates must be in place before doModal, which creates the dialog
    // from them.
    store(type, PACKAGELIST_TITLE, nullptr, nullptr);
    packagelist_registerTemplates(main_getModule());
    return doModal(parent, PACKAGELIST_DIALOG);
}

// Emptying the set afterwards matters, because both reloadObjects and the destructor come here and
// no block may be freed twice.
void PackageListDialog::freeOwnedBlocks()
{
    for (void* block : ownedBlocks_)
        op_freeMem(block);
    ownedBlocks_.clear();
}

// Tears down before it reads: first the rows, then the lists and maps, and last the memory they
// point into. If the request fails, the list stays empty and only the buttons are brought up to
// date.
void PackageListDialog::reloadObjects()
{
    if (packages_.size() > 0) {
        // The second argument of updateObjects names the records whose rows go, the first those
        // whose rows are added.
        updateObjects(nullptr, packages_.getOcl());
        packages_.reset(PACKAGELIST_INITIAL);
        packageOsConfigs_.clear();
        packageProcessors_.clear();
    }
    freeOwnedBlocks();
    unmatched_.clear();
    uint8_t* reply = nullptr;
    OclTemplate<void> objects(PACKAGELIST_INITIAL);
    OclTemplate<void> contents(PACKAGELIST_INITIAL);
    if (di_hiDPI_Get(&reply, packages_.getOclRef(), objects.getOclRef(), contents.getOclRef())) {
        // The records in all three lists are read from this reply, so it is kept until the next
        // reload or the end of the dialog.
        if (reply != nullptr)
            ownedBlocks_.insert(reply);
        updateObjects(packages_.getOcl(), nullptr);
        for (const void* record : objects.toVector())
            enterMember(packageOsConfigs_, osConfigsByName_, TYPE_HOPSYS, static_cast<const uint8_t*>(record));
        for (const void* record : contents.toVector())
            enterMember(packageProcessors_, processorsByName_, TYPE_HPROC, static_cast<const uint8_t*>(record));
    }
    updateButtons();
}

// Files one member record under its package. As a side effect currentPackageName_ is left at the
// package of this record, so callers must set it again before they work on a chosen package.
void PackageListDialog::enterMember(Members& members, const std::map<std::string, tagHEADER*>& byName, OBJTYPEID kind,
                                    const uint8_t* record)
{
    constexpr size_t memberName = 8, memberPackage = 48;
    setCurrentPackageName(reinterpret_cast<const char*>(record + memberPackage));
    const std::string name = packageFieldName(reinterpret_cast<const char*>(record + memberName));
    const auto found = byName.find(name);
    tagHEADER* object = found != byName.end() ? found->second : nullptr;
    // The host can name a member that the configuration does not have. Such a member gets a row of
    // its own, marked TYPE_FREE, with kind telling whether it stands for an OS configuration or a
    // processor.
    if (object == nullptr) {
        auto row = std::make_unique<PackageMemberRow>();
        row->hdr.type = TYPE_FREE;
        row->kind = kind;
        // The name has at most 8 characters, so at most 9 bytes are copied with the zero.
        std::memcpy(row->szName, name.c_str(), name.size() + 1);
        // Taken before the move. The address stays good, because moving the unique_ptr does not
        // move the row it owns.
        object = &row->hdr;
        unmatched_.push_back(std::move(row));
    }
    members.emplace(currentPackageName_, object);
}

void PackageListDialog::setCurrentPackageName(const char* nameField)
{
    LOCALASSERT(nameField != nullptr);
    currentPackageName_ = packageFieldName(nameField);
}

// TYPE_FREE is the mark enterMember sets. The member maps hold such rows beside real objects, so
// code that needs a real object must ask first.
bool PackageListDialog::isUnmatchedMember(const tagHEADER* member)
{
    return member->type == TYPE_FREE;
}

// Appends to out and then sorts all of it by address, including what it already held. The result
// is therefore not in name order.
void PackageListDialog::collectMembers(const Members& members, const std::string& package, Objects& out)
{
    const auto [first, last] = members.equal_range(package);
    for (auto it = first; it != last; ++it)
        out.push_back(it->second);
    std::sort(out.begin(), out.end());
}

// The map's name order is lost as well, since the result is sorted by address.
void PackageListDialog::collectAll(const std::map<std::string, tagHEADER*>& objects, Objects& out)
{
    for (const auto& entry : objects)
        out.push_back(entry.second);
    std::sort(out.begin(), out.end());
}

void PackageListDialog::collectPackageOsConfigs(Objects& out) const
{
    collectMembers(packageOsConfigs_, currentPackageName_, out);
}

void PackageListDialog::collectPackageProcessors(Objects& out) const
{
    collectMembers(packageProcessors_, currentPackageName_, out);
}

// Draws on the index built by the constructor, so it ignores the current package and does not
// contain unmatched members.
void PackageListDialog::collectAllOsConfigs(Objects& out) const
{
    collectAll(osConfigsByName_, out);
}

void PackageListDialog::collectAllProcessors(Objects& out) const
{
    collectAll(processorsByName_, out);
}

// Changes only the local maps and sends nothing to the host. The object's type picks the map, so
// an unmatched row, being TYPE_FREE, ends in the assertion. Nothing here looks for an entry that
// already exists.
void PackageListDialog::addMembers(const Objects& objects)
{
    for (tagHEADER* object : objects) {
        if (object->type == TYPE_HOPSYS)
            packageOsConfigs_.emplace(currentPackageName_, object);
        else if (object->type == TYPE_HPROC)
            packageProcessors_.emplace(currentPackageName_, object);
        else
            LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Searches by pointer under the current package, not by type, which is why unmatched rows can be
// removed too. An object found in neither map is passed over.
void PackageListDialog::removeMembers(const Objects& objects)
{
    auto eraseOne = [this](Members& members, const tagHEADER* object) {
        const auto [first, last] = members.equal_range(currentPackageName_);
        for (auto it = first; it != last; ++it) {
            if (it->second == object) {
                // Erasing makes the iterator invalid, so the loop has to be left at once. One call
                // removes one entry.
                members.erase(it);
                return true;
            }
        }
        return false;
    };
    for (tagHEADER* object : objects)
        if (!eraseOne(packageOsConfigs_, object))
            eraseOne(packageProcessors_, object);
}

// Erasing by key drops all entries of the current package. Rows of unmatched members stay in
// unmatched_ until the next reload.
void PackageListDialog::forgetPackageMembers()
{
    packageOsConfigs_.erase(currentPackageName_);
    packageProcessors_.erase(currentPackageName_);
}

// A transmit comes here too, but its button is enabled only for kind 'P', so it does not mark the
// configuration as changed.
void PackageListDialog::afterChange()
{
    cancelToClose();
    if (upkoKind_ == 'W')
        setChanged(1);
}

// With several rows selected this is the first of them. The pointer is the record itself, not a
// copy, and null means no selection.
uint8_t* PackageListDialog::firstSelected() const
{
    const std::vector<int> rows = listView_->getSelectedIndexVector();
    return rows.empty() ? nullptr : reinterpret_cast<uint8_t*>(listView_->getItemData(rows.front()));
}

bool PackageListDialog::hasMembers(const uint8_t* package) const
{
    const tagDPIRECORD* p = asPackage(package);
    // Added in 64 bits: 4294967295 and 1 would give 0 in a 32-bit sum, and the package would seem
    // empty.
    return static_cast<uint64_t>(p->ulMembers1) + p->ulMembers2 > 0;
}

void PackageListDialog::updateButtons()
{
    const int selected = listView_->getSelectionCount();
    auto enable = [this](int id, bool on) {
        if (on)
            gen_cmenable(hwnd, id);
        else
            gen_cmdisable(hwnd, id);
    };
    // Kind 'P' can only look at and transmit a single package that has members; a transmit also
    // needs a target UPKO name.
    if (upkoKind_ == 'P') {
        for (int id : {PACKAGELIST_IDC_EDIT, PACKAGELIST_IDC_ADD, PACKAGELIST_IDC_DELETE})
            enable(id, false);
        const uint8_t* one = selected == 1 ? firstSelected() : nullptr;
        const bool objects = one != nullptr && hasMembers(one);
        enable(PACKAGELIST_IDC_OBJECTS, objects);
        // The test of objects comes first and keeps a null record from being read.
        enable(PACKAGELIST_IDC_TRANSMIT, objects && asPackage(one)->szUpkoName[0] != '\0');
    } else if (upkoKind_ == 'W') {
        // Add is not touched for this kind and keeps its state from the template. Delete accepts
        // several rows, while Edit and Objects need exactly one.
        enable(PACKAGELIST_IDC_TRANSMIT, false);
        enable(PACKAGELIST_IDC_OBJECTS, selected == 1);
        enable(PACKAGELIST_IDC_EDIT, selected == 1);
        enable(PACKAGELIST_IDC_DELETE, selected >= 1);
    } else {
        // For any other kind, nothing that works on packages is available.
        for (int id : {PACKAGELIST_IDC_EDIT, PACKAGELIST_IDC_ADD, PACKAGELIST_IDC_DELETE, PACKAGELIST_IDC_OBJECTS,
                       PACKAGELIST_IDC_TRANSMIT})
            enable(id, false);
    }
}

LRESULT PackageListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PACKAGELIST_IDC_ADD:
        addPackage();
        return 1;
    case PACKAGELIST_IDC_EDIT:
        editPackage();
        return 1;
    case PACKAGELIST_IDC_DELETE:
        deletePackages();
        return 1;
    case PACKAGELIST_IDC_OBJECTS:
        showObjects();
        return 1;
    case PACKAGELIST_IDC_TRANSMIT:
        transmitPackage();
        return 1;
    case OBJLIST_IDC_LIST:
        handleListViewNotification(notificationCode);
        // A request for a cell's text does not change the selection, so the buttons need no update
        // for it.
        if (notificationCode != HLVN_GETTEXT)
            updateButtons();
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}

LRESULT PackageListDialog::onOK()
{
    // The template has no OK: Enter and a double click open the members.
    const uint8_t* package = firstSelected();
    // A sent WM_COMMAND arrives even if the button is disabled, so the condition is tested here.
    // Kind 'W' may open an empty package; otherwise there must be members.
    if (package != nullptr && (hasMembers(package) || upkoKind_ == 'W'))
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(PACKAGELIST_IDC_OBJECTS, BN_CLICKED), 0);
    return 1;
}

void PackageListDialog::addPackage()
{
    // Only a blank start for the dialog. On success record no longer points here but at the record
    // from the request.
    tagDPIRECORD local{};
    uint8_t* record = reinterpret_cast<uint8_t*>(&local);
    AddOrEditPackageDialog dialog(&record, false);
    // The dialog sends its request from onOK, so the unit has to be open before doModal and is
    // ended or backed out after it.
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    if (!dialog.doModal(hwnd, PACKAGEDIT_DIALOG)) {
        uow_backout();
        return;
    }
    // The request allocated the new record; it is the list's from here.
    ownedBlocks_.insert(record);
    // If this fails the record is not listed, but it is already in ownedBlocks_ and is freed with
    // the other blocks.
    if (!uow_end(RingString(MSGID_ADD_CONFIGURATION_PACKAGE)))
        return;
    packages_.add(record);
    afterChange();
    // updateObjects takes lists, so the single new record is wrapped in one. The new row is then
    // sorted into place.
    OclTemplate<void> added(1);
    added.add(record);
    updateObjects(added.getOcl(), nullptr);
    resort();
    updateButtons();
}

// The dialog writes an accepted change into the record the row already points to, so no list entry
// has to be replaced.
void PackageListDialog::editPackage()
{
    uint8_t* record = firstSelected();
    if (record == nullptr)
        return;
    AddOrEditPackageDialog dialog(&record, true);
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    if (!dialog.doModal(hwnd, PACKAGEDIT_DIALOG)) {
        // Cancelled, or nothing changed.
        uow_backout();
        return;
    }
    if (!uow_end(RingString(MSGID_CHANGES_TO_CONFIGURATION_PACKAGE_S)))
        return;
    afterChange();
    // With neither list given, no row is added or removed and the existing ones are refreshed.
    updateObjects(nullptr, nullptr);
    updateButtons();
}

void PackageListDialog::deletePackages()
{
    OclTemplate<void> chosen(PACKAGELIST_INITIAL);
    selectedObjects(chosen);
    // An empty selection returns before the question is asked.
    if (chosen.size() == 0 || !gen_confirmDelete(hwnd, RingString(MSGID_CONFIGURATION_PACKAGE_S)))
        return;
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    // One request covers all chosen packages, so they are deleted or backed out together.
    if (!di_hiDPI_Delete(chosen.getOcl())) {
        uow_backout();
        return;
    }
    if (!uow_end(RingString(MSGID_DELETION_OF_CONFIGURATION_PACKAGE_S)))
        return;
    afterChange();
    // The rows go before their records can be freed.
    updateObjects(nullptr, chosen.getOcl());
    // chosen is a list of its own, so taking records out of packages_ does not disturb the loop.
    // The name must be read before the record is freed.
    for (void* record : chosen.toVector()) {
        setCurrentPackageName(asPackage(record)->szName);
        forgetPackageMembers();
        packages_.remove(record);
        // Records from the host lie inside the shared reply and are released with it. Only a
        // record that is itself an owned block is freed here.
        if (ownedBlocks_.erase(record) != 0)
            op_freeMem(record);
    }
    updateButtons();
}

void PackageListDialog::showObjects()
{
    const uint8_t* package = firstSelected();
    if (package == nullptr)
        return;
    // A dialog can be created only when the window classes of its controls are registered, so this
    // precedes doModal.
    HeaderListView::registerWindowClasses();
    // The objects dialog reaches the members through this list, whose collect, add and remove
    // methods depend on the name set here.
    setCurrentPackageName(asPackage(package)->szName);
    PackageObjectsListDialog dialog(this);
    dialog.doModal(hwnd, PACKAGEOBJECTS_DIALOG);
}

void PackageListDialog::transmitPackage()
{
    uint8_t* record = firstSelected();
    if (record == nullptr)
        return;
    // A name of 8 characters fills its field without a zero, so it is copied into 9 zeroed bytes
    // to give the query a terminated string.
    char name[PACKAGE_NAME_WIDTH + 1] = {};
    std::memcpy(name, asPackage(record)->szName, strnlen(asPackage(record)->szName, PACKAGE_NAME_WIDTH));
    uint32_t size = 0;
    // The size is handed to the dialog, so without an answer the dialog is not opened.
    if (!di_hiDPI_QuerySize(name, &size))
        return;
    JCLTransmitEditView::registerClass();
    TransmitPackageDialog dialog(PACKAGETRANSMIT_CARD, TRANSMIT_DEFAULT_JOB, record, size);
    if (!dialog.doModal(hwnd, PACKAGETRANSMIT_DIALOG))
        return;
    afterChange();
    // The dialog was given the record itself, so the rows are redrawn from it, with none added or
    // removed.
    updateObjects(nullptr, nullptr);
    updateButtons();
}
