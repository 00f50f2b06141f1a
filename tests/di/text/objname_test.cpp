/*
 * Checks how objects are named, in the qualified form and in the short form. A qualified name is
 * put together from the containers above the object, so the tests build the containers first and
 * then change names, numbers or siblings to see the text follow. Objects without a name of their
 * own fall back to a kind word, a number or a device range. Two inputs come from outside the
 * models, the PCHID setting for cable labels and the system images, and the tests check a name
 * before and after setting them.
 */
#include "di/objname.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/dirsoc.h"
#include "di/pcuquery.h"
#include "objbar_fixture.h"
#include "support/assert_hook.h"
#include "support/system_images.h"

namespace {

using ObjectNames = kwbtest::ObjectTextTest;

TEST_F(ObjectNames, ASegmentIsNamedByItsControllerAloneOnlyWhenItIsTheOnlyUnnamedOne)
{
    tagCONTROLLER* c1 = controller_createInSubsystem(subsystem(), "C1", "");
    tagSEGMENT* only = segment_createInController(c1, "");
    EXPECT_EQ(name(only), "C1");
    EXPECT_EQ(shortName(only), "SEG");
    // The name of the first segment changes from C1 to C1.SEG though nothing in it was touched:
    // the siblings are looked at when the text is made.
    tagSEGMENT* second = segment_createInController(c1, "");
    EXPECT_EQ(name(only), "C1.SEG");
    EXPECT_EQ(name(second), "C1.SEG");
    std::strcpy(second->szName, "S1");
    EXPECT_EQ(name(second), "C1.S1");
    EXPECT_EQ(shortName(second), "S1");
    // A controller without a name is written as the word Controller, so the segment still has
    // something in front of the point.
    c1->szName[0] = '\0';
    EXPECT_EQ(name(second), "Controller.S1");
}

TEST_F(ObjectNames, InterfacesNameTheirNamedContainersAndTheirSystemAdapter)
{
    tagCONTROLLER* c1 = controller_createInSubsystem(subsystem(), "C1", "");
    tagSEGMENT* segment = segment_createInController(c1, "");
    tagCA* ca = CA_addToSegment(segment, "");
    tagCUINT* cuInt = cuInt_addToCA(ca, "", -1, INTTYPE_SERIAL);
    EXPECT_EQ(shortName(cuInt), "INT");
    EXPECT_EQ(name(cuInt), "C1.INT");
    EXPECT_EQ(name(ca), "C1.CA");
    // The SAID is two hex digits up to 0xFF and four from 0x100 on, so 0x1F gives [1F] and 0x100
    // gives [0100]. A negative value means none and drops the brackets too.
    const struct {
        int32_t said;
        const char* name;
    } cases[] = {{0x1F, "C1.INT[1F]"}, {0xFF, "C1.INT[FF]"}, {0x100, "C1.INT[0100]"}, {-1, "C1.INT"}};
    for (const auto& c : cases) {
        cuInt->lSAID = c.said;
        EXPECT_EQ(name(cuInt), c.name);
    }
    // Once the containers have names they all appear. The short form leaves out only the
    // controller and still keeps segment and adapter.
    std::strcpy(segment->szName, "S0");
    std::strcpy(ca->szName, "A1");
    std::strcpy(cuInt->szName, "I3");
    EXPECT_EQ(name(cuInt), "C1.S0.A1.I3");
    EXPECT_EQ(shortName(cuInt), "S0.A1.I3");

    // The adapter has no name, so it is missing from the interface's name, yet it reads DA when it
    // is itself the object named.
    tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment, ""), "");
    EXPECT_EQ(name(devInt), "C1.S0.INT");
    EXPECT_EQ(shortName(devInt->lpDevIntDA), "S0.DA");
}

TEST_F(ObjectNames, ConvertersAndPatchportsWithoutANameReadTheirKind)
{
    EXPECT_EQ(name(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL)), "S->P");
    EXPECT_EQ(name(connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL)), "P->S");
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    EXPECT_EQ(name(patchport), "Patchport");
    std::strcpy(patchport->szName, "PP01");
    EXPECT_EQ(name(patchport), "PP01");
}

TEST_F(ObjectNames, DirectorPortsAreNamedByTheirAddressOnTheirSwitch)
{
    tagDIR* dir = director(0x1A);
    tagDIRSOC* numbered = dirSoc_create(0x05, dir);
    // An address of -1 marks a port without one, which reads NA both with its switch and alone.
    tagDIRSOC* unaddressed = dirSoc_create(-1, dir);
    EXPECT_EQ(name(dir), "SWCH_1A");
    EXPECT_EQ(name(dir->lpHSwitch), "SWCH_1A");
    EXPECT_EQ(name(numbered), "SWCH_1A.05");
    EXPECT_EQ(name(unaddressed), "SWCH_1A.NA");
    EXPECT_EQ(shortName(unaddressed), "NA");
    // Setting this gender gives the socket an lpDirPL object, which carries the name of the port.
    dirSoc_setGender(numbered, TYPE_DIRLINK);
    EXPECT_EQ(name(numbered->lpDirPL), "SWCH_1A.05");
}

TEST_F(ObjectNames, ChannelPathsOfAnXmpMachineKeepTheirChannelSubsystem)
{
    tagHPROC* p = host.proc("PX", true);
    host.cs(p, 0);
    host.cs(p, 1);
    // The CHPID is in channel subsystem 1. The short name of its path keeps that number, since 4A
    // alone could belong to either subsystem, while the CHPID's own short name leaves it out.
    tagHCHPID* chpid = host.chpid(p, 0x4A, 1);
    machine(MACHINE_STYLE_CORVELL, {p});
    tagPATH* path = this->path(chpid, false);
    EXPECT_EQ(shortName(path), "1.4A");
    EXPECT_EQ(name(path), "PX.1.4A");
    EXPECT_EQ(shortName(chpid), "4A");
    EXPECT_EQ(name(chpid), "PX.1.4A");
}

TEST_F(ObjectNames, AChannelPathWithoutAHostChpidShowsItsNumberOrNA)
{
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL);
    std::strcpy(m->szAbbrev, "M1");
    EXPECT_EQ(name(path_addToMachine(-1, INTTYPE_SERIAL, m)), "M1.NA");
    EXPECT_EQ(name(path_addToMachine(0x4A, INTTYPE_SERIAL, m)), "M1.4A");
}

TEST_F(ObjectNames, ThePchidFollowsThePathNumberOnlyWhenCableLabelsUseIt)
{
    tagHPROC* p = host.proc("P1");
    tagHCHPID* chpid = host.chpid(p, 0x4A, 0);
    chpid->ePCHIDPresent = 'Y';
    // The PCHID is written with three hex digits, so 0x1A appears as 01A.
    chpid->ulPCHID = 0x1A;
    machine(MACHINE_STYLE_CORVELL, {p});
    tagPATH* path = this->path(chpid, false);
    EXPECT_EQ(name(path), "P1.4A");
    setCableLblUsePCHID(1);
    EXPECT_EQ(name(path), "P1.4A(01A)");
    // The setting does not belong to the model, so it is turned back here. EXPECT_EQ goes on after
    // a mismatch, so this line is reached even when a check above fails.
    setCableLblUsePCHID(0);
}

TEST_F(ObjectNames, StringsAndUnitsWithoutANameShowTheirDeviceRange)
{
    tagHOS* empty = hos_saveNew(stringtp_saveNew());
    EXPECT_EQ(name(empty), "String No Devices");
    // The device number is in the upper 16 bits of the value: 0x01000000 is device 0100 and
    // 0x01030000 is 0103, which gives the range 0100-0103.
    tagHOS* hos = string({host.dev(0x01000000), host.dev(0x01030000)});
    hos->szName[0] = '\0';
    EXPECT_EQ(name(hos), "String 0100-0103");
    tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
    // With both names empty the range is written twice, once for the string and once for the unit.
    unit->szName[0] = '\0';
    EXPECT_EQ(name(unit), "String 0100-0103.Unit 0100-0103");
    EXPECT_EQ(shortName(unit), "Unit 0100-0103");
    EXPECT_EQ(name(first<tagDEVICE>(unit->vlaDevices)), "Device 0100");
    std::strcpy(hos->szName, "STR1");
    EXPECT_EQ(name(first<tagHOSINT>(hos->vlaHosInts)), "STR1.H");
}

TEST_F(ObjectNames, HostControlUnitsAndDevicesAreNamedByTheirNumbers)
{
    EXPECT_EQ(name(host.cu(0x12)), "Control Unit 0012");
    EXPECT_EQ(name(host.dev(0x0A800000)), "Device 0A80");
}

TEST_F(ObjectNames, AProcessorShowsTheSystemImageThatRunsOnIt)
{
    tagHPROC* p = host.proc("PROC1");
    tagHPART* part = host.part(p, "LP1", 0, 1);
    EXPECT_EQ(name(p), "PROC1");
    EXPECT_EQ(name(part), "PROC1.LP1");
    // The images are set up only after the plain names are checked. An image without a partition
    // belongs to the processor itself, so SYS1 shows on PROC1 and SYS2 only on LP1.
    kwbtest::SystemImages images(
        {{.system = "SYS1", .processor = "PROC1"}, {.system = "SYS2", .processor = "PROC1", .partition = "LP1"}});
    EXPECT_EQ(name(p), "PROC1 <SYS1>");
    EXPECT_EQ(name(part), "PROC1.LP1 <SYS2>");
    char text[RINGSTRING_SIZE];
    EXPECT_EQ(diGetSystemName(p, text, sizeof text, 0), 4);
    EXPECT_STREQ(text, "SYS1");
    // Processors and partitions can have a system name; a host control unit is a wrong argument
    // here.
    EXPECT_INTERNAL_FAILURE(diGetSystemName(host.cu(1), text, sizeof text, 1));
}

TEST_F(ObjectNames, APartitionWithoutAMachineIsAQuestionMark)
{
    tagLPAR* lpar = lpar_saveNew();
    // The partition has a view, but no machine is attached to it. The name is then one question
    // mark, while the bar texts give two.
    lpar->lpView = view_saveNew();
    EXPECT_EQ(name(lpar), "?");
    EXPECT_EQ(full(lpar), "??");
    EXPECT_EQ(bar(lpar, 0), "??");
}

TEST_F(ObjectNames, TypeCodesHaveTheirNames)
{
    // Codes without a name, such as 1, 79 and -3, print their number with "unknown"; 0 has a text
    // of its own.
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {{0, "(not in use)"},  {1, "1 = unknown"},     {2, "TYPE_CA"},       {3, "TYPE_CABLE"},
                 {17, "TYPE_ESLINK"},  {44, "TYPE_PSC____16"}, {78, "TYPE_CUINTCU"}, {79, "79 = unknown"},
                 {-3, "-3 = unknown"}, {75, "TYPE_CABINET"},   {76, "TYPE_PANEL"}};
    for (const auto& c : cases)
        EXPECT_STREQ(objectTypeName(c.code), c.name) << c.code;
    // An object whose type has no naming rule still gets a text, which tells the type by its code
    // name.
    tagHEADER* view = undo_saveNew(TYPE_NAMEDVIEW);
    EXPECT_EQ(name(view), "unknown object (type TYPE_NAMEDVIEW)");
}

TEST_F(ObjectNames, TheVerticalTextOfASpannedChpidNamesItsChannelSubsystems)
{
    tagHCHPID* chpid = host.chpid(host.proc("P1"), 0x10, 0);
    const struct {
        uint8_t mask;
        uint32_t spanned;
        const char* text;
    } cases[] = {
        {0xD0, 3, "P1.[0/1/3]"},
        {0x81, 2, "P1.[0/7]"},
        {0xFF, 8, "P1.[0/1/2/3/4/5/6/7]"},
        {0x00, 0, "P1.[]"},
    };
    // The highest bit is channel subsystem 0, so 0x81, binary 1000 0001, gives 0/7. An empty mask
    // keeps the brackets with nothing between them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        chpid->bCssMask = c.mask;
        chpid->ulSpannedCount = c.spanned;
        char text[RINGSTRING_SIZE];
        const int32_t length = spanCHPIDtext_vertical(chpid, text, sizeof text);
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(ObjectNames, APhysicalCouplingLinkIsNamedByTheTwoPathsItJoins)
{
    tagHPROC* p1 = host.proc("P1");
    tagHPROC* p2 = host.proc("P2");
    machine(MACHINE_STYLE_CORVELL, {p1});
    machine(MACHINE_STYLE_CORVELL, {p2});
    tagPATH* a = path(host.chpid(p1, 0x05, 0, 17), false);
    tagPATH* b = path(host.chpid(p2, 0x1A, 0, 17), false);
    tagCONTROLLER* link = twoSegments(true);
    // The class decides the naming: with 128 the controller counts as a physical coupling link,
    // and with 256 below it goes back to its own name, L.
    link->wClass = 128;
    addHead(a, cuIntOf(link, 0));
    addHead(b, cuIntOf(link, 1));
    // The names below depend on this, so the test stops here if the link is not recognised.
    ASSERT_TRUE(controller_isPhysicalCF(link));
    EXPECT_EQ(name(link), "CF between P1.05 and P2.1A");
    // The interfaces of a linkage are named by the path at the other end.
    EXPECT_EQ(name(cuIntOf(link, 0)), "P2.1A");
    EXPECT_EQ(name(cuIntOf(link, 1)), "P1.05");
    link->wClass = 256;
    EXPECT_EQ(name(link), "L");
}

TEST_F(ObjectNames, NamesAreCutToTheBuffer)
{
    tagCONTROLLER* c = controller_createInSubsystem(subsystem(), "CONTROLLER1", "");
    char text[6];
    // Six bytes hold five characters and the terminator, and the length returned is that of the
    // cut name.
    EXPECT_EQ(nameObjectBarText(c, text, sizeof text), 5);
    EXPECT_STREQ(text, "CONTR");
}

TEST_F(ObjectNames, AMissingContainerIsLeftOutAndAWrongOneIsAnInternalFailure)
{
    tagCUINT* orphan = cuInt_saveNew();
    EXPECT_EQ(name(orphan), "INT");
    // The cast plants a segment where an adapter belongs. A null container is merely skipped, as
    // the check above shows, but one of the wrong type is an internal failure.
    orphan->lpCuIntCA = reinterpret_cast<tagCA*>(segment_saveNew());
    char text[RINGSTRING_SIZE];
    EXPECT_INTERNAL_FAILURE(shortNameObjectBarText(orphan, text, sizeof text));
    // The failure did not leave the short form on.
    tagCONTROLLER* c = controller_createInSubsystem(subsystem(), "C1", "");
    EXPECT_EQ(name(CA_addToSegment(segment_createInController(c, ""), "")), "C1.CA");
}

} // namespace
