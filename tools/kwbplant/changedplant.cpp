// The bundled sample's changed copy: each change reaches another report of
// the compare of the sample with it.
#include <plat/text.h>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cuint.h"
#include "di/deleters.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/switch.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "sampleplant.h"

namespace kwbplant {

namespace {

constexpr int32_t kSparePanelRows = 2;
constexpr int32_t kSparePanelColumns = 4;
constexpr int32_t kCentralPosition = 1;
constexpr int32_t kUserField2 = 1;
constexpr int32_t kRemoteCopyLinkAddress = 0x1A;

} // namespace

void changeSamplePlant(SamplePlant& plant)
{
    setChartTitle("Sample plant, changed");
    lstrcpy(getSZUserFieldTitle(kUserField2), "Owner");

    tagCMINT* end = cable_findCableUsed("C0002", nullptr);
    LOCALASSERT(end != nullptr && end->lpCable != nullptr);
    undo_save(&end->lpCable->hdr);
    lstrcpyn(end->lpCable->szLength, "5", sizeof end->lpCable->szLength);

    // DASD02's own serial number: its host control units' go through the
    // host, which the sample's builder does not reach.
    tagCONTROLLER* controller = plant.controllers[1];
    undo_save(&controller->hdr);
    lstrcpyn(controller->szSerial, "13-40199", sizeof controller->szSerial);

    // PROCB's machine.
    tagMACHINE* machine = plant.machines[1];
    undo_save(&machine->hdr);
    lstrcpyn(machine->szAbbrev, "CX", sizeof machine->szAbbrev);

    // XBAR01's fifth channel interface.
    switch_changeNumberOfPorts(plant.crossbar, plant.crossbar->lPortCount + 1);

    // A remote-copy link from DASD01's first CU interface to DASD02's first
    // control unit, through DASD02's port of the director, copying from
    // DASD01's first control unit.
    const auto first = [](tagVLA* list) { return vla_get(list, 0); };
    auto* segment = reinterpret_cast<tagSEGMENT*>(first(plant.controllers[0]->vlaSegments));
    auto* source = reinterpret_cast<tagCUINT*>(first(reinterpret_cast<tagCA*>(first(segment->vlaCAs))->vlaCuInts));
    auto* targetSegment = reinterpret_cast<tagSEGMENT*>(first(controller->vlaSegments));
    tagCUINTCU* link = cuIntCu_create(source, reinterpret_cast<tagCTRLUNIT*>(first(targetSegment->vlaCtrlunits)));
    cuIntCu_joinToSourceCu(link, reinterpret_cast<tagCTRLUNIT*>(first(segment->vlaCtrlunits)));
    cuIntCu_setDLA(link, kRemoteCopyLinkAddress);

    tagCABINET* spare = cabinet_create("CAB02", "Spare room", "", "", kCentralPosition);
    cabinet_addPanel(spare, "P1", kSparePanelRows, kSparePanelColumns, CABINET_BUILTIN_FORMATS[0], "", true);

    tagHOS* last = plant.strings.back();
    auto* unit = reinterpret_cast<tagUNIT*>(vla_get(last->vlaUnits, vla_size(last->vlaUnits) - 1));
    // Its devices leave the plant (the unbinding destroys each), their host
    // devices stay defined: a standalone change reaches no host.
    while (unit->vlaDevices != nullptr && vla_size(unit->vlaDevices) > 0) {
        const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 0));
        HDev_unbindFromDevice(device->lpHDev);
        --plant.devices;
    }
    LOCALASSERT(unit_delete(nullptr, unit));
}

} // namespace kwbplant
