// Crossbar switches, their interfaces and configurations, and remote-copy
// links, applied to the bundled sample's crossbar XBAR01 (4 ports cabled to
// PROCA's CHPIDs, 4 links, the configuration "Normal") and to the links
// between DASD01's interfaces and DASD02's control units.
#include <string>

#include "di/cuint.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/physobj.h"
#include "di/switch.h"
#include "objs/records.h"
#include "sample_apply.h"

namespace maintest {
namespace {

using MismatchCrossbar = SampleApplyTest;

// Adding XBAR01 again makes a second switch of that name, yet the attributes applied after it
// still reach the first one. Deleting a switch that does not exist counts as done.
TEST_F(MismatchCrossbar, SwitchesAreMadeUnderAnyNameAndAGoneOneIsDeletedAlready)
{
    // Taken before the run, so that the checks at the end read the sample's own switch and not the
    // second one of that name.
    auto* crossbar = find<tagSWITCH>(IETABLE_XBAR, "XBAR01");
    ASSERT_NE(crossbar, nullptr);
    // The order matters, as the second XBAR01 has to exist before the attributes are applied. A
    // short name that is too long is cut and still counts as applied, with a message: "XB1X" is
    // stored as "XB1". Unknown configurations, columns and switches fail.
    const Outcome cases[] = {
        {object(MISMATCH_DELETE, "XBAR", "XBAR09"), 3, nullptr},
        {object(MISMATCH_ADD, "XBAR", "XBAR01"), 3, nullptr},
        {object(MISMATCH_ADD, "XCI", "XBAR09.5", MISMATCH_SUBOBJECT), 3, nullptr},
        {attribute("XBAR", "XBAR01", "Serial number", "SN-77"), 3, nullptr},
        {attribute("XBAR", "XBAR01", "Short name", "XB1X"), 3, "Short name cut to 3 characters: \"XB1\""},
        {attribute("XBAR", "XBAR01", "# Channel Interfaces", "9"), 3, nullptr},
        {attribute("XBAR", "XBAR01", "Default XBARCFG", "XBAR01.Nope"), 5, "XBAR Config XBAR01.Nope not found"},
        {attribute("XBAR", "XBAR01", "Colour", "Grey"), 5, "Attribute 'Colour' is not supported"},
        {attribute("XBAR", "XBAR09", "Serial number", "SN-9"), 5, "object not found: \"XBAR09\""},
    };
    expectOutcomes(cases);
    // The lookup returns the number of entries with the name.
    EXPECT_EQ(ieHash_findObject(IETABLE_XBAR, "XBAR01", nullptr), 2) << "a second switch of the name";
    // Setting "# Channel Interfaces" to 9 was accepted above as well, but the port count stays at
    // 4.
    EXPECT_EQ(crossbar->lPortCount, 4) << "the missing switch's interface changed nothing";
    EXPECT_STREQ(crossbar->szShortName, "XB1");
    EXPECT_STREQ(crossbar->szSerial, "SN-77");
}

TEST_F(MismatchCrossbar, InterfacesComeAndGoAtTheEndWithinTheirRange)
{
    auto* crossbar = find<tagSWITCH>(IETABLE_XBAR, "XBAR01");
    ASSERT_NE(crossbar, nullptr);
    // Index 3 is the port XBAR01.4, as the names count from 1. It becomes the last port again once
    // XBAR01.5 is gone.
    tagPORT* last = crossbar->lpPorts[3];
    ASSERT_NE(last->lpSuper, nullptr) << "cabled to PROCA.13";
    // Ports and links grow and shrink at their end, so the cases build on each other: XBAR01.5
    // must be deleted before XBAR01.4 is the last port.
    const Outcome cases[] = {
        {object(MISMATCH_ADD, "XCI", "XBAR01.5", MISMATCH_SUBOBJECT), 3, nullptr},
        {object(MISMATCH_ADD, "XCUI", "XBAR01.E5", MISMATCH_SUBOBJECT), 3, nullptr},
        {attribute("XCI", "XBAR01.5", "Interface name", "XBAR01.5", MISMATCH_ADD), 3, nullptr},
        {object(MISMATCH_DELETE, "XCI", "XBAR01.5", MISMATCH_SUBOBJECT), 3, nullptr},
        // The last port left is cabled: it is disconnected first.
        {object(MISMATCH_DELETE, "XCI", "XBAR01.4", MISMATCH_SUBOBJECT), 3, nullptr},
    };
    expectOutcomes(cases);
    // The ports go from 4 to 5 with XBAR01.5, back to 4, and to 3 without XBAR01.4. The links go
    // from 4 to 5 with E5, which is not deleted.
    EXPECT_EQ(crossbar->lPortCount, 3);
    EXPECT_EQ(crossbar->lLinkCount, 5);

    // A switch holds 1 to 32 of each: the local side can be an edited
    // folder.
    switch_changeNumberOfPorts(crossbar, SWITCH_MAX_PORTS);
    expectApplied(object(MISMATCH_ADD, "XCI", "XBAR01.33", MISMATCH_SUBOBJECT), 5,
                  "unknown object value: \"XBAR01.33\"");
    EXPECT_EQ(crossbar->lPortCount, SWITCH_MAX_PORTS);
}

// The last link D4 holds TAPE02's interface B. Once its interface A is
// disconnected, B is the last way to TAPE02's CUs, whose host links cannot
// be broken without a host.
TEST_F(MismatchCrossbar, ALinkWhoseInterfaceCannotBeDisconnectedStays)
{
    auto* crossbar = find<tagSWITCH>(IETABLE_XBAR, "XBAR01");
    void* found = nullptr;
    ASSERT_EQ(findCuInt("TAPE02.CA0.A", &found), 1);
    ASSERT_NE(crossbar, nullptr);
    // With interface A disconnected, only B on link D4 still leads to TAPE02's control units.
    ASSERT_TRUE(physObj_disconnectCompletely(static_cast<tagHEADER*>(found), nullptr));
    expectApplied(object(MISMATCH_DELETE, "XCUI", "XBAR01.D4", MISMATCH_SUBOBJECT), 5, "Link still connected");
    // The refusal leaves nothing half done: the link count is unchanged and interface B is still
    // attached.
    EXPECT_EQ(crossbar->lLinkCount, 4);
    ASSERT_EQ(findCuInt("TAPE02.CA0.B", &found), 1);
    EXPECT_NE(static_cast<tagCUINT*>(found)->lpSuper, nullptr);
}

TEST_F(MismatchCrossbar, ConfigurationsAndTheirRowsSwitchALinkToOnePortOrNone)
{
    auto* crossbar = find<tagSWITCH>(IETABLE_XBAR, "XBAR01");
    ASSERT_NE(crossbar, nullptr);
    // The part after the dot has 32 characters and is refused as too long. Both strings are named
    // variables because the cases keep their c_str() pointers, which must stay valid until the
    // outcomes are checked.
    const std::string longName = "XBAR01." + std::string(32, 'c');
    const std::string longRefused = "unknown object value: \"" + longName + "\"";
    // Rows stand for links and values for ports, both counted from 1. With 4 of each, the values
    // 0, 5 and "two" and the row 5 are passed over with 4 and change nothing, while a missing
    // configuration or switch is a failure. Adding "Normal" again gives 3 without a second one.
    const Outcome cases[] = {
        {object(MISMATCH_ADD, "XBARCFG", "XBAR01.Alt", MISMATCH_SUBOBJECT), 3, nullptr},
        {object(MISMATCH_ADD, "XBARCFG", "XBAR01.Normal", MISMATCH_SUBOBJECT), 3, nullptr},
        {object(MISMATCH_ADD, "XBARCFG", longName.c_str(), MISMATCH_SUBOBJECT), 5, longRefused.c_str()},
        {object(MISMATCH_ADD, "XBARCFG", "XBAR09.Alt", MISMATCH_SUBOBJECT), 5, "object not found: \"XBAR09.Alt\""},
        {attribute("XBARCFG", "XBAR01.Alt", "Row 2 Channel Int.", "3"), 3, nullptr},
        {attribute("XBARCFG", "XBAR01.Alt", "Row 3 Channel Int.", "0"), 4, nullptr},
        {attribute("XBARCFG", "XBAR01.Alt", "Row 3 Channel Int.", "5"), 4, nullptr},
        {attribute("XBARCFG", "XBAR01.Alt", "Row 3 Channel Int.", "two"), 4, nullptr},
        {attribute("XBARCFG", "XBAR01.Alt", "Row 5 Channel Int.", "1"), 4, nullptr},
        {attribute("XBARCFG", "XBAR01.Nope", "Row 1 Channel Int.", "1"), 5, "XBAR config of XBAR01.Nope not found"},
        {attribute("XBARCFG", "XBAR09.Alt", "Row 1 Channel Int.", "1"), 5, "XBAR switch of XBAR09.Alt not found"},
        {attribute("XBARCFG", "XBAR01.Alt", "Name", "XBAR01.Alt"), 3, nullptr},
        {attribute("XBAR", "XBAR01", "Default XBARCFG", "XBAR01.Alt"), 3, nullptr},
    };
    expectOutcomes(cases);
    // Still two, "Normal" at index 0 and "Alt" at index 1, which is now the default.
    ASSERT_EQ(switch_getConfigCount(crossbar), 2);
    EXPECT_EQ(switch_getDefaultConfig(crossbar), 1);
    // Row 2 with value 3 becomes link index 1 and port index 2 in configuration 1.
    EXPECT_TRUE(swConfig_isConnectionDefined(crossbar, 1, 2, 1));
    for (int32_t port = 0; port < crossbar->lPortCount; ++port)
        EXPECT_FALSE(swConfig_isConnectionDefined(crossbar, 1, port, 2)) << "row 3 unchanged, port " << port;

    // An empty value clears the row, unlike the "0" above, which left its row as it was.
    expectApplied(attribute("XBARCFG", "XBAR01.Alt", "Row 2 Channel Int.", ""), 3, nullptr);
    EXPECT_FALSE(swConfig_isConnectionDefined(crossbar, 1, 2, 1)) << "cleared";

    // A switch holds 15 configurations.
    for (int32_t n = switch_getConfigCount(crossbar); n < SWITCH_MAX_CONFIGS; ++n)
        switch_addConfig(crossbar, ("C" + std::to_string(n)).c_str());
    expectApplied(object(MISMATCH_ADD, "XBARCFG", "XBAR01.More", MISMATCH_SUBOBJECT), 5,
                  "unknown object value: \"XBAR01.More\"");
    expectApplied(object(MISMATCH_DELETE, "XBARCFG", "XBAR01.Alt", MISMATCH_SUBOBJECT), 3, nullptr);
    // The second deletion finds no "Alt" any more and still counts as applied, so the count falls
    // by one only, from 15 to 14.
    expectApplied(object(MISMATCH_DELETE, "XBARCFG", "XBAR01.Alt", MISMATCH_SUBOBJECT), 3, nullptr);
    EXPECT_EQ(switch_getConfigCount(crossbar), SWITCH_MAX_CONFIGS - 1);
}

TEST_F(MismatchCrossbar, RemoteCopyLinksAreFoundByTheirMasterTargetAndJoinedToTheLocalOne)
{
    void* found = nullptr;
    ASSERT_EQ(findCuInt("DASD01.0.CA0.A", &found), 1);
    auto* source = static_cast<tagCUINT*>(found);
    tagHCU* first = HCu_find(0x1200);
    tagHCU* second = HCu_find(0x1300);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // A link is identified by three parts: the source interface as the object's name, the control
    // unit number in targetType and the device address in target.
    const auto link = [this](uint8_t verb, const char* cu, const char* address) {
        s_mismatch* m = object(verb, "TWILLINK", "DASD01.0.CA0.A");
        m->targetType = cu;
        m->target = address;
        return m;
    };
    // Each attribute names the link by the master's target, 1200 with 0102, also the one that
    // moves the link elsewhere.
    const auto linkAttribute = [this](const char* column, const char* value) {
        s_mismatch* m = attribute("TWILLINK", "DASD01.0.CA0.A", column, value);
        m->targetType = "1200";
        m->target = "0102";
        return m;
    };
    s_mismatch* noSource = link(MISMATCH_ADD, "1200", "0102");
    // Renamed to an interface that does not exist; the target stays valid, so only the source can
    // be at fault.
    noSource->name = "DASD01.0.CA0.Z";
    // The cases run in order on one link. The deletion clears the way for the first add, and the
    // second add then finds the link present. The change of the target control unit has to come
    // last, because the attributes before it look for the link at 1200.
    const Outcome cases[] = {
        {link(MISMATCH_DELETE, "1200", "0102"), 3, nullptr},
        {link(MISMATCH_ADD, "1200", "0102"), 3, nullptr},
        {link(MISMATCH_ADD, "1200", "0102"), 5, "object already exists: \"DASD01.0.CA0.A\""},
        {noSource, 5, "Source not found"},
        {link(MISMATCH_ADD, "9999", "0102"), 5, "Destination CU not found"},
        {linkAttribute("Description", "Mirror"), 3, nullptr},
        {linkAttribute("CUADD", "0A"), 3, nullptr},
        {linkAttribute("Primary SSID", "0001"), 4, nullptr},
        {linkAttribute("Colour", "Red"), 5, "Attribute 'Colour' is not supported"},
        {linkAttribute("Target control unit", "1300"), 3, nullptr},
    };
    expectOutcomes(cases);
    EXPECT_EQ(cuIntCu_find(source, first, 0x102), nullptr) << "no longer to the master's target";
    // The address "0102" is read as hexadecimal, hence 0x102. Description and CUADD were set while
    // the link was at 1200 and must have moved along with it.
    tagCUINTCU* moved = cuIntCu_find(source, second, 0x102);
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved->szDescription, "Mirror");
    EXPECT_EQ(moved->lCUADD, 0x0A);
    // From here on the link is found only under its new control unit 1300.
    s_mismatch* deleted = link(MISMATCH_DELETE, "1300", "0102");
    expectApplied(deleted, 3, nullptr);
    EXPECT_EQ(cuIntCu_find(source, second, 0x102), nullptr);
}

} // namespace
} // namespace maintest
