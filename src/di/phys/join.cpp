// Parent-child joins of controllers, segments, adapters, interfaces, strings,
// units, devices, director sockets and domains.
#include "di/join.h"

#include "di/cmint.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/unit.h"
#include "objs/oglobals.h"
#include "physrec.h"

tagCA* CA_addToSegment(tagSEGMENT* segment, const char* name)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    tagCA* ca = CA_saveNew();
    physrec_copyName(ca->szName, name);
    CA_joinToSegment(ca, segment);
    return ca;
}

tagCUINT* cuInt_addToCA(tagCA* ca, const char* name, int32_t said, int32_t interfaceType)
{
    RECORD_CHECK(ca, TYPE_CA);
    tagCUINT* cuInt = cuInt_saveNew();
    physrec_copyName(cuInt->szName, name);
    cuInt->lSAID = said;
    cmInt_setType(&cuInt->cm, interfaceType);
    cuInt_joinToCA(cuInt, ca);
    return cuInt;
}

tagCONTROLLER* controller_createInSubsystem(tagSUBSYSTEM* subsystem, const char* name, const char* serial)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    const tagSUBSYSTYPE* type = subsystem->lpSubsysType;
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    tagCONTROLLER* controller = controller_saveNew();
    physrec_copyName(controller->szName, name);
    physrec_copyName(controller->szSerial, serial);
    controller->wClass = type->wClass;
    physrec_copyName(controller->szDevType, type->szDevType);
    controller_joinToSubsystem(controller, subsystem);
    undo_savePCuOrphans();
    addOCLPCuOrphans(physrec_hdr(controller));
    return controller;
}

tagCTRLUNIT* ctrlunit_createInSegment(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    tagCTRLUNIT* ctrlUnit = ctrlunit_saveNew();
    ctrlunit_joinToSegment(ctrlUnit, segment);
    return ctrlUnit;
}

tagDA* DA_addToSegment(tagSEGMENT* segment, const char* name)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    tagDA* da = DA_saveNew();
    physrec_copyName(da->szName, name);
    DA_joinToSegment(da, segment);
    return da;
}

tagDEVINT* devInt_addToDA(tagDA* da, const char* name)
{
    RECORD_CHECK(da, TYPE_DA);
    tagDEVINT* devInt = devInt_saveNew();
    physrec_copyName(devInt->szName, name);
    devInt_joinToDA(devInt, da);
    return devInt;
}

tagDEVICE* device_createInUnit(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    tagDEVICE* device = device_saveNew();
    device_joinToUnit(device, unit);
    return device;
}

tagHOSINT* hosInt_addToHos(tagHOS* hos, const char* name)
{
    RECORD_CHECK(hos, TYPE_HOS);
    tagHOSINT* hosInt = hosInt_saveNew();
    physrec_copyName(hosInt->szName, name);
    hosInt_joinToHos(hosInt, hos);
    return hosInt;
}

int32_t dirSoc_comparePortNumbers(int32_t a, int32_t b)
{
    if (a == -1 || b == -1)
        return (a == -1) - (b == -1);
    return (a > b) - (a < b);
}

tagDIRSOC* dirSoc_create(int32_t portNumber, tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    auto* socket = physrec_new<tagDIRSOC>(TYPE_DIRSOC);
    socket->lPortNum = portNumber;
    socket->wFlags = 1;
    socket->lpDir = dir;
    tagVLA* sockets = dir->vlaDirSocs;
    int32_t at = 0;
    int32_t count = vla_size(sockets);
    while (at < count &&
           dirSoc_comparePortNumbers(reinterpret_cast<tagDIRSOC*>(vla_get(sockets, at))->lPortNum, portNumber) <= 0)
        ++at;
    vla_insert(sockets, at, reinterpret_cast<intptr_t>(socket));
    dirPort_createInDirSoc(socket);
    return socket;
}

namespace {

// Socket and new plug point to each other.
template <class Plug> Plug* plugInto(tagDIRSOC* socket, OBJTYPEID type)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    auto* plug = physrec_new<Plug>(type);
    plug->lpDirSoc = socket;
    physrec_save(socket);
    socket->lpDirPL = physrec_hdr(plug);
    return plug;
}

} // namespace

tagDIRLINK* dirLink_createInDirSoc(tagDIRSOC* socket)
{
    auto* link = plugInto<tagDIRLINK>(socket, TYPE_DIRLINK);
    link->vlaSubs = vla_saveNew(0);
    return link;
}

tagDIRPORT* dirPort_createInDirSoc(tagDIRSOC* socket)
{
    auto* port = plugInto<tagDIRPORT>(socket, TYPE_DIRPORT);
    cmInt_setType(&port->cm, INTTYPE_SERIAL);
    return port;
}

tagDOMAIN* domain_createInMachine(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    tagDOMAIN* domain = domain_saveNew();
    domain_joinToMachine(domain, machine);
    return domain;
}

void CA_joinToSegment(tagCA* ca, tagSEGMENT* segment)
{
    RECORD_CHECK(ca, TYPE_CA);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_join(ca, &tagCA::lpCASegment, segment, &tagSEGMENT::vlaCAs);
}

void CA_removeFromSegment(tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    physrec_unjoin(ca, &tagCA::lpCASegment, &tagSEGMENT::vlaCAs, TYPE_SEGMENT);
}

void cuInt_joinToCA(tagCUINT* cuInt, tagCA* ca)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    RECORD_CHECK(ca, TYPE_CA);
    physrec_join(cuInt, &tagCUINT::lpCuIntCA, ca, &tagCA::vlaCuInts);
}

void cuInt_removeFromCA(tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    physrec_unjoin(cuInt, &tagCUINT::lpCuIntCA, &tagCA::vlaCuInts, TYPE_CA);
}

void controller_joinToSubsystem(tagCONTROLLER* controller, tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    physrec_join(controller, &tagCONTROLLER::lpSubsystem, subsystem, &tagSUBSYSTEM::vlaControllers);
}

void controller_removeFromSubsystem(tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    physrec_unjoin(controller, &tagCONTROLLER::lpSubsystem, &tagSUBSYSTEM::vlaControllers, TYPE_SUBSYSTEM);
}

void ctrlunit_joinToSegment(tagCTRLUNIT* ctrlUnit, tagSEGMENT* segment)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_join(ctrlUnit, &tagCTRLUNIT::lpCtrlunitSegment, segment, &tagSEGMENT::vlaCtrlunits);
}

void ctrlunit_removeFromSegment(tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    physrec_unjoin(ctrlUnit, &tagCTRLUNIT::lpCtrlunitSegment, &tagSEGMENT::vlaCtrlunits, TYPE_SEGMENT);
}

void DA_joinToSegment(tagDA* da, tagSEGMENT* segment)
{
    RECORD_CHECK(da, TYPE_DA);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_join(da, &tagDA::lpDASegment, segment, &tagSEGMENT::vlaDAs);
}

void DA_removeFromSegment(tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    physrec_unjoin(da, &tagDA::lpDASegment, &tagSEGMENT::vlaDAs, TYPE_SEGMENT);
}

void devInt_joinToDA(tagDEVINT* devInt, tagDA* da)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    RECORD_CHECK(da, TYPE_DA);
    physrec_join(devInt, &tagDEVINT::lpDevIntDA, da, &tagDA::vlaDevInts);
}

void devInt_removeFromDA(tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    physrec_unjoin(devInt, &tagDEVINT::lpDevIntDA, &tagDA::vlaDevInts, TYPE_DA);
}

void device_joinToUnit(tagDEVICE* device, tagUNIT* unit)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    RECORD_CHECK(unit, TYPE_UNIT);
    physrec_join(device, &tagDEVICE::lpUnit, unit, &tagUNIT::vlaDevices);
    unit_assignDefaultSerialNumber(unit);
}

void device_removeFromUnit(tagDEVICE* device)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    physrec_unjoin(device, &tagDEVICE::lpUnit, &tagUNIT::vlaDevices, TYPE_UNIT);
}

void hosInt_joinToHos(tagHOSINT* hosInt, tagHOS* hos)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(hos, TYPE_HOS);
    physrec_join(hosInt, &tagHOSINT::lpHos, hos, &tagHOS::vlaHosInts);
}

void hosInt_removeFromHos(tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    physrec_unjoin(hosInt, &tagHOSINT::lpHos, &tagHOS::vlaHosInts, TYPE_HOS);
}

void hosInt_joinToDevInt(tagHOSINT* hosInt, tagDEVINT* devInt, tagHOSINT* neighbour)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    physrec_save(hosInt);
    hosInt->lpDevInt = devInt;
    int32_t at =
        neighbour != nullptr ? vla_findObjIndex(devInt->vlaHosInts, reinterpret_cast<intptr_t>(neighbour)) : -1;
    if (at >= 0)
        vla_insert(devInt->vlaHosInts, at + 1, reinterpret_cast<intptr_t>(hosInt));
    else
        vla_append(devInt->vlaHosInts, reinterpret_cast<intptr_t>(hosInt));
}

void hosInt_removeFromDevInt(tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    physrec_unjoin(hosInt, &tagHOSINT::lpDevInt, &tagDEVINT::vlaHosInts, TYPE_DEVINT);
}

void dirSoc_removeFromDir(tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    physrec_unjoin(socket, &tagDIRSOC::lpDir, &tagDIR::vlaDirSocs, TYPE_DIR);
}

void domain_joinToMachine(tagDOMAIN* domain, tagMACHINE* machine)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_join(domain, &tagDOMAIN::lpMachine, machine, &tagMACHINE::vlaDomains);
}

void domain_removeFromMachine(tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    physrec_unjoin(domain, &tagDOMAIN::lpMachine, &tagMACHINE::vlaDomains, TYPE_MACHINE);
}

void CA_destroyCuInts(tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    physrec_destroyAll(ca->vlaCuInts, cuInt_destroy);
}

void controller_destroySegments(tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    physrec_destroyAll(controller->vlaSegments, segment_destroy);
}

void DA_destroyDevInts(tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    physrec_destroyAll(da->vlaDevInts, devInt_destroy);
}

void hos_destroyHosInts(tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    physrec_destroyAll(hos->vlaHosInts, hosInt_destroy);
}

void hos_destroyUnits(tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    physrec_destroyAll(hos->vlaUnits, unit_destroy);
}

void domain_destroyViews(HWND, tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    physrec_unjoinAndDestroyAll(domain->vlaViews, view_unjoinFromDomain, view_destroy);
}
