// Copies on the host and the discovery definitions, loaded through the
// copy and discovery loaders.
#include "hi/hicopy.h"

#include "hi/hdevhost.h"
#include "hi/hhobj.h"
#include "hi/hisend.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hiupdate.h"
#include "hi/hobj.h"
#include "hi/lhload.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "objs/fatal.h"

namespace hicopy {
namespace {

int32_t copyRc(uint32_t rc)
{
    return static_cast<int32_t>(rc);
}

template <typename Record> const Record* recordOf(HHObj* handle)
{
    return static_cast<const Record*>(handle->lpLHObj);
}

int32_t copyProcessor(HHObj* handle, void* source, const uint8_t* smi, int32_t flag)
{
    const auto* target = recordOf<LHPRI>(handle);
    if (HObj_check(source)->hdr.type == TYPE_HCS) {
        const auto* css = static_cast<const tagHCS*>(source);
        LOCALASSERT(css->lpHProc != nullptr);
        return copyRc(rhCSS_SMP_copy(css->lpHProc->szProcId, css->ulCssId, target, smi, flag));
    }
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(source, TYPE_HPROC));
    return copyRc(rhPRI_copy(proc->szProcId, target, smi, flag));
}

int32_t copyCss(HHObj* handle, void* source, const uint8_t* smi, int32_t flag)
{
    const auto* target = recordOf<LHCSSI>(handle);
    if (HObj_check(source)->hdr.type == TYPE_HCS) {
        const auto* css = static_cast<const tagHCS*>(source);
        LOCALASSERT(css->lpHProc != nullptr);
        return copyRc(rhCSS_CSS_copy(css->lpHProc->szProcId, css->ulCssId, target, smi, flag));
    }
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(source, TYPE_HPROC));
    return copyRc(rhSMP_CSS_copy(proc->szProcId, target, smi, flag));
}

int32_t sendCopy(HHObj* handle, void* source, const uint8_t* smi, int32_t flag)
{
    switch (handle->wType) {
    case TYPE_HEDT: {
        const auto* edt = reinterpret_cast<const tagHEDT*>(HObj_check(source, TYPE_HEDT));
        LOCALASSERT(edt->lpHOpsys != nullptr);
        return copyRc(rhEDI_copy(edt->lpHOpsys->szId, edt->szId, recordOf<LHEDI>(handle), smi));
    }
    case TYPE_HESOTERIC: {
        const auto* esoteric = reinterpret_cast<const tagHESOTERIC*>(HObj_check(source, TYPE_HESOTERIC));
        LOCALASSERT(esoteric->lpHEDT != nullptr && esoteric->lpHEDT->lpHOpsys != nullptr);
        return copyRc(rhEGI_copy(esoteric->lpHEDT->lpHOpsys->szId, esoteric->lpHEDT->szId, esoteric->szName,
                                 recordOf<LHEGI>(handle), smi));
    }
    case TYPE_HOPSYS: {
        const auto* opsys = reinterpret_cast<const tagHOPSYS*>(HObj_check(source, TYPE_HOPSYS));
        return copyRc(rhOSI_copy(opsys->szId, recordOf<LHOSI>(handle), smi));
    }
    case TYPE_HPART: {
        const auto* part = reinterpret_cast<const tagHPART*>(HObj_check(source, TYPE_HPART));
        LOCALASSERT(part->lpHProc != nullptr);
        return copyRc(
            rhPAI_copy(part->lpHProc->szProcId, part->ulCssId, part->szName, recordOf<LHPAI>(handle), smi, flag));
    }
    case TYPE_HPROC:
        return copyProcessor(handle, source, smi, flag);
    case TYPE_HCS:
        return copyCss(handle, source, smi, flag);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

int32_t copyAndLoad(HHObj* handle, tagHOBJ** made, void* source, const uint8_t* smi, int32_t flag)
{
    if (const int32_t rc = copyRc(hiUOWBeginHOMUpdate()); rh_failed(rc))
        return rc;
    tagHOBJ* object = handle->lpHObj;
    if (object == nullptr) {
        if (const int32_t rc = sendCopy(handle, source, smi, flag); rh_failed(rc))
            return rc;
        if (const int32_t rc = LHOBJ_loadCopyResult(&object, handle->wType); rh_failed(rc))
            return rc;
        // The host's answer, not this program, lacks the copy.
        if (object == nullptr)
            return hiUpd_absent("the copied object");
    }
    if (const int32_t rc = hiProcessHDevTypeChanges(); rh_failed(rc))
        return rc;
    const uint32_t type = handle->wType;
    HHObj_destroy(handle);
    HObj_check(object, type)->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
    *made = object;
    return 0;
}

// The objects the discovery loader made, handed on in its order.
int32_t defineDiscovered(uint32_t type, tagHCU** last, OCL* out, OCL* triples)
{
    LOCALASSERT(out != nullptr && triples != nullptr);
    hiSend_begin();
    OCL loaded = ocl_new(16);
    int32_t rc = LHOBJ_loadDiscoveryResult(&loaded, triples, type);
    if (!rh_failed(rc))
        rc = hiProcessHDevTypeChanges();
    for (int32_t i = 0, n = ocl_size(loaded); !rh_failed(rc) && i < n; ++i) {
        tagHOBJ* object = HObj_check(reinterpret_cast<void*>(ocl_at(loaded, i)), type);
        object->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
        *out = ocl_add(*out, reinterpret_cast<intptr_t>(object));
        if (last != nullptr)
            *last = reinterpret_cast<tagHCU*>(object);
    }
    ocl_del(loaded);
    return hiSend_end(rc);
}

} // namespace
} // namespace hicopy

using namespace hicopy;

int32_t hiCopy(HHObj* handle, tagHOBJ** made, void* source, const uint8_t* smi, int32_t flag)
{
    LOCALASSERT(handle != nullptr && made != nullptr);
    hiSend_begin();
    const int32_t rc = copyAndLoad(handle, made, source, smi, flag);
    if (rh_failed(rc))
        rhCpy_release();
    return hiSend_end(rc);
}

int32_t hi_NuboDefineCUs(void*, tagHCU** last, OCL* loaded, OCL* triples)
{
    LOCALASSERT(last != nullptr);
    return defineDiscovered(TYPE_HCU, last, loaded, triples);
}

int32_t hi_NuboDefineDevices(OCL* loaded, OCL* triples)
{
    return defineDiscovered(TYPE_HDEV, nullptr, loaded, triples);
}
