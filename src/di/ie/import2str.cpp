// The STRING, SI, UNIT and DEVICE appliers: strings made of the
// description their record names, their interfaces and units made up to
// the position the key names, and host devices put into the unit or string
// their container names.
#include "di/import2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/gentext.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieposition.h"
#include "di/import.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/resync.h"
#include "hi/hsctc.h"
#include "import2rec.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/util.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// The positions an SI name may denote, and the highest unit index.
constexpr int32_t kStrMaxUnitIndex = 255;

struct Import2StrFields {
    int32_t label = import2_field("STRING", "Label");
    int32_t installed = import2_field("STRING", "Installed");
    Import2PdfFields pdf{import2_field("STRING", "PDF Name"), import2_field("STRING", "PDF AbbrevId"),
                         import2_field("STRING", "UPKO device type")};
};
const Import2StrFields& import2StrFields()
{
    static const Import2StrFields fields;
    return fields;
}

struct Import2UnitFields {
    int32_t serial = import2_field("UNIT", "Serial number");
    int32_t label = import2_field("UNIT", "Label");
    int32_t installed = import2_field("UNIT", "Installed");
};
const Import2UnitFields& import2UnitFields()
{
    static const Import2UnitFields fields;
    return fields;
}

template <class T> T* strAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

uint16_t strInstalledFlags(uint16_t flags, bool installed)
{
    return installed ? static_cast<uint16_t>(flags & ~IMPORT2_NOT_INSTALLED)
                     : static_cast<uint16_t>(flags | IMPORT2_NOT_INSTALLED);
}

// The one string the key's first part names (also through one of its
// devices), or the record refused; a switch-internal one is refused with
// the table's own message.
tagHOS* strOfRecord(const ieTableRecord* record, std::string& parent, const char* internalRefusal)
{
    parent = ie_extractParentKey(record->keyText);
    void* found = nullptr;
    const int32_t strings = ieHash_findObject(IETABLE_STRING, parent, &found);
    if (strings == 0) {
        ieErrMgr_recordError(formatString("The string for '%s' does not exist.", record->keyText).c_str(), record);
        return nullptr;
    }
    if (strings > 1) {
        ieErrMgr_recordError(
            formatString("The configuration contains more than one string which matches '%s'.", record->keyText)
                .c_str(),
            record);
        return nullptr;
    }
    auto* hos = static_cast<tagHOS*>(found);
    RECORD_CHECK(hos, TYPE_HOS);
    if (hos_isInternalDirectorDevice(hos)) {
        ieErrMgr_recordError(internalRefusal, record);
        return nullptr;
    }
    return hos;
}

// The first allowed number of interfaces; none when the type lists none.
int32_t strFirstAllowedHosInts(const tagSTRINGTYPE* type)
{
    OclTemplate<void> allowed(8);
    stringtp_getAllowedHosInts(type, allowed.getOclRef());
    return allowed.size() > 0 ? static_cast<int32_t>(reinterpret_cast<intptr_t>(allowed.at(0))) : -1;
}

// The string's interfaces beyond the count deleted, each time the one at
// the count; false when one would not go.
bool strCutHosInts(tagHOS* hos, int32_t count)
{
    while (physrec_count(hos->vlaHosInts) > count)
        if (!hosInt_delete(nullptr, strAt<tagHOSINT>(hos->vlaHosInts, count)))
            return false;
    return true;
}

void strRefuseNoDescription(const ieTableRecord* record)
{
    ieErrMgr_recordError(formatString("No physical description is available for string '%s'.", record->keyText).c_str(),
                         record);
}

} // namespace

LPCSTR import_parseDecimalKeyPart(LPCSTR text, int32_t* number)
{
    LOCALASSERT(text != nullptr && number != nullptr);
    const char* joint = std::strchr(text, ieGetConcatenator());
    const size_t length = joint != nullptr ? static_cast<size_t>(joint - text) : std::strlen(text);
    std::vector<char> part(text, text + length);
    part.push_back('\0');
    gen_trimBlanks(part.data());
    const char* digits = part.data();
    while (digits[0] == '0' && digits[1] != '\0')
        ++digits;
    if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits))
        return nullptr;
    int64_t value = 0;
    for (const char* d = digits; *d != '\0' && value <= std::numeric_limits<int32_t>::max(); ++d)
        value = value * 10 + (*d - '0');
    *number = static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
    return joint != nullptr ? joint + 1 : text + length;
}

void* import_createString(const ieTableRecord* record)
{
    const Import2StrFields& f = import2StrFields();
    const std::vector<tagSTRINGTYPE*> candidates = import2_pdfCandidates(kImport2StringTypes, f.pdf, record, false);
    if (candidates.empty()) {
        strRefuseNoDescription(record);
        return nullptr;
    }
    tagSTRINGTYPE* type = candidates.front();
    tagHOS* hos = hos_create(type, traccess_text(record, f.label));
    RECORD_CHECK(hos, TYPE_HOS);
    const int32_t interfaces = strFirstAllowedHosInts(type);
    if (interfaces >= 0 && !strCutHosInts(hos, interfaces)) {
        hos_destroy(hos);
        ieHash_forgetChildKeys();
        strRefuseNoDescription(record);
        return nullptr;
    }
    hos->wFlags = strInstalledFlags(hos->wFlags, traccess_int(record, f.installed) != 0);
    ieHashTbl_addEntry(IETABLE_STRING, record->keyText, hos);
    return hos;
}

void import_updateString(void* object, const ieTableRecord* record)
{
    auto* hos = static_cast<tagHOS*>(object);
    RECORD_CHECK(hos, TYPE_HOS);
    const Import2StrFields& f = import2StrFields();
    physrec_save(hos);
    if (LPCSTR label = import2_givenText(record, f.label))
        physrec_copyName(hos->szName, label);
    if (import2_given(record, f.installed))
        hos->wFlags = strInstalledFlags(hos->wFlags, traccess_int(record, f.installed) != 0);
    import_applyUserFields(hos, hos->lpUserFields, record);
}

void* import_createSi(const ieTableRecord* record)
{
    std::string parent;
    tagHOS* hos = strOfRecord(record, parent, "SI's for switch-internal strings may not be imported.");
    if (hos == nullptr)
        return nullptr;
    const std::string key = record->keyText;
    const int32_t position = hos_keyPosition(hos, parent, key);
    if (position < 0) {
        ieErrMgr_recordError(
            formatString("The PDF associated with string '%s' does not permit a string interface name of '%s'.",
                         parent.c_str(), key.c_str())
                .c_str(),
            record);
        return nullptr;
    }
    if (physrec_count(hos->vlaHosInts) > position) {
        const std::string existing = iegen_siKey(strAt<tagHOSINT>(hos->vlaHosInts, position), parent);
        ieErrMgr_recordError(formatString("String interface '%s' could not be created because '%s' already occupies "
                                          "this position.",
                                          key.c_str(), existing.c_str())
                                 .c_str(),
                             record);
        return nullptr;
    }
    hos_changeNumberOfHosInts(hos, position + 1, nullptr);
    return strAt<tagHOSINT>(hos->vlaHosInts, position);
}

void import_updateSi(void* object, const ieTableRecord* record)
{
    auto* hosInt = static_cast<tagHOSINT*>(object);
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    if (hosInt->lpHos != nullptr && hos_isInternalDirectorDevice(hosInt->lpHos))
        ieErrMgr_recordError("SI's for switch-internal strings may not be imported.", record);
}

void* import_createUnit(const ieTableRecord* record)
{
    std::string parent;
    tagHOS* hos = strOfRecord(record, parent, "UNIT's for switch-internal strings may not be created.");
    if (hos == nullptr)
        return nullptr;
    const char joint = ieGetConcatenator();
    const char* unitPart = std::strchr(record->keyText, joint);
    int32_t index = -1;
    // A further concatenator leaves no room for a unit key.
    if (unitPart == nullptr || std::strchr(unitPart + 1, joint) != nullptr ||
        import_parseDecimalKeyPart(unitPart + 1, &index) == nullptr) {
        ieErrMgr_recordError(formatString("'%s' is not a valid unit key.", record->keyText).c_str(), record);
        return nullptr;
    }
    if (index > kStrMaxUnitIndex) {
        ieErrMgr_recordError(formatString("Unit '%s' could not be created because the index of %d exceeds allowed "
                                          "maximum of %d.",
                                          record->keyText, index, kStrMaxUnitIndex)
                                 .c_str(),
                             record);
        return nullptr;
    }
    OclTemplate<void> allowed(4);
    if (stringtp_getAllowedUnits(hos->lpStringType, allowed.getOclRef()) == 0) {
        ieErrMgr_recordError("The PDF associated with this string does not allow the number of units to be changed.",
                             record);
        return nullptr;
    }
    // The key names a unit that is there, in a form the lookup did not
    // take (leading zeros): nothing to make.
    if (physrec_count(hos->vlaUnits) > index) {
        const std::string existing = iegen_unitKey(strAt<tagUNIT>(hos->vlaUnits, index), parent);
        ieErrMgr_recordError(formatString("Unit '%s' could not be created because '%s' already occupies this "
                                          "position.",
                                          record->keyText, existing.c_str())
                                 .c_str(),
                             record);
        return nullptr;
    }
    tagUNIT* unit = nullptr;
    while (physrec_count(hos->vlaUnits) < index + 1)
        unit = unit_addToHos(hos, "");
    LOCALASSERT(unit != nullptr && physrec_count(hos->vlaUnits) == index + 1);
    const Import2UnitFields& f = import2UnitFields();
    physrec_copyName(unit->szName, traccess_text(record, f.label));
    physrec_copyName(unit->szSerial, traccess_text(record, f.serial));
    unit->wFlags = strInstalledFlags(unit->wFlags, traccess_int(record, f.installed) != 0);
    return unit;
}

void import_updateUnit(void* object, const ieTableRecord* record)
{
    auto* unit = static_cast<tagUNIT*>(object);
    RECORD_CHECK(unit, TYPE_UNIT);
    const Import2UnitFields& f = import2UnitFields();
    physrec_save(unit);
    if (LPCSTR serial = import2_givenText(record, f.serial))
        physrec_copyName(unit->szSerial, serial);
    if (LPCSTR label = import2_givenText(record, f.label))
        physrec_copyName(unit->szName, label);
    if (import2_given(record, f.installed))
        unit->wFlags = strInstalledFlags(unit->wFlags, traccess_int(record, f.installed) != 0);
    import_applyUserFields(unit, unit->lpUserFields, record);
}

void* import_createDevice(const ieTableRecord* record)
{
    return import2_refuseMissing("DEVICE '%s' does not exist in the UPKO.", record);
}

void import_updateDevice(void* object, const ieTableRecord* record)
{
    auto* hdev = static_cast<tagHDEV*>(object);
    RECORD_CHECK(hdev, TYPE_HDEV);
    static const int32_t volserField = import2_field("DEVICE", "VOLSER");
    static const int32_t containerField = import2_field("DEVICE", "Container");
    if (LPCSTR volser = import2_givenText(record, volserField); volser != nullptr && util_hasLowerCase(volser))
        ieErrMgr_fieldWarning("VOLSER", "This value must be in uppercase.", record);
    // A placed device keeps its place: asked first, since nearly every
    // device is placed and the other questions each read a line of their own.
    if (hdev->lpDevice != nullptr)
        return;
    LPCSTR container = import2_filledText(record, containerField);
    if (hdev->eCFFlag == 'Y' || HDev_isSCTC(hdev) || container == nullptr)
        return;
    void* unit = nullptr;
    const int32_t units = findUnit(container, &unit);
    if (units > 1) {
        ieErrMgr_fieldWarning(
            "Container",
            formatString("The configuration contains more than one %s which matches '%s'.", "UNIT", container).c_str(),
            record);
    } else if (units == 1) {
        RECORD_CHECK(static_cast<tagUNIT*>(unit), TYPE_UNIT);
        HDev_bindToDevice(hdev, device_createInUnit(static_cast<tagUNIT*>(unit)));
    }
    if (hdev->lpDevice != nullptr)
        return;
    void* hos = nullptr;
    const int32_t strings = ieHash_findObject(IETABLE_STRING, container, &hos);
    if (strings == 0) {
        ieErrMgr_fieldWarning("Container",
                              formatString("The %s or %s '%s' does not exist.", "UNIT", "STRING", container).c_str(),
                              record);
    } else if (strings > 1) {
        ieErrMgr_fieldWarning("Container",
                              formatString("The configuration contains more than one %s or %s which matches '%s'.",
                                           "UNIT", "STRING", container)
                                  .c_str(),
                              record);
    } else {
        RECORD_CHECK(static_cast<tagHOS*>(hos), TYPE_HOS);
        OclTemplate<tagHDEV> devices(1);
        devices.add(hdev);
        resync_assignHDevsToString(devices.getOcl(), static_cast<tagHOS*>(hos));
    }
}
