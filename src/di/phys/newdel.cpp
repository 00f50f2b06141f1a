// Creators of the physical records.
#include "di/newdel.h"

#include <cstring>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/cmint.h"
#include "di/join2.h"
#include "di/switch.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "physrec.h"

tagCA* CA_saveNew()
{
    auto* ca = physrec_new<tagCA>(TYPE_CA);
    ca->vlaCuInts = vla_saveNew(0);
    return ca;
}

tagCABINET* cabinet_saveNew()
{
    auto* cabinet = physrec_new<tagCABINET>(TYPE_CABINET);
    cabinet->vlaPanels = vla_saveNew(0);
    return cabinet;
}

tagCONTROLLER* controller_saveNew()
{
    auto* controller = physrec_new<tagCONTROLLER>(TYPE_CONTROLLER);
    controller->vlaSegments = vla_saveNew(0);
    return controller;
}

tagCTRLUNIT* ctrlunit_saveNew()
{
    return physrec_new<tagCTRLUNIT>(TYPE_CTRLUNIT);
}

tagCUINT* cuInt_saveNew()
{
    auto* cuInt = physrec_new<tagCUINT>(TYPE_CUINT);
    cuInt->lSAID = -1;
    return cuInt;
}

tagDA* DA_saveNew()
{
    auto* da = physrec_new<tagDA>(TYPE_DA);
    da->vlaDevInts = vla_saveNew(0);
    return da;
}

tagDEVICE* device_saveNew()
{
    return physrec_new<tagDEVICE>(TYPE_DEVICE);
}

tagDEVINT* devInt_saveNew()
{
    auto* devInt = physrec_new<tagDEVINT>(TYPE_DEVINT);
    devInt->vlaHosInts = vla_saveNew(0);
    return devInt;
}

tagDIR* dir_saveNew()
{
    auto* dir = physrec_new<tagDIR>(TYPE_DIR);
    dir->vlaDirSocs = vla_saveNew(0);
    return dir;
}

tagDOMAIN* domain_saveNew()
{
    auto* domain = physrec_new<tagDOMAIN>(TYPE_DOMAIN);
    domain->lCurrentView = -1;
    domain->vlaViews = vla_saveNew(0);
    return domain;
}

tagHOS* hos_saveNew(tagSTRINGTYPE* stringType)
{
    RECORD_CHECK(stringType, TYPE_STRINGTYPE);
    auto* hos = physrec_new<tagHOS>(TYPE_HOS);
    hos->lpStringType = stringType;
    hos->vlaUnits = vla_saveNew(0);
    hos->vlaHosInts = vla_saveNew(0);
    return hos;
}

tagHOSINT* hosInt_saveNew()
{
    return physrec_new<tagHOSINT>(TYPE_HOSINT);
}

tagLINK* link_saveNew()
{
    return physrec_new<tagLINK>(TYPE_LINK);
}

tagLPAR* lpar_saveNew()
{
    auto* lpar = physrec_new<tagLPAR>(TYPE_LPAR);
    lpar->lVisible = 1;
    return lpar;
}

tagMACHINE* machine_saveNew(int32_t style, const char* name)
{
    LOCALASSERT(name != nullptr);
    int32_t count = getNMachines();
    if (count >= OBJS_MAX_MACHINES) {
        char text[128];
        wsprintf(text, "Attempt to create more than %d machines.\r\nCannot complete request.", OBJS_MAX_MACHINES);
        util_appMessageBox(text, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    auto* machine = physrec_new<tagMACHINE>(TYPE_MACHINE);
    machine->wStyle = static_cast<uint16_t>(style);
    util_setDefaultAbbrev(machine->szAbbrev, name, sizeof machine->szAbbrev);
    machine->vlaDomains = vla_saveNew(0);
    machine->vlaPaths = vla_saveNew(0);
    machine->vlaFloatingPaths = vla_saveNew(0);
    machine->lVisible = 1;
    setLPMachine(machine, count);
    setNMachines(count + 1);
    return machine;
}

tagPATH* path_saveNew(int32_t number, int32_t interfaceType)
{
    auto* path = physrec_new<tagPATH>(TYPE_PATH);
    path->lNumber = number;
    path->lInterfaceType = interfaceType;
    path->vlaPathHChpids = vla_saveNew(0);
    return path;
}

tagPCS* PCS_saveNew()
{
    return physrec_new<tagPCS>(TYPE_PCS);
}

tagPORT* port_saveNew()
{
    auto* port = physrec_new<tagPORT>(TYPE_PORT);
    cmInt_setType(&port->cm, INTTYPE_PARALLEL);
    return port;
}

tagSEGMENT* segment_saveNew()
{
    auto* segment = physrec_new<tagSEGMENT>(TYPE_SEGMENT);
    segment->vlaCAs = vla_saveNew(0);
    segment->vlaDAs = vla_saveNew(0);
    segment->vlaCtrlunits = vla_saveNew(0);
    return segment;
}

tagSUBSYSTEM* subsystem_saveNew(tagSUBSYSTYPE* subsystemType)
{
    RECORD_CHECK(subsystemType, TYPE_SUBSYSTYPE);
    auto* subsystem = physrec_new<tagSUBSYSTEM>(TYPE_SUBSYSTEM);
    subsystem->lpSubsysType = subsystemType;
    subsystem->vlaControllers = vla_saveNew(0);
    return subsystem;
}

tagSWITCH* switch_saveNew(int32_t ports, int32_t links)
{
    auto* crossbar = physrec_new<tagSWITCH>(TYPE_SWITCH);
    switch_changeNumberOfPorts(crossbar, ports);
    switch_changeNumberOfLinks(crossbar, links);
    crossbar->lDefaultConfig = 0;
    switch_addConfig(crossbar, "Normal");
    crossbar->lShownConfig = 0;
    undo_saveSwitchOrphans();
    addOCLSwitchOrphans(physrec_hdr(crossbar));
    return crossbar;
}

tagUNIT* unit_saveNew()
{
    auto* unit = physrec_new<tagUNIT>(TYPE_UNIT);
    unit->vlaDevices = vla_saveNew(0);
    return unit;
}

tagVIEW* view_saveNew()
{
    auto* view = physrec_new<tagVIEW>(TYPE_VIEW);
    view->vlaLpars = vla_saveNew(0);
    for (int32_t n = 0; n < 256; ++n)
        view->alChpidMap[n] = n;
    return view;
}

tagCUINTCU* cuIntCu_create(tagCUINT* cuInt, tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    auto* link = physrec_new<tagCUINTCU>(TYPE_CUINTCU);
    link->lDLA = -1;
    link->lCUADD = -1;
    link->lDEVN = -1;
    cuIntCu_joinToCuInt(link, cuInt);
    cuIntCu_joinToCu(link, ctrlUnit);
    return link;
}
