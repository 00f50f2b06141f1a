/*
 * Checks the columns of switches, ports, control units and devices, row kind by row kind, against
 * host records that each test links by hand. Many tests read a column, change one field or link of
 * the same record and read it again, so an expectation holds only at its place in the sequence.
 * Where a column lists several objects, they are mostly linked out of order, so that the sorted
 * text can be told from the order of linking.
 */
#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"
#include "di/diagstat.h"
#include "di/join.h"
#include "hi/hilink.h"

namespace {

class HostColumns : public kwbtest::ColumnsTest {
protected:
    // A director whose ports are installed, the CUP one among them.
    tagHSWITCH* installedSwitch(std::initializer_list<int32_t> ports, int32_t cupPort = -1)
    {
        // The switch number is 1A in every test using this helper. With cupPort left at -1 no port
        // is named as the CUP one.
        tagDIR* dir = director(0x1A, ports, "9032", cupPort);
        // The elements come as const pointers, but they are the model's own records, so the cast
        // writes the flag where the lookup will read it.
        for (const tagHPORT* port : elements<tagHPORT>(dir->lpHSwitch->vlaHPorts))
            const_cast<tagHPORT*>(port)->eInstalled = 'Y';
        return dir->lpHSwitch;
    }
    // A control unit reached from each processor through a CHPID of it,
    // with the attachment's CUADD value and defined-flag byte.
    tagHCU* cuOnProcessors(std::initializer_list<std::pair<uint32_t, uint8_t>> cuadds)
    {
        tagHCU* cu = host.cu(0x0100);
        int n = 0;
        for (auto [cuadd, given] : cuadds) {
            // Names count up as P1, P2 and so on, so each pair in the list gets a processor and a
            // machine of its own.
            tagHPROC* p = boundProc(("P" + std::to_string(++n)).c_str());
            host.cuChpid(cu, chpidOnPath(p, 0x40));
            tagHCUPROC* attachment = host.cuProc(cu, p, 0);
            attachment->ulCuAddr = cuadd;
            // This byte decides, together with the value, whether the CUADD counts as defined; the
            // cases of the CUADD test show how.
            attachment->bCuAddrGiven = given;
        }
        return cu;
    }
};

TEST_F(HostColumns, PortRangeAndInstalledPortsLeaveTheCupPortOut)
{
    struct Case {
        std::initializer_list<int32_t> ports;
        int32_t cup;
        const char* range;
        double installed;
    };
    // The range names the lowest and highest port and does not show gaps: 04, 80 and C0 give 04-C0
    // with three installed. A single port left over stands alone, and a switch with nothing but
    // its CUP port has an empty range.
    const Case cases[] = {
        {{0xFE}, 0xFE, "", 0},
        {{0x04, 0x80, 0xC0, 0xFE}, 0xFE, "04-C0", 3},
        {{0x10, 0xFE}, 0xFE, "10", 1},
    };
    for (const Case& c : cases) {
        tagHSWITCH* sw = installedSwitch(c.ports, c.cup);
        EXPECT_EQ(text("Switch", "Port range", sw), c.range);
        EXPECT_EQ(number("Switch", "Installed ports", sw), c.installed);
        // The ports are installed but nothing is linked to them, so none counts as connected.
        EXPECT_EQ(number("Switch", "Connected ports", sw), 0);
    }
}

TEST_F(HostColumns, SwitchTextsAndLiveStatus)
{
    tagHSWITCH* sw = installedSwitch({0x04});
    std::strcpy(sw->ulSwitchModel, "002");
    EXPECT_EQ(text("Switch", "ID", sw), "1A");
    EXPECT_EQ(text("Switch", "Type", sw), "9032-002");
    EXPECT_EQ(text("Switch", "Address", sw), "");
    // The address is shown only with this flag set, which is why the text was empty before.
    sw->eSwitchAddrPresent = 'Y';
    sw->ulSwitchAddr = 0x6B;
    EXPECT_EQ(text("Switch", "Address", sw), "6B");
    EXPECT_EQ(text("Switch", "Visualized configuration", sw), "");
    visualise(sw->lpDir, "BASE");
    EXPECT_EQ(text("Switch", "Visualized configuration", sw), "BASE");

    // The status texts count only while the switch holds the newest token. Without this step the
    // states set below would not show.
    sw->lStatusToken = diagramStatus_newToken();
    sw->ulSCPState = 0x84000000; // bits 31 and 26
    // The operating status is a code in the top byte, not a set of bits like the SCP state; 6
    // reads as Operational.
    sw->ulOpStatus = 6u << 24;
    EXPECT_EQ(text("Switch", "SCP Status", sw), "Boxed, Online");
    EXPECT_EQ(text("Switch", "Skelda Status", sw), "Operational");
    // The state overrides the bits, which are still set: the SCP column now says Undefined and the
    // other one is empty.
    sw->wStatusState = DIAGSTAT_UNDEFINED;
    EXPECT_EQ(text("Switch", "SCP Status", sw), "Undefined");
    EXPECT_EQ(text("Switch", "Skelda Status", sw), "");
    // A newer token outdates the one the switch holds, so even Undefined disappears.
    diagramStatus_newToken();
    EXPECT_EQ(text("Switch", "SCP Status", sw), "");
}

TEST_F(HostColumns, PortTexts)
{
    tagDIR* dir = director(0x1A, {0x04, 0x05, 0xFE}, "9032", 0xFE);
    tagHPORT* port = socketOf(dir, 0x04)->lpHPort;
    tagHPORT* cup = socketOf(dir, 0xFE)->lpHPort;
    EXPECT_EQ(text("Port", "ID", port), "1A.04");
    EXPECT_EQ(text("Port in director", "ID", port), "04");
    EXPECT_EQ(text("Port", "Interface type", port), "LED");
    // The interface type follows this flag of the socket, not a field of the host port. The CUP
    // port has no interface type at all.
    socketOf(dir, 0x04)->wFlags |= 0x8;
    EXPECT_EQ(text("Port", "Interface type", port), "LASER");
    EXPECT_EQ(text("Port", "Interface type", cup), "");
    EXPECT_EQ(text("Port", "Chained port", port), "");
    // Only this side of the chain is set, which is enough for the column of this port.
    port->lpHPortPartner = socketOf(dir, 0x05)->lpHPort;
    EXPECT_EQ(text("Port", "Chained port", port), "1A.05");
    EXPECT_EQ(text("Port", "CHPIDs", port), "");
    EXPECT_EQ(text("Port", "ND WWID", port), "");
    EXPECT_FALSE(truth("Port", "Blocked", port));
}

TEST_F(HostColumns, ASpannedChpidOfAPortIsListedOnceAsItsInstances)
{
    // The processor needs both channel subsystems before CHPID 50 can have an instance in each.
    tagHPROC* p = host.proc("P1", true);
    host.cs(p, 0);
    host.cs(p, 1);
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* css0 = host.chpid(p, 0x50, 0, 17, 4, 0xC0);
    tagHCHPID* css1 = host.chpid(p, 0x50, 1, 17, 4, 0xC0);
    tagHCHPID* plain = host.chpid(p, 0x10, 0, 17, 1);
    tagHPORT* port = host.port(host.hswitch(0x1A), 0x04);
    // Linked as css1, plain, css0 but expected as plain, css0, css1, so the text is sorted. Each
    // instance appears once, although both have the number 50.
    for (tagHCHPID* c : {css1, plain, css0})
        ASSERT_EQ(HObjs_link(port, c), 0);
    // Built from the short texts, so the test fixes order and separators but not how an instance
    // is written.
    const std::string expected =
        std::string(columns_shortText(plain)) + " " + columns_shortText(css0) + " " + columns_shortText(css1);
    EXPECT_EQ(text("Port", "CHPIDs", port), expected);
}

TEST_F(HostColumns, CuaddIsTheOneDefinedValueOrMultiple)
{
    struct Case {
        std::initializer_list<std::pair<uint32_t, uint8_t>> cuadds;
        const char* expected;
    };
    // Different values give multiple, equal ones give the value as two digits. A value of 255 with
    // flag byte 0x40 is passed over, so 03 remains, but with 0xE8 it counts as a second value. If
    // nothing defined is left, the text is empty.
    const Case cases[] = {
        {{{1, 0}, {2, 0}}, "multiple"},      {{{1, 0}, {1, 0}}, "01"}, {{{255, 0x40}, {3, 0}}, "03"},
        {{{255, 0xE8}, {3, 0}}, "multiple"}, {{{255, 0}}, ""},
    };
    for (const Case& c : cases) {
        // Every case creates control unit 0100 and processor P1 anew, so the host tables and the
        // lookup tables over them must be emptied first, or objects of the case before would still
        // be found.
        hitable_destroy();
        hifind_resetLookupTables();
        EXPECT_EQ(text("Control Unit", "CUADD", cuOnProcessors(c.cuadds)), c.expected);
    }
}

TEST_F(HostColumns, ControlUnitTexts)
{
    tagHCU* cu = hostCu("3990", {1, 4});
    cu->ulCuNumber = 0x0100;
    // -1 stands for no SSID and gives an empty text; a real one is padded to four digits, as 00AB
    // shows below.
    cu->lSSID = -1;
    std::strcpy(cu->szCuModel, "6");
    EXPECT_EQ(text("Control Unit", "ID", cu), "0100");
    EXPECT_EQ(text("Control Unit", "Type", cu), "3990-6");
    EXPECT_EQ(text("Control Unit", "SSID", cu), "");
    cu->lSSID = 0x00AB;
    EXPECT_EQ(text("Control Unit", "SSID", cu), "00AB");
    // The unit was made with classes 1 and 4 and answers 1; the unit made without classes on the
    // next line answers -1.
    EXPECT_EQ(number("Control Unit", "Class", cu), 1);
    EXPECT_EQ(number("Control Unit", "Class", hostCu("3990")), -1);
    // Without a descriptor a column of none of the kinds is empty.
    EXPECT_EQ(text("Control Unit", "PID Class", cu), "");
    EXPECT_EQ(text("Control Unit", "Something else", cu), "");
    // From here on the unit has a descriptor, and that changes the answer for unknown columns: the
    // name that gave an empty text above is an internal failure below. The empty checks must
    // therefore come before this call.
    sense(cu->abNodeDescriptor, 0, 1, "003990");
    EXPECT_EQ(text("Control Unit", "PID Class", cu), "DASD");
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(columns_getNonstandardTextValue("Control Unit", "Something else", cu));
}

TEST_F(HostColumns, ContainerAndSegmentOfABoundControlUnit)
{
    tagCONTROLLER* c = controller(subsystem(), 2);
    std::strcpy(c->szName, "C1");
    std::strcpy(segment(c, 1)->szName, "S1");
    tagHCU* cu = host.cu(0x0100);
    HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(c, 1)));
    EXPECT_EQ(text("Control Unit", "Container", cu), "C1.S1");
    EXPECT_EQ(text("Control Unit", "Segment", cu), "S1");
    // The unit stays bound to its segment, but with this flag both columns are empty.
    cu->eCFFlag = 'Y';
    EXPECT_EQ(text("Control Unit", "Container", cu), "");
    EXPECT_EQ(text("Control Unit", "Segment", cu), "");
}

TEST_F(HostColumns, DevicesOfAControlUnitAreRanges)
{
    tagHCU* cu = host.cu(0x0100);
    // The device number is the upper half of the key, hence the shift. The first three numbers
    // follow each other and become 0100,3; the last starts a range of its own, 0200,1.
    for (uint32_t n : {0x0100u, 0x0101u, 0x0102u, 0x0200u})
        ASSERT_EQ(HObjs_link(cu, host.dev(n << 16)), 0);
    EXPECT_EQ(text("Control Unit", "Devices", cu), "0100,3 0200,1");
}

TEST_F(HostColumns, AControlUnitWithAnUnroutedChpidLinkIsStarredInItsController)
{
    tagHCU* cu = host.cu(0x0100);
    HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
    // The CHPID is linked to the unit and has a path, but nothing connects that path to the
    // controller, so the route is missing.
    host.cuChpid(cu, chpidOnPath(boundProc("P1"), 0x40));
    ASSERT_TRUE(truth("Control Unit", "Has missing routes", cu));
    EXPECT_EQ(text("Control Unit in ctrllr", "ID", cu), "0100*");
    EXPECT_EQ(text("Control Unit in ctrllr", "Type", cu), "3990");
    // A unit without any CHPID link has no route to miss and gets no star.
    EXPECT_EQ(text("Control Unit in ctrllr", "ID", host.cu(0x0200)), "0200");
}

TEST_F(HostColumns, DeviceTexts)
{
    // The upper half, 0123, is the device number and the lower half, 0001, the suffix, which only
    // the ID-Suffix column shows.
    tagHDEV* dev = host.dev(0x01230001, "3390");
    std::strcpy(dev->szDevModel, "9");
    EXPECT_EQ(text("Device", "ID", dev), "0123");
    EXPECT_EQ(text("Device", "ID-Suffix", dev), "0123-0001");
    EXPECT_EQ(text("Device", "Type", dev), "3390-9");
    EXPECT_EQ(text("Device", "# OS", dev), "0");
    EXPECT_EQ(text("Device", "Exposures", dev), "");
    // A type without alternate subchannel sets answers a single blank.
    EXPECT_EQ(text("Device", "Used SCHS for OS", dev), " ");
    // With these indicators set the answer is no longer the single blank but an empty text, since
    // no operating system is attached yet.
    dev->wHostIndicators = 0x5;
    EXPECT_EQ(text("Device", "Used SCHS for OS", dev), "");
    tagHOPSYS* os1 = host.opsys("OS1");
    tagHOPSYS* os2 = host.opsys("OS2");
    // OS2 is attached first, with subchannel set 1, and OS1 second, with set 0. Both columns below
    // still come out in ascending order.
    host.devOS(dev, os2, kwbtest::HostModel::attrs("3390", "9", {}, 1));
    host.devOS(dev, os1, kwbtest::HostModel::attrs("3390", "9", {}, 0));
    EXPECT_EQ(text("Device", "Used SCHS for OS", dev), "0, 1");
    EXPECT_EQ(text("Device", "OS Configs", dev), "OS1 OS2");
    EXPECT_EQ(text("Device", "# OS", dev), "2");
}

TEST_F(HostColumns, AnUnsensedDeviceAnswersEveryDescriptorColumnEmpty)
{
    tagHDEV* dev = host.dev(0x01000000);
    // All status bits are set, yet the column stays empty: the missing descriptor decides, even
    // for a column name that does not exist.
    dev->ulSCPState = 0xFFFFFFFF;
    for (const char* column : {"NED start", "Status bits", "NED Class", "NED WWID", "Anything"})
        EXPECT_EQ(text("Device", column, dev), "") << column;
    sense(dev->abNodeDescriptor, 0x10, 4, "003390");
    dev->ulSCPState = 0x80000000;
    EXPECT_EQ(text("Device", "NED Class", dev), "Unit record output") << "always the device class";
    EXPECT_EQ(text("Device", "Status bits", dev), "10000000 00000000 00000000 00000000 ");
    // The first four descriptor bytes are flags 0x10, a zero, class code 4 and a zero, printed bit
    // by bit.
    EXPECT_EQ(text("Device", "NED start", dev), "00010000 00000000 00000100 00000000 ");
}

TEST_F(HostColumns, ImagesOfADeviceAreSortedByProcessor)
{
    tagHPROC* p2 = boundProc("P2");
    p2->ulConfigMode = 2;
    tagHPROC* p1 = boundProc("P1");
    p1->ulConfigMode = 1;
    tagHCHPID* c2 = chpidOnPath(p2, 0x40, 17, 3);
    // LPB is linked before LPA, and P2 was created before P1, so the expected text shows sorting
    // by processor and then by partition.
    host.chpidPart(c2, host.part(p2, "LPB", 0, 0), 2);
    host.chpidPart(c2, host.part(p2, "LPA", 0, 0), 1);
    tagHCHPID* c1 = chpidOnPath(p1, 0x41);
    tagHCU* cu = host.cu(0x0100);
    host.cuChpid(cu, c2);
    host.cuChpid(cu, c1);
    tagHDEV* dev = host.dev(0x01000000);
    ASSERT_EQ(HObjs_link(cu, dev), 0);
    host.devProc(dev, p1, 0); // a BASIC processor is an image through its attachment
    EXPECT_EQ(text("Device", "Images", dev), "P1 P2.LPA P2.LPB");
}

} // namespace
