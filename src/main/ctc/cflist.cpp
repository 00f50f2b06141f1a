// The coupling-facility connection list: the rows of the record type
// "Coupling Facility Connection", the row of the object it was opened for,
// and the creation, deletion and fibre link of connections.
#include "main/ctc/cflist.h"

#include <plat/ini.h>
#include <plat/wm.h>

#include "cfshared.h"
#include "di/cfconn.h"
#include "di/cmint.h"
#include "di/gen.h"
#include "di/path.h"
#include "main/connect/disconncmds.h"
#include "main/connect/tambolink.h"
#include "main/ctc/cfdlgs.h"
#include "main/listview.h"
#include "main/macchan.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t CFLIST_WAIT_CURSOR = 32514;
constexpr char CFLIST_TITLE[] = "Coupling Facility Connections";
constexpr char CONNECTION_NAME[] = "CF connection";
constexpr char NO_LINKAGE[] =
    "The Fiber link on this item may not be edited because there is no physical coupling linkage. Use the "
    "'Create...' button to create a link between these CHPIDs before trying to edit the Fiber link.";

PlatDialog cflistTemplate()
{
    return objlist_template(nullptr, CFLIST_DIALOG,
                            objlist_withCommonItems({
                                objlist_button("&Create...", CFLIST_IDC_CREATE, 4),
                                objlist_button("&Delete", CFLIST_IDC_DELETE, 22),
                                objlist_button("Fiber &Link...", CFLIST_IDC_FIBER_LINK, 40),
                            }));
}

// Relies on each listed record starting with a tagHEADER, whose type tells CHPID rows from path
// rows. Null gives false, so callers may pass a pointer they haven't tested.
bool isType(const void* row, OBJTYPEID type)
{
    return row != nullptr && static_cast<const tagHEADER*>(row)->type == type;
}

// Each call gets a fresh dialog, so no filter object is left over from an earlier one.
int32_t runFor(HWND window, tagPATH* path, tagHCU* cu, tagHDEV* device)
{
    EditCFConnectionsDialog dialog;
    return dialog.run(window, path, cu, device) ? 1 : 0;
}

} // namespace

void cflist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, cflistTemplate());
}

EditCFConnectionsDialog::EditCFConnectionsDialog() : ObjectListDialog(CFLIST_HELP, new ListCache) {}

// At most one of the three objects may be given; with none the list opens without a preselected
// row. The objects are kept as pointers and must stay valid until doModal returns.
bool EditCFConnectionsDialog::run(HWND parent, tagPATH* path, tagHCU* cu, tagHDEV* device)
{
    LOCALASSERT((path != nullptr) + (cu != nullptr) + (device != nullptr) <= 1);
    const RecordType* type = RecordType::find(CFLIST_RECORD_TYPE);
    LOCALASSERT(type != nullptr);
    store(type, CFLIST_TITLE, nullptr, nullptr);
    path_ = path;
    cu_ = cu;
    device_ = device;
    ListView::registerClass();
    return doModal(parent, CFLIST_DIALOG);
}

// The order matters: the filter setting is written before the base sets up the list, and the row
// is looked for afterwards, when the list view has its rows.
BOOL EditCFConnectionsDialog::onInitDialog(HWND focusControl)
{
    // Opened for an object, the list starts without its filter, so that the
    // object's row is there to be selected.
    if (path_ != nullptr || cu_ != nullptr || device_ != nullptr)
        WritePrivateProfileString(getINISectionName(), FilterContext::useFilterKey(CFLIST_RECORD_TYPE).c_str(), "N",
                                  getProfileName());
    const BOOL focus = ObjectListDialog::onInitDialog(focusControl);
    selectFilterRow();
    return focus;
}

// Decides whether a row belongs to the object the list was opened for. Path rows can match a path
// only; CHPID rows can match a path, a control unit or a device.
bool EditCFConnectionsDialog::involvesFilterObject(const void* row) const
{
    if (isType(row, TYPE_PATH)) {
        const auto* path = static_cast<const tagPATH*>(row);
        // A physical-only row stands for both ends of the linkage, so either path matches.
        return path_ != nullptr && (path == path_ || path_otherCFPath(path) == path_);
    }
    // A CHPID without a CF partner has no connection whose attributes could be read.
    if (!isType(row, TYPE_HCHPID) || static_cast<const tagHCHPID*>(row)->lpHChpidCF == nullptr)
        return false;
    auto* chpid = const_cast<tagHCHPID*>(static_cast<const tagHCHPID*>(row));
    tagHCHPID* partner = nullptr;
    uint32_t cuNumber = CF_NO_CU;
    uint32_t deviceKey = 0;
    int32_t deviceCount = 0;
    // The control-unit number and the device range come from the connection's attributes, not from
    // the CHPID record. The starting values mean no unit and no devices.
    CF_getReConnectionAttrs(chpid, &partner, &cuNumber, &deviceKey, &deviceCount);
    if (path_ != nullptr && (chpid->lpPath == path_ || partner->lpPath == path_))
        return true;
    if (cu_ != nullptr && cuNumber != CF_NO_CU && cu_->ulCuNumber == cuNumber)
        return true;
    if (device_ == nullptr || deviceCount <= 0)
        return false;
    // Device numbers sit in the upper 16 bits of the key. With first 0100 and a count of 4,
    // devices 0100 to 0103 match. The test number >= first has to come first, since the unsigned
    // difference would wrap for lower numbers.
    const uint32_t number = device_->ulDevId >> 16;
    const uint32_t first = deviceKey >> 16;
    return number >= first && number - first < static_cast<uint32_t>(deviceCount);
}

// Selects the first matching row and stops, even if more rows match. onSelChange is called here
// directly after the selection made by code.
void EditCFConnectionsDialog::selectFilterRow()
{
    ScopedCursor wait(CFLIST_WAIT_CURSOR);
    if (path_ == nullptr && cu_ == nullptr && device_ == nullptr)
        return;
    for (int row = 0; row < listView_->getItemCount(); ++row)
        if (involvesFilterObject(reinterpret_cast<const void*>(listView_->getItemData(row)))) {
            listView_->selectRows({row});
            onSelChange();
            return;
        }
}

LRESULT EditCFConnectionsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CFLIST_IDC_DELETE:
        deleteConnections();
        return 1;
    case CFLIST_IDC_FIBER_LINK:
        editFiberLink();
        return 1;
    case CFLIST_IDC_CREATE:
        createConnection();
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Removes the selected connections in one unit of work. A CHPID row breaks the logical coupling, a
// path row disconnects the physical link. The loop ends at the first failure.
void EditCFConnectionsDialog::deleteConnections()
{
    OclTemplate<void> rows(listView_->getSelectionCount() + 1);
    selectedObjects(rows);
    if (rows.size() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    if (!gen_confirmDelete(hwnd, CONNECTION_NAME))
        return;
    uow_start(__FILE_NAME__, __LINE__);
    // A CHPID row contributes two entries, itself and its partner, hence twice the row count.
    OclTemplate<void> removed(2 * rows.size() + 1);
    for (int32_t i = 0; i < rows.size(); ++i) {
        void* row = rows.at(i);
        if (isType(row, TYPE_HCHPID)) {
            auto* chpid = static_cast<tagHCHPID*>(row);
            // Read before the break, because the partner is needed afterwards for the removed
            // list. A row without a partner has nothing to break and is passed over, which doesn't
            // end the loop.
            tagHCHPID* partner = chpid->lpHChpidCF;
            if (partner == nullptr)
                continue;
            if (!macchan_breakCoupling(hwnd, chpid))
                break;
            removed.add(chpid);
            removed.add(partner);
        } else if (isType(row, TYPE_PATH)) {
            if (!main_disconnectPhysObj(hwnd, static_cast<tagHEADER*>(row)))
                break;
            removed.add(row);
        }
    }
    // Connections removed before a failure stay removed; with none there is
    // nothing to undo.
    if (removed.size() == 0) {
        uow_backout();
        return;
    }
    uow_markForBuild();
    // The list is updated only once the unit has ended successfully.
    if (uow_end(CFLIST_DELETE_UNDO)) {
        cancelToClose();
        updateObjects(nullptr, removed.getOcl());
    }
}

// Works on the first selected row only. Both kinds of row are reduced to a path, from which the
// link is reached through the path that owns the linkage cable.
void EditCFConnectionsDialog::editFiberLink()
{
    OclTemplate<void> rows(listView_->getSelectionCount() + 1);
    selectedObjects(rows);
    if (rows.size() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    void* row = rows.at(0);
    const tagPATH* path = isType(row, TYPE_HCHPID) ? static_cast<const tagHCHPID*>(row)->lpPath
                          : isType(row, TYPE_PATH) ? static_cast<const tagPATH*>(row)
                                                   : nullptr;
    // Without a path at the other end there is no physical linkage, so owner stays null and the
    // message below is shown.
    const tagPATH* owner =
        path != nullptr && path_otherCFPath(path) != nullptr ? path_getLinkageCableOwningPath(path) : nullptr;
    // The linkage controller's CU interface below the owning path's first
    // cable end, through any patchports on the way.
    tagHEADER* below = owner != nullptr && owner->lConnCount > 0 ? cmInt_logSub(owner->lpSubs[0]) : nullptr;
    // isType also covers a null pointer here, so it has to stand before the cast.
    if (!isType(below, TYPE_CUINT) || reinterpret_cast<tagCUINT*>(below)->cm.lpTamboLink == nullptr) {
        gen_messageInfo(NO_LINKAGE);
        return;
    }
    if (eslink_runEsLinkDialog(hwnd, reinterpret_cast<tagCUINT*>(below)->cm.lpTamboLink))
        cancelToClose();
}

// Runs the create dialog and then adjusts the rows to match: the new CHPID rows come in and the
// path rows of the same linkage go.
void EditCFConnectionsDialog::createConnection()
{
    tagHCHPID* chpid = nullptr;
    if (!cfdlgs_runCreateCFConnection(hwnd, &chpid) || chpid == nullptr)
        return;
    OclTemplate<void> added(2);
    added.add(chpid);
    tagHCHPID* partner = chpid->lpHChpidCF;
    // The dialog has already returned the end with control units if only one has them, so the
    // partner gets a row of its own only if it has some too.
    if (partner != nullptr && cfcreate_hasCus(partner))
        added.add(partner);
    // The linkage's physical-only row, listed under either path, goes.
    OclTemplate<void> dropped(2);
    // After a link without a logical partner, partner is null and only one path is dropped.
    for (const tagHCHPID* end : {static_cast<const tagHCHPID*>(chpid), static_cast<const tagHCHPID*>(partner)})
        if (end != nullptr && end->lpPath != nullptr)
            dropped.add(end->lpPath);
    cancelToClose();
    updateObjects(added.getOcl(), dropped.getOcl());
}

// This and the two functions below return 1 if the dialog ended with success and 0 otherwise.
int32_t cfdlgs_editConnectionsOfPath(HWND window, tagPATH* path)
{
    return runFor(window, path, nullptr, nullptr);
}

int32_t cfdlgs_editConnectionsOfCu(HWND window, tagHCU* cu)
{
    return runFor(window, nullptr, cu, nullptr);
}

int32_t cfdlgs_editConnectionsOfDevice(HWND window, tagHDEV* device)
{
    return runFor(window, nullptr, nullptr, device);
}
