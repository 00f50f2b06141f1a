#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include <plat/text.h>

#include "di/columns.h"
#include "di/objbar.h"
#include "hi/cuqlist.h"
#include "main/recordtype.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "recordtype_fixture.h"

namespace liststest {
namespace {

const RecordField* fieldOf(const char* type, const char* name)
{
    const RecordType* kind = RecordType::find(type);
    EXPECT_NE(kind, nullptr) << type;
    int32_t index = kind->indexOfField(name);
    EXPECT_GE(index, 0) << type << " " << name;
    return kind->getField(index);
}

std::string textOf(const char* type, const char* name, const void* object)
{
    return fieldOf(type, name)->getTextValue(object);
}

using RecordFieldTest = RecordTypeTest;

TEST_F(RecordFieldTest, IntegersShowNotAvailableForTheMarkerButKeepItsValue)
{
    auto* crossbar = make<tagSWITCH>(TYPE_SWITCH);
    const RecordField* ports = fieldOf("Crossbar Switch", "Channel interfaces");
    crossbar->lPortCount = 999999;
    EXPECT_STREQ(ports->getTextValue(crossbar), "n/a");
    EXPECT_EQ(ports->getNumericValue(crossbar), 999999.0);
    crossbar->lPortCount = 7;
    EXPECT_STREQ(ports->getTextValue(crossbar), "7");
    crossbar->lPortCount = -1;
    EXPECT_EQ(ports->getNumericValue(crossbar), -1.0);
}

TEST_F(RecordFieldTest, RealsAsSixByThreeOfASingle)
{
    auto* cable = make<tagCABLE>(TYPE_CABLE);
    const RecordField* loss = fieldOf("Assign Cable", "Loss A");
    cable->fLossA = 1.5f;
    EXPECT_STREQ(loss->getTextValue(cable), " 1.500");
    cable->fLossA = 12.25f;
    EXPECT_STREQ(loss->getTextValue(cable), "12.250");
}

TEST_F(RecordFieldTest, OwnEnumerationValuesAndTheirTexts)
{
    static constexpr EnumValue kStyles[] = {{1, "Corvell"}, {0, "OPPP"}};
    auto* crossbar = make<tagSWITCH>(TYPE_SWITCH);
    // A stored stand-in of the processor's style: the texts are the rule's.
    RecordField style{
        "Style", 60,     FieldKind::Enumeration, 0, FIELD_BIND(tagSWITCH, TYPE_SWITCH, lPortCount), 0, {}, kStyles,
        2,       nullptr};
    crossbar->lPortCount = 1;
    EXPECT_STREQ(style.getTextValue(crossbar), "Corvell");
    crossbar->lPortCount = 5;
    EXPECT_STREQ(style.getTextValue(crossbar), "");

    const RecordField* processorStyle = fieldOf("Processor", "Style");
    EXPECT_EQ(processorStyle->getEnumCount(), 2);
    EXPECT_STREQ(processorStyle->getEnumText(0), "Corvell");
    EXPECT_STREQ(processorStyle->getEnumText(1), "OPPP");
    EXPECT_INTERNAL_FAILURE(processorStyle->getEnumText(2));
    EXPECT_INTERNAL_FAILURE(processorStyle->getEnumText(-1));
}

TEST_F(RecordFieldTest, YesNoFromWordsAndMaskedFlagWords)
{
    auto* device = make<tagHDEV>(TYPE_HDEV);
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    auto* connector = make<tagCONNECTOR>(TYPE_CONNECTOR);
    auto* port = make<tagHPORT>(TYPE_HPORT);
    struct Case {
        std::function<void()> set;
        const char* type;
        const char* field;
        const void* object;
        const char* text;
    };
    const Case cases[] = {
        {[&] { device->eGroupDevFlag = 'Y'; }, "Device", "Group device", device, "Yes"},
        {[&] { device->eGroupDevFlag = 'N'; }, "Device", "Group device", device, "No"},
        {[&] { device->eMultExpFlag = 'Y'; }, "Device", "Multi-exposure", device, "Yes"},
        {[&] { port->eOccupied = 'Y'; }, "Port", "Occupied", port, "Yes"},
        {[&] { port->eOccupied = 1; }, "Port", "Occupied", port, "No"},
        {[&] { controller->wFlags = 0; }, "Controller", "Installed", controller, "Yes"},
        {[&] { controller->wFlags = 1; }, "Controller", "Installed", controller, "No"},
        {[&] { controller->wFlags = 2; }, "Controller", "Integrated", controller, "Yes"},
        {[&] { controller->wFlags = 2; }, "Controller", "Installed", controller, "Yes"},
        {[&] { controller->wFlags = 1; }, "Controller", "Integrated", controller, "No"},
        {[&] { connector->wFlags = 0; }, "Patchport", "Installed", connector, "Yes"},
        {[&] { connector->wFlags = 1; }, "General Box Port", "Installed", connector, "No"},
    };
    for (const Case& c : cases) {
        c.set();
        const RecordField* field = fieldOf(c.type, c.field);
        EXPECT_STREQ(field->getTextValue(c.object), c.text) << c.type << " " << c.field;
        EXPECT_EQ(field->getBoolValue(c.object), std::strcmp(c.text, "Yes") == 0 ? 1 : 0);
    }
}

TEST_F(RecordFieldTest, StoredNumbersByWidthAndSign)
{
    auto* device = make<tagHDEV>(TYPE_HDEV);
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    device->ulCategoryGroup = 0xFFFFFFFF;
    EXPECT_EQ(fieldOf("Device", "Class")->getNumericValue(device), 4294967295.0);
    controller->wClass = 0xFFFF;
    EXPECT_EQ(fieldOf("Controller", "Class")->getNumericValue(controller), 65535.0);
    controller->wClass = 2;
    EXPECT_STREQ(fieldOf("Controller", "Class")->getTextValue(controller), "Tape");
}

TEST_F(RecordFieldTest, MisusedKindsAreInternalFailures)
{
    auto* crossbar = make<tagSWITCH>(TYPE_SWITCH);
    const RecordField* label = fieldOf("Crossbar Switch", "Label");
    EXPECT_INTERNAL_FAILURE(label->getNumericValue(crossbar));
    EXPECT_INTERNAL_FAILURE(label->getBoolValue(crossbar));
    // A stored field handed a record of another kind.
    auto* cable = make<tagCABLE>(TYPE_CABLE);
    EXPECT_INTERNAL_FAILURE(label->getTextValue(cable));
}

TEST_F(RecordFieldTest, FixedTextsReadExactlyTheirLength)
{
    CUQ type{};
    std::memcpy(type.szType, "3990    ", 8);
    std::memcpy(type.szModel, "E3  ", 4);
    EXPECT_EQ(textOf("Control Unit Type", "Type", &type), "3990");
    EXPECT_EQ(textOf("Control Unit Type", "Model", &type), "E3");
    std::memcpy(type.szType, "ABCDEFGH", 8);
    std::memcpy(type.szModel, "WXYZ", 4);
    EXPECT_EQ(textOf("Control Unit Type", "Type", &type), "ABCDEFGH");
}

TEST_F(RecordFieldTest, AStoredTextWithoutItsTerminatorEndsAtItsMember)
{
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    std::memset(controller->szName, 'A', sizeof controller->szName);
    std::strcpy(controller->szSerial, "SERIAL");
    EXPECT_EQ(textOf("Controller", "ID", controller), std::string(sizeof controller->szName, 'A'));
}

TEST_F(RecordFieldTest, UserFieldNumbersAndTitles)
{
    const RecordType* processor = RecordType::find("Processor");
    for (int32_t i = 10; i < 30; ++i) {
        EXPECT_TRUE(processor->getField(i)->isUserField());
        EXPECT_EQ(processor->getField(i)->getUserFieldIndex(), i - 10);
    }
    const RecordField* twelfth = RecordType::find("Switch")->getField(19);
    ASSERT_STREQ(twelfth->storedName, "User field 12");
    EXPECT_EQ(twelfth->getUserFieldIndex(), 11);
    lstrcpy(getSZUserFieldTitle(3), "Rack");
    EXPECT_STREQ(processor->getField(13)->getName(), "Rack");
    EXPECT_EQ(processor->indexOfField("RACK"), 13);
    EXPECT_STREQ(processor->getField(0)->getName(), "ID");
    // A title equal to a stored name: the first field of that name wins.
    lstrcpy(getSZUserFieldTitle(0), "Description");
    EXPECT_EQ(processor->indexOfField("description"), 3);

    for (const char* bad : {"User field 0", "User field 21", "1", "User field x"}) {
        RecordField field{bad, 160, FieldKind::Text, FS_USERFIELD, {}, 0, {}, nullptr, 0, nullptr};
        EXPECT_INTERNAL_FAILURE(field.getUserFieldIndex()) << bad;
    }
}

TEST_F(RecordFieldTest, TextComesFromTheFirstRuleThatApplies)
{
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    std::strcpy(controller->szName, "CTRL1");
    std::strcpy(controller->szDevType, "3390");
    char rack[] = "Rack 4";
    controller->lpUserFields[0] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(rack));
    char connection[RINGSTRING_SIZE];
    connectionText(controller, connection, sizeof connection);
    struct Case {
        const char* field;
        std::string expected;
    };
    const Case cases[] = {
        {"User field 1", "Rack 4"},
        {"Connected to", connection},
        {"Control unit type", columns_getNonstandardTextValue("Controller", "Control unit type", controller)},
        {"Device Type", "3390"},
        {"ID", "CTRL1"},
    };
    const RecordType* type = RecordType::find("Controller");
    for (const Case& c : cases) {
        int32_t index = -1;
        for (int32_t i = 0; i < type->getFieldCount(); ++i) {
            if (std::strcmp(type->getField(i)->storedName, c.field) == 0)
                index = i;
        }
        ASSERT_GE(index, 0) << c.field;
        EXPECT_EQ(type->getField(index)->getTextValue(controller), c.expected) << c.field;
    }
}

TEST_F(RecordFieldTest, OwnersAndLookUps)
{
    const RecordType* device = RecordType::find("Device");
    EXPECT_EQ(device->getField(3)->getRecordType(), device);
    // One walk fills every back link.
    const RecordType* box = RecordType::find("general box");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->getName(), "General Box");
    EXPECT_EQ(box->getField(0)->owner, box);
    EXPECT_EQ(RecordType::find("Gadget"), nullptr);
    EXPECT_EQ(device->indexOfField("serial NUMBER"), 5);
    EXPECT_EQ(device->indexOfField("Serial"), -1);
}

// Every stored member of each record struct gets a value of its own; each
// stored column must show its member's value.
TEST_F(RecordFieldTest, EveryStoredColumnReadsItsOwnMember)
{
    auto* proc = make<tagHPROC>(TYPE_HPROC);
    std::strcpy(proc->szProcId, "P1");
    std::strcpy(proc->szSerial, "P2");
    std::strcpy(proc->szLocation, "P3");
    std::strcpy(proc->szSupportLevel, "P4");
    proc->ulConfigMode = 2;
    std::strcpy(proc->szNetwork, "P5");
    std::strcpy(proc->szSystem, "P6");
    std::strcpy(proc->szLocalSystem, "P7");
    auto* part = make<tagHPART>(TYPE_HPART);
    std::strcpy(part->szName, "H1");
    std::strcpy(part->szUsage, "H2");
    std::strcpy(part->szDescription, "H3");
    auto* path = make<tagPATH>(TYPE_PATH);
    path->lInterfaceType = 2;
    auto* hswitch = make<tagHSWITCH>(TYPE_HSWITCH);
    std::strcpy(hswitch->ulSwitchLocation, "W1");
    std::strcpy(hswitch->ulSwitchSerial, "W2");
    auto* port = make<tagHPORT>(TYPE_HPORT);
    std::strcpy(port->szName, "O1");
    port->eOccupied = 'Y';
    std::strcpy(port->szSensedName, "O2");
    auto* crossbar = make<tagSWITCH>(TYPE_SWITCH);
    std::strcpy(crossbar->szName, "X1");
    std::strcpy(crossbar->szShortName, "X2");
    std::strcpy(crossbar->szSerial, "X3");
    crossbar->lPortCount = 4;
    crossbar->lLinkCount = 5;
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    std::strcpy(controller->szName, "C1");
    controller->wClass = 2;
    std::strcpy(controller->szSerial, "C2");
    controller->wFlags = 2;
    auto* cu = make<tagHCU>(TYPE_HCU);
    std::strcpy(cu->szCuSerial, "U1");
    std::strcpy(cu->szLocation, "U2");
    auto* hos = make<tagHOS>(TYPE_HOS);
    std::strcpy(hos->szName, "S1");
    hos->wFlags = 1;
    auto* dev = make<tagHDEV>(TYPE_HDEV);
    dev->ulCategoryGroup = 2;
    std::strcpy(dev->szLocation, "D1");
    std::strcpy(dev->szSerial, "D2");
    dev->eMultExpFlag = 'Y';
    std::strcpy(dev->szVOLSER, "D3");
    auto* connector = make<tagCONNECTOR>(TYPE_CONNECTOR);
    std::strcpy(connector->szName, "N1");
    connector->wKind = 6537;
    std::strcpy(connector->szSerial, "N2");
    connector->wFlags = 1;
    auto* cabinet = make<tagCABINET>(TYPE_CABINET);
    std::strcpy(cabinet->szId, "B1");
    std::strcpy(cabinet->szDescription, "B2");
    std::strcpy(cabinet->szModel, "B3");
    std::strcpy(cabinet->szSerial, "B4");
    std::strcpy(cabinet->szName, "B5");
    std::strcpy(cabinet->szComments, "B6");
    auto* cable = make<tagCABLE>(TYPE_CABLE);
    std::strcpy(cable->szName, "K1");
    std::strcpy(cable->szLength, "K2");
    std::strcpy(cable->szComment, "K3");
    cable->fLossA = 1.5f;
    cable->fLossB = 2.25f;
    CUQ cuType{};
    std::memcpy(cuType.szType, "T1      ", 8);
    std::memcpy(cuType.szModel, "T2  ", 4);
    cuType.aulLimits[0] = 1;
    cuType.aulLimits[1] = 3;

    struct Expect {
        const void* object;
        const char* text;
    };
    const std::map<std::string, Expect> expected = {
        {"Processor/ID", {proc, "P1"}},
        {"Processor/Serial number", {proc, "P2"}},
        {"Processor/Description", {proc, "P3"}},
        {"Processor/Support level", {proc, "P4"}},
        {"Processor/Mode", {proc, "LPAR"}},
        {"Processor/Network name", {proc, "P5"}},
        {"Processor/CPC name", {proc, "P6"}},
        {"Processor/Local sysname", {proc, "P7"}},
        {"Partition/Usage", {part, "H2"}},
        {"Partition/Description", {part, "H3"}},
        {"Partition in processor/ID", {part, "H1"}},
        {"Partition in processor/Usage", {part, "H2"}},
        {"Partition in processor/Description", {part, "H3"}},
        {"CHPID/Interface type", {path, "S"}},
        {"CHPID in processor/Interface type", {path, "S"}},
        {"Switch/Description", {hswitch, "W1"}},
        {"Switch/Serial number", {hswitch, "W2"}},
        {"Port/Name", {port, "O1"}},
        {"Port/Occupied", {port, "Yes"}},
        {"Port/Name (sensed)", {port, "O2"}},
        {"Port in director/Name", {port, "O1"}},
        {"Port in director/Occupied", {port, "Yes"}},
        {"Port in director/Name (sensed)", {port, "O2"}},
        {"Crossbar Switch/Label", {crossbar, "X1"}},
        {"Crossbar Switch/Short name", {crossbar, "X2"}},
        {"Crossbar Switch/Serial number", {crossbar, "X3"}},
        {"Crossbar Switch/Channel interfaces", {crossbar, "4"}},
        {"Crossbar Switch/Control unit interfaces", {crossbar, "5"}},
        {"Controller/ID", {controller, "C1"}},
        {"Controller/Class", {controller, "Tape"}},
        {"Controller/Serial number", {controller, "C2"}},
        {"Controller/Installed", {controller, "Yes"}},
        {"Controller/Integrated", {controller, "Yes"}},
        {"Control Unit/Serial number", {cu, "U1"}},
        {"Control Unit/Description", {cu, "U2"}},
        {"Control Unit in ctrllr/Serial number", {cu, "U1"}},
        {"Control Unit in ctrllr/Description", {cu, "U2"}},
        {"String/Label", {hos, "S1"}},
        {"String/Installed", {hos, "No"}},
        {"Device/Class", {dev, "Tape"}},
        {"Device/Description", {dev, "D1"}},
        {"Device/Serial number", {dev, "D2"}},
        {"Device/Group device", {dev, "No"}},
        {"Device/Multi-exposure", {dev, "Yes"}},
        {"Device/VOLSER (sensed)", {dev, "D3"}},
        {"Priming utility - VOLSER/Description", {dev, "D1"}},
        {"Priming utility - VOLSER/Sensed VOLSER", {dev, "D3"}},
        {"Converter/Label", {connector, "N1"}},
        {"Converter/Type", {connector, "S->P"}},
        {"Converter/Serial number", {connector, "N2"}},
        {"Patchport/Name", {connector, "N1"}},
        {"Patchport/Installed", {connector, "No"}},
        {"General Box Port/Name", {connector, "N1"}},
        {"General Box Port/Installed", {connector, "No"}},
        {"Cabinet/ID", {cabinet, "B1"}},
        {"Cabinet/Description", {cabinet, "B2"}},
        {"Cabinet/Model", {cabinet, "B3"}},
        {"Cabinet/Serial number", {cabinet, "B4"}},
        {"General Box/Name", {cabinet, "B5"}},
        {"General Box/Description", {cabinet, "B2"}},
        {"General Box/Comments", {cabinet, "B6"}},
        {"Assign Cable/ID", {cable, "K1"}},
        {"Assign Cable/Length", {cable, "K2"}},
        {"Assign Cable/Comment", {cable, "K3"}},
        {"Assign Cable/Loss A", {cable, " 1.500"}},
        {"Assign Cable/Loss B", {cable, " 2.250"}},
        {"Control Unit Type/Type", {&cuType, "T1"}},
        {"Control Unit Type/Model", {&cuType, "T2"}},
        {"Control Unit Type/Default I/O concurrency", {&cuType, "3"}},
        {"Control Unit Type/Default protocol", {&cuType, "D"}},
    };
    size_t stored = 0;
    for (int32_t t = 0; t < RecordType::getCount(); ++t) {
        const RecordType* type = RecordType::at(t);
        for (int32_t i = 0; i < type->getFieldCount(); ++i) {
            const RecordField* field = type->getField(i);
            if (field->binding.width == 0)
                continue;
            ++stored;
            std::string key = std::string(type->getName()) + "/" + field->storedName;
            auto it = expected.find(key);
            ASSERT_NE(it, expected.end()) << key << " has no expectation";
            EXPECT_STREQ(field->getTextValue(it->second.object), it->second.text) << key;
        }
    }
    EXPECT_EQ(stored, expected.size());
}

} // namespace
} // namespace liststest
