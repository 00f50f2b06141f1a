#include "di/import2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "import_fixture.h"
#include "objs/pstring.h"
#include "objs/vla.h"

namespace {

using Strings = std::vector<std::string>;

class StringTablesTest : public kwbtest::ImportStepTest<kwbtest::fileStrings> {
protected:
    void SetUp() override
    {
        ImportStepTest::SetUp();
        builtIn = stringtp_createDefault();
    }
    void again()
    {
        TearDown();
        SetUp();
    }
    static void nextImport()
    {
        ieProgress_end();
        ImportTerm();
        ImportInit();
        ieProgress_start("Processing records", 1000);
    }
    static tagHOS* stringNamed(const char* key)
    {
        void* found = nullptr;
        return ieHash_findObject(IETABLE_STRING, key, &found) == 1 ? static_cast<tagHOS*>(found) : nullptr;
    }
    // A type of the unit type with its interfaces labelled as given (all
    // allowed) and four units of eight devices, one made by default.
    static tagSTRINGTYPE* stringType(const char* name, const char* unitType, std::vector<const char*> interfaces)
    {
        tagSTRINGTYPE* type = stringtp_saveNew();
        std::strcpy(type->szName, name);
        std::strcpy(type->szUnitType, unitType);
        type->lRank = 1;
        type->lUnitCount = 4;
        type->lDefaultUnits = 1;
        for (int32_t u = 0; u < 4; ++u)
            type->aUnits[u].lDevices = 8;
        for (int32_t d = 0; d < 32; ++d)
            type->alDevUnit[d] = d / 8;
        type->lIntCount = static_cast<int32_t>(interfaces.size());
        type->lDefaultInts = 1;
        for (size_t i = 0; i < interfaces.size(); ++i) {
            std::strcpy(type->aInts[i].szLabel, interfaces[i]);
            type->aInts[i].lAllowed = 1;
        }
        return type;
    }
    tagSTRINGTYPE* builtIn = nullptr;
};

class StringTables : public StringTablesTest {};

TEST_F(StringTables, ANewStringTakesTheFirstCandidateTypeWithItsFirstAllowedInterfaces)
{
    struct Case {
        Fields fields;
        const char* expected;
        Strings messages;
    };
    const Case cases[] = {
        {{}, STRINGTP_DEFAULT_NAME, {}},
        {{{"UPKO device type", "3390-3"}}, "T3390", {}},
        {{{"UPKO device type", "9345-1"}}, "T9345-1", {}},
        {{{"PDF Name", "XYZ"}},
         STRINGTP_DEFAULT_NAME,
         {"PDF Name not processed. A PDF named 'XYZ' does not exist. The default physical description was used "
          "instead."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        again();
        stringType("T3390", "3390", {"A", "B"});
        stringType("T9345", "9345", {"A", "B"});
        stringType("T9345-1", "9345-1", {"A", "B"});
        Fields fields = c.fields;
        fields.push_back({"Label", "LAB"});
        fields.push_back({"Installed", "1"});
        add(IETABLE_STRING, "S1", 2, fields);
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_STRING); });
        import_applyTable(IETABLE_STRING);
        EXPECT_EQ(messages(), c.messages);
        tagHOS* hos = stringNamed("S1");
        ASSERT_NE(hos, nullptr) << "filed under its key at once";
        EXPECT_STREQ(hos->lpStringType->szName, c.expected);
        EXPECT_EQ(vla_size(hos->vlaHosInts), 1) << "cut to the first allowed number";
        EXPECT_STREQ(hos->szName, "LAB");
        EXPECT_EQ(hos->wFlags & 0x1, 0);
    }
}

TEST_F(StringTables, ARecordThatGivesNoInstalledStateMakesTheStringNotInstalled)
{
    add(IETABLE_STRING, "S1", 2);
    loaded();
    import_applyTable(IETABLE_STRING);
    tagHOS* hos = stringNamed("S1");
    ASSERT_NE(hos, nullptr);
    EXPECT_EQ(hos->wFlags & 0x1, 0x1) << "the record's value as it holds it";
    EXPECT_STREQ(hos->szName, "");
}

TEST_F(StringTables, NoDefaultTypeRefusesTheRecord)
{
    std::strcpy(builtIn->szUnitType, "3390");
    add(IETABLE_STRING, "S1", 2, {{"UPKO device type", "9999"}});
    loaded();
    expectUnchanged([] { import_applyTable(IETABLE_STRING); });
    EXPECT_EQ(messages(), Strings{"Record not processed. No physical description is available for string 'S1'."});
}

TEST_F(StringTables, AnExistingStringTakesLabelInstalledAndUserFieldsGiven)
{
    tagHOS* hos = hos_create(builtIn, "S1");
    add(IETABLE_STRING, "S1", 2, {{"Installed", "0"}, {"User field 3", "row 4"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_STRING); });
    import_applyTable(IETABLE_STRING);
    EXPECT_STREQ(hos->szName, "S1") << "no label given";
    EXPECT_EQ(hos->wFlags & 0x1, 0x1);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(hos->lpUserFields[2])), "row 4");
}

class StringParts : public StringTablesTest {
protected:
    // S1 of a type that labels one interface "A": the string holds "A" and
    // "B" and its default unit 0.
    void SetUp() override
    {
        StringTablesTest::SetUp();
        hos = hos_create(stringType("ONE", "3390", {"A"}), "S1");
        hosInt_addToHos(hos, "B");
    }
    tagHOS* hos = nullptr;
};

TEST_F(StringParts, AStringInterfaceKeyGrowsTheStringToItsPosition)
{
    add(IETABLE_SI, "S1.3", 2);
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_SI); });
    import_applyTable(IETABLE_SI);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(vla_size(hos->vlaHosInts), 4);
    void* found = nullptr;
    EXPECT_EQ(findHosInt("S1.3", &found), 1);
    EXPECT_EQ(found, reinterpret_cast<void*>(vla_get(hos->vlaHosInts, 3)));
}

TEST_F(StringParts, RefusedRecordsChangeNothing)
{
    expectEachRefused({
        {IETABLE_SI,
         "S1.1",
         {},
         "Record not processed. String interface 'S1.1' could not be created because 'S1.B' already occupies this "
         "position."},
        {IETABLE_SI,
         "S1.Q",
         {},
         "Record not processed. The PDF associated with string 'S1' does not permit a string interface name of "
         "'S1.Q'."},
        {IETABLE_UNIT, "S1.4x", {}, "Record not processed. 'S1.4x' is not a valid unit key."},
        {IETABLE_UNIT, "S1.4.2", {}, "Record not processed. 'S1.4.2' is not a valid unit key."},
        {IETABLE_UNIT, "S1", {}, "Record not processed. 'S1' is not a valid unit key."},
        {IETABLE_UNIT, "S1.", {}, "Record not processed. 'S1.' is not a valid unit key."},
        {IETABLE_UNIT,
         "S1.256",
         {},
         "Record not processed. Unit 'S1.256' could not be created because the index of 256 exceeds allowed maximum of "
         "255."},
        {IETABLE_UNIT,
         "S1.000",
         {},
         "Record not processed. Unit 'S1.000' could not be created because 'S1.0' already occupies this position."},
        {IETABLE_DEVICE, "0A00-0000", {}, "Record not processed. DEVICE '0A00-0000' does not exist in the UPKO."},
    });
}

TEST_F(StringParts, AUnitKeyMakesTheUnitsUpToItsIndex)
{
    for (const char* key : {"S1.4", "S1. 4", "S1.04"}) {
        SCOPED_TRACE(key);
        again();
        add(IETABLE_UNIT, key, 2, {{"Label", "U4"}, {"Serial number", "SN4"}, {"Installed", "1"}});
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_UNIT); });
        import_applyTable(IETABLE_UNIT);
        EXPECT_TRUE(messages().empty());
        ASSERT_EQ(vla_size(hos->vlaUnits), 5);
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 4));
        EXPECT_STREQ(unit->szName, "U4");
        EXPECT_STREQ(unit->szSerial, "SN4");
        EXPECT_EQ(unit->wFlags & 0x1, 0);
    }
}

TEST_F(StringParts, AnExistingUnitTakesWhatTheRecordGives)
{
    auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
    std::strcpy(unit->szName, "KEEP");
    add(IETABLE_UNIT, "S1.0", 2, {{"Serial number", "77"}, {"Installed", "0"}, {"User field 1", "u"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_UNIT); });
    import_applyTable(IETABLE_UNIT);
    EXPECT_TRUE(messages().empty());
    EXPECT_STREQ(unit->szName, "KEEP");
    EXPECT_STREQ(unit->szSerial, "77");
    EXPECT_EQ(unit->wFlags & 0x1, 0x1);
    EXPECT_NE(unit->lpUserFields[0], nullptr);
}

TEST_F(StringParts, AStringOfFixedUnitsTakesNoNewOnes)
{
    hos->lpStringType->lExactly = 1;
    add(IETABLE_UNIT, "S1.2", 2);
    loaded();
    expectUnchanged([] { import_applyTable(IETABLE_UNIT); });
    EXPECT_EQ(messages(), Strings{"Record not processed. The PDF associated with this string does not allow the number "
                                  "of units to be changed."});
}

TEST_F(StringParts, ADeviceGoesIntoTheUnitOrTheStringItsContainerNames)
{
    tagHDEV* inUnit = host.dev(0x01000000);
    tagHDEV* inString = host.dev(0x01010000);
    tagHDEV* nowhere = host.dev(0x01020000);
    tagHDEV* coupling = host.dev(0x01030000, "CFP", true);
    tagHDEV* ctc = host.dev(0x01040000, "SCTC");
    add(IETABLE_DEVICE, "0100-0000", 2, {{"Container", "S1.0"}, {"VOLSER", "vol1"}});
    add(IETABLE_DEVICE, "0101-0000", 3, {{"Container", "S1"}});
    add(IETABLE_DEVICE, "0102-0000", 4, {{"Container", "S9.1"}});
    add(IETABLE_DEVICE, "0103-0000", 5, {{"Container", "S1.0"}});
    add(IETABLE_DEVICE, "0104-0000", 6, {{"Container", "S1.0"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_DEVICE); });
    import_applyTable(IETABLE_DEVICE);
    EXPECT_EQ(messages(), (Strings{"VOLSER not processed. This value must be in uppercase.",
                                   "Container not processed. The UNIT or STRING 'S9.1' does not exist."}));
    EXPECT_EQ(messageLines(), (std::vector<int32_t>{2, 4}));
    auto* unit0 = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
    ASSERT_NE(inUnit->lpDevice, nullptr) << "the container still applies";
    EXPECT_EQ(inUnit->lpDevice->lpUnit, unit0);
    ASSERT_NE(inString->lpDevice, nullptr);
    EXPECT_EQ(inString->lpDevice->lpUnit->lpHos, hos) << "assigned to the string's units";
    EXPECT_EQ(nowhere->lpDevice, nullptr);
    EXPECT_EQ(coupling->lpDevice, nullptr);
    EXPECT_EQ(ctc->lpDevice, nullptr);
}

class SwitchInternalString : public StringTablesTest {};

TEST_F(SwitchInternalString, TakesNoInterfacesOrUnits)
{
    tagCONTROLLER* controller = nullptr;
    tagHOS* internal = nullptr;
    cupDirector(subsystp_createDefault(), stringType("CUPS", "9032", {"A"}), "CUP0A", &controller, &internal);
    ASSERT_TRUE(hos_isInternalDirectorDevice(internal));
    std::strcpy(internal->szName, "S0A");
    add(IETABLE_SI, "S0A.5", 2);
    add(IETABLE_UNIT, "S0A.3", 3);
    loaded();
    expectUnchanged([] {
        import_applyTable(IETABLE_SI);
        import_applyTable(IETABLE_UNIT);
    });
    EXPECT_EQ(messages(), (Strings{"Record not processed. SI's for switch-internal strings may not be imported.",
                                   "Record not processed. UNIT's for switch-internal strings may not be created."}));
}

TEST_F(StringTables, ADecimalKeyPartIsTheNumberBeforeTheConcatenator)
{
    struct Case {
        const char* text;
        int32_t number; // -1: no number
        const char* rest;
    };
    const Case cases[] = {
        {"4", 4, ""},
        {" 4 ", 4, ""},
        {"004", 4, ""},
        {"0", 0, ""},
        {"000", 0, ""},
        {"4.2", 4, "2"},
        {"12.x.y", 12, "x.y"},
        {"4x", -1, nullptr},
        {"", -1, nullptr},
        {" ", -1, nullptr},
        {".4", -1, nullptr},
        {"-4", -1, nullptr},
        {"99999999999", INT32_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t number = -1;
        LPCSTR rest = import_parseDecimalKeyPart(c.text, &number);
        EXPECT_EQ(number, c.number);
        if (c.rest == nullptr)
            EXPECT_EQ(rest, nullptr);
        else
            EXPECT_STREQ(rest, c.rest);
    }
}

} // namespace
