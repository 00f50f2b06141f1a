// The kinds the Edit and Locate menus list, each with its edit and locate
// action, and the runner that opens the kind's list dialog. The list that
// the runner opens is the open object list until its dialog returns.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "di/sctctable.h"
#include "listacts.h"
#include "main/ctc/cflist.h"
#include "main/dev/devlistdlg.h"
#include "main/explistview.h"
#include "main/fltdlgs.h"
#include "main/host/packagelist.h"
#include "main/listview.h"
#include "main/mismatch/mcflist.h"
#include "main/objcatalogue.h"
#include "main/twil/twillist.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t MSG_EDIT_A = 4720;
constexpr int32_t MSG_LOCATE_C2C = 4721;
constexpr int32_t MSG_LOCATE_I2I = 4722;
constexpr int32_t MSG_LOCATE_CROSSBARS = 4723;
constexpr int32_t MSG_LOCATE_KINDS = 4724;
constexpr int32_t MSG_LOCATE_SWITCHES = 4769;
constexpr char MCF_TITLE[] = "Physical Mismatch Resolution";

constexpr CatalogueEntry kCatalogue[] = {
    {"System", nullptr, &listacts_locateSystems},
    {"Processor", &listacts_editProcessors, &listacts_locateProcessors},
    {"Partition", &listacts_editPartitions, &listacts_locatePartitions},
    {"CHPID", &editEachObject, &locateObjects},
    {"Switch", &listacts_editSwitches, &listacts_locateSwitches},
    {"Port", &listacts_editPorts, &listacts_locatePorts},
    {"Crossbar Switch", &editEachObject, &locateObjects},
    {"Controller", &editEachObject, &locateObjects},
    {"Control Unit", &listacts_editControlUnits, &listacts_locateControlUnits},
    {"String", &editEachObject, &locateObjects},
    {"Device", &listacts_editDevices, &listacts_locateDevices},
    {"C2C Connection", nullptr, &listacts_locateCtcConnections},
    {"I2I Connection", nullptr, &listacts_locateImageConnections},
    {"Coupling Facility Connection", nullptr, &listacts_locateCouplingConnections},
    {"Converter", &editEachObject, &listacts_locateConverters},
    {"Patchport", &editEachObject, &listacts_locatePatchports},
    {"General Box Port", &editEachObject, &listacts_locatePatchports},
    {"Cabinet", &editEachObject, &locateObjects},
    {"General Box", &editEachObject, &locateObjects},
    {"User Field", &editEachObject, &locateObjects},
    {"Cable", nullptr, &locateObjects},
    {"TWIL Connection", nullptr, &listacts_locateTWILConnections},
    {"MCF", nullptr, &listacts_accept},
    {"Configuration Package", nullptr, nullptr},
};

ObjectListDialog* g_openList = nullptr;

bool is(const char* kind, const char* name)
{
    return std::strcmp(kind, name) == 0;
}

bool listsCtcRows(const char* kind)
{
    return is(kind, "C2C Connection") || is(kind, "I2I Connection");
}

// The dialog is the open object list while it runs, also when it throws.
class OpenListScope {
public:
    explicit OpenListScope(ObjectListDialog* dialog) : previous_(g_openList) { g_openList = dialog; }
    ~OpenListScope() { g_openList = previous_; }
    OpenListScope(const OpenListScope&) = delete;
    OpenListScope& operator=(const OpenListScope&) = delete;

private:
    ObjectListDialog* previous_;
};

// The serial CTC connections are listed while their rows are.
class CtcRowsScope {
public:
    explicit CtcRowsScope(bool open) : open_(open)
    {
        if (open_)
            SCTCList::instance().open();
    }
    ~CtcRowsScope()
    {
        if (open_)
            SCTCList::instance().close();
    }
    CtcRowsScope(const CtcRowsScope&) = delete;
    CtcRowsScope& operator=(const CtcRowsScope&) = delete;

private:
    bool open_;
};

template <class Dialog, class... Args> bool runOpen(Dialog& dialog, Args... args)
{
    OpenListScope open(&dialog);
    return dialog.setUp(args...);
}

} // namespace

int32_t ObjectListCatalogue::size()
{
    return static_cast<int32_t>(std::size(kCatalogue));
}

const CatalogueEntry& ObjectListCatalogue::at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < size());
    return kCatalogue[index];
}

const CatalogueEntry& ObjectListCatalogue::find(const char* kind)
{
    LOCALASSERT(kind != nullptr);
    for (const CatalogueEntry& entry : kCatalogue) {
        if (is(entry.kind, kind))
            return entry;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

std::string ObjectListCatalogue::title(const char* kind, bool edit)
{
    char text[RINGSTRING_SIZE];
    if (edit)
        std::snprintf(text, sizeof text, RingString(MSG_EDIT_A), kind);
    else if (is(kind, "C2C Connection"))
        return RingString(MSG_LOCATE_C2C);
    else if (is(kind, "I2I Connection"))
        return RingString(MSG_LOCATE_I2I);
    else if (is(kind, "Crossbar Switch"))
        return RingString(MSG_LOCATE_CROSSBARS);
    else if (is(kind, "Switch"))
        return RingString(MSG_LOCATE_SWITCHES);
    else
        std::snprintf(text, sizeof text, RingString(MSG_LOCATE_KINDS), kind);
    return text;
}

bool ObjectListCatalogue::run(HWND parent, const char* kind, bool edit)
{
    const CatalogueEntry& entry = find(kind);
    const RecordType* type = RecordType::find(kind);
    LOCALASSERT(type != nullptr);
    const std::string title = ObjectListCatalogue::title(kind, edit);
    const ObjectListEdit editAction = edit ? entry.edit : nullptr;
    const ObjectListLocate locateAction = edit ? nullptr : entry.locate;
    CtcRowsScope ctcRows(!edit && listsCtcRows(kind));
    if (is(kind, "Device")) {
        ExpandableListView::registerClass();
        DeviceListDialog dialog;
        return runOpen(dialog, parent, type, title.c_str(), editAction, locateAction);
    }
    ListView::registerClass();
    if (edit && is(kind, "Converter")) {
        ConverterListDialog dialog;
        return runOpen(dialog, parent, type, entry.edit);
    }
    if (edit && is(kind, CFLIST_RECORD_TYPE)) {
        EditCFConnectionsDialog dialog;
        OpenListScope open(&dialog);
        return dialog.run(parent, nullptr, nullptr, nullptr);
    }
    if (edit && is(kind, TWILLIST_RECORD_TYPE)) {
        EditTWILConnectionsDialog dialog;
        OpenListScope open(&dialog);
        return dialog.run(parent);
    }
    if (edit && is(kind, "Configuration Package")) {
        PackageListDialog dialog;
        return runOpen(dialog, parent, type);
    }
    ObjectListDialog dialog(OBJLIST_HELP, new ListCache);
    return runOpen(dialog, parent, type, title.c_str(), editAction, locateAction);
}

int32_t runMCFResolutionList(HWND parent, OCL mismatches, LPCSTR masterPath, LPCSTR localPath, KComp_List* list)
{
    ObjectListCatalogue::find("MCF");
    const RecordType* type = RecordType::find("MCF");
    LOCALASSERT(type != nullptr);
    MCFExpandableListView::registerClass();
    MCFListDialog dialog;
    return dialog.run(parent, type, MCF_TITLE, mismatches, masterPath, localPath, list) ? 1 : 0;
}

void refreshOpenObjectList()
{
    if (g_openList != nullptr)
        g_openList->updateObjects(nullptr, nullptr);
}

void fltdlgs_runObjectList(HWND owner, LPCSTR kind, int32_t edit)
{
    ObjectListCatalogue::run(owner, kind, edit != 0);
}

void fltdlgs_locateChpidInstance(HWND owner, tagHCHPID* chpid, int32_t which)
{
    locateSpannedChpid(owner, chpid, which);
}

void fltdlgs_updateActiveList()
{
    refreshOpenObjectList();
}
