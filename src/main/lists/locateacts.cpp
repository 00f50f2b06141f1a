// The locate actions of the catalogue's kinds: each finds the diagram
// objects that stand for the chosen rows, or refuses with the reason.
#include <cstdio>
#include <set>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/osystem.h"
#include "di/panel.h"
#include "di/pcuquery.h"
#include "di/sctcinfo.h"
#include "di/sctctable.h"
#include "di/twilconn.h"
#include "di/view.h"
#include "graf/diagram.h"
#include "graf/makevis.h"
#include "graf/zoom.h"
#include "listacts.h"
#include "main/objcatalogue.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_CF_CONTROL_UNIT = 4716;
constexpr int32_t MSG_CTC_CONTROL_UNIT = 4717;
constexpr int32_t MSG_CF_DEVICE = 4718;
constexpr int32_t MSG_CTC_DEVICE = 4719;
// The controller class of serial-CTC connections in the diagram.
constexpr uint16_t CTC_CONTROLLER_CLASS = 0x100;

// The objects in order, each once.
class Targets {
public:
    void add(const void* object)
    {
        if (object != nullptr && seen_.insert(object).second)
            list_.add(static_cast<tagHEADER*>(const_cast<void*>(object)));
    }
    bool locate(HWND parent) { return locateObjects(parent, list_.getOcl()); }

private:
    std::set<const void*> seen_;
    OclTemplate<tagHEADER> list_{8};
};

template <class... Args> bool refuseFormatted(const char* format, Args... args)
{
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, format, args...);
    return listacts_refuse(text);
}

bool locateCtcRows(HWND parent, OCL rows, bool images)
{
    const SCTCList& list = SCTCList::instance();
    Targets paths;
    for (int32_t i = 0; i < ocl_size(rows); ++i) {
        // Rows are numbered from 1.
        const auto row = static_cast<int32_t>(ocl_at(rows, i)) - 1;
        tagSCTCCPINFO* connection = images ? list.geti2iConnection(row) : list.getc2cConnection(row);
        if (tagHCHPID* chpid = SCTCCPInfo_getCTCChpid(connection))
            paths.add(chpid->lpPath);
    }
    setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() | CTC_CONTROLLER_CLASS));
    return paths.locate(parent);
}

} // namespace

bool listacts_refuse(const char* text)
{
    // The error box beeps as it opens.
    util_appMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
}

bool locateObjects(HWND /*parent*/, OCL objects)
{
    const int32_t count = ocl_size(objects);
    if (count == 1) {
        paint_zoomToObj(reinterpret_cast<tagHEADER*>(ocl_at(objects, 0)));
    } else if (count > 1) {
        if (graf_makeVisibleAndSelect(objects))
            diagram_build();
        paint_ZoomFitWind();
    }
    return true;
}

bool listacts_locateSystems(HWND parent, OCL objects)
{
    Targets targets;
    for (int32_t i = 0; i < ocl_size(objects); ++i) {
        const auto* system = reinterpret_cast<const OSystem*>(ocl_at(objects, i));
        LOCALASSERT(system != nullptr);
        tagHEADER* hpp = system->getHPP();
        if (hpp == nullptr)
            return refuseFormatted("System %s is not associated with any processor or partition in this UPKO so it "
                                   "may not be located on the diagram",
                                   system->getName().c_str());
        if (hpp->type == TYPE_HPART)
            targets.add(record_as<tagHPART>(hpp)->lpLpar);
        else
            targets.add(HProc_machine(record_as<tagHPROC>(hpp)));
    }
    return targets.locate(parent);
}

bool listacts_locateProcessors(HWND parent, OCL objects)
{
    Targets machines;
    for (tagHPROC* proc : listacts_records<tagHPROC>(objects, TYPE_HPROC))
        machines.add(HProc_machine(proc));
    return machines.locate(parent);
}

bool listacts_locatePartitions(HWND parent, OCL objects)
{
    Targets partitions;
    for (tagHPART* part : listacts_records<tagHPART>(objects, TYPE_HPART))
        partitions.add(part->lpLpar);
    return partitions.locate(parent);
}

bool listacts_locateSwitches(HWND parent, OCL objects)
{
    Targets directors;
    for (tagHSWITCH* hswitch : listacts_records<tagHSWITCH>(objects, TYPE_HSWITCH))
        directors.add(hswitch->lpDir);
    return directors.locate(parent);
}

bool listacts_locatePorts(HWND parent, OCL objects)
{
    Targets connected;
    for (tagHPORT* port : listacts_records<tagHPORT>(objects, TYPE_HPORT)) {
        ConnectionInterface socket(port->lpDirSoc);
        ConnectionInterface logical = port->lpDirSoc != nullptr ? socket.getLogicalConnection() : socket;
        if (logical.isNull())
            return refuseFormatted("Port %2.2X.%2.2X is not used in any visible connection, so it may not be "
                                   "located on the diagram",
                                   port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum : 0u, port->ulPortNum);
        connected.add(logical.getObject());
    }
    return connected.locate(parent);
}

bool listacts_locateControlUnits(HWND parent, OCL objects)
{
    Targets controllers;
    for (tagHCU* hcu : listacts_records<tagHCU>(objects, TYPE_HCU)) {
        tagCONTROLLER* controller = HCu_findController(hcu);
        if (controller != nullptr && controller_isCFContainer(controller))
            return refuseFormatted(RingString(MSG_CF_CONTROL_UNIT), static_cast<unsigned long>(hcu->ulCuNumber));
        if (controller != nullptr && controller_isSCTCContainer(controller))
            return refuseFormatted(RingString(MSG_CTC_CONTROL_UNIT), static_cast<unsigned long>(hcu->ulCuNumber));
        controllers.add(controller);
    }
    return controllers.locate(parent);
}

bool listacts_locateDevices(HWND parent, OCL objects)
{
    Targets strings;
    for (tagHDEV* hdev : listacts_records<tagHDEV>(objects, TYPE_HDEV)) {
        tagHOS* hos = HDev_findHos(hdev);
        // The device number is the upper half of its number word.
        const auto number = static_cast<unsigned long>(hdev->ulDevId >> 16);
        if (hos != nullptr && hos_isCFContainer(hos))
            return refuseFormatted(RingString(MSG_CF_DEVICE), number);
        if (hos != nullptr && hos_isSCTCContainer(hos))
            return refuseFormatted(RingString(MSG_CTC_DEVICE), number);
        strings.add(hos);
    }
    return strings.locate(parent);
}

bool listacts_locateCtcConnections(HWND parent, OCL objects)
{
    return locateCtcRows(parent, objects, false);
}

bool listacts_locateImageConnections(HWND parent, OCL objects)
{
    return locateCtcRows(parent, objects, true);
}

bool listacts_locateCouplingConnections(HWND parent, OCL objects)
{
    Targets paths;
    for (int32_t i = 0; i < ocl_size(objects); ++i) {
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(objects, i));
        LOCALASSERT(object != nullptr);
        if (object->type == TYPE_HCHPID)
            object = record_header(record_as<tagHCHPID>(object)->lpPath);
        LOCALASSERT(object != nullptr && object->type == TYPE_PATH);
        paths.add(object);
    }
    return paths.locate(parent);
}

bool listacts_locateConverters(HWND parent, OCL objects)
{
    for (tagCONNECTOR* converter : listacts_records<tagCONNECTOR>(objects, TYPE_CONNECTOR)) {
        if (cmInt_logSuper(converter) == nullptr || cmInt_logSub(converter) == nullptr)
            return refuseFormatted("Converter %s is not used in any connection, so it may not be located on the "
                                   "diagram",
                                   converter->szName);
    }
    return locateObjects(parent, objects);
}

bool listacts_locatePatchports(HWND parent, OCL objects)
{
    for (tagCONNECTOR* patchport : listacts_records<tagCONNECTOR>(objects, TYPE_CONNECTOR)) {
        if (cmInt_logSuper(patchport) == nullptr && cmInt_logSub(patchport) == nullptr)
            return refuseFormatted("Patchport %s is not used in any visible connection, so it may not be located on "
                                   "the diagram",
                                   patchport_szLabel(patchport));
    }
    return locateObjects(parent, objects);
}

bool listacts_locateTWILConnections(HWND parent, OCL objects)
{
    Targets interfaces;
    for (int32_t i = 0; i < ocl_size(objects); ++i) {
        const auto* connection = reinterpret_cast<const TWILConnection*>(ocl_at(objects, i));
        LOCALASSERT(connection != nullptr);
        for (const tagCUINTCU* link : connection->getLinks())
            interfaces.add(link->lpCuInt);
    }
    return interfaces.locate(parent);
}

bool listacts_accept(HWND /*parent*/, OCL /*objects*/)
{
    return true;
}
