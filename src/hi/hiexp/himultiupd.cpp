/*
 * Sends new serial numbers or descriptions for a mixed list of objects to the host, one family
 * after another in a fixed order. The two lists run in parallel: the text at index i belongs to
 * the object at index i. A step picks out the objects of its family, sends them by a bulk function
 * or singly, and leaves their entries null. The objects list is therefore used up on the way, and
 * after a failure the entries not yet sent are still in it.
 */
#include "hi/himultiupd.h"

#include <cstring>

#include <plat/text.h>

#include "hi/hchpidhost.h"
#include "hi/hcuupdate.h"
#include "hi/hdevhost.h"
#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histatusshown.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"

namespace himultiupd {
namespace {

constexpr int32_t kMultipleTrace = 41220;

// Catalogue numbers of the status texts, one for each family and kind of update.
constexpr int32_t kSerialProcs = 6932;
constexpr int32_t kSerialCus = 6933;
constexpr int32_t kSerialDevs = 6934;
constexpr int32_t kSerialSwitches = 6935;
constexpr int32_t kDescrChpids = 6936;
constexpr int32_t kDescrCus = 6937;
constexpr int32_t kDescrDevs = 6938;
constexpr int32_t kDescrProcs = 6939;
constexpr int32_t kDescrParts = 6940;
constexpr int32_t kDescrSwitches = 6941;

// Fills the record of an object's handle from the object's text.
using Fill = void (*)(void* record, const void* object, const char* text);

// The size comes from the array itself, and lstrcpyn always terminates: a field of 9 keeps at most
// 8 characters. A null text empties the field.
template <size_t N> void cut(char (&field)[N], const char* text)
{
    lstrcpyn(field, text != nullptr ? text : "", static_cast<int>(N));
}

// The present id is also put into the field for the new id, so the record names no other id for
// the processor.
void procSerial(void* record, const void* object, const char* text)
{
    auto* pri = static_cast<LHPRI*>(record);
    cut(pri->szSerial, text);
    cut(pri->szNewProcId, static_cast<const tagHPROC*>(object)->szProcId);
}

void procDescription(void* record, const void* object, const char* text)
{
    auto* pri = static_cast<LHPRI*>(record);
    cut(pri->szDescription, text);
    cut(pri->szNewProcId, static_cast<const tagHPROC*>(object)->szProcId);
}

// As for processors, the present name goes into the field for the new name.
void partDescription(void* record, const void* object, const char* text)
{
    auto* pai = static_cast<LHPAI*>(record);
    cut(pai->szDescription, text);
    cut(pai->szNewName, static_cast<const tagHPART*>(object)->szName);
}

void switchSerial(void* record, const void*, const char* text)
{
    cut(static_cast<LHSWI*>(record)->szSerial, text);
}

void switchDescription(void* record, const void*, const char* text)
{
    cut(static_cast<LHSWI*>(record)->szDescription, text);
}

// One update of a single object: it must come back alone and imply nothing.
int32_t updateOne(tagHOBJ* object, const char* text, Fill fill)
{
    // The object travels as an integer in a list of one, because the access and update calls work
    // on lists.
    OCL one = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(object));
    OCL handles = ocl_new(1);
    int32_t rc = hiAccessForUpdate(one, &handles);
    if (!rh_failed(rc)) {
        LOCALASSERT(ocl_size(handles) == 1);
        // The handle carries the host record of the object; fill changes only the fields
        // concerned, and the rest goes back as the access call delivered it.
        auto* handle = reinterpret_cast<HHObj*>(ocl_at(handles, 0));
        fill(handle->lpLHObj, object, text);
        OCL out = ocl_new(1);
        rc = hiUpdate(handles, &out);
        // The test applies only to a successful call. Two objects in the answer, or one together
        // with the implied-changes bit, both count as an unexpected answer.
        if (!rh_failed(rc) && (ocl_size(out) != 1 || (static_cast<uint32_t>(rc) & HI_RC_IMPLIED_CHANGES) != 0)) {
            // The host's answer breaks the update of one object.
            obuTrace(kMultipleTrace, __FILE__, __LINE__, "one update answered with %ld objects, code %lX",
                     static_cast<long>(ocl_size(out)), static_cast<unsigned long>(rc));
            hiImpUpdate_drop();
            // The call itself succeeded, so the code must be replaced: otherwise updateEach would
            // take the object as done and go on.
            rc = static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
        }
        ocl_del(out);
    }
    ocl_del(handles);
    ocl_del(one);
    return rc;
}

// The objects of the type one by one, each entry null once sent.
int32_t updateEach(OCL objects, OCL texts, uint32_t type, int32_t status, Fill fill)
{
    // A first pass looks for at least one object of the type, so that no status text appears for a
    // family with nothing to send.
    bool any = false;
    for (int32_t i = 0, n = ocl_size(objects); i < n && !any; ++i)
        any = ocl_at(objects, i) != 0 && reinterpret_cast<const tagHEADER*>(ocl_at(objects, i))->type == type;
    if (!any)
        return 0;
    // The object lives until the function returns, which covers the early return on failure as
    // well.
    const HIStatusShown shown(RingString(status));
    for (int32_t i = 0, n = ocl_size(objects); i < n; ++i) {
        auto* object = reinterpret_cast<tagHOBJ*>(ocl_at(objects, i));
        if (object == nullptr || object->hdr.type != type)
            continue;
        // On failure the entry keeps its object, as do the later ones of this type, while those
        // already sent are null.
        if (const int32_t rc = updateOne(object, reinterpret_cast<const char*>(ocl_at(texts, i)), fill); rh_failed(rc))
            return rc;
        ocl_put(objects, i, 0);
    }
    return 0;
}

// One family's step: the families with a request for several objects
// take the status text themselves; the others go one by one.
struct Step {
    // A step uses either several or the pair of type and fill. When several is set, the other two
    // are not looked at and stand as 0 and null.
    int32_t status;
    int32_t (*several)(OCL objects, OCL texts, const char* statusText);
    uint32_t type;
    Fill fill;
};

// The steps in order, the implied-changes bit of any kept; the first
// failure ends them. Every entry must be null at the end.
template <size_t N> int32_t runSteps(OCL objects, OCL texts, const Step (&steps)[N])
{
    LOCALASSERT(ocl_size(objects) == ocl_size(texts));
    int32_t result = 0;
    for (const Step& step : steps) {
        const int32_t rc = step.several != nullptr ? step.several(objects, texts, RingString(step.status))
                                                   : updateEach(objects, texts, step.type, step.status, step.fill);
        if (rh_failed(rc))
            return rc;
        // Codes are combined bit by bit, so an implied-changes bit from one step survives a later
        // step that returns 0.
        result |= rc;
    }
    // An object whose type has no step is caught here: a partition in a list of serial numbers
    // would still be non-null.
    LOCALASSERT(ocl_isNulls(objects));
    return result;
}

constexpr Step kSerialSteps[] = {
    {kSerialProcs, nullptr, TYPE_HPROC, procSerial},
    {kSerialCus, hiHCus_updateSerialNums, 0, nullptr},
    {kSerialDevs, hiHDevs_updateSerialNums, 0, nullptr},
    {kSerialSwitches, nullptr, TYPE_HSWITCH, switchSerial},
};
// CHPIDs and partitions have steps only here, since the serial number table has none for them.
constexpr Step kDescriptionSteps[] = {
    {kDescrChpids, hiHChpids_updateDescriptions, 0, nullptr},
    {kDescrCus, hiHCus_updateDescriptions, 0, nullptr},
    {kDescrDevs, hiHDevs_updateDescriptions, 0, nullptr},
    {kDescrProcs, nullptr, TYPE_HPROC, procDescription},
    {kDescrParts, nullptr, TYPE_HPART, partDescription},
    {kDescrSwitches, nullptr, TYPE_HSWITCH, switchDescription},
};

} // namespace
} // namespace himultiupd

using namespace himultiupd;

int32_t hiHObjs_updateMultipleSerialNums(OCL objects, OCL texts)
{
    return runSteps(objects, texts, kSerialSteps);
}

// Opens the host change for the unit of work first; if that fails, nothing is sent and the list is
// unchanged. Ending or backing out the unit is left to the caller.
int32_t hiHObjs_HOMUOW_updateMultipleSerialNums(OCL objects, OCL texts)
{
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()); rh_failed(rc))
        return rc;
    return hiHObjs_updateMultipleSerialNums(objects, texts);
}

int32_t hiHObjs_updateMultipleDescriptions(OCL objects, OCL texts)
{
    return runSteps(objects, texts, kDescriptionSteps);
}
