// String interfaces: made at the position of the string's type that the
// name points to, renamed, and deleted after they leave the device
// interface they were attached to.
#include <string>

#include "di/cable.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieposition.h"
#include "di/ietableid.h"
#include "di/newdel.h"
#include "objs/records.h"
#include "workers.h"

namespace {

int32_t setStringInterfaceAttribute(s_mismatch* m)
{
    void* found = nullptr;
    const int32_t count = findHosInt(m->name, &found);
    if (count == 0 || !mcf_isLive(found))
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    if (count > 1)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    if (!mcf_attributeIs(m, "String Interface Name"))
        return 0;
    auto* hosInt = static_cast<tagHOSINT*>(found);
    mcf_save(hosInt);
    mcf_copyText(m, hosInt->szName, mcf_interfacePart(m->name).c_str());
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

int32_t addStringInterface(s_mismatch* m)
{
    const std::string parent = ie_extractParentKey(m->name);
    void* found = nullptr;
    const int32_t count = ieHash_findObject(IETABLE_STRING, parent, &found);
    if (count == 0 || !mcf_isLive(found))
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    if (count > 1)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    auto* hos = static_cast<tagHOS*>(found);
    const int32_t position = hos_keyPosition(hos, parent, m->name);
    // A position that stands already is not the one asked for.
    if (position < 0 || mcf_count(hos->vlaHosInts) > position)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    hos_changeNumberOfHosInts(hos, position + 1, nullptr);
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

int32_t deleteStringInterface(s_mismatch* m)
{
    auto* hosInt = static_cast<tagHOSINT*>(mcf_findByImport(m, IETABLE_SI, m->name));
    if (hosInt == nullptr)
        return -1;
    // It takes its cable and that of the one after it along.
    if (hosInt->lpDevInt != nullptr)
        hosInt_detach(hosInt);
    else if (hosInt->cm.lpCable != nullptr)
        cable_disconnect(hosInt);
    if (hosInt->lpHos == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    hosInt_destroy(hosInt);
    ieHash_forgetChildKeys();
    return mcf_succeed(m);
}

} // namespace

int32_t applySIMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m,
                           {MISMATCH_SUBOBJECT, addStringInterface, deleteStringInterface, setStringInterfaceAttribute},
                           "applySIMismatch");
}
