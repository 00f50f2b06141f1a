/*
 * Moves channel subsystem objects between the model and the host's LHCSSI record: kCssLoader
 * creates and fills an object from a record, and HCS_toLHCSS writes one back. The object holds no
 * processor id of its own, so writing back depends on its link to a processor, while destroying it
 * requires that link to be gone.
 */
#include <cstdio>
#include <cstring>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"
#include "lhtext.h"
#include "objs/fatal.h"

namespace {

static_assert(sizeof(tagHCS::aulDevLimits) == 8 * sizeof(int32_t), "the eight device limits of the LH record");
// Both directions copy the limits as raw bytes from this offset, 32 bytes for the eight values.
// The size check above guards the object's array, which sets the length of both copies.
constexpr size_t DEV_LIMITS_AT = offsetof(LHCSSI, aulMaxDevs);

tagHOBJ* saveNewCss(const void* record)
{
    const auto* r = static_cast<const LHCSSI*>(record);
    return reinterpret_cast<tagHOBJ*>(HCS_saveNew(r->szProcId, static_cast<uint32_t>(r->ulCssId)));
}

void copyCss(tagHOBJ* object, const void* lh)
{
    auto* c = reinterpret_cast<tagHCS*>(object);
    const auto* r = static_cast<const LHCSSI*>(lh);
    c->ulCssId = static_cast<uint32_t>(r->ulCssId);
    std::memcpy(c->aulDevLimits, reinterpret_cast<const uint8_t*>(r) + DEV_LIMITS_AT, sizeof c->aulDevLimits);
    copyLHText(c->szDescription, r->szDescription);
}

constexpr HObjLoader kCssLoader = {TYPE_HCS, LHT_CSS, saveNewCss, copyCss};

} // namespace

int32_t HCS_accessAsNew(uint32_t cssId, const char* procId, HHObj** out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HCS, sizeof(LHCSSI));
    auto* record = static_cast<LHCSSI*>(handle->lpLHObj);
    record->ulCssId = static_cast<int32_t>(cssId);
    // An id too long for the field is cut to fit and still ends in a zero byte.
    std::snprintf(record->szProcId, sizeof record->szProcId, "%s", procId);
    *out = handle;
    return 0;
}

tagHCS* HCS_saveNew(const char*, uint32_t cssId)
{
    auto* css = reinterpret_cast<tagHCS*>(HObj_saveNew(TYPE_HCS));
    css->ulCssId = cssId;
    return css;
}

int32_t HCS_updateFromLHCSS(tagHCS** css, const LHCSSI* record)
{
    LOCALASSERT(css != nullptr && record != nullptr);
    // The loader works on a tagHOBJ pointer, so a local one stands in for the caller's. It is
    // copied back whatever the return code, which lets a null *css receive the object that was
    // found or made.
    auto* object = reinterpret_cast<tagHOBJ*>(*css);
    const int32_t rc = HObj_updateFromLH(&object, kCssLoader, record);
    *css = reinterpret_cast<tagHCS*>(object);
    return rc;
}

int32_t HCS_destroy(tagHCS* css)
{
    if (css == nullptr)
        return 0;
    // The processor must have let go of the subsystem first, or its own links would still lead to
    // a destroyed object.
    LOCALASSERT(reinterpret_cast<tagHCS*>(HObj_check(css, TYPE_HCS))->lpHProc == nullptr);
    return HObj_destroy(css);
}

void HCS_toLHCSS(LHCSSI* record, const tagHCS* css)
{
    LOCALASSERT(record != nullptr);
    HObj_check(css, TYPE_HCS);
    // The record's processor id comes from the linked processor, so a subsystem has to be linked
    // before it can be written out.
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(css->lpHProc, TYPE_HPROC));
    copyLHText(record->szProcId, proc->szProcId);
    record->ulCssId = static_cast<int32_t>(css->ulCssId);
    std::memcpy(reinterpret_cast<uint8_t*>(record) + DEV_LIMITS_AT, css->aulDevLimits, sizeof css->aulDevLimits);
    copyLHText(record->szDescription, css->szDescription);
}
