// What a configuration file's save header says about the file: the
// needs-refreshing flags of the host data, and the markers of the features
// that an older release cannot read.
#include <cstring>

#include "di/cmint.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/matrixset.h"
#include "hi/chpidtype.h"
#include "hi/conslist.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "main/filmain.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/savehdr.h"

namespace {

constexpr int32_t CONSOLE_ENTRY_BYTES = 20;
constexpr int32_t CONSOLE_LIST_LIMIT = 65534;
constexpr int32_t DIRECTOR_CUP_PORT = 0xFE;
constexpr char kYes = 'Y';

enum Marker : int32_t {
    MARKER_MATRIX_SETS = 3,
    MARKER_CABINET_PANELS = 4,
    MARKER_MANY_CONSOLES = 5,
    MARKER_CABINET_IDS = 6,
    MARKER_MANY_SERIAL_CTCS = 7,
    MARKER_DIRECTOR_CUP_PORT = 9,
    MARKER_PEER_CF = 10,
    MARKER_DCM = 11,
    MARKER_CONTROLLER_LINKS = 12,
    MARKER_FCTC = 13,
    MARKER_PCHID_SPANNED = 15,
    MARKER_OSD_PRIORITY = 17,
    MARKER_DEVICE_OS_PARAMETERS = 18,
    MARKER_HCA = 19,
    MARKER_LOCAL_SYSTEM = 20,
    MARKER_TWIL_USAGE = 22,
    MARKER_EXTENDED_IQD = 23,
};

// A live record of the type for which the test holds; the walk stops at
// the first.
template <typename Record, typename Test> bool anyRecord(OBJTYPEID type, Test test)
{
    struct Walk {
        Test& test;
        bool found = false;
    } walk{test};
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            auto& w = *static_cast<Walk*>(data);
            w.found = w.test(reinterpret_cast<const Record*>(record));
            return w.found ? 0 : 1;
        },
        &walk);
    return walk.found;
}

bool anyOf(OBJTYPEID type)
{
    return anyRecord<tagHEADER>(type, [](const tagHEADER*) { return true; });
}

// An element of a collection list for which the test holds; the list is
// freed.
template <typename Record, typename Test> bool anyInList(int32_t (*collect)(OCL*), Test test)
{
    OCL list = ocl_new(1);
    const int32_t size = collect(&list);
    bool found = false;
    for (int32_t i = 0; i < size && !found; ++i)
        found = test(reinterpret_cast<Record*>(ocl_at(list, i)));
    ocl_del(list);
    return found;
}

bool directorNotOnCupPort(const tagDIR* dir)
{
    const tagDIRLINK* link = dir_findInternalDirLink(dir);
    return !link || !link->lpDirSoc || link->lpDirSoc->lPortNum != DIRECTOR_CUP_PORT;
}

bool controllerLinksExist()
{
    if (anyOf(TYPE_CUINTCU))
        return true;
    // Patchports and converters may stand between the two interfaces.
    return anyRecord<tagCUINT>(TYPE_CUINT, [](const tagCUINT* cuInt) {
        const tagHEADER* upper = cmInt_logSuper(cuInt);
        return upper && upper->type == TYPE_CUINT;
    });
}

bool isFctc(const char* type)
{
    return std::strcmp(type, "FCTC") == 0;
}

void mark(bool uses, int32_t marker)
{
    if (uses)
        savehdr_setPoison(marker);
}

} // namespace

bool filmain_consListTooLarge()
{
    consList_resetCurrentPosition();
    int64_t entries = 0;
    while (const ConsListEntry* entry = consList_next())
        entries += ocl_size(entry->oclEligible) + ocl_size(entry->oclConsoles);
    consList_resetCurrentPosition();
    return entries * CONSOLE_ENTRY_BYTES > CONSOLE_LIST_LIMIT;
}

bool filmain_hasPeerCFChpid()
{
    return anyInList<tagHCHPID>(HChpid_allSet, [](tagHCHPID* chpid) {
        LOCALASSERT(chpid->hdr.type == TYPE_HCHPID);
        return HChpid_isPeerCFType(chpid);
    });
}

void filmain_setFeatureMarkers(int32_t production)
{
    mark(anyInList<tagMATRIXSET>(matrixSet_allSet, [](tagMATRIXSET*) { return true; }), MARKER_MATRIX_SETS);
    const bool cabinets = anyOf(TYPE_CABINET);
    mark(cabinets, MARKER_CABINET_PANELS);
    mark(production && filmain_consListTooLarge(), MARKER_MANY_CONSOLES);
    mark(cabinets, MARKER_CABINET_IDS);
    mark(anyOf(TYPE_PSC_65536) || anyOf(TYPE_PSC131072) || anyOf(TYPE_PSC262144), MARKER_MANY_SERIAL_CTCS);
    mark(filmain_hasPeerCFChpid(), MARKER_PEER_CF);
    mark(anyInList<tagDIR>(dir_allSet, directorNotOnCupPort), MARKER_DIRECTOR_CUP_PORT);
    mark(true, MARKER_DCM);
    mark(controllerLinksExist(), MARKER_CONTROLLER_LINKS);
    mark(anyRecord<tagHCU>(TYPE_HCU, [](const tagHCU* cu) { return isFctc(cu->szCuUnit); }) ||
             anyRecord<tagHDEV>(TYPE_HDEV, [](const tagHDEV* device) { return isFctc(device->szDevUnit); }),
         MARKER_FCTC);
    mark(anyRecord<tagHCHPID>(TYPE_HCHPID,
                              [](const tagHCHPID* chpid) {
                                  return chpid->ePCHIDPresent == static_cast<uint32_t>(kYes) ||
                                         chpid->ulAccessMode == CHPID_ACCESS_SPAN;
                              }),
         MARKER_PCHID_SPANNED);
    mark(anyRecord<tagHCHPID>(TYPE_HCHPID,
                              [](const tagHCHPID* chpid) {
                                  return HChpid_isOSDPRIOType(chpid) && HProc_supportsOSDPRIO(chpid->lpChpidProc);
                              }),
         MARKER_OSD_PRIORITY);
    mark(anyOf(TYPE_HDEVOSPARM), MARKER_DEVICE_OS_PARAMETERS);
    mark(anyRecord<tagHCHPID>(TYPE_HCHPID,
                              [](const tagHCHPID* chpid) {
                                  return HChpid_isHcaType(chpid) && chpid->eHCAPresent == static_cast<uint32_t>(kYes);
                              }),
         MARKER_HCA);
    mark(anyRecord<tagHPROC>(TYPE_HPROC, [](const tagHPROC* proc) { return proc->szLocalSystem[0] != '\0'; }),
         MARKER_LOCAL_SYSTEM);
    // The device's TWIL usage is its one-character attribute text.
    mark(anyRecord<tagHDEV>(
             TYPE_HDEV, [](const tagHDEV* device) { return device->szAttr[0] != '\0' && device->szAttr[0] != ' '; }),
         MARKER_TWIL_USAGE);
    mark(anyRecord<tagHCHPID>(TYPE_HCHPID,
                              [](const tagHCHPID* chpid) { return HChpid_isMFSType(chpid) && chpid->ulIQDFunction; }),
         MARKER_EXTENDED_IQD);
}

void filmain_setSaveHeaderFlags(int32_t production)
{
    savehdr_setDircfgsNeedRefreshing(objs_getDircfgsNeedRefreshing());
    savehdr_setOccupiedNeedsRefreshing(objs_getOccupiedNeedsRefreshing());
    savehdr_setDCMNeedsRefreshing(objs_getDCMNeedsRefreshing());
    savehdr_setCAIsNeedRefreshing(objs_getCAIsNeedRefreshing());
    savehdr_setIQDNeedsRefreshing(objs_getIQDNeedsRefreshing());
    savehdr_setFCTCNeedsRefreshing(objs_getFCTCNeedsRefreshing());
    savehdr_setCascadingNeedsRefreshing(objs_getCascadingNeedsRefreshing());
    savehdr_setPCHID_And_SPANNED_NeedsRefreshing(objs_getPCHID_And_SPANNEDNeedsRefreshing());
    savehdr_setOSDPRIO_NeedsRefreshing(objs_getOSDPRIONeedsRefreshing());
    filmain_setFeatureMarkers(production);
    // A configuration made standalone has no UPKO record to mark.
    if (op_countObjs(TYPE_HUPKO) == 1)
        Hupko_setUPKODetailsNeedRefreshing(objs_getUPKODetailsNeedRefreshing());
}
