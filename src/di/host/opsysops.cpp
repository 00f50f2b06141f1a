/*
 * Connects devices to operating system configurations and esoterics, and turns the resulting host
 * codes into a bool for the caller. Most functions check their lists, make one call to the layer
 * below and let a shared helper display a failure in the given window. The generation of a DR site
 * differs: it repeats a copy on the host, deletes the configurations the result lists, and only
 * then starts the generation.
 */
#include "di/opsysops.h"

#include <cstring>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/hiopsys.h"
#include "di/resync.h"
#include "hi/hifind.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "physrec.h"

namespace {

// Codes that are not failures, warnings included, count as success and display nothing.
bool shown(int32_t code, HWND window)
{
    if (!rh_failed(code))
        return true;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

// A collection argument: a dead or missing list is an internal failure.
OCL collection(OCL list)
{
    // Called only for the check it makes on the list; the size itself is not needed.
    ocl_size(list);
    return list;
}

// Deletes each OS configuration that the copy result lists, on the host;
// the first failing code, or the unknown-object code for a name the model
// lacks.
int32_t deleteListedConfigurations()
{
    for (;;) {
        int32_t type = 0;
        LHOSI record{};
        const int32_t next = rhCpy_next(&type, &record, sizeof record);
        // -1 marks the end of the copy result and is the normal way out. Any other non-zero
        // answer, or a record of another type, is skipped.
        if (next == -1)
            return 0;
        if (next != 0 || type != LHT_OSI)
            continue;
        // A name that fills the whole field would arrive without a terminator, so the last byte is
        // forced to zero before the lookup reads it as a string.
        record.szId[sizeof record.szId - 1] = '\0';
        tagHOPSYS* opsys = hiHOpsys_find(record.szId);
        if (opsys == nullptr)
            return static_cast<int32_t>(HI_RC_UNKNOWN_OBJECT);
        OCL one = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(opsys));
        // Each configuration is deleted by a call of its own, so those before a failing one have
        // already been processed when the loop stops.
        const int32_t code = resync_deleteHObjs(di_boxOwner(), one, 1);
        // Freed before the code is tested, so the failing path does not leak the list.
        ocl_del(one);
        if (rh_failed(code))
            return code;
    }
}

} // namespace

bool HOpsysSet_makeHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, HWND window)
{
    return shown(HOpsysSet_connectHDevSet(collection(opsyss), collection(hdevs), attrs, schs), window);
}

bool HOpsysSet_makeHDevDisconnections(OCL opsyss, OCL hdevs, HWND window)
{
    return shown(HOpsysSet_disconnectHDevSet(collection(opsyss), collection(hdevs)), window);
}

bool HOpsysSet_updateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                     HWND window)
{
    return shown(HOpsysSet_hiUpdateHDevConnections(collection(opsyss), collection(hdevs), attrs, schs, fifth, window),
                 window);
}

bool HOpsys_startHDevConnection(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs, HWND window)
{
    return shown(HOpsys_getHDevConnectionAttrs(opsys, hdev, attrs), window);
}

// Stricter than the other functions here: any code except 0 is displayed and returns false, even
// one that rh_failed would let pass.
bool HOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs, HWND window)
{
    const int32_t code = hiHOpsys_consoleDevSet(opsys, eligible, hdevs);
    if (code == 0)
        return true;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

bool HEsoteric_makeHDevConnections(tagHESOTERIC* esoteric, OCL hdevs, HWND window)
{
    RECORD_CHECK(esoteric, TYPE_HESOTERIC);
    return shown(HEsoteric_connectHDevSet(esoteric, collection(hdevs)), window);
}

bool HEsoteric_makeHDevDisconnections(tagHESOTERIC* esoteric, OCL hdevs, HWND window)
{
    RECORD_CHECK(esoteric, TYPE_HESOTERIC);
    return shown(HEsoteric_disconnectHDevSet(esoteric, collection(hdevs)), window);
}

bool HEsotericSet_makeHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs, HWND window)
{
    return shown(HEsotericSet_setHDevConnections(opsys, collection(esoterics), collection(hdevs)), window);
}

bool HOpsys_generateDRSite()
{
    int32_t code = rhOSI_repeat(1);
    if (!rh_failed(code))
        code = deleteListedConfigurations();
    // The copy result is released whether or not the repeat or the deletions failed. It must stay
    // until the loop is done, since each step of the loop reads from it.
    rhCpy_release();
    if (rh_failed(code)) {
        diDisplayHIError(di_boxOwner(), static_cast<uint32_t>(code));
        return false;
    }
    return di_hiHOpsysGen();
}
