/*
 * Creates, updates, copies and compares operating system configurations, their EDTs, esoterics and
 * console settings. Each change follows one path: get a handle, fill the host record behind it,
 * send it and check the object that comes back. Updates save the object for undo before they ask
 * for the handle, while copies fill the target's record and let the host duplicate the source. The
 * comparison functions let a caller find out beforehand whether an update is needed; they look at
 * the object first and at its host record for what the object lacks.
 */
#include "di/hopsysupd.h"

#include <cstring>

#include "di/dierror.h"
#include "di/hostupd.h"
#include "hi/hedt.h"
#include "hi/hhobj.h"
#include "hi/hopsys.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hostfield.h"
#include "hupdone.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

// The host's flag fields are integers holding the character, so the result can be both stored in
// them and compared with them directly.
int32_t opsysYesNo(bool value)
{
    return value ? 'Y' : 'N';
}

// The object's LH record, or null when it cannot be had (a standalone work
// file, a production file whose cache lacks it): the caller then counts the
// fields it would compare as changed.
template <class LH> const LH* opsysRecordOf(const void* object, OBJTYPEID type)
{
    // The record is only borrowed for reading: nothing here frees it, and callers must treat null
    // as a normal answer.
    void* record = nullptr;
    if (HObj_getLHObj(object, &record, lh_cacheOfHObjType(type)) != 0)
        return nullptr;
    return static_cast<const LH*>(record);
}

// Sends a new object's handle; the object made, of the type, or null.
template <class T> T* opsysMade(HHObj* handle, OBJTYPEID type, HWND owner)
{
    return reinterpret_cast<T*>(hupdone_send(handle, type, owner));
}

// Sends the working copy of an existing object, which must come back.
bool opsysUpdated(HHObj* handle, const void* object, OBJTYPEID type, HWND owner)
{
    tagHOBJ* back = hupdone_send(handle, type, owner);
    if (back == nullptr)
        return false;
    LOCALASSERT(static_cast<const void*>(back) == object);
    return true;
}

// Copies the source into what the new object's handle describes, with an
// empty mapping record (no CHPIDs, no partitions) and no repeat.
template <class T> T* opsysCopied(HHObj* handle, void* source, OBJTYPEID type, HWND owner)
{
    // A copy succeeds only if the host call does, and the new object is checked for its type
    // before the cast.
    tagHOBJ* copy = nullptr;
    if (!diHISucceeded(owner, hu_copyHObj(handle, &copy, source, 0, 0, nullptr, 0, nullptr, 0)))
        return nullptr;
    RECORD_CHECK(copy, type);
    return reinterpret_cast<T*>(copy);
}

// The token number is written only when a token is present. Without one the record keeps its
// former number, which then has no meaning because the flag says 'N'.
void fillEsoteric(LHEGI* record, bool tokenPresent, uint32_t token, bool vio)
{
    record->eTokenPresent = opsysYesNo(tokenPresent);
    if (tokenPresent)
        record->ulToken = static_cast<int32_t>(token);
    record->eVIO = opsysYesNo(vio);
}

} // namespace

// The id must be new and valid on entry, as a failure to get the handle is asserted here and not
// reported. HOpsys_copy reports the same failure to the user and returns null.
tagHOPSYS* HOpsys_create(const char* id, uint32_t type, const char* description, const char* drSite, HWND owner)
{
    HHObj* handle = nullptr;
    LOCALASSERT(HOpsys_accessAsNew(id, &handle) == 0 && handle != nullptr);
    auto* record = hupdone_record<LHOSI>(handle);
    record->ulType = static_cast<int32_t>(type);
    hostfield_put(record->szDescription, description);
    hostfield_put(record->szDRSite, drSite);
    return opsysMade<tagHOPSYS>(handle, TYPE_HOPSYS, owner);
}

bool HOpsys_update(tagHOPSYS* opsys, const char* description, const char* drSite, HWND owner)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    // The save comes before the handle and the send, because undo needs the object as it was
    // before the host's answer changes it.
    undo_save(&opsys->hdr);
    HHObj* handle = hupdone_access(opsys, owner);
    if (handle == nullptr)
        return false;
    auto* record = hupdone_record<LHOSI>(handle);
    hostfield_put(record->szDescription, description);
    hostfield_put(record->szDRSite, drSite);
    return opsysUpdated(handle, opsys, TYPE_HOPSYS, owner);
}

// The description is held in the object, so it is compared first and a difference there avoids
// fetching the record. The DR site is read from the host record; if that cannot be had, the answer
// is true and the update is made rather than lost.
bool HOpsys_hasChanged(const tagHOPSYS* opsys, const char* description, const char* drSite)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    if (!hostfield_equals(opsys->szDescription, description))
        return true;
    const LHOSI* record = opsysRecordOf<LHOSI>(opsys, TYPE_HOPSYS);
    return record == nullptr || !hostfield_equals(record->szDRSite, drSite);
}

// Only the id, type and description are set for the new configuration before the source is copied
// into it.
tagHOPSYS* HOpsys_copy(const char* id, uint32_t type, const char* description, tagHOPSYS* source, HWND owner)
{
    RECORD_CHECK(source, TYPE_HOPSYS);
    HHObj* handle = nullptr;
    if (!diHISucceeded(owner, HOpsys_accessAsNew(id, &handle)))
        return nullptr;
    auto* record = hupdone_record<LHOSI>(handle);
    record->ulType = static_cast<int32_t>(type);
    hostfield_put(record->szDescription, description);
    return opsysCopied<tagHOPSYS>(handle, source, TYPE_HOPSYS, owner);
}

// The new EDT is tied to its configuration by the id written into the record, not by a pointer.
tagHEDT* HEDT_addToHOpsys(tagHOPSYS* opsys, const char* edtId, const char* description, HWND owner)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    HHObj* handle = nullptr;
    LOCALASSERT(HEDT_accessAsNew(edtId, &handle) == 0 && handle != nullptr);
    auto* record = hupdone_record<LHEDI>(handle);
    hostfield_put(record->szOpsysId, opsys->szId);
    hostfield_put(record->szDescription, description);
    return opsysMade<tagHEDT>(handle, TYPE_HEDT, owner);
}

bool HEDT_update(tagHEDT* edt, const char* description, HWND owner)
{
    RECORD_CHECK(edt, TYPE_HEDT);
    undo_save(&edt->hdr);
    HHObj* handle = hupdone_access(edt, owner);
    if (handle == nullptr)
        return false;
    hostfield_put(hupdone_record<LHEDI>(handle)->szDescription, description);
    return opsysUpdated(handle, edt, TYPE_HEDT, owner);
}

// The only editable value is in the object itself, so no host record is needed and the answer does
// not depend on the cache.
bool HEDT_hasChanged(const tagHEDT* edt, const char* description)
{
    RECORD_CHECK(edt, TYPE_HEDT);
    return !hostfield_equals(edt->szDescription, description);
}

// The parent is given by id, so the copy may go under another configuration than the one the
// source belongs to.
tagHEDT* HEDT_copy(const char* opsysId, const char* edtId, const char* description, tagHEDT* source, HWND owner)
{
    RECORD_CHECK(source, TYPE_HEDT);
    HHObj* handle = nullptr;
    if (!diHISucceeded(owner, HEDT_accessAsNew(edtId, &handle)))
        return nullptr;
    auto* record = hupdone_record<LHEDI>(handle);
    hostfield_put(record->szOpsysId, opsysId);
    hostfield_put(record->szDescription, description);
    return opsysCopied<tagHEDT>(handle, source, TYPE_HEDT, owner);
}

// An esoteric is identified by configuration, EDT and name together. The EDT must therefore
// already be linked to its configuration, whose id is read through that link.
tagHESOTERIC* HEsoteric_addToHEDT(tagHEDT* edt, const char* name, bool tokenPresent, uint32_t token, bool vio,
                                  HWND owner)
{
    RECORD_CHECK(edt, TYPE_HEDT);
    LOCALASSERT(edt->lpHOpsys != nullptr);
    HHObj* handle = nullptr;
    LOCALASSERT(HEsoteric_accessAsNew(name, &handle) == 0 && handle != nullptr);
    auto* record = hupdone_record<LHEGI>(handle);
    hostfield_put(record->szOpsysId, edt->lpHOpsys->szId);
    hostfield_put(record->szEDTId, edt->szId);
    fillEsoteric(record, tokenPresent, token, vio);
    return opsysMade<tagHESOTERIC>(handle, TYPE_HESOTERIC, owner);
}

// The name is accepted but not used: only the token and the VIO flag are written.
bool HEsoteric_update(tagHESOTERIC* esoteric, const char* /*name*/, bool tokenPresent, uint32_t token, bool vio,
                      HWND owner)
{
    RECORD_CHECK(esoteric, TYPE_HESOTERIC);
    undo_save(&esoteric->hdr);
    HHObj* handle = hupdone_access(esoteric, owner);
    if (handle == nullptr)
        return false;
    fillEsoteric(hupdone_record<LHEGI>(handle), tokenPresent, token, vio);
    return opsysUpdated(handle, esoteric, TYPE_HESOTERIC, owner);
}

// The checks run from the object's name to the flags in the host record, and a missing record
// counts as changed.
bool HEsoteric_hasChanged(const tagHESOTERIC* esoteric, const char* name, bool tokenPresent, uint32_t token, bool vio)
{
    RECORD_CHECK(esoteric, TYPE_HESOTERIC);
    if (!hostfield_equals(esoteric->szName, name))
        return true;
    const LHEGI* record = opsysRecordOf<LHEGI>(esoteric, TYPE_HESOTERIC);
    if (record == nullptr || record->eTokenPresent != opsysYesNo(tokenPresent))
        return true;
    // The number matters only when a token is wanted, matching fillEsoteric: with no token before
    // or after, a leftover 5 against a passed 0 is not a change.
    if (tokenPresent && static_cast<uint32_t>(record->ulToken) != token)
        return true;
    return record->eVIO != opsysYesNo(vio);
}

// Both parent ids come from the caller, not from the source, so the target EDT may be a different
// one.
tagHESOTERIC* HEsoteric_copy(const char* opsysId, const char* edtId, const char* name, bool tokenPresent,
                             uint32_t token, bool vio, tagHESOTERIC* source, HWND owner)
{
    RECORD_CHECK(source, TYPE_HESOTERIC);
    HHObj* handle = nullptr;
    if (!diHISucceeded(owner, HEsoteric_accessAsNew(name, &handle)))
        return nullptr;
    auto* record = hupdone_record<LHEGI>(handle);
    hostfield_put(record->szOpsysId, opsysId);
    hostfield_put(record->szEDTId, edtId);
    fillEsoteric(record, tokenPresent, token, vio);
    return opsysCopied<tagHESOTERIC>(handle, source, TYPE_HESOTERIC, owner);
}

bool HDevOS_setConsole(tagHDEVOS* devOS, bool console, uint32_t order, HWND owner)
{
    RECORD_CHECK(devOS, TYPE_HDEVOS);
    undo_save(&devOS->hdr);
    HHObj* handle = hupdone_access(devOS, owner);
    if (handle == nullptr)
        return false;
    auto* record = hupdone_record<LHODI>(handle);
    record->eConsole = opsysYesNo(console);
    // A device that is no console gets order 0 whatever was passed: console false with order 3 is
    // stored as 'N' and 0.
    record->ulConsoleOrder = console ? static_cast<int32_t>(order) : 0;
    return opsysUpdated(handle, devOS, TYPE_HDEVOS, owner);
}
