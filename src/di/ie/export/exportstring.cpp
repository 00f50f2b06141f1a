// The export of the strings with their units and interfaces.
#include "di/export.h"

#include <string>

#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/exportnames.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/traccess.h"
#include "exportint.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

using iecat::fieldIndex;

constexpr int32_t EXF_STRING_TAG = fieldIndex(IETABLE_STRING, "Tag");
constexpr int32_t EXF_STRING_DEVICE_TYPE = fieldIndex(IETABLE_STRING, "UPKO device type");
constexpr int32_t EXF_STRING_ABBREV = fieldIndex(IETABLE_STRING, "PDF AbbrevId");
constexpr int32_t EXF_STRING_PDF_NAME = fieldIndex(IETABLE_STRING, "PDF Name");
constexpr int32_t EXF_STRING_LABEL = fieldIndex(IETABLE_STRING, "Label");
constexpr int32_t EXF_STRING_INSTALLED = fieldIndex(IETABLE_STRING, "Installed");

constexpr int32_t EXF_UNIT_TAG = fieldIndex(IETABLE_UNIT, "Tag");
constexpr int32_t EXF_UNIT_SERIAL = fieldIndex(IETABLE_UNIT, "Serial number");
constexpr int32_t EXF_UNIT_LABEL = fieldIndex(IETABLE_UNIT, "Label");
constexpr int32_t EXF_UNIT_INSTALLED = fieldIndex(IETABLE_UNIT, "Installed");

constexpr int32_t EXF_SI_NAME = fieldIndex(IETABLE_SI, "Interface name");
constexpr int32_t EXF_SI_UNIQUE_KEY = fieldIndex(IETABLE_SI, "Unique Key");

// The same bit is tested in the wFlags of strings and of units.
constexpr uint16_t kNotInstalled = 0x1;

// CF and SCTC containers are kept as strings too but get no line in the string table.
bool exportIsOrdinaryString(const tagHOS* hos)
{
    return !hos_isCFContainer(hos) && !hos_isSCTCContainer(hos);
}

// Decides whether units and interfaces may be exported under this string. The null test comes
// first, as the later calls need a string.
bool exportIsExportableString(const tagHOS* hos)
{
    if (hos == nullptr || !exportIsOrdinaryString(hos))
        return false;
    const std::string tag = export_stringTag(hos);
    // A tag must stand for one string: a count of 2 refuses both holders. It must also be free of
    // the concatenator.
    return ieHashTbl_countEntries(IETABLE_STRING, tag) <= 1 && tag.find(ieGetConcatenator()) == std::string::npos;
}

using ExportableStrings = ExportLastAnswer<tagHOS>;

// Writes the line of one string, its fields in catalogue order as ExportLine demands. Containers,
// tags refused by the concatenator check and keys that do not fit give no line.
bool exportFillString(ExportLine& line, const tagHOS* hos)
{
    if (!exportIsOrdinaryString(hos))
        return false;
    const std::string tag = export_stringTag(hos);
    if (export_checkConcatenator(IETABLE_STRING, tag) == 0)
        return false;
    if (!line.key(EXF_STRING_TAG, tag, tag))
        return false;
    // A string without a device skips this field, and the line fills the gap with the field's
    // empty form. The same holds below for a string without a type.
    if (const tagHDEV* first = export_firstHDev(hos))
        line.text(EXF_STRING_DEVICE_TYPE, getDEVICEType(first));
    if (hos->lpStringType != nullptr) {
        line.text(EXF_STRING_ABBREV, fieldView(hos->lpStringType->szAbbrev));
        line.text(EXF_STRING_PDF_NAME, fieldView(hos->lpStringType->szName));
    }
    line.text(EXF_STRING_LABEL, fieldView(hos->szName));
    line.number(EXF_STRING_INSTALLED, (hos->wFlags & kNotInstalled) != 0 ? 0 : 1);
    line.userFields(hos->lpUserFields);
    return true;
}

} // namespace

// The key is built from the unit and its string's tag, so a unit must have a string when this is
// called.
std::string export_unitKey(const tagUNIT* unit)
{
    return iegen_unitKey(unit, export_stringTag(unit->lpHos));
}

namespace {

bool exportFillUnit(ExportLine& line, const tagUNIT* unit, ExportableStrings& strings)
{
    // The string is tested before the key is made, because the key needs the string's tag.
    if (!strings.of(unit->lpHos))
        return false;
    const std::string key = export_unitKey(unit);
    if (!line.key(EXF_UNIT_TAG, key, key))
        return false;
    line.text(EXF_UNIT_SERIAL, fieldView(unit->szSerial));
    line.text(EXF_UNIT_LABEL, fieldView(unit->szName));
    line.number(EXF_UNIT_INSTALLED, (unit->wFlags & kNotInstalled) != 0 ? 0 : 1);
    line.userFields(unit->lpUserFields);
    return true;
}

// Writes the line of one interface, if its string may be exported and is not an internal director
// device.
bool exportFillSi(ExportLine& line, const tagHOSINT* hosInt, ExportableStrings& strings)
{
    const tagHOS* hos = hosInt->lpHos;
    if (!strings.of(hos) || hos_isInternalDirectorDevice(hos))
        return false;
    const std::string& key = *export_keyOf(IETABLE_SI, hosInt);
    export_checkUniqueOf(IETABLE_SI, hosInt);
    // Name first, then the prefixed form: key X gives SI:X. The second is tried only if the first
    // was accepted.
    return line.key(EXF_SI_NAME, key, key) && line.key(EXF_SI_UNIQUE_KEY, "SI:" + key, key);
}

} // namespace

int32_t export_strings(ieExportFile* file)
{
    return export_eachLine<tagHOS>(file, IETABLE_STRING, TYPE_HOS, exportFillString);
}

int32_t export_units(ieExportFile* file)
{
    // One object serves the whole table. The lambda holds it by reference, so it must live until
    // export_eachLine returns.
    ExportableStrings strings(exportIsExportableString);
    return export_eachLine<tagUNIT>(file, IETABLE_UNIT, TYPE_UNIT, [&strings](ExportLine& line, const tagUNIT* unit) {
        return exportFillUnit(line, unit, strings);
    });
}

int32_t export_sis(ieExportFile* file)
{
    // Separate from the one in export_units: no answer is carried from one table to the other.
    ExportableStrings strings(exportIsExportableString);
    return export_eachLine<tagHOSINT>(
        file, IETABLE_SI, TYPE_HOSINT,
        [&strings](ExportLine& line, const tagHOSINT* hosInt) { return exportFillSi(line, hosInt, strings); });
}
