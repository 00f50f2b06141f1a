/*
 * Wraps host calls for the dialogs so that cursor, status text and error display are handled in
 * one place. Nearly every function passes a lambda to di_hiConduct and returns its BOOL, with the
 * options naming what differs from the usual conduct. The refresh functions also keep the
 * controller name cache in step, and di_hiHProcMaxOut does its own handling because new objects
 * must be bound before an error is shown.
 */
#include "di/hiwrap.h"

#include "di/bind.h"
#include "di/ctrlname.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hiconduct.h"
#include "di/hswitchupd.h"
#include "di/view.h"
#include "hi/hdevhost.h"
#include "hi/hicache.h"
#include "hi/himultiupd.h"
#include "hi/hipackage.h"
#include "hi/hiprod.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/hiuow.h"
#include "hi/hiupgrade.h"
#include "hi/hproc.h"
#include "hi/hswitchhost.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"

namespace {

constexpr int32_t MSG_UPDATING_PORT_NAMES = 7371;
constexpr int32_t MSG_SYNCHRONIZING_ECLS = 7388;
constexpr int32_t kMaxOutCapacity = 16;
// For the calls that generate or migrate statements, which run without the wait cursor.
constexpr HiConduct kNoCursor = {.waitCursor = false};

} // namespace

// The name cache is started whatever the outcome, so a caller that gets FALSE still has to go
// through di_hiRefreshEnd or di_hiRefreshAbort to end it.
BOOL di_hiRefreshStart()
{
    const BOOL ok = di_hiConduct([] { return hiRefreshStart(); });
    pcu_startControllerNameCache();
    return ok;
}

BOOL di_hiRefreshEnd()
{
    // The result is kept aside so that the cache can be ended after the host call, and also when
    // that call fails.
    const BOOL ok = di_hiConduct([] { return hiRefreshEnd(); });
    pcu_endControllerNameCache();
    return ok;
}

BOOL di_hiRefreshAbort()
{
    // Ends the same cache as di_hiRefreshEnd, so one start is matched by either an end or an
    // abort, not both.
    const BOOL ok = di_hiConduct([] { return hiRefreshAbort(); });
    pcu_endControllerNameCache();
    return ok;
}

BOOL di_hiRefreshCSS(void* hobj)
{
    // The lambda copies the pointer, not the object behind it. It runs before di_hiConduct
    // returns, so the object need only live as long as this call.
    return di_hiConduct([=] { return hiRefreshCSS(hobj); });
}

// The section's reader and writer show what was wrong with the file
// themselves: their one failure code is not shown again.
BOOL di_hiCacheLoad(HFILE file, uint32_t position, int32_t obsolete)
{
    return di_hiConduct([=] { return hiCacheLoad(file, position, obsolete != 0); }, {.owner = HiErrorOwner::NotShown});
}

BOOL di_hiCacheSave(HFILE file, uint32_t position)
{
    return di_hiConduct([=] { return hiCacheSave(file, position); }, {.owner = HiErrorOwner::NotShown});
}

BOOL di_hiPopulateCacheForProd()
{
    return di_hiConduct([] { return hiPopulateCacheForProd(); });
}

// Binds each added object that has no physical counterpart yet, then reports the code. The objects
// are handled even when the code is a failure, because whatever was added before it is already in
// the list.
BOOL di_hiHProcMaxOut()
{
    OCL added = ocl_new(kMaxOutCapacity);
    const int32_t code = hiHProcMaxOut(&added);
    const int32_t count = ocl_size(added);
    for (int32_t i = 0; i < count; ++i) {
        auto* hobj = reinterpret_cast<tagHOBJ*>(ocl_at(added, i));
        if (hobj->hdr.type == TYPE_HCS) {
            auto* css = reinterpret_cast<tagHCS*>(hobj);
            // An object that already has its counterpart is left alone, so binding does not happen
            // twice. The partition branch follows the same rule with its own pointer.
            if (css->lpPcs == nullptr)
                HCS_bindToNewPCS(css);
        } else {
            // The list may hold only channel subsystems and partitions; another type would be
            // misread by the cast that follows.
            LOCALASSERT(hobj->hdr.type == TYPE_HPART);
            auto* part = reinterpret_cast<tagHPART*>(hobj);
            if (part->lpLpar == nullptr)
                HPart_bindToNewLpar(part, HProc_view(part->lpHProc));
        }
    }
    ocl_del(added);
    // The error is shown only after the binding is finished and the list released, so no unbound
    // object is left while the box is open.
    if (rh_failed(code))
        diDisplayHIError(di_boxOwner(), static_cast<uint32_t>(code));
    // The model is marked changed by what was added, not by the return code: two objects added
    // before a failure still set both marks, and a success that added nothing sets neither.
    if (count > 0) {
        setPositionDirty(1);
        setChanged(1);
    }
    return rh_failed(code) ? FALSE : TRUE;
}

BOOL di_hiReloadECLs()
{
    // The same message serves twice: as the status text around the call and as a text handed to
    // the call itself.
    return di_hiConduct([] { return hiUpgrade_reloadECLs(RingString(MSG_SYNCHRONIZING_ECLS)); },
                        {.statusText = MSG_SYNCHRONIZING_ECLS});
}

BOOL di_hiHPortSet_updateNames(OCL ports, OCL names)
{
    return di_hiConduct([=] { return HPortSet_setNames(ports, names); }, {.statusText = MSG_UPDATING_PORT_NAMES});
}

BOOL di_hiHSwitch_getConfigDescrips(const tagHSWITCH* hswitch, OCL* list)
{
    // The list pointer is captured by value but still points at the caller's variable, so the
    // callee can fill or replace that list.
    return di_hiConduct([=] { return hiHSwitch_getConfigDescrips(hswitch, list); });
}

BOOL di_hiGetLHSCI(uint32_t switchNum, LPCSTR id, LHSCI* out)
{
    return di_hiConduct([=] { return hiGetLHSCI(switchNum, id, out); });
}

BOOL di_hiHSwitch_getLHPCIs(const tagHSWITCH* hswitch, LPCSTR id, OCL* list)
{
    return di_hiConduct([=] { return hiHSwitch_getLHPCIs(hswitch, id, list); });
}

BOOL di_hiUpgradeReloadHDevOSs()
{
    return di_hiConduct([] { return hiUpgradeReloadHDevOSs(); });
}

BOOL di_hiHCu_connectHPort(tagHCU* hcu, tagHPORT* hport)
{
    return di_hiConduct([=] { return HCu_connectHPort(hcu, hport); });
}

void di_hiUpgrade_ClearVOLSERVALID()
{
    // The wrapped function returns nothing, so the lambda supplies 0 as success. No error can
    // result, and the display is turned off to match.
    di_hiConduct(
        [] {
            hiUpgrade_ClearVOLSERVALID();
            return 0;
        },
        {.owner = HiErrorOwner::NotShown});
}

BOOL di_hiUOWBeginHOMUpdate()
{
    // The cast brings the result to the int32_t that di_hiConduct expects from a call.
    return di_hiConduct([] { return static_cast<int32_t>(hiUOWBeginHOMUpdate()); });
}

BOOL di_hiHObjs_HOMUOW_updateMultipleSerialNums(OCL objects, OCL texts)
{
    return di_hiConduct([=] { return hiHObjs_HOMUOW_updateMultipleSerialNums(objects, texts); });
}

BOOL di_hiHObjs_updateMultipleSerialNums(OCL objects, OCL texts)
{
    return di_hiConduct([=] { return hiHObjs_updateMultipleSerialNums(objects, texts); });
}

BOOL di_hiHObjs_updateMultipleDescriptions(OCL objects, OCL texts)
{
    return di_hiConduct([=] { return hiHObjs_updateMultipleDescriptions(objects, texts); });
}

BOOL di_hiHDevs_HOMUOW_updateVOLSERs(OCL objects, OCL texts, LPCSTR statusText)
{
    // The status text goes through to the host function instead of into the conduct options, as it
    // arrives here as text and the options take a message number.
    return di_hiConduct([=] { return hiHDevs_HOMUOW_updateVOLSERs(objects, texts, statusText); });
}

BOOL di_hiHDevs_updateVOLSERs(OCL objects, OCL texts, LPCSTR statusText)
{
    return di_hiConduct([=] { return hiHDevs_updateVOLSERs(objects, texts, statusText); });
}

BOOL di_hiCnf_Disconnect(LPCSTR package, OCL objects)
{
    return di_hiConduct([=] { return hi_obj_disconnect(package, objects); });
}

BOOL di_hiCnf_Connect(LPCSTR package, OCL objects)
{
    return di_hiConduct([=] { return hi_obj_connect(package, objects); });
}

BOOL di_hiDPI_Delete(OCL packages)
{
    return di_hiConduct([=] { return hi_dpi_delete(packages); });
}

BOOL di_hiDPI_AddOrUpdate(uint8_t** record, int32_t update)
{
    return di_hiConduct([=] { return hi_dpi_add_or_update(record, update); });
}

BOOL di_hiDPI_Get(uint8_t** reply, OCL* packages, OCL* objects, OCL* connections)
{
    return di_hiConduct([=] { return hi_dpi_get(reply, packages, objects, connections); });
}

BOOL di_hiDPI_QuerySize(LPCSTR package, uint32_t* size)
{
    return di_hiConduct([=] { return hi_dpi_query_size(package, size); });
}

BOOL di_hiPXI_Transmit(const uint8_t* pxi, uint8_t* dpi)
{
    return di_hiConduct([=] { return hi_pxi_transmit(pxi, dpi); });
}

BOOL di_hiCreate_RUSK(LPCSTR procId, LPCSTR dataSetName, LPCSTR title, int32_t optionA, int32_t standAlone,
                      int32_t returnText, uint8_t** text)
{
    // All arguments are copied into the lambda; text is the caller's output pointer and is passed
    // on unchanged.
    return di_hiConduct(
        [=] { return hi_create_rusk(procId, dataSetName, title, optionA, standAlone, returnText, text); }, kNoCursor);
}

BOOL di_hiCreate_io_statements(LPCSTR name, LPCSTR dataSetName, int32_t optionA, int32_t optionB, int32_t returnText,
                               uint16_t kind, uint8_t** text)
{
    return di_hiConduct(
        [=] { return hi_create_io_statements(name, dataSetName, optionA, optionB, returnText, kind, text); },
        kNoCursor);
}

BOOL di_hiMigrate_io_statements(LPCSTR dataSetName, LPCSTR name, LPCSTR oneCharacter, LPCSTR secondName,
                                LPCSTR thirdName, int32_t optionA, int32_t optionB, uint16_t kind, const uint8_t* input,
                                uint8_t** output)
{
    // The input stays const through the capture, and only output can receive a result.
    return di_hiConduct(
        [=] {
            return hi_migrate_io_statements(dataSetName, name, oneCharacter, secondName, thirdName, optionA, optionB,
                                            kind, input, output);
        },
        kNoCursor);
}
