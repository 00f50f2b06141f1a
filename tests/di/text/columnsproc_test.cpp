/*
 * Checks the columns of channel paths, channel subsystems, partitions and processors. A CHPID row
 * is the tagPATH, while its attributes are set on the tagHCHPID bound to it, so tests change the
 * host record and read through chpid->lpPath. Live status is valid only while the token in the
 * record is the current one, and some counts depend on the KWB mode. Token and mode are shared
 * state outside the objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"
#include "di/diagstat.h"
#include "di/path.h"
#include "hi/hilink.h"
#include "objs/oglobals.h"

namespace {

class ProcColumns : public kwbtest::ColumnsTest {
protected:
    void TearDown() override
    {
        // The mode is not part of the fixture's objects, and one test switches it to standalone.
        // Without this reset the tests that follow in the same process would run in that mode.
        setKWBMode(KWBMODE_NORMAL);
        kwbtest::ColumnsTest::TearDown();
    }
};

TEST_F(ProcColumns, APathWithoutHostChpidShowsItsIdOnly)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    tagPATH* none = path_addToMachine(0x20, INTTYPE_SERIAL, m);
    // The id needs no host record: processor "P1" of the machine and path number 0x20 give
    // "P1.20".
    EXPECT_EQ(text("CHPID", "ID", none), "P1.20");
    for (const char* column : {"Type", "Description", "Access list", "PCHID", "Channel path status", "ND WWID"})
        EXPECT_EQ(text("CHPID", column, none), "") << column;
    // The mode reports -1 when there is no host CHPID, whereas the two numbers below report 0.
    EXPECT_EQ(number("CHPID", "Mode", none), -1);
    EXPECT_EQ(number("CHPID", "# of Devices", none), 0);
    EXPECT_EQ(number("CHPID", "Maximum frame size", none), 0);
    EXPECT_FALSE(truth("CHPID", "Has missing routes", none));
    EXPECT_FALSE(truth("CHPID", "Managed", none));
}

TEST_F(ProcColumns, ChannelPathAttributes)
{
    tagHPROC* p = boundProc("P1");
    // The last argument is the access mode, which the "Mode" column returns as 3 below.
    tagHCHPID* chpid = chpidOnPath(p, 0x40, 17, 3);
    tagPATH* path = chpid->lpPath;
    std::strcpy(chpid->szLocation, "uplink");
    chpid->eDynamicSwIdPresent = 'Y';
    chpid->ulDynamicSwId = 0x0A;
    tagHPART* a = host.part(p, "LPB", 0, 0);
    tagHPART* b = host.part(p, "LPA", 0, 0);
    tagHPART* c = host.part(p, "LPC", 0, 0);
    // Link kind 2 puts a partition on the access list, kind 1 on the candidate list. LPB is linked
    // before LPA, yet the column lists "LPA LPB", so the names have to be sorted.
    host.chpidPart(chpid, a, 2);
    host.chpidPart(chpid, b, 2);
    host.chpidPart(chpid, c, 1);
    // The control units are made in descending order for the same reason: the column has to show
    // 1000 before 2000.
    tagHCU* cu1 = host.cu(0x2000);
    tagHCU* cu2 = host.cu(0x1000);
    tagHCUCHPID* first = host.cuChpid(cu1, chpid);
    // This flag sits on the second link. The link address format must stay empty in the table
    // below, because only the first link counts.
    host.cuChpid(cu2, chpid)->eDLAFlg = 'Y';
    for (uint32_t d = 0; d < 3; ++d)
        ASSERT_EQ(HObjs_link(cu1, host.dev((0x100 + d) << 16)), 0);
    const struct {
        const char* column;
        const char* expected;
    } cases[] = {
        {"Description", "uplink"},
        {"Access list", "LPA LPB"},
        {"Candidate list", "LPC"},
        {"Dynamic switch", "0A"},
        {"Control units", "1000 2000"},
        {"Link address format", ""},
        {"PCHID", ""},
        {"Spanned with", ""},
        {"Occupied", "No"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(text("CHPID", row.column, path), row.expected) << row.column;
    EXPECT_EQ(number("CHPID", "Mode", path), 3);
    EXPECT_EQ(number("CHPID", "# of Devices", path), 3);
    // The first CU link decides the link-address form.
    first->eDLAFlg = 'Y';
    EXPECT_EQ(text("CHPID", "Link address format", path), "1 byte");
    // With both flags set, the two-byte form takes precedence over the one-byte form.
    first->eDLA2ByteFlg = 'Y';
    EXPECT_EQ(text("CHPID", "Link address format", path), "2 byte");
}

TEST_F(ProcColumns, PchidAndSpannedWith)
{
    tagHPROC* p = boundProc("P1");
    tagHCHPID* chpid = chpidOnPath(p, 0x40);
    tagPATH* path = chpid->lpPath;
    chpid->ePCHIDPresent = 'Y';
    // 0xFFFF is shown as a star instead of a number. Other values get at least three digits, so
    // 0x1A reads "01A".
    chpid->ulPCHID = 0xFFFF;
    EXPECT_EQ(text("CHPID", "PCHID", path), "*");
    chpid->ulPCHID = 0x1A;
    EXPECT_EQ(text("CHPID", "PCHID", path), "01A");
    chpid->ulAccessMode = 4;
    // The mask is read from its highest bit: 0xA0 is 1010 0000, which stands for subsystems 0 and
    // 2. Each name is followed by a blank, the last one too.
    chpid->bCssMask = 0xA0;
    EXPECT_EQ(text("CHPID", "Spanned with", path), "P1.0 P1.2 ");
}

TEST_F(ProcColumns, LiveStatusCountsOnlyWithTheCurrentToken)
{
    tagHCHPID* chpid = chpidOnPath(boundProc("P1"), 0x40);
    tagPATH* path = chpid->lpPath;
    // The record takes over the token just issued, which makes its status current.
    chpid->lStatusToken = diagramStatus_newToken();
    chpid->ulConfigStatus = 1 << 5;
    chpid->ulErrorStatus = 255 << 8;
    EXPECT_EQ(text("CHPID", "Channel path status", path), "Online");
    EXPECT_EQ(text("CHPID", "Error status", path), "Operational last time used");
    // The state outranks the status words: the path status shows it and the error status goes
    // empty, though both words are still set.
    chpid->wStatusState = DIAGSTAT_NOT_RESPONDING;
    EXPECT_EQ(text("CHPID", "Channel path status", path), "Not responding");
    EXPECT_EQ(text("CHPID", "Error status", path), "");
    // When both state bits are set, "Undefined" wins.
    chpid->wStatusState = DIAGSTAT_UNDEFINED | DIAGSTAT_NOT_RESPONDING;
    EXPECT_EQ(text("CHPID", "Channel path status", path), "Undefined");
    chpid->wStatusState = 0;
    // Issuing another token outdates the record without touching it. Both columns must go empty
    // even though the status words still hold their old values.
    diagramStatus_newToken();
    EXPECT_EQ(text("CHPID", "Channel path status", path), "");
    EXPECT_EQ(text("CHPID", "Error status", path), "");
}

TEST_F(ProcColumns, NodeDescriptorsOfTheChpidAndOfItsAttachedNode)
{
    tagHCHPID* chpid = chpidOnPath(boundProc("P1"), 0x40);
    // The CHPID's own descriptor and that of the attached node are two arrays in one record.
    // Different contents show whether a column reads the right one.
    sense(chpid->abNodeDescriptor, 0x10, 1, "002964", 0x0040);
    sense(chpid->abAttachedNodeDescriptor, 0x00, 1, "002107");
    EXPECT_EQ(text("CHPID", "ND Class", chpid->lpPath), "Channel path");
    EXPECT_EQ(text("CHPID", "ND Tag", chpid->lpPath), "0040");
    EXPECT_EQ(text("CHPID", "Attached ND Class", chpid->lpPath), "DASD");
    EXPECT_EQ(text("CHPID", "Attached ND WWID", chpid->lpPath), "002107");
}

TEST_F(ProcColumns, ChpidInProcessorPartitionColumns)
{
    tagHPROC* p = boundProc("P1");
    p->ulConfigMode = 2;
    tagHCHPID* chpid = chpidOnPath(p, 0x40, 17, 3);
    tagHPART* parts[4];
    // All four partitions have image number 0, so column n means the nth partition. LP2 is on the
    // access list ("A"), LP3 on the candidate list ("C"), and LP1 and LP4 are not linked (".").
    // Column "5" has no partition and shows a dot as well.
    for (int i = 0; i < 4; ++i)
        parts[i] = host.part(p, ("LP" + std::to_string(i + 1)).c_str(), 0, 0);
    host.chpidPart(chpid, parts[1], 2);
    host.chpidPart(chpid, parts[2], 1);
    tagPATH* path = chpid->lpPath;
    const struct {
        const char* column;
        const char* expected;
    } cases[] = {{"1", "."}, {"2", "A"}, {"3", "C"}, {"4", "."}, {"5", "."}, {"ID", "P1.40"}};
    for (const auto& row : cases)
        EXPECT_EQ(text("CHPID in processor", row.column, path), row.expected) << row.column;
    EXPECT_EQ(number("CHPID in processor", "Mode", path), 3);

    // In BASIC mode the first partition column is "A" whatever the links.
    p->ulConfigMode = 1;
    EXPECT_EQ(text("CHPID in processor", "1", path), "A");
    EXPECT_EQ(text("CHPID in processor", "2", path), "A");
}

TEST_F(ProcColumns, ChpidInProcessorWithImageNumbersFindsThePartitionByNumber)
{
    tagHPROC* p = boundProc("P1");
    p->ulConfigMode = 2;
    tagHCHPID* chpid = chpidOnPath(p, 0x40, 17, 3);
    // Once image numbers exist, the column title is read as a hexadecimal image number and not as
    // a position. "1C" finds LPA and "3" finds LPB, while "1" shows a dot although there is a
    // first partition.
    host.chpidPart(chpid, host.part(p, "LPA", 0, 0x1C), 2);
    host.chpidPart(chpid, host.part(p, "LPB", 0, 0x03), 1);
    EXPECT_EQ(text("CHPID in processor", "1C", chpid->lpPath), "A");
    EXPECT_EQ(text("CHPID in processor", "3", chpid->lpPath), "C");
    EXPECT_EQ(text("CHPID in processor", "1", chpid->lpPath), ".");
}

TEST_F(ProcColumns, OnAnMdfMachineEveryPartitionColumnIsEmpty)
{
    tagHPROC* p = boundProc("P1", MACHINE_STYLE_MDF);
    tagHCHPID* chpid = chpidOnPath(p, 0x40, 17, 3);
    // The partition is on the access list and would show "A" on another machine style, so the
    // empty text comes from the style alone.
    host.chpidPart(chpid, host.part(p, "LP1", 0, 0), 2);
    EXPECT_EQ(text("CHPID in processor", "1", chpid->lpPath), "");
}

TEST_F(ProcColumns, ChannelSubsystemColumns)
{
    tagHPROC* p = host.proc("P1", true);
    tagHCS* css = host.cs(p, 2);
    std::strcpy(css->szDescription, "second");
    // Index 1 of both arrays is what the "SS1" columns read.
    css->aulDevLimits[1] = 65280;
    css->aulDevCounts[1] = 12;
    EXPECT_EQ(text("Channel Subsystem", "ID", css), "2");
    EXPECT_EQ(text("Channel Subsystem", "Description", css), "second");
    // A channel subsystem can also be a row of the processor list, where its type is a dash and
    // its number serves as the name.
    EXPECT_EQ(text("Processor", "Type", css), "-");
    EXPECT_EQ(text("Processor", "Object", css), "2");
    EXPECT_EQ(number("Channel Subsystem", "SS1 MAXDEV", css), 65280);
    EXPECT_EQ(number("Channel Subsystem", "SS1 # of Devices", css), 12);
    setKWBMode(KWBMODE_STANDALONE);
    // In standalone mode the device count is reported as not available, although the record still
    // holds 12. The limit is not affected by the mode.
    EXPECT_EQ(number("Channel Subsystem", "SS1 # of Devices", css), COLUMNS_NOT_AVAILABLE);
    EXPECT_EQ(number("Channel Subsystem", "SS1 MAXDEV", css), 65280);
}

TEST_F(ProcColumns, PartitionColumns)
{
    tagHPROC* p = boundProc("P1");
    tagHPART* numbered = host.part(p, "LP1", 0, 0x1A);
    tagHPART* plain = host.part(p, "LP2", 0, 0);
    EXPECT_EQ(text("Partition", "Partition number", numbered), "1A");
    // Image number 0 means that the partition has none, so the column is empty and not "0".
    EXPECT_EQ(text("Partition", "Partition number", plain), "");
    EXPECT_EQ(text("Partition", "Object Type", plain), "Partition");
    // No system image runs there: the image columns are empty.
    EXPECT_EQ(text("Partition", "Clowder", plain), "");
}

TEST_F(ProcColumns, ProcessorNumbers)
{
    tagHPROC* p = host.proc("P1", true);
    machine(MACHINE_STYLE_CORVELL, {p});
    host.cs(p, 0);
    host.cs(p, 1);
    // The style is a property of the machine, so the processor has to be bound to one first. The
    // subsystem count comes from the two records made above.
    EXPECT_EQ(number("Processor", "Style", p), 1);
    EXPECT_EQ(number("Processor", "Number of CSSs", p), 2);
}

} // namespace
