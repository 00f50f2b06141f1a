/*
 * Answers what a list shows in a column for a row, as text, truth value or number, by routing to
 * the column function for that kind of row. The list name is looked at first, because some lists
 * pass something other than a record as the object; after that the type code in the record's
 * header decides. Text lookups by type first swap some rows for the record that stands for them.
 * User fields are found separately, through the record that holds them. A kind of row without a
 * case ends in an assertion.
 */
#include "di/columns.h"

#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/machine.h"
#include "di/sctctable.h"
#include "objs/pstring.h"
#include "objs/util.h"

namespace {

OBJTYPEID rowType(const void* object)
{
    // Reads the object as a record header, so it must not be called for the serial CTC lists,
    // whose object is a row number and not an address.
    return static_cast<const tagHEADER*>(object)->type;
}

bool is(const char* list, const char* name)
{
    return std::strcmp(list, name) == 0;
}

// Rows whose kind stands for another: a director for its host switch, a
// physical partition for its host partition, a machine for its first host
// processor in the current UPKO.
const void* standIn(const void* object)
{
    // Replaces one step only: the host partition found for a physical one is not looked at again.
    // The result is null if the record has no counterpart, which the caller has to check.
    switch (rowType(object)) {
    case TYPE_DIR:
        return static_cast<const tagDIR*>(object)->lpHSwitch;
    case TYPE_LPAR:
        return static_cast<const tagLPAR*>(object)->lpHPart;
    case TYPE_MACHINE:
        return machine_firstCurrentHProc(static_cast<const tagMACHINE*>(object));
    default:
        return object;
    }
}

template <class T> const T* as(const void* object)
{
    // Checks for null but not for the kind of record; the list name or type code must have settled
    // that before the cast.
    LOCALASSERT(object != nullptr);
    return static_cast<const T*>(object);
}

// The serial CTC lists pass the row number, counted from 1, for the object.
int32_t rowOf(const void* object)
{
    // Row 1 arrives as the pointer value 1 and becomes index 0. Counting from 1 keeps the first
    // row from looking like a null object, which columns_getNonstandardTextValue refuses.
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(object)) - 1;
}

// Sets answered to false when the list name is not one of its own. The flag is needed because a
// null text alone could not tell an unknown list from what a column function returned. Nothing
// here reads the object's header, as it need not have one.
const char* byListName(const char* list, const char* column, const void* object, bool* answered)
{
    *answered = true;
    if (is(list, "System"))
        return columnsSystem_text(column, static_cast<const OSystem*>(object));
    if (is(list, "C2C Connection"))
        return SCTCList::instance().getc2cColumnText(rowOf(object), column);
    if (is(list, "I2I Connection"))
        return SCTCList::instance().geti2iColumnText(rowOf(object), column);
    if (is(list, "Cable") || is(list, "Assign Cable"))
        return columnsCable_text(column, object);
    if (is(list, "CHPID in processor"))
        return columnsChpidInProc_text(column, as<tagPATH>(object));
    if (is(list, "Port in director"))
        return columnsPortInDir_text(column, as<tagHPORT>(object));
    if (is(list, "Control Unit in ctrllr"))
        return columnsCuInCtrl_text(column, as<tagHCU>(object));
    if (is(list, "Priming utility - SN"))
        return columnsPrimingSN_text(column, object);
    if (is(list, "Priming utility - VOLSER"))
        return columnsPrimingVolser_text(column, object);
    if (is(list, "Coupling Facility Connection"))
        return columnsCF_text(column, object);
    if (is(list, "TWIL Connection"))
        return columnsTwil_text(column, object);
    if (is(list, "Channel Subsystem"))
        return columnsCss_text(list, column, as<tagHCS>(object));
    if (is(list, "MCF"))
        return columnsMcf_text(column, static_cast<const s_mismatch*>(object));
    if (is(list, "Control Unit Type") || is(list, "Device Type") || is(list, "Processor Type"))
        return columnsTypeList_text(list, column, object);
    if (is(list, "Configuration Package") || is(list, "Configuration Package Content") ||
        is(list, "Configuration Package Object"))
        return columnsPackage_text(list, column, object);
    if (is(list, "Autoconfiguration Controller") || is(list, "Autoconfiguration Control Unit") ||
        is(list, "Autoconfiguration Device"))
        return columnsNubo_text(list, column, object);
    *answered = false;
    return nullptr;
}

const char* byTypeCode(const char* list, const char* column, const void* object)
{
    // Has to come before the null check and the switch, as both work on the replacement. A
    // TYPE_DIR row, for example, becomes its host switch and is answered by columnsSwitch_text;
    // hence there are no cases for TYPE_DIR, TYPE_LPAR and TYPE_MACHINE.
    object = standIn(object);
    LOCALASSERT(object != nullptr);
    switch (rowType(object)) {
    case TYPE_CONNECTOR:
        return columnsConnector_text(column, as<tagCONNECTOR>(object));
    case TYPE_CONTROLLER:
        return columnsController_text(column, as<tagCONTROLLER>(object));
    case TYPE_HSWITCH:
        return columnsSwitch_text(column, as<tagHSWITCH>(object));
    case TYPE_HCU:
        return columnsCu_text(column, as<tagHCU>(object));
    case TYPE_HDEV:
        return columnsDev_text(column, as<tagHDEV>(object));
    case TYPE_HOPSYS:
        return columnsOpsys_text(column, as<tagHOPSYS>(object));
    case TYPE_HOS:
        return columnsString_text(column, as<tagHOS>(object));
    case TYPE_HPART:
        return columnsPart_text(column, as<tagHPART>(object));
    case TYPE_HPORT:
        return columnsPort_text(column, as<tagHPORT>(object));
    case TYPE_HPROC:
        return columnsProc_text(column, as<tagHPROC>(object));
    case TYPE_PATH:
        return columnsPath_text(column, as<tagPATH>(object));
    case TYPE_SWITCH:
        return columnsXbar_text(column, as<tagSWITCH>(object));
    case TYPE_UNIT:
        return columnsUnit_text(column, as<tagUNIT>(object));
    case TYPE_CABINET:
        return columnsCabinet_text(column, as<tagCABINET>(object));
    case TYPE_HCS:
        return columnsCss_text(list, column, as<tagHCS>(object));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The user fields of the row: of the record that holds them for its kind.
tagHEADER* const* userFieldsOf(const void* object)
{
    // Goes the opposite way to standIn: user fields belong to the physical records, so a host
    // partition, switch or processor passes the question on to the record it is linked to. A
    // machine takes two steps, first to its first current host processor and then to that
    // processor's view.
    switch (rowType(object)) {
    case TYPE_CONNECTOR:
        return as<tagCONNECTOR>(object)->lpUserFields;
    case TYPE_CONTROLLER:
        return as<tagCONTROLLER>(object)->lpUserFields;
    case TYPE_HOS:
        return as<tagHOS>(object)->lpUserFields;
    case TYPE_SWITCH:
        return as<tagSWITCH>(object)->lpUserFields;
    case TYPE_UNIT:
        return as<tagUNIT>(object)->lpUserFields;
    case TYPE_CABINET:
        return as<tagCABINET>(object)->lpUserFields;
    case TYPE_LPAR:
        return as<tagLPAR>(object)->lpUserFields;
    case TYPE_DIR:
        return as<tagDIR>(object)->lpUserFields;
    case TYPE_VIEW:
        return as<tagVIEW>(object)->lpUserFields;
    case TYPE_HPART:
        return userFieldsOf(as<tagHPART>(object)->lpLpar);
    case TYPE_HSWITCH:
        return userFieldsOf(as<tagHSWITCH>(object)->lpDir);
    case TYPE_HPROC:
        return userFieldsOf(as<tagHPROC>(object)->lpView);
    case TYPE_MACHINE:
        // The cast stops with an assertion if the machine has no host processor in the current
        // UPKO.
        return userFieldsOf(as<tagHPROC>(machine_firstCurrentHProc(as<tagMACHINE>(object))));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

const char* columns_getNonstandardTextValue(const char* list, const char* column, const void* object)
{
    LOCALASSERT(object != nullptr);
    bool answered = false;
    const char* text = byListName(list, column, object, &answered);
    // The type code is read only if no list name matched; for the serial CTC lists it would mean
    // reading memory at a row number.
    return answered ? text : byTypeCode(list, column, object);
}

int32_t columns_getNonstandardBoolValue(const char* list, const char* column, const void* object)
{
    LOCALASSERT(object != nullptr);
    if (is(list, "System"))
        return columnsSystem_bool(column, static_cast<const OSystem*>(object));
    if (is(list, "Coupling Facility Connection"))
        return columnsCF_bool(column, object);
    switch (rowType(object)) {
    case TYPE_HCU:
        return columnsCu_bool(column, as<tagHCU>(object));
    case TYPE_HPORT:
        return columnsPort_bool(column, as<tagHPORT>(object));
    case TYPE_PATH:
        return columnsPath_bool(column, as<tagPATH>(object));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

double columns_getNonstandardNumericValue(const char* list, const char* column, const void* object)
{
    LOCALASSERT(object != nullptr);
    if (is(list, "Cable") || is(list, "Assign Cable"))
        return columnsCable_number(column, object);
    if (is(list, "CHPID in processor"))
        return columnsChpidInProc_number(column, as<tagPATH>(object));
    switch (rowType(object)) {
    case TYPE_HCU:
        return columnsCu_number(column, as<tagHCU>(object));
    case TYPE_HSWITCH:
        return columnsSwitch_number(column, as<tagHSWITCH>(object));
    case TYPE_HPROC:
        return columnsProc_number(column, as<tagHPROC>(object));
    case TYPE_PATH:
        return columnsPath_number(column, as<tagPATH>(object));
    case TYPE_HCS:
        return columnsCss_number(column, as<tagHCS>(object));
    case TYPE_CABINET:
        return columnsCabinet_number(column, as<tagCABINET>(object));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The field index runs from 0 to 19. The slots are typed as record headers but hold strings, hence
// the cast; an empty slot gives the text of columnsEmpty() and not null.
const char* columns_getUserFieldTextValue(const void* object, int32_t field)
{
    LOCALASSERT(object != nullptr);
    LOCALASSERT(field >= 0 && field < 20);
    tagHEADER* text = userFieldsOf(object)[field];
    return text != nullptr ? string_text(reinterpret_cast<tagPSTR*>(text)) : columnsEmpty();
}

bool columns_isPartitionNumberField(const char* column)
{
    // A std::string must not be built from a null pointer, so null is turned into the empty name,
    // which is then rejected.
    const std::string name = column != nullptr ? column : "";
    if (name.empty() || name.size() > 2)
        return false;
    // One or two hex digits make a partition number: "A" and "1F" pass, "1G" fails here and "100"
    // has already failed on its length.
    return isHex(name);
}
