// The marks of a refresh: the links the read rebuilds saved and broken
// before it, and the objects it did not return or made collected after it.
// Every change is logged for undo, so that a backout of the unit after an
// abandoned refresh gives the model back as it was.
#include "savedlinks.h"

#include "hi/chpidtype.h"
#include "hi/hdev.h"
#include "hi/hidump.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

int32_t saveAndBreak(SavedKind kind, void* first, void* second)
{
    hiRefresh_saveLink(kind, first, second);
    return HObjs_unlink(first, second);
}

} // namespace

int32_t hiRefresh_saveAndBreakLinks(void* object)
{
    tagHOBJ* hobj = HObj_check(object);
    switch (hobj->hdr.type) {
    case TYPE_HCHPID: {
        auto* chpid = reinterpret_cast<tagHCHPID*>(hobj);
        if (chpid->lpHPort != nullptr)
            if (const int32_t rc = saveAndBreak(SavedKind::PortChpid, chpid->lpHPort, chpid); rh_failed(rc))
                return rc;
        if (chpid->lpHChpidCF != nullptr)
            return saveAndBreak(SavedKind::CFPair, chpid, chpid->lpHChpidCF);
        return 0;
    }
    case TYPE_HDEV:
        HDev_disconnectAllHParts(reinterpret_cast<tagHDEV*>(hobj));
        return 0;
    case TYPE_HPORT: {
        auto* port = reinterpret_cast<tagHPORT*>(hobj);
        return port->lpHPortPartner != nullptr ? saveAndBreak(SavedKind::PortPort, port, port->lpHPortPartner) : 0;
    }
    default:
        return 0;
    }
}

namespace {

// The host-object types a refresh walks, in ascending type code.
constexpr OBJTYPEID kRefreshTypes[] = {
    TYPE_HCHPID,     TYPE_HCHPIDPART, TYPE_HCU,     TYPE_HCUCHPID,      TYPE_HCUPROC, TYPE_HDEV,     TYPE_HDEVOS,
    TYPE_HDEVOSPARM, TYPE_HDEVOSTEMP, TYPE_HEDT,    TYPE_HESOTERIC,     TYPE_HOPSYS,  TYPE_HDEVPROC, TYPE_HPART,
    TYPE_HPORT,      TYPE_HPROC,      TYPE_HSWITCH, TYPE_HSWITCHCONFIG, TYPE_HCS,
};

int32_t collectObject(tagHEADER* record, void* data)
{
    tagHOBJ* hobj = HObj_check(record);
    if ((hobj->wStatus & HOBJS_CF_PLACEHOLDER) != 0) {
        // A device a coupling CHPID named whose own record never came.
        obuTrace(10000, __FILE__, __LINE__, "refresh refused: coupling-facility device %s never read",
                 HObj_identText(hobj));
        *static_cast<int32_t*>(data) = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
        return 0;
    }
    // A coupling pair made while its later end's type was still the old one:
    // only now are both ends' types the host's.
    if (record->type == TYPE_HCHPID) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(hobj);
        if (chpid->lpHChpidCF != nullptr && !HObjs_isCouplingPair(chpid, chpid->lpHChpidCF)) {
            obuTrace(10000, __FILE__, __LINE__, "refresh refused: CHPID %s coupled to one of no matching type",
                     HObj_identText(hobj));
            *static_cast<int32_t*>(data) = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
            return 0;
        }
        // Coupling devices live on a coupling sender only, which every later
        // break of their links checks.
        if (chpid->vlaCFHDevs != nullptr && vla_size(chpid->vlaCFHDevs) > 0 && !HChpid_isCFsenderType(chpid)) {
            obuTrace(10000, __FILE__, __LINE__,
                     "refresh refused: CHPID %s of no coupling sender type lists %ld "
                     "coupling-facility devices",
                     HObj_identText(hobj), static_cast<long>(vla_size(chpid->vlaCFHDevs)));
            *static_cast<int32_t*>(data) = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
            return 0;
        }
    }
    if ((hobj->wStatus & HOBJS_ADDED) != 0) {
        GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
    } else if ((hobj->wStatus & HOBJS_STATUS_UNKNOWN) != 0) {
        undo_save(record);
        hobj->wStatus = static_cast<uint16_t>(
            (hobj->wStatus & ~(HOBJS_STATUS_UNKNOWN | HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK)) | HOBJS_DELETED |
            HOBJS_DELETE_PENDING_DI_ACK);
        GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
    }
    return 1;
}

} // namespace

int32_t hiRefresh_forAllObjects(OBJCALLBACK callback, void* data)
{
    for (OBJTYPEID type : kRefreshTypes)
        if (op_forAllObjects(type, callback, data) == 0)
            return 0;
    return 1;
}

int32_t hiRefresh_collectChanges()
{
    LOCALASSERT(GstaHiUpdates != nullptr);
    int32_t rc = 0;
    hiRefresh_forAllObjects(collectObject, &rc);
    return rc;
}
