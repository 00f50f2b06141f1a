// The user fields of objects and the workstation-side attributes of
// processors, CHPIDs, ports, controllers, control units, strings and units,
// applied to the bundled sample.
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/ietableid.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "sample_apply.h"

namespace maintest {
namespace {

using MismatchLogical = SampleApplyTest;

// An unset field is a null pointer, which is mapped to "" here, so callers can compare texts
// without testing first. This also means that an unset field and an empty one look the same.
std::string userFieldText(tagHEADER* field)
{
    // The slots are declared as tagHEADER* but hold string records, hence the cast before the text
    // is read.
    return field != nullptr ? string_text(reinterpret_cast<tagPSTR*>(field)) : "";
}

TEST_F(MismatchLogical, AUserFieldReachesItsObjectsRecordAndAnUnknownOneWritesNothing)
{
    // A general box made by its own mismatch, to name it by its table.
    s_mismatch* box = object(MISMATCH_ADD, "GeneralBox", "GB01");
    // Applied before the case table is built, because the table reads generalBox->lpUserFields
    // while it is being initialised.
    mcf_applyMismatch(box);
    ASSERT_EQ(box->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    auto* cabinet = find<tagCABINET>(IETABLE_CABINET, "CAB01");
    auto* generalBox = find<tagCABINET>(IETABLE_CABINET, "GB01");
    // A unit is named by its string and its position: DASD07-1 is the string and 5 the unit. Two
    // later rows break this name, one by leaving the unit out and one by asking for unit 99.
    auto* unit = find<tagUNIT>(IETABLE_UNIT, "DASD07-1.5");
    tagHPROC* proc = hiHProc_find("PROCB");
    ASSERT_TRUE(cabinet != nullptr && generalBox != nullptr && unit != nullptr && proc != nullptr);
    const struct {
        const char* table;
        const char* name;
        const char* column;
        const char* value;
        uint8_t resolution;
        // The object's slot array, taken when the table is built and read again after the apply.
        // Null skips the read-back, as in the rows that are refused or left alone.
        tagHEADER** fields;
        const char* message;
    } cases[] = {
        {"CABINET", "CAB01", "ufi07=Owner", "Planning", 3, cabinet->lpUserFields, nullptr},
        {"GeneralBox", "GB01", "ufi07=Owner", "Planning", 3, generalBox->lpUserFields, nullptr},
        {"UNIT", "DASD07-1.5", "ufi01=Location", "Hall B", 3, unit->lpUserFields, nullptr},
        {"PROC", "PROCB", "ufi20=User Field 20", "spare", 3, proc->lpView->lpUserFields, nullptr},
        {"GeneralBox", "CAB01", "ufi07=Owner", "Planning", 5, nullptr,
         "type mismatch: cabinet vs. general box: \"CAB01\""},
        {"UNIT", "DASD07-1", "ufi01=Location", "Hall B", 5, nullptr, "object not found: \"DASD07-1\""},
        {"UNIT", "DASD07-1.99", "ufi01=Location", "Hall B", 5, nullptr, "object not found: \"DASD07-1.99\""},
        {"CABINET", "CAB01", "ufi21=Extra", "Planning", 5, nullptr, "unknown object value: \"ufi21=Extra\""},
        {"CABINET", "CAB01", "ufi00=None", "Planning", 5, nullptr, "unknown object value: \"ufi00=None\""},
        // A cable carries no user fields: taken up, and left.
        {"CABLE", "C0001", "ufi01=Location", "Hall B", 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.name + " " + c.column);
        s_mismatch* m = attribute(c.table, c.name, c.column, c.value);
        expectApplied(m, c.resolution, c.message);
        if (c.fields != nullptr) {
            // The number follows the three letters "ufi" and counts from 1, while the slots count
            // from 0. atoi stops at the equals sign, so "ufi07=Owner" gives 7 and slot 6, and
            // "ufi20=User Field 20" gives 20 and slot 19, the last one.
            const int field = std::atoi(c.column + 3) - 1;
            EXPECT_EQ(userFieldText(c.fields[field]), c.value);
        }
    }
    // Slot 19 is the cabinet's last. The "ufi21" row was refused and must not have ended up there;
    // the "ufi20" row wrote to the processor, not to this cabinet.
    EXPECT_EQ(userFieldText(cabinet->lpUserFields[20 - 1]), "") << "nothing written beyond the twenty";
    // An empty local value clears the field and counts as resolved.
    s_mismatch* cleared = attribute("CABINET", "CAB01", "ufi07=Owner", "");
    mcf_applyMismatch(cleared);
    EXPECT_EQ(cleared->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    // The slot held "Planning" since the first row. The pointer itself is checked because
    // userFieldText would give "" for a field that is merely empty as well.
    EXPECT_EQ(cabinet->lpUserFields[6], nullptr);
}

// The records are looked up once and read again after all rows have been applied, so a value
// checked at the end has also survived the refused rows that came after it.
TEST_F(MismatchLogical, ProcessorsChpidsPortsAndControlUnitsTakeTheirAttributes)
{
    tagHPROC* proc = hiHProc_find("PROCB");
    auto* chpid = find<tagHCHPID>(IETABLE_CHPID, "PROCA.10");
    auto* port = find<tagHPORT>(IETABLE_PORT, "61.00");
    void* cuFound = nullptr;
    // The lookup returns the number of objects found under the name; exactly one is needed before
    // the untyped result may be cast.
    ASSERT_EQ(ieHash_findObject(IETABLE_CU, "1000", &cuFound), 1);
    auto* hcu = static_cast<tagHCU*>(cuFound);
    ASSERT_TRUE(proc != nullptr && chpid != nullptr && port != nullptr);
    // Remembered before any row runs. It is compared after the refused "Fibre" row and before
    // "Serial" is applied further down, which changes it on purpose.
    const int32_t parallel = chpid->lpPath->lInterfaceType;
    const struct {
        const char* table;
        const char* name;
        const char* column;
        const char* value;
        uint8_t resolution;
        const char* message;
    } cases[] = {
        {"PROC", "PROCB", "Short name", "CX", 3, nullptr},
        {"PROC", "PROCZ", "Short name", "CX", 5, "object not found: \"PROCZ\""},
        {"CHPID", "PROCA.10", "Interface type", "Fibre", 5, "unknown object value: \"Fibre\""},
        {"PORT", "61.00", "Interface type", "led", 5, "unknown object value: \"led\""},
        {"PORT", "61.00", "Interface type", "LASER", 3, nullptr},
        {"CU", "1000", "SSID", "00AB", 3, nullptr},
        {"CU", "1000", "SSID", "0G", 5, "unknown object value: \"0G\""},
        {"CU", "9999", "SSID", "0001", 5, "object not found: \"9999\""},
        // Not one of the family's attributes: taken up, and left.
        {"CU", "1000", "Serial number", "123", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.value);
        s_mismatch* m = attribute(c.table, c.name, c.column, c.value);
        expectApplied(m, c.resolution, c.message);
    }
    // The short name is stored in the processor's machine record, not in the processor itself.
    EXPECT_STREQ(HProc_machine(proc)->szAbbrev, "CX");
    EXPECT_EQ(chpid->lpPath->lInterfaceType, parallel) << "an unknown type changes nothing";
    // "LASER" ends up as a bit in the flags of the port's lpDirSoc record, so the bit is tested
    // rather than the whole word.
    EXPECT_NE(port->lpDirSoc->wFlags & DIRSOC_LASER, 0);
    // The text is read as hexadecimal: "00AB" becomes 0xAB, which is 171. The row with "0G"
    // follows it, so this also shows that a refused value leaves the earlier one in place.
    EXPECT_EQ(hcu->lSSID, 0xAB);

    // Kept out of the table because the check above needs the old interface type still in place
    // after the refused value.
    s_mismatch* serial = attribute("CHPID", "PROCA.10", "Interface type", "Serial");
    mcf_applyMismatch(serial);
    EXPECT_EQ(serial->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(chpid->lpPath->lInterfaceType, INTTYPE_SERIAL);

    // An attribute the catalogue does not let be resolved never gets here;
    // an object's add is not the family's.
    s_mismatch* description = attribute("PROC", "PROCB", "Description", "New", MISMATCH_MODIFY);
    // With no flag left in pmrStatus the apply does not try the record at all. That differs from
    // the add below, which is taken up and ends as not implemented.
    description->pmrStatus = 0;
    mcf_applyMismatch(description);
    EXPECT_EQ(description->resolution, MISMATCH_RESOLUTION_NOT_ATTEMPTED);
    s_mismatch* added = object(MISMATCH_ADD, "PROC", "PROCC");
    mcf_applyMismatch(added);
    EXPECT_EQ(added->resolution, MISMATCH_RESOLUTION_NOT_IMPLEMENTED);
}

// One controller is moved through several groupings, and each step starts from the state the step
// before it left. DASD02 and DASD03 begin in the same subsystem; DASD04 serves only to make a name
// ambiguous.
TEST_F(MismatchLogical, AControllerIsGroupedByTheNameOfOneControllerOnly)
{
    auto* dasd02 = find<tagCONTROLLER>(IETABLE_CONTROLLER, "DASD02");
    auto* dasd03 = find<tagCONTROLLER>(IETABLE_CONTROLLER, "DASD03");
    auto* dasd04 = find<tagCONTROLLER>(IETABLE_CONTROLLER, "DASD04");
    ASSERT_TRUE(dasd02 != nullptr && dasd03 != nullptr && dasd04 != nullptr);
    tagSUBSYSTEM* shared = dasd02->lpSubsystem;
    ASSERT_EQ(dasd03->lpSubsystem, shared);
    // The baseline for the steps below: one more after the move to a new subsystem, and this
    // number again after the move back.
    const int32_t subsystems = op_countObjs(TYPE_SUBSYSTEM);

    // With itself: it stays, and its subsystem is labelled afresh.
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(dasd02->vlaSegments, 0));
    undo_save(&segment->hdr);
    // Spoils the label on purpose. Without this it would read the same before and after, and the
    // relabelling could not be seen.
    std::strcpy(segment->szName, "X");
    s_mismatch* itself = attribute("CONTRLLR", "DASD02", "Grouped with", "DASD02");
    mcf_applyMismatch(itself);
    EXPECT_EQ(itself->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(dasd02->lpSubsystem, shared);
    int32_t position = 0;
    // The label depends on the controller's place in its subsystem, so the place is searched for
    // instead of assumed. The search ends because DASD02 is still in the shared subsystem's array,
    // as was just checked.
    while (vla_get(shared->vlaControllers, position) != reinterpret_cast<intptr_t>(dasd02))
        ++position;
    EXPECT_STREQ(segment->szName, subsystp_getSegmentLabel(shared->lpSubsysType, position, 0)) << "relabelled";

    // Two others carry the name: into a new subsystem of its own type.
    ieHashTbl_addEntry(IETABLE_CONTROLLER, "TWIN", dasd03);
    // The index accepts several objects under one name. With two holders, "TWIN" no longer points
    // to one subsystem that DASD02 could join.
    ieHashTbl_addEntry(IETABLE_CONTROLLER, "TWIN", dasd04);
    s_mismatch* twice = attribute("CONTRLLR", "DASD02", "Grouped with", "TWIN");
    mcf_applyMismatch(twice);
    EXPECT_EQ(twice->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_NE(dasd02->lpSubsystem, shared);
    EXPECT_EQ(dasd02->lpSubsystem->lpSubsysType, shared->lpSubsysType);
    // Exactly one more: the shared subsystem still holds DASD03 and stays, while the new one takes
    // over its type.
    EXPECT_EQ(op_countObjs(TYPE_SUBSYSTEM), subsystems + 1);

    // Back with the one that carries DASD03.
    s_mismatch* back = attribute("CONTRLLR", "DASD02", "Grouped with", "DASD03");
    // DASD03 is a unique name and sits in the shared subsystem, so DASD02 returns there and leaves
    // its own subsystem without a controller.
    mcf_applyMismatch(back);
    EXPECT_EQ(dasd02->lpSubsystem, shared);
    EXPECT_EQ(op_countObjs(TYPE_SUBSYSTEM), subsystems) << "the subsystem left empty is gone";

    // A controller name two carry finds none.
    ieHashTbl_addEntry(IETABLE_CONTROLLER, "DASD02", dasd03);
    // This has to come last, since the earlier steps find their controller by the name DASD02. The
    // failure concerns the name and not the attribute: "Installed" with "No" succeeds for DASD01
    // in the next test.
    s_mismatch* ambiguous = attribute("CONTRLLR", "DASD02", "Installed", "No");
    mcf_applyMismatch(ambiguous);
    EXPECT_EQ(ambiguous->resolution, MISMATCH_RESOLUTION_FAILED);
    EXPECT_EQ(message(ambiguous), "object not found: \"DASD02\"");
}

TEST_F(MismatchLogical, ControllerStringAndUnitAttributesAndTypesFoundOrNot)
{
    auto* controller = find<tagCONTROLLER>(IETABLE_CONTROLLER, "DASD01");
    auto* hos = find<tagHOS>(IETABLE_STRING, "DASD01-0");
    auto* unit = find<tagUNIT>(IETABLE_UNIT, "DASD01-0.1");
    ASSERT_TRUE(controller != nullptr && hos != nullptr && unit != nullptr);
    // Both types are remembered first, so that the PDF Name rows can be checked for having left
    // them alone.
    tagSTRINGTYPE* stringType = hos->lpStringType;
    tagSUBSYSTYPE* controllerType = controller->lpSubsystem->lpSubsysType;
    const std::string longSerial(20, '7');
    // The rows run in order on the same records. The string is labelled "First" midway, yet later
    // rows still reach it as DASD01-0 and its unit as DASD01-0.1.
    const struct {
        const char* table;
        const char* name;
        const char* column;
        const char* value;
        uint8_t resolution;
        const char* message;
    } cases[] = {
        {"CONTRLLR", "DASD01", "Installed", "No", 3, nullptr},
        {"CONTRLLR", "DASD01", "Integrated", "Yes", 3, nullptr},
        {"CONTRLLR", "DASD01", "Display class", "Tape", 3, nullptr},
        {"CONTRLLR", "DASD01", "Display class", "Printer", 5, "unknown object value: \"Printer\""},
        {"CONTRLLR", "DASD01", "PDF Name", "No such description", 1, nullptr},
        {"CONTRLLR", "DASD01", "PDF Name", "DASD subsystem", 3, nullptr},
        {"STRING", "DASD01-0", "PDF Name", "No such description", 1, nullptr},
        {"STRING", "DASD01-0", "Label", "First", 3, nullptr},
        {"STRING", "DASD01-0", "Installed", "No", 3, nullptr},
        {"UNIT", "DASD01-0.1", "Label", "U1", 3, nullptr},
        {"UNIT", "DASD01-0.1", "Serial number", longSerial.c_str(), 3,
         "Serial number cut to 16 characters: \"7777777777777777\""},
        {"UNIT", "DASD01-0", "Label", "U1", 5, "object not found: \"DASD01-0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.value);
        s_mismatch* m = attribute(c.table, c.name, c.column, c.value);
        expectApplied(m, c.resolution, c.message);
    }
    EXPECT_EQ(controller->wFlags & 0x3, 0x3) << "not installed, integrated";
    // Set by "Tape". The "Printer" row after it is refused and must not disturb it.
    EXPECT_EQ(controller->wClass, 2);
    // Unchanged after both PDF Name rows: the unknown description is left, and "DASD subsystem"
    // leads to the type the controller already has.
    EXPECT_EQ(controller->lpSubsystem->lpSubsysType, controllerType);
    EXPECT_EQ(hos->lpStringType, stringType) << "no such description";
    EXPECT_STREQ(hos->szName, "First");
    // The flag is stored the other way round: "Installed" with "No" sets the bit.
    EXPECT_EQ(hos->wFlags & 0x1, 0x1);
    EXPECT_STREQ(unit->szName, "U1");
    // Twenty sevens went in and sixteen are kept. The row still counts as succeeded, with a
    // message that tells of the cut.
    EXPECT_STREQ(unit->szSerial, "7777777777777777");
}

} // namespace
} // namespace maintest
