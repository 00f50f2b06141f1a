// Upgrade steps of the physical records: director sockets, patchports,
// cables, units and devices.
#include <set>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/diupgrade.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/unit.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "physrec.h"
#include "poolset.h"

namespace {

// Older files kept a patchport's permanent mark in its orientation word.
constexpr uint16_t ORIENTATION_OLD_PERMANENT = 0x4;

// The cables that some cable end holds; a director port that does not own
// its chained pair's cable lets go of it first.
std::set<const tagCABLE*> heldCables()
{
    std::set<const tagCABLE*> held;
    for (OBJTYPEID type : {TYPE_HOSINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR, TYPE_CUINT}) {
        for (tagCMINT* end : poolset_records<tagCMINT>(type)) {
            if (type == TYPE_DIRPORT) {
                auto* port = reinterpret_cast<tagDIRPORT*>(end);
                if (dirPort_getCableOwningDirPort(port) != port)
                    end->lpCable = nullptr;
            }
            if (end->lpCable != nullptr)
                held.insert(end->lpCable);
        }
    }
    return held;
}

} // namespace

void diUpgradeNADirLinks()
{
    for (tagDIRSOC* socket : poolset_records<tagDIRSOC>(TYPE_DIRSOC))
        if (dirSoc_isNALink(socket) && !dirSoc_isConnected(socket))
            dirSoc_destroy(socket);
}

void diUpgradeUnitSerials()
{
    for (tagUNIT* unit : poolset_records<tagUNIT>(TYPE_UNIT))
        unit_assignDefaultSerialNumber(unit);
}

void diUpgrade_deleteNADirLinks()
{
    for (tagDIRSOC* socket : poolset_records<tagDIRSOC>(TYPE_DIRSOC)) {
        if (!dirSoc_isNALink(socket))
            continue;
        physObj_disconnectPhysically(socket->lpDirPL);
        dirSoc_destroy(socket);
    }
}

void diEnsureCorrectDirSocGenders()
{
    for (tagDIRLINK* link : poolset_records<tagDIRLINK>(TYPE_DIRLINK)) {
        tagDIRSOC* socket = link->lpDirSoc;
        if (socket != nullptr && vla_size(link->vlaSubs) == 0 && !(socket->wFlags & DIRSOC_CUP))
            dirSoc_setGender(socket, TYPE_DIRPORT);
    }
}

// A linked patchport faces exactly one way; an unlinked one keeps no
// stale face-down mark. The flags word (not installed) is left alone.
void diClearSubIsBack()
{
    for (tagCONNECTOR* connector : poolset_records<tagCONNECTOR>(TYPE_CONNECTOR)) {
        if (!physObj_isPatchport(connector))
            continue;
        if (connector->lpUpper == nullptr && connector->lpLower == nullptr)
            connector->wOrientation &= static_cast<uint16_t>(~SUB_IS_BACK);
        else if (!(connector->wOrientation & CONNECTOR_ORIENTATION))
            connector->wOrientation |= SUPER_IS_BACK;
    }
}

void diUpgradePermanent()
{
    for (tagCONNECTOR* connector : poolset_records<tagCONNECTOR>(TYPE_CONNECTOR)) {
        if (!physObj_isPatchport(connector) || !(connector->wOrientation & ORIENTATION_OLD_PERMANENT))
            continue;
        connector->wOrientation &= static_cast<uint16_t>(~ORIENTATION_OLD_PERMANENT);
        cmInt_setConnectionPermanent(connector, true);
    }
}

void diUpgradeOrphanCables()
{
    const std::set<const tagCABLE*> held = heldCables();
    for (tagCABLE* cable : poolset_records<tagCABLE>(TYPE_CABLE)) {
        const bool isHeld = held.count(cable) != 0;
        if (cable->lTimeStamp != 0 && isHeld)
            cable_markAsNonLIFO(cable);
        else if (cable->lTimeStamp == 0 && !isHeld && cable->szName[0] != '\0')
            cable_markAsKept(cable, "Inventory");
        else if (cable->lTimeStamp == 0 && !isHeld)
            cable_delete(cable);
    }
}

void diUpgradeDupHDevsInUnit()
{
    int32_t unconverted = 0;
    std::string first;
    for (tagDEVICE* device : poolset_records<tagDEVICE>(TYPE_DEVICE)) {
        tagHDEV* hostDevice = device->lpHDev;
        if (hostDevice == nullptr || hostDevice->lpDevice == device)
            continue;
        // The device the host device is bound to must point back at it.
        if (hostDevice->lpDevice == nullptr || hostDevice->lpDevice->lpHDev != hostDevice) {
            if (unconverted++ == 0)
                first = "a device whose host device is bound elsewhere without pointing back";
            continue;
        }
        device->lpHDev = nullptr;
        device_destroy(device);
    }
    diUpgrade_reportUnconvertible("diUpgradeDupHDevsInUnit", unconverted, first.c_str());
}
