/*
 * Creates, looks up and queries string types, the records that describe units, their devices and
 * their host interfaces. Creation goes through the undo layer, while lookup and ordering go
 * through the shared typeset templates with stringtp_compare as the order. The query functions
 * read counts and labels from a record and bound stored counts by the size of its tables, so a
 * damaged count does not lead past them. Defaults are bounded in turn by the resulting maximum.
 */
#include "di/stringtp.h"

#include "di/diupgrade.h"
#include "objs/undo.h"
#include "typeset.h"

// stringtp_getDeviceUnitIndex() checks positions against the constant alone, so the array must
// have exactly that many elements.
static_assert(sizeof(tagSTRINGTYPE::alDevUnit) / sizeof(int32_t) == STRINGTP_DEVICE_POSITIONS);

tagSTRINGTYPE* stringtp_saveNew()
{
    return reinterpret_cast<tagSTRINGTYPE*>(undo_saveNew(TYPE_STRINGTYPE));
}

// Builds four units of eight devices, 32 in all, and four lettered interfaces, each allowed. The
// unit index upgrade runs after these are filled in.
tagSTRINGTYPE* stringtp_createDefault()
{
    constexpr int32_t UNITS = 4;
    constexpr int32_t DEVICES = 8;
    constexpr int32_t INTERFACES = 4;
    tagSTRINGTYPE* type = stringtp_saveNew();
    typeset_makeBuiltIn(type, STRINGTP_DEFAULT_NAME);
    type->lUnitCount = UNITS;
    type->lDefaultUnits = 1;
    for (int32_t u = 0; u < UNITS; ++u)
        type->aUnits[u].lDevices = DEVICES;
    type->lIntCount = INTERFACES;
    type->lDefaultInts = 1;
    for (int32_t i = 0; i < INTERFACES; ++i) {
        typeset_setLetterLabel(type->aInts[i].szLabel, i);
        type->aInts[i].lAllowed = 1;
    }
    diUpgradeOneStringTypeUnitIndex(type);
    return type;
}

int32_t stringtp_compare(intptr_t a, intptr_t b)
{
    const auto* x = reinterpret_cast<const tagSTRINGTYPE*>(a);
    const auto* y = reinterpret_cast<const tagSTRINGTYPE*>(b);
    // Both flags are reduced to 0 or 1 first, so two different nonzero values count as equal and
    // the difference is -1, 0 or 1.
    return typeset_compare(x, y, int32_t{x->lTwoHeaded != 0} - int32_t{y->lTwoHeaded != 0});
}

int32_t stringtp_allSet(OCL* list)
{
    return typeset_allSet<tagSTRINGTYPE>(list, TYPE_STRINGTYPE, stringtp_compare);
}

int32_t stringtp_unitTypeSet(OCL* list, const char* unitType)
{
    return typeset_unitTypeSet<tagSTRINGTYPE>(list, unitType, TYPE_STRINGTYPE, stringtp_compare);
}

tagSTRINGTYPE* stringtp_find(const char* name)
{
    return typeset_find<tagSTRINGTYPE>(name, TYPE_STRINGTYPE, stringtp_compare);
}

tagSTRINGTYPE* stringtp_findByAbbrevId(const char* id)
{
    return typeset_findByAbbrevId<tagSTRINGTYPE>(id, TYPE_STRINGTYPE, stringtp_compare);
}

int32_t stringtp_getColumns(const tagSTRINGTYPE* type)
{
    return type->lColumns < 1 ? 1 : type->lColumns;
}

int32_t stringtp_getMaxUnits(const tagSTRINGTYPE* type)
{
    return typeset_bounded(type->lUnitCount, typeset_capacity(type->aUnits));
}

int32_t stringtp_getDefUnits(const tagSTRINGTYPE* type)
{
    return typeset_bounded(type->lDefaultUnits, stringtp_getMaxUnits(type));
}

int32_t stringtp_getAllowedUnits(const tagSTRINGTYPE* type, OCL* list)
{
    // With lExactly set, nothing is added to the list and the result is 0.
    if (type->lExactly != 0)
        return 0;
    int32_t units = stringtp_getMaxUnits(type);
    // Units have no allowed flags here: a maximum of 3 adds 1, 2 and 3.
    for (int32_t count = 1; count <= units; ++count)
        *list = ocl_add(*list, count);
    return units;
}

const char* stringtp_getUnitLabel(const tagSTRINGTYPE* type, int32_t u)
{
    return typeset_entryLabel(type->aUnits, type->lUnitCount, u);
}

int32_t stringtp_getMaxDevices(const tagSTRINGTYPE* type, int32_t u)
{
    int32_t index = typeset_nearestChildIndex(0, type->lUnitCount, u, typeset_capacity(type->aUnits));
    return typeset_valueAt(type->aUnits, index, &STRTYPEUNIT::lDevices);
}

int32_t stringtp_getDeviceUnitIndex(const tagSTRINGTYPE* type, int32_t position)
{
    LOCALASSERT(position >= 0);
    if (position >= STRINGTP_DEVICE_POSITIONS)
        return -1;
    // A damaged record may name a unit the type does not have.
    int32_t unit = type->alDevUnit[position];
    // Returns -1 both for this case and for a position past the table.
    return unit >= 0 && unit < stringtp_getMaxUnits(type) ? unit : -1;
}

int32_t stringtp_getMaxHosInts(const tagSTRINGTYPE* type)
{
    return typeset_bounded(type->lIntCount, typeset_capacity(type->aInts));
}

int32_t stringtp_getDefHosInts(const tagSTRINGTYPE* type)
{
    return typeset_bounded(type->lDefaultInts, stringtp_getMaxHosInts(type));
}

int32_t stringtp_getAllowedHosInts(const tagSTRINGTYPE* type, OCL* list)
{
    return typeset_appendAllowed(list, type->aInts, 0, type->lIntCount);
}

const char* stringtp_getHosIntLabel(const tagSTRINGTYPE* type, int32_t i)
{
    return typeset_entryLabel(type->aInts, type->lIntCount, i);
}
