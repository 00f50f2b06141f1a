/*
 * Checks the columns of lists whose rows are mostly not plain host objects: coupling connections,
 * remote copy connections, priming lists, control unit types, configuration packages and discovery
 * proposals. The lookup gets an untyped pointer and the list name tells it what the row is, so
 * each test must pair a name with the right record. The coupling tests build real paths through
 * the connection fixture, while the others fill a record by hand and read it back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "columns_fixture.h"
#include "connect_fixture.h"
#include "di/find.h"
#include "di/listrows.h"
#include "di/nuborows.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/prime.h"
#include "di/subsystp.h"
#include "di/twilconn.h"
#include "hi/chpidtype.h"
#include "objs/vla.h"

namespace {

// The coupling tests derive from another fixture and cannot use the text() of ColumnsTest, so this
// repeats it, with a null answer again readable as "<null>".
std::string listText(const char* list, const char* column, const void* object)
{
    const char* value = columns_getNonstandardTextValue(list, column, object);
    return value != nullptr ? value : "<null>";
}

class CouplingColumns : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        subsystp_createDefault();
    }
    // The path is built first and its host CHPID looked up from it, so each CHPID returned has an
    // lpPath to connect.
    tagHCHPID* cfChpid(uint32_t number, uint32_t type) { return path_findHChpid(chpidPath(number, type)); }
    // Sets the logical pairing, which must point both ways. It makes no cable; path_connectCFPath
    // does that, and the tests use the two separately.
    static void partners(tagHCHPID* a, tagHCHPID* b)
    {
        a->lpHChpidCF = b;
        b->lpHChpidCF = a;
    }
    static std::string qualified(const void* object)
    {
        // Expected values are built the same way as object bar texts, so the tests state whose
        // name a column shows and not how it is written.
        char text[RINGSTRING_SIZE];
        objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED);
        return text;
    }
    static std::string cf(const char* column, const void* row)
    {
        return listText("Coupling Facility Connection", column, row);
    }
};

TEST_F(CouplingColumns, APhysicalOnlyConnectionShowsItsTwoPathsOnly)
{
    tagHCHPID* a = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* b = cfChpid(0x11, kwbtest::CHPID_CFR);
    // Only a cable joins the two, so the row is a path and not a CHPID. All columns that need the
    // logical pair are empty, and no route counts as missing.
    ASSERT_TRUE(path_connectCFPath(a->lpPath, b->lpPath));
    EXPECT_EQ(cf("OS CHPID", a->lpPath), qualified(a->lpPath));
    EXPECT_EQ(cf("CF CHPID", a->lpPath), qualified(b->lpPath));
    for (const char* column :
         {"OS images", "Control unit", "Devices", "OS CHPID type", "PCHID (CF CHPID)", "HCA ID/Port (OS)"})
        EXPECT_EQ(cf(column, a->lpPath), "") << column;
    EXPECT_FALSE(columns_getNonstandardBoolValue("Coupling Facility Connection", "Has missing route", a->lpPath));
    tagHCHPID* lone = cfChpid(0x12, kwbtest::CHPID_CFS);
    EXPECT_EQ(cf("OS CHPID", lone->lpPath), "") << "no partner path";
}

TEST_F(CouplingColumns, ALogicalConnectionShowsItsControlUnitAndDevices)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    partners(sender, receiver);
    // The control unit type decides the Devices text: a ZTK unit gives the timing-only words, a
    // CFP unit further down gives its device ranges.
    host.cuChpid(host.cu(0xFFF0, "ZTK"), sender);
    EXPECT_EQ(cf("Control unit", sender), "FFF0");
    EXPECT_EQ(cf("Devices", sender), "Timing-only Link - No Devices");
    EXPECT_EQ(cf("OS CHPID", sender), qualified(sender->lpPath));
    EXPECT_EQ(cf("CF CHPID", sender), qualified(receiver->lpPath));
    // Joined logically but not by a cable: the route is missing.
    EXPECT_TRUE(columns_getNonstandardBoolValue("Coupling Facility Connection", "Has missing route", sender));
    // The cable supplies the missing route, so the same question now answers false.
    ASSERT_TRUE(path_connectCFPath(sender->lpPath, receiver->lpPath));
    EXPECT_FALSE(columns_getNonstandardBoolValue("Coupling Facility Connection", "Has missing route", sender));

    tagHCHPID* other = cfChpid(0x12, kwbtest::CHPID_CFS);
    partners(other, cfChpid(0x13, kwbtest::CHPID_CFR));
    host.cuChpid(host.cu(0xFFF1, "CFP"), other);
    // The devices are kept in an array on the CHPID that serves as the row. Numbers 0E00 and 0E01
    // follow each other and become 0E00,2.
    other->vlaCFHDevs = vla_saveNew(2);
    for (uint32_t device : {0x0E000000u, 0x0E010000u})
        vla_append(other->vlaCFHDevs, reinterpret_cast<intptr_t>(host.dev(device, "CFP", true)));
    EXPECT_EQ(cf("Devices", other), "0E00,2");
    EXPECT_EQ(cf("HCA ID/Port (CF)", other), "");
}

// Host data or a file may hold a pair with no control unit, with two, or
// with one that is not timing-only and no devices: the row shows what there
// is instead of ending the program.
TEST_F(CouplingColumns, APairWithoutItsOneControlUnitOrItsDevicesStillGetsItsRow)
{
    tagHCHPID* none = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* noneCf = cfChpid(0x11, kwbtest::CHPID_CFR);
    partners(none, noneCf);
    // Without a control unit these two columns are empty, but the partner's CHPID still shows,
    // because it comes from the pairing alone.
    EXPECT_EQ(cf("Control unit", none), "");
    EXPECT_EQ(cf("Devices", none), "");
    EXPECT_EQ(cf("CF CHPID", none), qualified(noneCf->lpPath));

    tagHCHPID* two = cfChpid(0x12, kwbtest::CHPID_CFS);
    partners(two, cfChpid(0x13, kwbtest::CHPID_CFR));
    host.cuChpid(host.cu(0xFFF2, "CFP"), two);
    host.cuChpid(host.cu(0xFFF3, "CFP"), two);
    EXPECT_EQ(cf("Control unit", two), "FFF2") << "the first";
    EXPECT_EQ(cf("Devices", two), "") << "none kept";

    tagHCHPID* bare = cfChpid(0x14, kwbtest::CHPID_CFS);
    partners(bare, cfChpid(0x15, kwbtest::CHPID_CFR));
    // The unit is of type CFP, so the timing-only words do not apply, and no device array was
    // filled: the unit shows and the devices stay empty.
    host.cuChpid(host.cu(0xFFF4, "CFP"), bare);
    EXPECT_EQ(cf("Control unit", bare), "FFF4");
    EXPECT_EQ(cf("Devices", bare), "");
}

TEST_F(CouplingColumns, TheHcaColumnNamesItsSideWithinItsBrackets)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    partners(sender, receiver);
    host.cuChpid(host.cu(0xFFF0, "ZTK"), sender);
    constexpr uint32_t kAdapterType = 32;
    // The type is changed only after the path has been built as an ordinary receiver. The
    // assertion after it makes sure that the new type counts as an HCA one, without which the
    // adapter fields would prove nothing.
    receiver->ulType = kAdapterType;
    ASSERT_TRUE(HChpid_isHcaType(receiver));
    receiver->eHCAPresent = 'Y';
    receiver->ulAdapterId = 255;
    receiver->ulAdapterPort = 2;
    EXPECT_EQ(cf("HCA ID/Port (CF)", sender), "*/2");
    // The name in the brackets picks the end to read. The sender has no adapter data, so its side
    // is empty although the receiver's is filled.
    EXPECT_EQ(cf("HCA ID/Port (OS)", sender), "");
}

class ListColumns : public kwbtest::ColumnsTest {};

TEST_F(ListColumns, RemoteCopyConnectionWithoutLinks)
{
    tagHCU* primary = host.cu(0x0100);
    tagHCU* secondary = host.cu(0x0200);
    // Both SSIDs are set before LCUInfo is built from the units, so the result does not depend on
    // when it reads them.
    primary->lSSID = 0x0100;
    secondary->lSSID = 0x0200;
    const TWILConnection connection{LCUInfo(primary), LCUInfo(secondary)};
    EXPECT_EQ(text("TWIL Connection", "Primary Subsystem", &connection), "SSID 0100");
    EXPECT_EQ(text("TWIL Connection", "Secondary Subsystem", &connection), "SSID 0200");
    for (const char* column : {"Links", "Description", "DEVN", "Primary interface(s)", "Secondary interface(s)"})
        EXPECT_EQ(text("TWIL Connection", column, &connection), "") << column;
}

TEST_F(ListColumns, PrimingListsMarkTheObjectsOfTheirSets)
{
    tagHDEV* dev = host.dev(0x01000000);
    // The answer ends in a tab after the letter, and the tab is part of the text to compare.
    EXPECT_EQ(text("Priming utility - SN", "Use Sensed S/N", dev), "N\t");
    EXPECT_EQ(text("Priming utility - VOLSER", "Use Sensed VOLSER", dev), "N\t");
    primingSN_insert(dev);
    primingVOLSER_insert(dev);
    EXPECT_EQ(text("Priming utility - SN", "Use Sensed S/N", dev), "Y\t");
    EXPECT_EQ(text("Priming utility - VOLSER", "Use Sensed VOLSER", dev), "Y\t");
    // Other columns of a priming list answer as they do in the device list.
    EXPECT_EQ(text("Priming utility - VOLSER", "ID-Suffix", dev), "0100-0000");
    // The two sets are not part of the fixture, so they must be emptied here, or the device would
    // stay marked beyond this test.
    primingSN_clear();
    primingVOLSER_clear();
}

TEST_F(ListColumns, ControlUnitTypes)
{
    CUQ type;
    // The record consists of fixed character fields, and blanks mean not filled in. The tests then
    // set only the fields that matter.
    std::memset(&type, ' ', sizeof type);
    std::memcpy(type.classFlags, "NNYYNNNN", 8);
    type.dcInterlock = 'N';
    type.dataStreaming = 'Y';
    type.dataStreaming45 = 'N';
    EXPECT_EQ(text("Control Unit Type", "Supported protocols", &type), "Data streaming");
    // A record of no list supports no device types; filled lists are the
    // host interface's tests.
    EXPECT_EQ(text("Control Unit Type", "Supported devices", &type), "");
    EXPECT_EQ(text("Control Unit Type", "Supported attachments", &type), "");
    // An unknown column of this list answers null, unlike the control unit list, where it can be
    // an internal failure.
    EXPECT_EQ(text("Control Unit Type", "Unknown", &type), "<null>");
    type.dcInterlock = 'Y';
    type.dataStreaming45 = 'Y';
    EXPECT_EQ(text("Control Unit Type", "Supported protocols", &type),
              "DC interlock, Data streaming, 4.5 MB data streaming");
    EXPECT_EQ(text("Device Type", "Class", &type), "");
}

TEST_F(ListColumns, PackageFieldsAreCutAtTheirWidth)
{
    tagDPIRECORD package;
    // Filling with X leaves no terminator behind any field, so a read past the width would show as
    // extra X characters. The description must stop at 32 and the time at 5.
    std::memset(&package, 'X', sizeof package);
    // A shorter name is filled up with zeros and ends at the first of them.
    std::memcpy(package.szName, "PKG1\0\0\0\0", 8);
    package.chAttended = 'Y';
    EXPECT_EQ(text("Configuration Package", "Name", &package), "PKG1");
    EXPECT_EQ(text("Configuration Package", "Description", &package), std::string(32, 'X'));
    EXPECT_EQ(text("Configuration Package", "Time", &package), "XXXXX");
    EXPECT_EQ(text("Configuration Package", "Attended", &package), "Yes");
    package.chAttended = 'N';
    EXPECT_EQ(text("Configuration Package", "Attended", &package), "No");
}

TEST_F(ListColumns, OperatingSystemsByList)
{
    tagHOPSYS* os = host.opsys("OS1");
    os->ulType = 1;
    EXPECT_EQ(text("Operating System", "Type", os), "KRQ");
    // The package content list shows the kind of object, OS or PR, and ignores the operating
    // system's own type; the package object list shows its name.
    EXPECT_EQ(text("Configuration Package Content", "Type", os), "OS");
    EXPECT_EQ(text("Configuration Package Object", "ID", os), "OS1");
    os->ulType = 2;
    EXPECT_EQ(text("Operating System", "Type", os), "Hollo");
    tagHPROC* p = boundProc("P1");
    EXPECT_EQ(text("Configuration Package Content", "Type", p), "PR");
    EXPECT_EQ(text("Configuration Package Object", "ID", p), "P1");
    kwbtest::ThrowingFatalEnd hook;
    // Types 1 and 2 have names; any value without one, such as 3, is an internal failure and not
    // an empty text.
    os->ulType = 3;
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Operating System", "Type", os));
}

TEST_F(ListColumns, DiscoveryProposals)
{
    s_NuboDevice range;
    range.number = 0x0100;
    // The last unit address is first + count - 1, so 0x10 with 16 devices ends at 0x1F. The count
    // after the device number is decimal.
    range.count = 16;
    range.unitAddress = 0x10;
    range.cuNumber = 0x0010;
    std::strcpy(range.isNew, "y");
    EXPECT_EQ(text("Autoconfiguration Device", "UA Range", &range), "10-1F");
    EXPECT_EQ(text("Autoconfiguration Device", "Device Number", &range), "0100,16");
    EXPECT_EQ(text("Autoconfiguration Device", "CU Number", &range), "0010");
    EXPECT_EQ(text("Autoconfiguration Device", "New", &range), "Yes");
    // One device is still written as a range, with both ends equal.
    range.count = 1;
    EXPECT_EQ(text("Autoconfiguration Device", "UA Range", &range), "10-10");
    s_NuboController controller;
    std::strcpy(controller.serial, "ABC12");
    std::strcpy(controller.isNew, "n");
    std::strcpy(controller.state, "F");
    EXPECT_EQ(text("Autoconfiguration Controller", "Processed", &controller), "Failed");
    EXPECT_EQ(text("Autoconfiguration Controller", "New", &controller), "No");
    EXPECT_EQ(text("Autoconfiguration Controller", "Serial Number", &controller), "ABC12");
    // A state letter that is not known gives Unknown and does not end in an internal failure.
    std::strcpy(controller.state, "x");
    EXPECT_EQ(text("Autoconfiguration Controller", "Processed", &controller), "Unknown");
    s_NuboCu cu;
    cu.number = 0x2000;
    std::strcpy(cu.lparAccess, "LPG1");
    std::strcpy(cu.deviceCount, "1024");
    EXPECT_EQ(text("Autoconfiguration Control Unit", "CU Number", &cu), "2000");
    // Nothing in this test sets a new mark on the record, and the column then answers Yes.
    EXPECT_EQ(text("Autoconfiguration Control Unit", "New", &cu), "Yes");
    // The list reads the context's records: a count of four digits whole,
    // the fields after it where the context put them.
    EXPECT_EQ(text("Autoconfiguration Control Unit", "# Devices", &cu), "1024");
    EXPECT_EQ(text("Autoconfiguration Control Unit", "LPAR Access", &cu), "LPG1");
}

} // namespace
