// The user fields of the objects that carry them: the compare names such a
// column "ufi", the field's two-digit number, "=" and the field's title.
#include <cstdlib>
#include <cstring>

#include "di/ietableid.h"
#include "hi/hifind.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// Replaces one user field of a model record. The column gives the field's number and the table
// decides which lookup finds the record; both must be settled before anything is written. The
// lookup hands back the record together with its field slots, because the record is what gets
// logged while the slot is what changes. The old string is then deleted and a non-empty new value
// is stored in its place.
bool ufiTableIs(const s_mismatch* m, const char* table)
{
    return std::strcmp(m->table, table) == 0;
}

// The field's number, 0 for a column that names none of the twenty.
int32_t ufiFieldNumber(const char* column)
{
    // Base 10 is explicit, so a leading zero does not turn the number octal: "ufi08=Owner" gives
    // 8, with the parse stopping at "=".
    const char* digits = column + std::strlen("ufi");
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    if (end == digits || *end != '=' || number < 1 || number > OBJ_USER_FIELD_TITLES)
        return 0;
    return static_cast<int32_t>(number);
}

// One shape for record types that have no common base here; both pointers stay null when no record
// was found.
struct UfiHolder {
    void* record = nullptr;
    tagHEADER** fields = nullptr;
};

// Needs only a member lpUserFields in the record type, so one template serves them all.
template <class T> UfiHolder ufiHolderOf(T* record)
{
    return record != nullptr ? UfiHolder{record, record->lpUserFields} : UfiHolder{};
}

// The record whose fields the mismatch names; *known false for a table
// whose objects carry none. A lookup that fails has failed the mismatch.
UfiHolder findUfiHolder(s_mismatch* m, bool* known)
{
    *known = true;
    const char* name = m->name;
    if (ufiTableIs(m, "CABINET") || ufiTableIs(m, "GeneralBox")) {
        auto* cabinet = static_cast<tagCABINET*>(mcf_findOne(m, IETABLE_CABINET, name));
        // Both kinds share one index, so the name may find the wrong one: a record with
        // lGeneralBox set, reached through "CABINET", compares true with false and fails.
        if (cabinet != nullptr && (cabinet->lGeneralBox != 0) != ufiTableIs(m, "GeneralBox")) {
            mcf_fail(m, "type mismatch: cabinet vs. general box: \"%s\"", name);
            return {};
        }
        return ufiHolderOf(cabinet);
    }
    if (ufiTableIs(m, "CONTRLLR"))
        return ufiHolderOf(static_cast<tagCONTROLLER*>(mcf_findOne(m, IETABLE_CONTROLLER, name)));
    if (ufiTableIs(m, "CONVERTR"))
        return ufiHolderOf(static_cast<tagCONNECTOR*>(mcf_findOne(m, IETABLE_CONVERTER, name)));
    if (ufiTableIs(m, "PATCHPRT"))
        return ufiHolderOf(static_cast<tagCONNECTOR*>(mcf_findOne(m, IETABLE_PATCHPORT, name)));
    if (ufiTableIs(m, "STRING"))
        return ufiHolderOf(static_cast<tagHOS*>(mcf_findOne(m, IETABLE_STRING, name)));
    if (ufiTableIs(m, "XBAR"))
        return ufiHolderOf(static_cast<tagSWITCH*>(mcf_findOne(m, IETABLE_XBAR, name)));
    if (ufiTableIs(m, "UNIT"))
        return ufiHolderOf(static_cast<tagUNIT*>(mcf_findOne(m, IETABLE_UNIT, name)));
    if (ufiTableIs(m, "DIR")) {
        auto* hswitch = static_cast<tagHSWITCH*>(mcf_findOne(m, IETABLE_SWITCH, name));
        // The fields sit on the record behind lpDir, not on the one the index finds; if that
        // pointer is null, the holder is empty although the lookup succeeded.
        return hswitch != nullptr ? ufiHolderOf(hswitch->lpDir) : UfiHolder{};
    }
    if (ufiTableIs(m, "PART")) {
        auto* hpart = static_cast<tagHPART*>(mcf_findOne(m, IETABLE_PARTITION, name));
        return hpart != nullptr ? ufiHolderOf(hpart->lpLpar) : UfiHolder{};
    }
    if (ufiTableIs(m, "PROC")) {
        tagHPROC* hproc = hiHProc_find(name);
        if (hproc == nullptr) {
            mcf_fail(m, "object not found: \"%s\"", name);
            return {};
        }
        return ufiHolderOf(hproc->lpView);
    }
    *known = false;
    return {};
}

} // namespace

int32_t applyUfiMismatch(s_mismatch* m)
{
    const char* column = mcf_attributeName(m);
    // The records hold twenty fields; another number names none of them.
    const int32_t number = ufiFieldNumber(column);
    if (number == 0)
        return mcf_fail(m, "unknown object value: \"%s\"", column);
    bool known = false;
    const UfiHolder holder = findUfiHolder(m, &known);
    // Kept apart from -1: the table carries no user fields, and the mismatch's resolution has not
    // been touched.
    if (!known)
        return -2;
    // A lookup that failed has already left its own message, which is kept; only a found object
    // without the record behind it gets this one.
    if (holder.record == nullptr)
        return m->resolution == MISMATCH_RESOLUTION_FAILED ? -1 : mcf_fail(m, "object not found: \"%s\"", m->name);
    // A reference, so the assignments below land in the record itself; field 8 is slot 7.
    tagHEADER*& field = holder.fields[number - 1];
    mcf_save(holder.record);
    if (field != nullptr) {
        auto* text = reinterpret_cast<tagPSTR*>(field);
        string_saveAndDelete(&text);
        // Without this an empty new value would leave the slot pointing at the deleted string.
        field = nullptr;
    }
    if (m->newValue == nullptr)
        return 0;
    // An empty value stores no string: the slot stays null.
    if (m->newValue[0] != '\0')
        field = reinterpret_cast<tagHEADER*>(string_saveAndAddCut(m->newValue));
    return mcf_succeed(m);
}
