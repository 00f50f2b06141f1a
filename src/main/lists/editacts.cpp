// The edit actions of the catalogue's kinds: each opens the dialog that
// edits what a chosen row stands for, a shared controller or string once.
#include <set>

#include "di/find.h"
#include "di/hos.h"
#include "di/pcuquery.h"
#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "listacts.h"
#include "main/connect/objedit.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dir/dirdlg.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/objcatalogue.h"
#include "objs/oclcpp.h"

namespace {

// Runs edit on each record until one sets cancel; true when any changed.
template <class T, class Edit> bool editEach(const std::vector<T*>& records, int32_t* cancel, Edit edit)
{
    // The edit stands on the left of the || on purpose: with the operands swapped, the first
    // change would short-circuit the rest. If the first of three records reports a change, the
    // second and third must still get their dialogs.
    bool changed = false;
    for (T* record : records) {
        changed = edit(record) || changed;
        if (*cancel != 0)
            break;
    }
    return changed;
}

// Gives null for a device without control units, which listacts_editDevices relies on to tell the
// unused case apart.
tagHCU* firstHCu(const tagHDEV* hdev)
{
    OclTemplate<tagHCU> hcus(4);
    hiHDev_HCuSet(hdev, hcus.getOclRef());
    return hcus.size() > 0 ? hcus.at(0) : nullptr;
}

} // namespace

// The type is tested inside the loop, just before each edit, since an earlier pass may have
// deleted a later row's object. cancel must not be null and should be 0 on entry: it is read after
// each edit, so a value left over from before would stop the loop after the first object.
bool editEachObject(HWND parent, OCL objects, int32_t* cancel)
{
    bool changed = false;
    for (int32_t i = 0; i < ocl_size(objects); ++i) {
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(objects, i));
        // A row whose object a previous edit deleted.
        if (object == nullptr || object->type == 0)
            continue;
        changed = editObject(object, parent) != 0 || changed;
        if (*cancel != 0)
            break;
    }
    return changed;
}

bool listacts_editProcessors(HWND parent, OCL objects, int32_t* cancel)
{
    return editEach(listacts_records<tagHPROC>(objects, TYPE_HPROC), cancel, [&](tagHPROC* proc) {
        return macproc_editProcessor(parent, HProc_machine(proc), HProc_view(proc));
    });
}

bool listacts_editPartitions(HWND parent, OCL objects, int32_t* cancel)
{
    return editEach(listacts_records<tagHPART>(objects, TYPE_HPART), cancel,
                    [&](tagHPART* part) { return machpart_editPartition(parent, part->lpLpar) != 0; });
}

// A switch row is edited through its director; switches without one are left out, and an empty
// result opens no dialog and returns false.
bool listacts_editSwitches(HWND parent, OCL objects, int32_t* cancel)
{
    OclTemplate<tagHEADER> directors(8);
    for (tagHSWITCH* hswitch : listacts_records<tagHSWITCH>(objects, TYPE_HSWITCH)) {
        if (hswitch->lpDir != nullptr)
            directors.add(record_header(hswitch->lpDir));
    }
    return editEachObject(parent, directors.getOcl(), cancel);
}

bool listacts_editPorts(HWND parent, OCL objects, int32_t* cancel)
{
    return editEach(listacts_records<tagHPORT>(objects, TYPE_HPORT), cancel, [&](tagHPORT* port) {
        tagDIRSOC* socket = port->lpDirSoc;
        // The null test has to come first, as the director is read from the socket. A port without
        // a socket counts as unchanged and the loop moves on.
        return socket != nullptr && runDirectorDialog(parent, socket->lpDir, socket);
    });
}

bool listacts_editControlUnits(HWND parent, OCL objects, int32_t* cancel)
{
    // Holds the controllers already offered. For three rows of one controller, insert succeeds on
    // the first and opens the dialog; the other two find it present and return false. Inserting
    // before the edit means a dialog that changed nothing is not opened again either.
    std::set<const tagCONTROLLER*> edited;
    return editEach(listacts_records<tagHCU>(objects, TYPE_HCU), cancel, [&](tagHCU* hcu) {
        tagCONTROLLER* controller = HCu_findController(hcu);
        if (controller == nullptr)
            return false;
        // A container's control units are edited one by one.
        if (controller_isCFContainer(controller) || controller_isSCTCContainer(controller))
            return editObject(record_header(hcu), parent) != 0;
        return edited.insert(controller).second && editObject(record_header(controller), parent);
    });
}

bool listacts_editDevices(HWND parent, OCL objects, int32_t* cancel)
{
    // Devices outside containers are edited through their HOS, once per HOS. Those in containers
    // are edited as devices, once per first control unit, so two rows sharing that unit open one
    // dialog, for the earlier row. The sets compare addresses and never read the records.
    std::set<const tagHOS*> strings;
    std::set<const tagHCU*> firstUnits;
    return editEach(listacts_records<tagHDEV>(objects, TYPE_HDEV), cancel, [&](tagHDEV* hdev) {
        tagHOS* hos = HDev_findHos(hdev);
        if (hos == nullptr)
            return false;
        if (!hos_isCFContainer(hos) && !hos_isSCTCContainer(hos))
            return strings.insert(hos).second && editObject(record_header(hos), parent);
        tagHCU* first = firstHCu(hdev);
        // This test precedes the firstUnits insert, so every such device gets its own call instead
        // of all sharing the null key. cancel is passed along, which lets the call end the loop in
        // editEach.
        if (HDev_isSCTC(hdev) && first == nullptr)
            return listsctc_showUnused(parent, nullptr, hdev, cancel);
        return firstUnits.insert(first).second && editObject(record_header(hdev), parent);
    });
}
