/*
 * Checks the rules that the column lookups share across lists: how list name and row kind choose
 * the answer, and which input ends in an internal failure. The rest covers the helpers beside
 * them, for user fields, partition number columns, object lists, sensed descriptors and bit texts.
 * Rows are records of the fixture's host model, changed directly between lookups, so within a test
 * the order of changes and expectations matters.
 */
#include "di/columns.h"

#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"
#include "di/machine.h"
#include "hi/hilink.h"
#include "objs/msgcat.h"
#include "objs/undo.h"

namespace {

class Columns : public kwbtest::ColumnsTest {};

TEST_F(Columns, AListOfNoKnownNameGoesByTheRowKind)
{
    tagHCU* cu = host.cu(0x0123, "3990");
    tagHSWITCH* sw = host.hswitch(0x1A);
    // The same column name, different kinds: each answers its own text.
    EXPECT_EQ(text("Anything", "ID", cu), "0123");
    // A switch number is written with two hex digits, a control unit number with four.
    EXPECT_EQ(text("Anything", "ID", sw), "1A");
    // No model is set here, so the type stands without a dash and model.
    EXPECT_EQ(text("Control Unit", "Type", cu), "3990");
}

TEST_F(Columns, AMachineRowStandsForItsFirstCurrentProcessor)
{
    tagHPROC* p = boundProc("PROC1");
    std::strcpy(p->szProcUnit, "2964");
    std::strcpy(p->szProcModel, "N30");
    // The row is the machine, not the processor; boundProc has put PROC1 on it, and the three
    // texts below come from that processor.
    const tagMACHINE* m = HProc_machine(p);
    EXPECT_EQ(text("Processor", "Type", m), "2964-N30");
    EXPECT_EQ(text("Processor", "Object", m), "PROC1");
    EXPECT_EQ(text("Processor", "Object Type", m), "Processor");
}

TEST_F(Columns, NullRowsUnknownKindsAndUnknownColumnsAreInternalFailures)
{
    // Has to stay in scope for the whole test: it lets the test go on after each expected failure,
    // so that several can be checked in a row.
    kwbtest::ThrowingFatalEnd hook;
    tagHCU* cu = host.cu(0x0100);
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Control Unit", "ID", nullptr));
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardBoolValue("Control Unit", "Blocked", nullptr));
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardNumericValue("Control Unit", "Class", nullptr));
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Switch", "No such column", host.hswitch(1)));
    // The column name exists, but for switches; it means nothing in a list of control units.
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardNumericValue("Control Unit", "Installed ports", cu));
    // A cable is no row kind of the lookup by type code.
    tagCABLE* cable = record<tagCABLE>(TYPE_CABLE);
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Something", "ID", cable));
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardBoolValue("Something", "ID", cable));
}

TEST_F(Columns, UserFieldsReadTheRecordThatHoldsThemAndNeverSetIsEmpty)
{
    tagHPROC* p = boundProc("PROC1");
    tagVIEW* view = p->lpView;
    ASSERT_NE(view, nullptr);
    tagPSTR* saved = string_saveAndAddCut("rack 7");
    // The slots are typed as header pointers, so the saved string needs the cast. The view holds
    // the fields, which is why the processor and its machine both find the text.
    view->lpUserFields[3] = reinterpret_cast<tagHEADER*>(saved);
    EXPECT_STREQ(columns_getUserFieldTextValue(p, 3), "rack 7");
    EXPECT_STREQ(columns_getUserFieldTextValue(HProc_machine(p), 3), "rack 7");
    // Slot 19 is the last valid one and 20 the first refused below. A valid slot that was never
    // set gives an empty string, not null.
    for (int32_t field : {0, 4, 19}) {
        const char* value = columns_getUserFieldTextValue(p, field);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, "");
    }
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(columns_getUserFieldTextValue(p, 20));
    EXPECT_INTERNAL_FAILURE(columns_getUserFieldTextValue(p, -1));
    // A valid field number does not help when the row is of a kind without user fields.
    EXPECT_INTERNAL_FAILURE(columns_getUserFieldTextValue(host.cu(0x0100), 0));
}

TEST_F(Columns, PartitionNumberColumnsAreOneOrTwoHexDigits)
{
    const struct {
        const char* name;
        bool expected;
    } cases[] = {{"1", true},  {"F", true},    {"3F", true}, {"40", true},
                 {"G", false}, {"100", false}, {"", false},  {"ID", false}};
    for (const auto& c : cases)
        EXPECT_EQ(columns_isPartitionNumberField(c.name), c.expected) << c.name;
}

TEST_F(Columns, AnObjectListIsSortedByShortTextAndLeavesTheCollectionSorted)
{
    tagHCU* cus[] = {host.cu(0x200), host.cu(0x100), host.cu(0x300)};
    OCL list = ocl_new(4);
    // ocl_add hands back the list to use from then on, so its result must replace the old value.
    for (tagHCU* cu : cus)
        list = ocl_add(list, reinterpret_cast<intptr_t>(cu));
    EXPECT_STREQ(columns_objectListText(list), "0100 0200 0300");
    // The units went in as 200, 100, 300. Finding cus[1] first shows that the sort changed the
    // caller's list itself and not a copy.
    EXPECT_EQ(ocl_at(list, 0), reinterpret_cast<intptr_t>(cus[1]));
    EXPECT_EQ(ocl_at(list, 1), reinterpret_cast<intptr_t>(cus[0]));
    EXPECT_EQ(ocl_at(list, 2), reinterpret_cast<intptr_t>(cus[2]));
    ocl_del(list);
    OCL none = ocl_new(1);
    EXPECT_STREQ(columns_objectListText(none), "");
    ocl_del(none);
}

TEST_F(Columns, ADeletedHostObjectCountsAsEmptyText)
{
    tagHCU* cu = host.cu(0x0100);
    EXPECT_STREQ(columns_shortText(cu), "0100");
    // Only the status bit changes; the number 0100 is still in the record, yet the text becomes
    // empty.
    cu->wStatus |= HOBJS_DELETED;
    EXPECT_STREQ(columns_shortText(cu), "");
}

TEST_F(Columns, AnObjectListTooLongForItsTextIsCutAfterItsLastWholeItem)
{
    // 500 control units of 4 digits and a blank each: 2499 characters.
    OCL list = ocl_new(512);
    for (uint32_t n = 0; n < 500; ++n)
        list = ocl_add(list, reinterpret_cast<intptr_t>(host.cu(0x1000 + n)));
    // Copied into a string of its own, so the checks do not depend on the buffer that the lookup
    // returned.
    const std::string textOut = columns_objectListText(list);
    ocl_del(list);
    EXPECT_LE(textOut.size(), static_cast<size_t>(RINGSTRING_SIZE - 1));
    // N items of four digits with blanks between them take 5N - 1 characters, for example 14 for
    // three, so a whole last item leaves remainder 4.
    EXPECT_EQ(textOut.size() % 5, 4u) << "ends after a whole item";
    EXPECT_EQ(textOut.substr(0, 10), "1000 1001 ");
    EXPECT_NE(textOut.back(), ' ');
}

TEST_F(Columns, DescriptorTextsAreEmptyForAnAbsentDescriptor)
{
    uint8_t ned[32];
    sense(ned, 0x10, 4, "");
    // The first byte alone makes the descriptor absent. Class code 4 and the tag byte 0x12 stay
    // filled, so the empty class and tag texts cannot come from zero fields.
    ned[0] = 0xFF;
    ned[30] = 0x12;
    EXPECT_FALSE(columns_descriptorPresent(ned));
    EXPECT_STREQ(columns_descriptorIdText(ned), "");
    EXPECT_STREQ(columns_descriptorClassText(ned), "");
    EXPECT_STREQ(columns_descriptorTagText(ned), "");
}

TEST_F(Columns, DescriptorTextsOfAPresentDescriptor)
{
    uint8_t ned[32];
    sense(ned, 0x10, 4, "002107", 0x1A2B);
    // Class code 4 has two meanings: this text takes it as a coupling facility, the device class
    // text on the next line as unit record output.
    EXPECT_STREQ(columns_descriptorClassText(ned), "Coupling facility");
    EXPECT_STREQ(columns_descriptorDeviceClassText(ned), "Unit record output");
    EXPECT_STREQ(columns_descriptorIdText(ned), "002107");
    EXPECT_STREQ(columns_descriptorTagText(ned), "1A2B");
    // Flags 0x20: a node descriptor that is not current.
    sense(ned, 0x20, 1, "2107");
    EXPECT_STREQ(columns_descriptorIdText(ned), "2107 [Not current]");
    EXPECT_STREQ(columns_descriptorClassText(ned), "DASD");
}

TEST_F(Columns, BitTextsAreFourGroupsOfEightDigitsEachFollowedByABlank)
{
    uint8_t ned[32] = {0x80, 0x01, 0xFF, 0x00};
    EXPECT_STREQ(columns_descriptorStartBits(ned), "10000000 00000001 11111111 00000000 ");
    // Digits run from the highest bit down, so bit 30 is the second digit and bit 0 the last one
    // before the closing blank.
    EXPECT_STREQ(columns_statusBitText(0x40000001), "01000000 00000000 00000000 00000001 ");
    // Four groups of eight digits and a blank make 4 * 9 = 36 characters, also for zero.
    EXPECT_EQ(std::string(columns_statusBitText(0)).size(), 36u);
}

} // namespace
