// The workstation-side attributes of the objects whose existence the host
// decides: processors, CHPIDs, switch ports and control units. Each takes
// attribute modifies only; an attribute it does not list stays taken up.
#include <cstdlib>

#include "di/cmint.h"
#include "di/ietableid.h"
#include "di/view.h"
#include "objs/fatal.h"
#include "objs/records.h"
#include "workers.h"

namespace {

constexpr McfWord kChpidInterfaceTypes[] = {
    {"Parallel", INTTYPE_PARALLEL}, {"Serial", INTTYPE_SERIAL}, {"IOC", INTTYPE_IOC}, {"YNK", INTTYPE_INTERNAL}};

} // namespace

int32_t applyProcessorMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyProcessorMismatch", m))
        return 0;
    auto* hproc = static_cast<tagHPROC*>(mcf_findOne(m, IETABLE_PROCESSOR, m->name));
    if (hproc == nullptr)
        return -1;
    if (!mcf_attributeIs(m, "Short name"))
        return 0;
    tagMACHINE* machine = HProc_machine(hproc);
    LOCALASSERT(machine != nullptr);
    if (machine == nullptr)
        return -1;
    mcf_save(machine);
    mcf_copyText(m, machine->szAbbrev, mcf_localValue(m));
    return mcf_succeed(m);
}

int32_t applyChpidMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyChpidMismatch", m))
        return 0;
    auto* hchpid = static_cast<tagHCHPID*>(mcf_findOne(m, IETABLE_CHPID, m->name));
    if (hchpid == nullptr)
        return -1;
    if (!mcf_attributeIs(m, "Interface type"))
        return 0;
    tagPATH* path = hchpid->lpPath;
    LOCALASSERT(path != nullptr);
    if (path == nullptr)
        return -1;
    // The local side can be a folder the user edited.
    int32_t type = 0;
    if (!mcf_codeOf(kChpidInterfaceTypes, mcf_localValue(m), &type))
        return mcf_failUnknownValue(m);
    mcf_save(path);
    path->lInterfaceType = type;
    return mcf_succeed(m);
}

int32_t applyPortMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyPortMismatch", m))
        return 0;
    auto* hport = static_cast<tagHPORT*>(mcf_findOne(m, IETABLE_PORT, m->name));
    if (hport == nullptr)
        return -1;
    if (!mcf_attributeIs(m, "Interface type"))
        return 0;
    tagDIRSOC* socket = hport->lpDirSoc;
    LOCALASSERT(socket != nullptr);
    if (socket == nullptr)
        return -1;
    const char* value = mcf_localValue(m);
    const bool led = std::strcmp(value, "LED") == 0;
    if (!led && std::strcmp(value, "LASER") != 0)
        return mcf_failUnknownValue(m);
    mcf_save(socket);
    mcf_setFlag(&socket->wFlags, DIRSOC_LASER, !led);
    return mcf_succeed(m);
}

int32_t applyCUMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyCUMismatch", m))
        return 0;
    auto* hcu = static_cast<tagHCU*>(mcf_findByImport(m, IETABLE_CU, m->name));
    if (hcu == nullptr)
        return -1;
    if (!mcf_attributeIs(m, "SSID"))
        return 0;
    // The export leaves an unset identifier empty.
    const char* value = mcf_localValue(m);
    char* end = nullptr;
    const long ssid = value[0] == '\0' ? -1 : std::strtol(value, &end, 16);
    if (value[0] != '\0' && (*end != '\0' || ssid < 0 || ssid > 0xFFFF))
        return mcf_failUnknownValue(m);
    mcf_save(hcu);
    hcu->lSSID = static_cast<int32_t>(ssid);
    return mcf_succeed(m);
}
