// The workstation-side attributes of strings and their units.
#include <cstring>

#include "di/ietableid.h"
#include "di/stringtp.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// Writes a changed attribute of a string or unit into its model record. Both workers turn away
// anything but an attribute's modify, look the record up by the mismatch's name and pick a branch
// by the attribute's name. A branch that writes logs the record first, and the shared exit then
// settles the mismatch.
constexpr uint16_t kStringNotInstalled = 0x1;

// The bit has the inverse sense: "Yes" clears it, and any other text, the empty one included, sets
// it.
void setStringInstalled(uint16_t* flags, const char* value)
{
    mcf_setFlag(flags, kStringNotInstalled, std::strcmp(value, "Yes") != 0);
}

} // namespace

int32_t applyStringMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyStringMismatch", m))
        return 0;
    auto* hos = static_cast<tagHOS*>(mcf_findByImport(m, IETABLE_STRING, m->name));
    if (hos == nullptr)
        return -1;
    const char* value = mcf_localValue(m);
    const bool byAbbreviation = mcf_attributeIs(m, "PDF AbbrevId");
    if (byAbbreviation || mcf_attributeIs(m, "PDF Name")) {
        tagSTRINGTYPE* type = byAbbreviation ? stringtp_findByAbbrevId(value) : stringtp_find(value);
        if (type == nullptr)
            return -1;
        // Logged only once the type is found, so a failed lookup leaves the record untouched.
        mcf_save(hos);
        hos->lpStringType = type;
    } else if (mcf_attributeIs(m, "Label")) {
        mcf_save(hos);
        mcf_copyText(m, hos->szName, value);
    } else if (mcf_attributeIs(m, "Installed")) {
        mcf_save(hos);
        setStringInstalled(&hos->wFlags, value);
    } else {
        return 0;
    }
    return mcf_succeed(m);
}

int32_t applyUnitMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyUnitMismatch", m))
        return 0;
    auto* unit = static_cast<tagUNIT*>(mcf_findByImport(m, IETABLE_UNIT, m->name));
    if (unit == nullptr)
        return -1;
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Installed")) {
        mcf_save(unit);
        setStringInstalled(&unit->wFlags, value);
    } else if (mcf_attributeIs(m, "Serial number")) {
        mcf_save(unit);
        mcf_copyText(m, unit->szSerial, value);
    } else if (mcf_attributeIs(m, "Label")) {
        mcf_save(unit);
        mcf_copyText(m, unit->szName, value);
    } else {
        // An attribute without a branch changes neither record nor resolution, so 0 alone does not
        // prove a write.
        return 0;
    }
    return mcf_succeed(m);
}
