/*
 * Runs the menu commands that open an object list for editing or locating, and one that locates
 * something for the selected CHPID. The two list commands turn the menu id into a kind name
 * through a table and pass it to fltdlgs_runObjectList, with 1 for edit and 0 for locate. Each
 * command returns 1, whether or not it opened anything.
 */
#include "main/listcmds.h"

#include "di/find.h"
#include "graf/graf.h"
#include "graf/select.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/objedit.h"
#include "main/fltdlgs.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"

namespace {

struct KindItem {
    UINT id;
    const char* kind;
};

// An id sent to listcmd_edit needs a row here; a menu item without one ends in the assertion in
// kindOf.
constexpr KindItem kEditItems[] = {
    {IDM_EDIT_PROCESSOR, "Processor"},
    {IDM_EDIT_PARTITION, "Partition"},
    {IDM_EDIT_CHPID, "CHPID"},
    {IDM_EDIT_SWITCH, "Switch"},
    {IDM_EDIT_PORT, "Port"},
    {IDM_EDIT_CROSSBAR_SWITCH, "Crossbar Switch"},
    {IDM_EDIT_CONTROLLER, "Controller"},
    {IDM_EDIT_CONTROL_UNIT, "Control Unit"},
    {IDM_EDIT_STRING, "String"},
    {IDM_EDIT_DEVICE, "Device"},
    {IDM_EDIT_CONVERTER, "Converter"},
    {IDM_EDIT_PATCHPORT, "Patchport"},
    {IDM_EDIT_CABINET, "Cabinet"},
    {IDM_EDIT_GENERAL_BOX_PORT, "General Box Port"},
    {IDM_EDIT_GENERAL_BOX, "General Box"},
    {IDM_EDIT_CONFIG_PACKAGES, "Configuration Package"},
    {IDM_EDIT_CF_CONNECTIONS, "Coupling Facility Connection"},
    {IDM_EDIT_TWIL_CONNECTIONS, "TWIL Connection"},
};

constexpr KindItem kLocateItems[] = {
    {IDM_LOCATE_SYSTEM, "System"},
    {IDM_LOCATE_PARTITION, "Partition"},
    {IDM_LOCATE_CHPID, "CHPID"},
    {IDM_LOCATE_SWITCH, "Switch"},
    {IDM_LOCATE_PORT, "Port"},
    {IDM_LOCATE_CROSSBAR_SWITCH, "Crossbar Switch"},
    {IDM_LOCATE_CONTROLLER, "Controller"},
    {IDM_LOCATE_CONTROL_UNIT, "Control Unit"},
    {IDM_LOCATE_STRING, "String"},
    {IDM_LOCATE_DEVICE, "Device"},
    {IDM_LOCATE_CONVERTER, "Converter"},
    {IDM_LOCATE_PATCHPORT, "Patchport"},
    {IDM_LOCATE_CABINET, "Cabinet"},
    {IDM_LOCATE_GENERAL_BOX_PORT, "General Box Port"},
    {IDM_LOCATE_GENERAL_BOX, "General Box"},
    {IDM_LOCATE_USER_FIELDS, "User Field"},
    {IDM_LOCATE_CF_CONNECTION, "Coupling Facility Connection"},
    {IDM_LOCATE_TWIL_CONNECTION, "TWIL Connection"},
    {IDM_LOCATE_CABLE, "Cable"},
    {IDM_LOCATE_CTC_IMAGE, "I2I Connection"},
};

// Taking the array by reference lets one lookup serve both tables, whose lengths differ. The scan
// stops at the first matching id, so ids must be unique within a table.
template <size_t N> const char* kindOf(const KindItem (&items)[N], UINT id)
{
    for (const KindItem& item : items) {
        if (item.id == id)
            return item.kind;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

} // namespace

int32_t listcmd_edit(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // With exactly one processor there is nothing to choose from, so its editor opens directly;
    // with none or several the list comes up.
    if (id == IDM_EDIT_PROCESSOR && getNMachines() == 1)
        editObject(&getLPMachine(0)->hdr, main_getMainHwnd());
    else
        fltdlgs_runObjectList(main_getMainHwnd(), kindOf(kEditItems, id), 1);
    return 1;
}

int32_t listcmd_locate(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setShowHide(0);
    // The general box ports' list starts from no marked selection at all.
    if (id == IDM_LOCATE_GENERAL_BOX_PORT)
        select_unMarkSelections();
    fltdlgs_runObjectList(main_getMainHwnd(), kindOf(kLocateItems, id), 0);
    return 1;
}

int32_t listcmd_locateChpidInstance(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selection = command_selection();
    // The cast below is valid only for a path.
    LOCALASSERT(selection != nullptr && selection->type == TYPE_PATH);
    tagHCHPID* chpid = path_findHChpid(reinterpret_cast<tagPATH*>(selection));
    // The id offset becomes a one-based number: IDM_POPUP_CHPID_LOCATE_CABLE itself gives 1 and
    // the next id gives 2. A path without a CHPID is left alone.
    if (chpid != nullptr)
        fltdlgs_locateChpidInstance(main_getHWndDisplay(), chpid,
                                    static_cast<int32_t>(id - IDM_POPUP_CHPID_LOCATE_CABLE) + 1);
    return 1;
}
