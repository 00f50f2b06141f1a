/*
 * Checks the one-line texts that describe an object: its name, then its attributes, then its
 * connection, as the OBJBAR flags choose. The tests build a small host and physical model, join
 * cable chains by hand with addHead, and compare the strings that come back. Some cases ask for a
 * plain text again after a call with a special switch, since a switch must hold for that one call
 * only. The mode and the occupied-refresh setting live outside the models, so teardown puts them
 * back.
 */
#include "di/objbar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/bind.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "hi/hproc.h"
#include "objbar_fixture.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace {

class ObjectBar : public kwbtest::ObjectTextTest {
protected:
    void TearDown() override
    {
        setKWBMode(KWBMODE_NORMAL);
        objs_setOccupiedNeedsRefreshing(0);
        kwbtest::ObjectTextTest::TearDown();
    }

    // A controller of one segment with one serial CU interface "INT".
    tagCONTROLLER* c1WithInterface(tagCUINT** cuInt, const char* name = "C1")
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem(), name, "");
        // Segment and adapter stay unnamed, so the qualified name of the interface is just C1.INT,
        // with no container names between.
        tagSEGMENT* segment = segment_createInController(c, "");
        *cuInt = cuInt_addToCA(CA_addToSegment(segment, ""), "", -1, INTTYPE_SERIAL);
        return c;
    }

    // A host CHPID on a numbered path of a machine of its processor.
    tagHCHPID* chpidOnPath(tagHPROC* p, uint32_t number, uint32_t type = 14, uint32_t mode = 1)
    {
        tagHCHPID* chpid = host.chpid(p, number, 0, type, mode);
        // A machine is made only while the processor has no view yet, so several CHPIDs of one
        // processor can share its machine.
        if (p->lpView == nullptr)
            machine(MACHINE_STYLE_CORVELL, {p});
        path(chpid, false);
        return chpid;
    }
};

TEST_F(ObjectBar, TheFlagsChooseTheNameFormAndTheParts)
{
    tagCUINT* cuInt = nullptr;
    c1WithInterface(&cuInt);
    EXPECT_EQ(bar(cuInt, 0), "INT");
    EXPECT_EQ(bar(cuInt, OBJBAR_QUALIFIED), "C1.INT");
    EXPECT_EQ(bar(cuInt, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES), "C1.INT S");
    // The full text is the qualified name with attributes and connection, and an open end is
    // spelled out as "Not connected".
    EXPECT_EQ(full(cuInt), "C1.INT S Not connected");
    // Between calls the name is qualified again.
    EXPECT_EQ(name(cuInt), "C1.INT");
}

TEST_F(ObjectBar, ACuInterfaceNamesThePathAboveIt)
{
    tagCUINT* cuInt = nullptr;
    c1WithInterface(&cuInt);
    tagHCHPID* chpid = chpidOnPath(host.proc("PROC1"), 0x4A);
    addHead(chpid->lpPath, cuInt);
    EXPECT_EQ(full(cuInt), "C1.INT S from PROC1.4A");
    EXPECT_EQ(connection(cuInt), "PROC1.4A");
}

TEST_F(ObjectBar, AStringListsTwoControllersAndHintsAtMore)
{
    tagSUBSYSTEM* sub = subsystem();
    tagHOS* hos = string({host.dev(0x01000000)});
    std::strcpy(hos->szName, "STR");
    first<tagUNIT>(hos->vlaUnits)->szName[0] = '\0';
    const char* names[] = {"C1", "C2", "C3"};
    for (int i = 0; i < 3; ++i) {
        tagCONTROLLER* c = controller_createInSubsystem(sub, names[i], "");
        tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment_createInController(c, ""), ""), "");
        // The string already comes with one host interface, which serves the first controller; the
        // other two each need a new one.
        tagHOSINT* hosInt = i == 0 ? first<tagHOSINT>(hos->vlaHosInts) : hosInt_addToHos(hos, "H");
        hosInt_joinToDevInt(hosInt, devInt, nullptr);
    }
    // With three controllers joined, the first two are named and the third only turns into the
    // dots.
    EXPECT_EQ(connection(hos), "C1 C2 ...");
    EXPECT_EQ(bar(hos, OBJBAR_CONNECTION), "STR on C1 C2 ...");
    EXPECT_EQ(full(hos), "STR 3390 on C1 C2 ...");
}

TEST_F(ObjectBar, APathTellsHowManyChpidsItCarries)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    tagPATH* none = path_addToMachine(0x20, INTTYPE_SERIAL, m);
    EXPECT_EQ(bar(none, OBJBAR_ATTRIBUTES), "20 S (No CHPID)");
    tagPATH* two = path(host.chpid(p, 0x30, 0, 14), false);
    HChpid_bindToPath(host.chpid(p, 0x31, 0, 14), two);
    EXPECT_EQ(bar(two, OBJBAR_ATTRIBUTES), "30 S (2 CHPIDs)");
    tagPATH* one = path(host.chpid(p, 0x40, 0, 14), false);
    // With exactly one CHPID the path shows that CHPID's type and mode in place of a count.
    EXPECT_EQ(bar(one, OBJBAR_ATTRIBUTES), "40 S FC DED");
}

TEST_F(ObjectBar, AnUnassignedPchidIsAStarOnlyWithThePchidSwitchForAChpid)
{
    tagHCHPID* chpid = chpidOnPath(host.proc("P1"), 0x40);
    chpid->ePCHIDPresent = 'Y';
    // 0xFFFF stands for a PCHID that is present but not assigned, and it prints as a star instead
    // of a number.
    chpid->ulPCHID = 0xFFFF;
    EXPECT_EQ(bar(chpid, OBJBAR_ATTRIBUTES), "40 S FC DED");
    EXPECT_EQ(bar(chpid, OBJBAR_ATTRIBUTES | OBJBAR_PCHID), "40 [*] S FC DED");
    // The path shows the PCHID without being given OBJBAR_PCHID; only the CHPID itself needs that
    // flag.
    EXPECT_EQ(bar(chpid->lpPath, OBJBAR_ATTRIBUTES), "40 [*] S FC DED");
    chpid->ulPCHID = 0x1A;
    EXPECT_EQ(bar(chpid->lpPath, OBJBAR_ATTRIBUTES), "40 [01A] S FC DED");
    // The PCHID switch of one call does not reach the next full text.
    bar(chpid, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_PCHID);
    EXPECT_EQ(full(chpid), "P1.40 S FC DED Not connected");
}

TEST_F(ObjectBar, ASpannedChpidShowsItsChannelSubsystemsAfterTheMode)
{
    tagHPROC* p = host.proc("P1");
    tagHCHPID* chpid = chpidOnPath(p, 0x40, 14, 4);
    // The mask counts channel subsystems from its highest bit: 0xD0 is 1101 0000, so bits 0, 1 and
    // 3 are set and the text reads 0/1/3. The spanned count is set to 3 to agree with it.
    chpid->bCssMask = 0xD0;
    chpid->ulSpannedCount = 3;
    chpid->eManaged = 'Y';
    EXPECT_EQ(bar(chpid, OBJBAR_ATTRIBUTES), "40 S FC SPAN[0/1/3] (Managed)");
}

TEST_F(ObjectBar, ProcessorsWithPriorityQueuingTellTheStackLimit)
{
    // Standalone, only a multi-CSS processor takes priority queuing.
    setKWBMode(KWBMODE_STANDALONE);
    tagHPROC* p = host.proc("P1");
    tagHCHPID* osd = chpidOnPath(p, 0x40, 21);
    EXPECT_EQ(bar(osd, OBJBAR_ATTRIBUTES), "40 O OSD DED");
    // The stack limit appears once the processor is multi-CSS. The wording then depends on
    // eOSDPrio of the CHPID: "max. 160" until it is 'Y', ">160" after that.
    p->eMultiCSS = 'Y';
    EXPECT_EQ(bar(osd, OBJBAR_ATTRIBUTES), "40 O OSD DED (max. 160 TCP/IP stacks)");
    osd->eOSDPrio = 'Y';
    EXPECT_EQ(bar(osd, OBJBAR_ATTRIBUTES), "40 O OSD DED (>160 TCP/IP stacks)");
}

TEST_F(ObjectBar, APatchportShowsItsConnectionOnlyWhenInstalled)
{
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    std::strcpy(patchport->szName, "PP1");
    EXPECT_EQ(full(patchport), "PP1 Not connected");
    // The flag drops the whole connection part, even the "Not connected", and clearing it below
    // brings the part back for the linked patchport.
    patchport->wFlags |= CONNECTOR_NOT_INSTALLED;
    EXPECT_EQ(full(patchport), "PP1");
    patchport->wFlags &= ~CONNECTOR_NOT_INSTALLED;

    tagCUINT* cuInt = nullptr;
    c1WithInterface(&cuInt);
    tagHCHPID* chpid = chpidOnPath(host.proc("PROC1"), 0x4A);
    // The upper end is left null here and is joined by the addHead below, after which the
    // patchport has both a path above and an interface below.
    tagCONNECTOR* linked = connectorBetween(CONNECTOR_PATCHPORT, nullptr, cuInt);
    std::strcpy(linked->szName, "PP2");
    addHead(chpid->lpPath, linked);
    EXPECT_EQ(full(linked), "PP2  between PROC1.4A and C1.INT");
    // The interface looks through the patchport and names the CHPID at the top of the chain, not
    // the connector next to it.
    EXPECT_EQ(full(cuInt), "C1.INT S from PROC1.4A");
}

TEST_F(ObjectBar, AFreeDirectorPortTheHostHoldsOccupiedSaysSo)
{
    tagDIR* dir = director(0x1A);
    tagDIRSOC* socket = dirSoc_create(0x05, dir);
    tagHPORT* hport = host.port(dir->lpHSwitch, 0x05);
    // The occupied mark and the port name sit on the host port, so the socket can show them only
    // through this link.
    socket->lpHPort = hport;
    EXPECT_EQ(full(socket), "SWCH_1A.05 LED Not connected");
    hport->eOccupied = 'Y';
    EXPECT_EQ(full(socket), "SWCH_1A.05 LED (occupied)");
    // While the occupied data waits for a refresh, the mark is left out of the text although
    // eOccupied is still 'Y'.
    objs_setOccupiedNeedsRefreshing(1);
    EXPECT_EQ(full(socket), "SWCH_1A.05 LED Not connected");
    // Bit 0x08 turns the LED of the text into LASER.
    socket->wFlags |= 0x08;
    std::strcpy(hport->szName, "TO DASD");
    EXPECT_EQ(full(socket), "SWCH_1A.05 LASER \"TO DASD\" Not connected");
}

TEST_F(ObjectBar, AHostControlUnitKeepsTheBlankOfAnEmptySerial)
{
    tagHCU* cu = host.cu(0x12);
    // The blank before the serial is written even when the serial is empty, so the expected text
    // ends in one.
    EXPECT_EQ(bar(cu, OBJBAR_ATTRIBUTES), "Control Unit 0012 ");
    std::strcpy(cu->szCuSerial, "12345");
    std::strcpy(cu->szLocation, "ROOM 1");
    EXPECT_EQ(full(cu), "Control Unit 0012 12345 \"ROOM 1\"");
}

TEST_F(ObjectBar, SerialNumbersComeOnlyWithTheirSwitch)
{
    tagDIR* dir = director(0x1A);
    std::strcpy(dir->lpHSwitch->ulSwitchUnit, "9032");
    std::strcpy(dir->lpHSwitch->ulSwitchSerial, "SW0001");
    EXPECT_EQ(full(dir), "SWCH_1A 9032");
    char text[RINGSTRING_SIZE];
    serialObjectBarText(dir, text, sizeof text);
    EXPECT_STREQ(text, "SWCH_1A 9032 SN:SW0001");
    // The same text as before the serial call shows that the serial switch was not left on.
    EXPECT_EQ(full(dir), "SWCH_1A 9032");
    EXPECT_EQ(serialNumberOnly(dir, text, sizeof text), 9);
    EXPECT_STREQ(text, "SN:SW0001");
    // An object without a serial number gives length 0 and an empty text, not an internal failure.
    EXPECT_EQ(serialNumberOnly(cable_saveNew("CAB", 1, ""), text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(serialNumberOnly(path_saveNew(0x10, INTTYPE_SERIAL), text, sizeof text), 0);
}

TEST_F(ObjectBar, ASpannedPathConnectsThroughTheFirstCabledInstance)
{
    tagHPROC* p = host.proc("PX", true);
    for (uint32_t css = 0; css < 3; ++css)
        host.cs(p, css);
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* instances[3];
    for (uint32_t css = 0; css < 3; ++css) {
        // Mask 0xE0 is 1110 0000, channel subsystems 0, 1 and 2, so the three instances describe
        // one spanned CHPID, each with a path of its own.
        instances[css] = host.chpid(p, 0x40, css, 14, 4, 0xE0);
        instances[css]->ulSpannedCount = 3;
        path(instances[css], false);
    }
    tagCUINT* cuInt = nullptr;
    c1WithInterface(&cuInt);
    // Only the middle instance is cabled, so neither the path under test nor the first instance
    // has cables to show.
    addHead(instances[1]->lpPath, cuInt);
    tagPATH* own = instances[2]->lpPath;
    // Without the switch an uncabled path borrows the cables of the first
    // instance only, which has none here.
    EXPECT_EQ(bar(own, OBJBAR_CONNECTION), "2.40 Not connected");
    // With the switch the search goes past the bare instance 0 to instance 1 and finds its cable
    // to C1.INT.
    EXPECT_EQ(bar(own, OBJBAR_CONNECTION | OBJBAR_SPAN_CONNECTION), "2.40 to C1.INT");
    char text[RINGSTRING_SIZE];
    spanConnectionObjectBarText(own, text, sizeof text);
    EXPECT_NE(std::string(text).find(" to C1.INT"), std::string::npos) << text;
    EXPECT_EQ(full(own).find(" to C1.INT"), std::string::npos);
}

TEST_F(ObjectBar, APartitionTakesTheChannelSubsystemPrefixOnce)
{
    tagHPROC* p = host.proc("PX", true);
    host.cs(p, 2);
    tagHPART* part = host.part(p, "LP1", 2, 1);
    std::strcpy(part->szUsage, "OS");
    // The prefix flag adds "2." to the unqualified name. A qualified name already holds the
    // channel subsystem, as the next check shows.
    EXPECT_EQ(bar(part, OBJBAR_ATTRIBUTES | OBJBAR_CSS_PREFIX), "2.LP1 1 OS");
    EXPECT_EQ(bar(part, OBJBAR_QUALIFIED), "PX.2.LP1");
}

TEST_F(ObjectBar, TextsAreCutToTheirBuffer)
{
    tagCUINT* cuInt = nullptr;
    c1WithInterface(&cuInt);
    char text[10];
    // The full text would be "C1.INT S Not connected". Ten bytes hold nine characters and the
    // terminator, and the returned length is that of the cut text.
    EXPECT_EQ(fullObjectBarText(cuInt, text, sizeof text), 9);
    EXPECT_STREQ(text, "C1.INT S ");
}

TEST_F(ObjectBar, AnObjectWithoutConnectionsHasNoConnectionText)
{
    char text[RINGSTRING_SIZE];
    // A host control unit has a bar text but no connection text, so asking for one is an internal
    // failure rather than an empty string.
    EXPECT_INTERNAL_FAILURE(connectionText(host.cu(1), text, sizeof text));
}

} // namespace
