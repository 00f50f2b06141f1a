/*
 * Creates, loads, lists and destroys two kinds of host objects, HEDT and HEsoteric, in matching
 * pairs of functions. Loading goes through one HObjLoader for each kind, whose callbacks make the
 * object, copy its data and compare names. The accessAsNew functions create only a handle with an
 * empty host record to fill in, while the saveNew functions put an object into the store.
 */
#include "hi/hedt.h"

#include <cstring>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "lhtext.h"
#include "objs/fatal.h"

namespace {

// Both arrays must have the same size N, or the call does not compile. The compare ends at N, so a
// name that fills its field needs no terminator.
template <size_t N> bool sameText(const char (&own)[N], const char (&recorded)[N])
{
    return strncmp(own, recorded, N) == 0;
}

// Sets only the id; the description follows through copyEDT. The buffer takes its size from the
// record field, so the two stay in step if that changes.
tagHOBJ* saveNewEDT(const void* record)
{
    char id[sizeof LHEDI{}.szId] = {};
    copyLHText(id, static_cast<const LHEDI*>(record)->szId);
    return reinterpret_cast<tagHOBJ*>(HEDT_saveNew(id));
}

void copyEDT(tagHOBJ* object, const void* record)
{
    copyLHText(reinterpret_cast<tagHEDT*>(object)->szDescription, static_cast<const LHEDI*>(record)->szDescription);
}

// Only the id decides; a different description does not make it another object.
bool edtNamesMatch(const tagHOBJ* object, const void* record)
{
    return sameText(reinterpret_cast<const tagHEDT*>(object)->szId, static_cast<const LHEDI*>(record)->szId);
}

tagHOBJ* saveNewEsoteric(const void* record)
{
    char name[sizeof LHEGI{}.szName] = {};
    copyLHText(name, static_cast<const LHEGI*>(record)->szName);
    return reinterpret_cast<tagHOBJ*>(HEsoteric_saveNew(name));
}

// Nothing is left to copy: the name is the one field taken from the record, and saveNewEsoteric
// has set it.
void copyEsoteric(tagHOBJ*, const void*) {}

bool esotericNamesMatch(const tagHOBJ* object, const void* record)
{
    return sameText(reinterpret_cast<const tagHESOTERIC*>(object)->szName, static_cast<const LHEGI*>(record)->szName);
}

constexpr HObjLoader kEDTLoader = {.type = TYPE_HEDT,
                                   .lhType = LHT_EDI,
                                   .saveNew = saveNewEDT,
                                   .copy = copyEDT,
                                   .reloadedWhole = true,
                                   .namesMatch = edtNamesMatch};
constexpr HObjLoader kEsotericLoader = {.type = TYPE_HESOTERIC,
                                        .lhType = LHT_EGI,
                                        .saveNew = saveNewEsoteric,
                                        .copy = copyEsoteric,
                                        .reloadedWhole = true,
                                        .namesMatch = esotericNamesMatch};

} // namespace

// Apart from the type, only the id is filled in. The handle also stays on the list in HHObj_create
// until HHObj_destroy or hiAbortUpdates frees it.
int32_t HEDT_accessAsNew(const char* edtId, HHObj** out)
{
    LOCALASSERT(edtId != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HEDT, sizeof(LHEDI));
    putLHText(static_cast<LHEDI*>(handle->lpLHObj)->szId, edtId);
    *out = handle;
    return 0;
}

int32_t HEsoteric_accessAsNew(const char* name, HHObj** out)
{
    LOCALASSERT(name != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HESOTERIC, sizeof(LHEGI));
    putLHText(static_cast<LHEGI*>(handle->lpLHObj)->szName, name);
    *out = handle;
    return 0;
}

// The id is set before the object is returned, so callers do not see one without a name.
tagHEDT* HEDT_saveNew(const char* edtId)
{
    LOCALASSERT(edtId != nullptr);
    auto* edt = reinterpret_cast<tagHEDT*>(HObj_saveNew(TYPE_HEDT));
    putLHText(edt->szId, edtId);
    return edt;
}

tagHESOTERIC* HEsoteric_saveNew(const char* name)
{
    LOCALASSERT(name != nullptr);
    auto* esoteric = reinterpret_cast<tagHESOTERIC*>(HObj_saveNew(TYPE_HESOTERIC));
    putLHText(esoteric->szName, name);
    return esoteric;
}

int32_t HEDT_updateFromLHEDI(tagHEDT** edt, const LHEDI* record)
{
    return HObj_updateFromLHAs(edt, kEDTLoader, record);
}

int32_t HEsoteric_updateFromLHEGI(tagHESOTERIC** esoteric, const LHEGI* record)
{
    return HObj_updateFromLHAs(esoteric, kEsotericLoader, record);
}

// Null gives 0; any other pointer must pass the type check before it is destroyed.
int32_t HEDT_destroy(tagHEDT* edt)
{
    return edt == nullptr ? 0 : HObj_destroy(HObj_check(edt, TYPE_HEDT));
}

int32_t HEsoteric_destroy(tagHESOTERIC* esoteric)
{
    return esoteric == nullptr ? 0 : HObj_destroy(HObj_check(esoteric, TYPE_HESOTERIC));
}

int32_t HEDT_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HEDT, set);
}

int32_t HEsoteric_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HESOTERIC, set);
}

// Appends the linked esoterics to the caller's list after checking the type of edt, whose array is
// read directly.
int32_t hiHEDT_HEsotericSet(const tagHEDT* edt, OCL* list)
{
    return HObj_appendLinks(reinterpret_cast<const tagHEDT*>(HObj_check(edt, TYPE_HEDT))->vlaHEsoterics, list);
}
