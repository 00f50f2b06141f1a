// The whole-model dump: one section per host type in a fixed order, one
// block per object with its fields and the identification of every object
// it links to.
#include <plat/msgbox.h>
#include <plat/text.h>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hidump.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/hswitch.h"
#include "hidumpfile.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

// The one file the dump functions write to. HObjs_dump opens and closes it; while it is closed,
// put drops the text, so the functions below need no test of their own.
HiDumpFile gFile;
// A block wrote a warning since the whole-model dump began.
bool gWarned = false;

constexpr uint32_t kCuAddrNotSet = 255;

// The dump's order; switch configurations and device-OS parameters are left out.
const uint32_t kDumpOrder[] = {TYPE_HPROC,    TYPE_HCS,   TYPE_HPART,     TYPE_HCHPID,   TYPE_HCHPIDPART,
                               TYPE_HSWITCH,  TYPE_HPORT, TYPE_HCU,       TYPE_HCUCHPID, TYPE_HCUPROC,
                               TYPE_HOPSYS,   TYPE_HEDT,  TYPE_HESOTERIC, TYPE_HDEVOS,   TYPE_HDEVOSTEMP,
                               TYPE_HDEVPROC, TYPE_HDEV};

// Pairs a type with the function that fills a list with its objects and returns their count.
struct Collector {
    uint32_t type;
    int32_t (*allSet)(OCL*);
};
// dumpSection searches this table by type, so its order is free, but a type added to kDumpOrder
// needs a row here or the assertion there fails.
const Collector kCollectors[] = {
    {TYPE_HPROC, HProc_allSet},
    {TYPE_HCS, HCS_allSet},
    {TYPE_HPART, HPart_allSet},
    {TYPE_HCHPID, HChpid_allSet},
    {TYPE_HCHPIDPART, HChpidPart_allSet},
    {TYPE_HSWITCH, HSwitch_allSet},
    {TYPE_HPORT, HPort_allSet},
    {TYPE_HCU, HCu_allSet},
    {TYPE_HCUCHPID, HCuChpid_allSet},
    {TYPE_HCUPROC, HCuProc_allSet},
    {TYPE_HOPSYS, HOpsys_allSet},
    {TYPE_HEDT, HEDT_allSet},
    {TYPE_HESOTERIC, HEsoteric_allSet},
    {TYPE_HDEVOS, HDevOS_allSet},
    {TYPE_HDEVOSTEMP, HDevOSTemp_allSet},
    {TYPE_HDEVPROC, HDevProc_allSet},
    {TYPE_HDEV, HDev_allSet},
};

// The text from HObj_identText sits in a shared buffer that the next call overwrites, so it is
// written out at once.
void link(const void* object)
{
    gFile.put("linked to... %s\n", HObj_identText(object));
}

// A link array that may not have been made yet holds no links.
void links(const tagVLA* array)
{
    const int32_t count = array ? vla_size(array) : 0;
    for (int32_t i = 0; i < count; ++i)
        link(reinterpret_cast<const void*>(vla_get(array, i)));
}

// The flags are 32-bit fields that hold a character code, 0x59 for 'Y'; %c gets the narrowed
// character.
char flagChar(uint32_t flag)
{
    return static_cast<char>(flag);
}

void dumpChpid(const tagHCHPID* chpid)
{
    // The link to lpChpidProc below is written without a null test, unlike those to lpHPort and
    // lpHChpidCF, so it must be present here.
    LOCALASSERT(chpid->lpChpidProc != nullptr);
    gFile.put("ulType = %ld\n", chpid->ulType);
    gFile.put("ulAccessMode = %ld\n", chpid->ulAccessMode);
    gFile.put("eDynamicSwIdPresent = %d\n", chpid->eDynamicSwIdPresent);
    gFile.put("ulDynamicSwId = %ld\n", chpid->ulDynamicSwId);
    // The precision bounds the read, so a field filled to its end needs no terminator. It has to
    // be kept in step with the field's size.
    gFile.put("szLocation = '%.32s'\n", chpid->szLocation);
    gFile.put("ulMFS = '%d'\n", chpid->ulMFS);
    link(chpid->lpChpidProc);
    links(chpid->vlaHChpidParts);
    links(chpid->vlaHCuChpids);
    if (chpid->lpHPort != nullptr)
        link(chpid->lpHPort);
    // The CF part appears when lpHChpidCF is set or there is at least one CF device. With
    // lpHChpidCF null and three devices it has its heading and three links.
    const bool cfDevices = chpid->vlaCFHDevs != nullptr && vla_size(chpid->vlaCFHDevs) > 0;
    if (chpid->lpHChpidCF == nullptr && !cfDevices)
        return;
    gFile.put("---CF data---\n");
    if (chpid->lpHChpidCF != nullptr)
        link(chpid->lpHChpidCF);
    links(chpid->vlaCFHDevs);
}

void dumpCu(const tagHCU* cu)
{
    struct Flag {
        uint32_t tagHCU::*field;
        const char* line;
    };
    // Each row joins a member pointer with the text to print, so a new flag takes one more row.
    // Only 'Y' counts as true; any other value, even a nonzero one, is left out.
    static const Flag kFlags[] = {
        {&tagHCU::eDASDFlag, "  eDASDFlag\n"},
        {&tagHCU::eCuGTapeFlag, "  eCuGTapeFlag\n"},
        {&tagHCU::eCuGClusterFlag, "  eCuGClusterFlag\n"},
        {&tagHCU::eCuGUnitFlag, "  eCuGUnitFlag\n"},
        {&tagHCU::eCuGCommFlag, "  eCuGCommFlag\n"},
        {&tagHCU::eCuGMicroFlag, "  eCuGMicroFlag\n"},
        {&tagHCU::eCuGGraphicsFlag, "  eCuGGraphicsFlag\n"},
        {&tagHCU::eCuGOtherFlag, "  eCuGOtherFlag\n"},
        {&tagHCU::eCFFlag, "  eCFFlag\n"},
    };
    gFile.put("CU type flags which are true :\n");
    for (const Flag& flag : kFlags) {
        if (cu->*flag.field == 'Y')
            gFile.put("%s", flag.line);
    }
    gFile.put("szCuUnit = '%.8s'\n", cu->szCuUnit);
    gFile.put("szCuModel = '%.4s'\n", cu->szCuModel);
    gFile.put("szCuSerial = '%.10s'\n", cu->szCuSerial);
    gFile.put("szLocation = '%.32s'\n", cu->szLocation);
    links(cu->vlaHCuProcs);
    links(cu->vlaHCuChpids);
    links(cu->vlaHDevs);
    links(cu->vlaHPorts);
}

void dumpCuProc(const tagHCUPROC* attachment)
{
    if (!HCuProc_pertainsToSCTC(attachment)) {
        gFile.put("--no lite data--\n");
        return;
    }
    gFile.put("ulMngdChpidCount = %#010lX\n", attachment->ulMngdChpidCount);
    gFile.put("ulCuAddr = %#010lX%s\n", attachment->ulCuAddr,
              attachment->ulCuAddr == kCuAddrNotSet ? " (=HCUPROCLINK_CUA_NOTSET)" : "");
    gFile.put("ulUnitAddrNum = %lu\n", attachment->ulUnitAddrNum);
    // The stored count is printed as it stands, but the loop stops at eight ranges: a count of 12
    // prints 12 and then entries 0 to 7. The cap bounds the index into both arrays.
    const uint32_t ranges = attachment->ulUnitAddrNum < 8 ? attachment->ulUnitAddrNum : 8;
    for (uint32_t i = 0; i < ranges; ++i)
        gFile.put("  ulUnitAddr[%d] = %#010lX, ulUnitAddrRange[%d] = %lu\n", i, attachment->ulUnitAddr[i], i,
                  attachment->ulUnitAddrRange[i]);
    if (attachment->ulUnitAddrNum == 0) {
        // The flag outlives this block; HObjs_dump reads it after the last section to tell the
        // user that the file has warnings.
        gWarned = true;
        gFile.put("WARNING - some cuaddr or unitaddr data is zero which shouldn't be - lite data may not be in "
                  "synch!\n");
    }
}

void dumpDev(const tagHDEV* dev)
{
    gFile.put("szDevUnit = '%.8s'\n", dev->szDevUnit);
    gFile.put("szDevModel = '%.4s'\n", dev->szDevModel);
    gFile.put("szLocation = '%.32s'\n", dev->szLocation);
    gFile.put("szSerial = '%.10s'\n", dev->szSerial);
    gFile.put("eMultExpFlag = '%c' eGroupDevFlag = '%c'eCFFlag = '%c'\n", flagChar(dev->eMultExpFlag),
              flagChar(dev->eGroupDevFlag), flagChar(dev->eCFFlag));
    // Exposures are read only for a device with one of the two flags, and then the array must
    // exist; an empty one prints the heading with no numbers.
    if (dev->eMultExpFlag == 'Y' || dev->eGroupDevFlag == 'Y') {
        LOCALASSERT(dev->vlaExposures != nullptr && dev->vlaExposures->hdr.type == TYPE_VLA);
        gFile.put("Has exposures:");
        // The entries of this array are plain numbers and not addresses, so they are printed here
        // and not passed to links().
        for (int32_t i = 0; i < vla_size(dev->vlaExposures); ++i)
            gFile.put(" %#010lX", static_cast<uint32_t>(vla_get(dev->vlaExposures, i)));
        gFile.put("\n");
    }
    gFile.put("ulCategoryGroup = %ld\n", dev->ulCategoryGroup);
    gFile.put("wHDevFlags = 0x%X\n", dev->wHDevFlags);
    gFile.put("szVOLSER = '%.6s'\n", dev->szVOLSER);
    links(dev->vlaHDevProcs);
    links(dev->vlaHParts);
    links(dev->vlaHCus);
}

// The parameter hides the function link() inside this body. The printed data belong to the
// template, which several links may share, so the same values can appear in many blocks.
void dumpDevOS(const tagHDEVOS* link)
{
    const tagHDEVOSTEMP* temp = link->lpHDevOSTemp;
    if (temp == nullptr) {
        gFile.put("--no template--\n");
        return;
    }
    HObj_check(temp, TYPE_HDEVOSTEMP);
    gFile.put("selected data from template...\n");
    gFile.put("szDevUnit = '%.8s'\n", temp->szDevUnit);
    gFile.put("szDevModel = '%.4s'\n", temp->szDevModel);
    gFile.put("szGenericId = '%.8s'\n", temp->szGenericId);
    gFile.put("ulRefCount = %lu\n", temp->ulRefCount);
    gFile.put("ulChecksum = %lu\n", temp->ulChecksum);
    // A null array and an empty one are told apart: the first has its own line, the second shows 0
    // parameters. The address is cut to 32 bits as in the identification line of the template's
    // own block, so a reader can match the two.
    if (temp->vlaHDevOSParms == nullptr)
        gFile.put("--template has null vla of parameters--\n");
    else
        gFile.put("--template at address @%08lX (has %d parameters)--\n",
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(temp)), vla_size(temp->vlaHDevOSParms));
}

void dumpDevOSTemp(const tagHDEVOSTEMP* temp)
{
    gFile.put("(some template fields like szDevUnit dumped with HDevOS)\n");
    const int32_t count = temp->vlaHDevOSParms ? vla_size(temp->vlaHDevOSParms) : 0;
    for (int32_t i = 0; i < count; ++i) {
        // Parameters are written field by field and not through link(), since HObj_identText fails
        // for this type.
        auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, i));
        HObj_check(parm, TYPE_HDEVOSPARM);
        gFile.put("Parm name = \"%.10s\", value = \"%.16s\"\n", parm->szParmName, parm->szParmValue);
    }
}

void dumpPart(const tagHPART* part)
{
    LOCALASSERT(part->lpHProc != nullptr);
    gFile.put("eImageNumPresent = %d\n", part->eImageNumPresent);
    gFile.put("ulImageNum = %ld\n", part->ulImageNum);
    gFile.put("szUsage = '%.8s'\n", part->szUsage);
    gFile.put("szDescription = '%.32s'\n", part->szDescription);
    link(part->lpHProc);
    links(part->vlaHChpidParts);
    links(part->vlaHDevs);
    links(part->vlaHDevs2);
}

void dumpProc(const tagHPROC* proc)
{
    gFile.put("ulConfigMode = %ld\n", proc->ulConfigMode);
    gFile.put("szProcUnit = '%.8s'\n", proc->szProcUnit);
    gFile.put("szProcModel = '%.8s'\n", proc->szProcModel);
    gFile.put("szSupportLevel = '%.64s'\n", proc->szSupportLevel);
    gFile.put("szLocation = '%.32s'\n", proc->szLocation);
    gFile.put("szSerial = '%.10s'\n", proc->szSerial);
    gFile.put("szNetwork = '%.8s'\n", proc->szNetwork);
    gFile.put("szSystem = '%.8s'\n", proc->szSystem);
    links(proc->vlaHParts);
    links(proc->vlaHChpids);
    links(proc->vlaHCuProcs);
    links(proc->vlaHDevProcs);
    links(proc->vlaHDevProcs2);
}

// Writes one object's block: a row of stars, the identification, the status and then the fields
// for the type in the header. The result is 0 on each path that returns, so it does not end a
// section's loop early.
int32_t dumpBlock(const tagHOBJ* object)
{
    const uint32_t type = object->hdr.type;
    gFile.put("*********************************\n");
    gFile.put("%s\n", HObj_identText(object));
    if (type != TYPE_HCS)
        gFile.put("Status : %s\n", HObj_flagsText(object->wStatus).c_str());
    switch (type) {
    case TYPE_HCHPID:
        dumpChpid(reinterpret_cast<const tagHCHPID*>(object));
        break;
    case TYPE_HCHPIDPART:
        gFile.put("ulLinkType = %ld\n", reinterpret_cast<const tagHCHPIDPART*>(object)->ulLinkType);
        break;
    case TYPE_HCU:
        dumpCu(reinterpret_cast<const tagHCU*>(object));
        break;
    case TYPE_HCUCHPID: {
        auto* link = reinterpret_cast<const tagHCUCHPID*>(object);
        gFile.put("eDLAFlg = %d\n", link->eDLAFlg);
        gFile.put("ulDLA = %#010lX\n", link->ulDLA);
        gFile.put("eDLA2ByteFlg = %d\n", link->eDLA2ByteFlg);
        break;
    }
    case TYPE_HCUPROC:
        dumpCuProc(reinterpret_cast<const tagHCUPROC*>(object));
        break;
    case TYPE_HDEV:
        dumpDev(reinterpret_cast<const tagHDEV*>(object));
        break;
    case TYPE_HDEVOS:
        dumpDevOS(reinterpret_cast<const tagHDEVOS*>(object));
        break;
    case TYPE_HDEVOSTEMP:
        dumpDevOSTemp(reinterpret_cast<const tagHDEVOSTEMP*>(object));
        break;
    case TYPE_HEDT:
        links(reinterpret_cast<const tagHEDT*>(object)->vlaHEsoterics);
        break;
    case TYPE_HESOTERIC: {
        auto* esoteric = reinterpret_cast<const tagHESOTERIC*>(object);
        links(esoteric->vlaHDevs);
        links(esoteric->vlaHDevs2);
        break;
    }
    case TYPE_HOPSYS: {
        auto* opsys = reinterpret_cast<const tagHOPSYS*>(object);
        gFile.put("szDescription = '%.32s'\n", opsys->szDescription);
        gFile.put("ulType = %ld\n", opsys->ulType);
        links(opsys->vlaHEDTs);
        links(opsys->vlaHDevOSs);
        links(opsys->vlaHDevOSs2);
        break;
    }
    case TYPE_HDEVPROC: {
        auto* attachment = reinterpret_cast<const tagHDEVPROC*>(object);
        // The unit address is printed only when the attachment pertains to an SCTC and ulLiteData
        // is nonzero.
        if (HDevProc_pertainsToSCTC(attachment) && attachment->ulLiteData != 0)
            gFile.put("ulUnitAddr = %#010lX\n", attachment->ulUnitAddr);
        else
            gFile.put("--no lite data--\n");
        break;
    }
    case TYPE_HPART:
        dumpPart(reinterpret_cast<const tagHPART*>(object));
        break;
    case TYPE_HPORT: {
        auto* port = reinterpret_cast<const tagHPORT*>(object);
        gFile.put("eInstalled = %d\n", port->eInstalled);
        gFile.put("szName = '%.24s'\n", port->szName);
        break;
    }
    case TYPE_HPROC:
        dumpProc(reinterpret_cast<const tagHPROC*>(object));
        break;
    case TYPE_HSWITCH: {
        auto* sw = reinterpret_cast<const tagHSWITCH*>(object);
        gFile.put("ulSwitchUnit = '%.8s'\n", sw->ulSwitchUnit);
        gFile.put("ulSwitchModel = '%.4s'\n", sw->ulSwitchModel);
        gFile.put("ulSwitchLocation = '%.32s'\n", sw->ulSwitchLocation);
        gFile.put("ulSwitchSerial = '%.10s'\n", sw->ulSwitchSerial);
        break;
    }
    // An HCS has no fields or links in the dump, but needs this case to stay out of the default
    // branch.
    case TYPE_HCS:
        break;
    default:
        gFile.put("Illegal object type %d\n", type);
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 0;
}

// Writes the heading and count of one type, then the blocks of its objects. The list belongs to
// this function, and ocl_del has to come after the last use of its entries.
int32_t dumpSection(uint32_t type)
{
    const Collector* collector = nullptr;
    for (const Collector& c : kCollectors) {
        if (c.type == type)
            collector = &c;
    }
    LOCALASSERT(collector != nullptr);
    OCL objects = ocl_new(0);
    const int32_t count = collector->allSet(&objects);
    gFile.put("\n");
    gFile.put("=================================\n");
    gFile.put("No. of %s objects: %ld\n", HObj_typeName(type), count);
    int32_t result = 0;
    // 500 objects are all dumped, while 501 give only the count and the note. The result stays 0
    // then, so the whole-model dump goes on with the next type.
    if (count <= HIDUMP_MOST_OBJECTS) {
        for (int32_t i = 0; i < count && result == 0; ++i)
            result = dumpBlock(HObj_check(reinterpret_cast<const void*>(ocl_at(objects, i))));
    } else {
        gFile.put("Too many to dump (>500).\n");
    }
    ocl_del(objects);
    return result;
}

} // namespace

// With all set, opens the file and calls itself once per type in kDumpOrder; otherwise writes one
// section to gFile as it stands and ignores title and path. The result is 0, the first nonzero
// section result, or -1 if the file cannot be opened.
int32_t HObjs_dump(const char* title, uint32_t type, const char* path, bool all)
{
    if (!all)
        return dumpSection(type);
    // Reset here and not per section, so that a warning from an early type is still known at the
    // end.
    gWarned = false;
    if (!gFile.open(path))
        return -1;
    // A failure that unwinds closes the file while the platform still stands.
    struct ClosedAtEnd {
        ~ClosedAtEnd() { gFile.close(); }
    } closedAtEnd;
    gFile.put("%s\n\n", title);
    int32_t result = 0;
    for (uint32_t each : kDumpOrder) {
        // The inner call takes the section branch and never reaches open, which would start the
        // file afresh.
        result = HObjs_dump("", each, path, false);
        if (result != 0)
            break;
    }
    if (result == 0 && gWarned) {
        char text[WSPRINTF_MAX];
        wsprintf(text, "Some warnings were printed to dump file %s.", path);
        util_appMessageBox(text, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    }
    // On the normal path this closes the file and shows any error; the guard's own close then
    // finds it closed and does nothing.
    gFile.close();
    return result;
}
