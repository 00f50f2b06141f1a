/*
 * Applies the processor, partition and CHPID tables to small models and checks what changes, what
 * is refused and with which message. Each test builds host objects and their machines, adds
 * records as pairs of column name and value, ends loading, and then applies the table. Helpers
 * around the apply step check that a refused record leaves the model alone, or that the changes
 * can be backed out before the table is applied for good. Messages are compared as whole lists in
 * order, so an extra message fails a test as surely as a missing one.
 */
#include "di/import2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/impconn.h"
#include "di/importconn.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/hobj.h"
#include "import_fixture.h"
#include "objs/oclcpp.h"
#include "objs/pstring.h"

namespace {

using Strings = std::vector<std::string>;

// Builds processors that count as new and applies the processor table to them.
class ProcessorTables : public kwbtest::ImportTablesTest {
protected:
    // The added mark is what makes the import accept Style, Status and "Grouped with" for the
    // processor. It gets a machine to itself, so grouping shows as two processors sharing one.
    tagHPROC* newProc(const char* id, uint16_t style)
    {
        tagHPROC* proc = host.proc(id);
        proc->wStatus |= HOBJS_ADDED;
        machine(style, {proc});
        return proc;
    }
    static int32_t viewCount(const tagMACHINE* m)
    {
        OclTemplate<tagVIEW> views(4);
        return machine_viewAllSet(m, views.getOclRef());
    }
    void applyProc(int32_t* unplaced = nullptr)
    {
        // Loading must end before the table is applied.
        loaded();
        import_applyProcTable(unplaced);
    }
};

// P9 is in the table but not in the model. The import does not create processors here, so its
// Short name is dropped along with the record.
TEST_F(ProcessorTables, AProcessorTheUpkoLacksIsRefusedAndChangesNothing)
{
    newProc("P1", MACHINE_STYLE_CORVELL);
    add(IETABLE_PROCESSOR, "P9", 3, {{"Short name", "XY"}});
    loaded();
    expectUnchanged([] { import_applyProcTable(nullptr); });
    EXPECT_EQ(messages(), Strings{"Record not processed. Processor 'P9' does not exist in the UPKO."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{3});
}

TEST_F(ProcessorTables, SerialAndShortNameWarnAndAGoodShortNameNamesTheMachine)
{
    tagHPROC* p1 = host.proc("P1");
    tagMACHINE* m1 = machine(MACHINE_STYLE_CORVELL, {p1});
    tagHPROC* p2 = host.proc("P2");
    tagMACHINE* m2 = machine(MACHINE_STYLE_CORVELL, {p2});
    tagHPROC* p3 = host.proc("P3");
    tagMACHINE* m3 = machine(MACHINE_STYLE_CORVELL, {p3});
    // Both values of this record are bad and each gives its own message: a refused serial number
    // does not stop the short name from being looked at.
    add(IETABLE_PROCESSOR, "P1", 2, {{"Serial number", "ab12"}, {"Short name", ""}});
    add(IETABLE_PROCESSOR, "P2", 3, {{"Short name", "ab"}});
    add(IETABLE_PROCESSOR, "P3", 4, {{"Short name", "AB"}, {"User field 2", "room 4"}});
    applyProc();
    EXPECT_EQ(messages(), (Strings{"Serial number not processed. This value must be in uppercase.",
                                   "Short name not processed. Short name may not be blank.",
                                   "Short name not processed. This value must be in uppercase."}));
    // "M" is the abbreviation the machines start with, so it shows that the blank and the
    // lowercase name were not stored.
    EXPECT_STREQ(m1->szAbbrev, "M");
    EXPECT_STREQ(m2->szAbbrev, "M");
    EXPECT_STREQ(m3->szAbbrev, "AB");
    // User fields of a processor are kept on its view, and "User field 2" is slot 1.
    ASSERT_NE(p3->lpView->lpUserFields[1], nullptr);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(p3->lpView->lpUserFields[1])), "room 4");
}

TEST_F(ProcessorTables, ANewProcessorGroupedWithAnotherBecomesASecondViewOnItsMachine)
{
    tagHPROC* p1 = newProc("P1", MACHINE_STYLE_CORVELL);
    tagHPROC* p2 = newProc("P2", MACHINE_STYLE_CORVELL);
    add(IETABLE_PROCESSOR, "P1", 2);
    add(IETABLE_PROCESSOR, "P2", 3, {{"Grouped with", "P1"}});
    loaded();
    // The caller passes in the number of processors still to be placed; grouping P2 takes one off,
    // leaving 1.
    int32_t unplaced = 2;
    // The result is checked inside the lambda, while the changes still stand.
    backedOut([&] {
        import_applyProcTable(&unplaced);
        EXPECT_EQ(HProc_machine(p2), HProc_machine(p1));
        EXPECT_EQ(viewCount(HProc_machine(p1)), 2);
    });
    EXPECT_EQ(unplaced, 1);
    EXPECT_TRUE(messages().empty()) << messages()[0];
}

// Each record fails in its own way: P2 has a partition and its target uses the OPPP style, P3
// names a processor that does not exist, and P1 names itself. No processor moves, so the count of
// unplaced ones stays at 3.
TEST_F(ProcessorTables, GroupingThatCannotBeDoneIsRefusedBeforeAnythingMoves)
{
    tagHPROC* p1 = newProc("P1", MACHINE_STYLE_MDF);
    tagHPROC* p2 = newProc("P2", MACHINE_STYLE_CORVELL);
    host.part(p2, "LP01", 0, 1);
    tagHPROC* p3 = newProc("P3", MACHINE_STYLE_CORVELL);
    tagMACHINE* m2 = HProc_machine(p2);
    tagMACHINE* m3 = HProc_machine(p3);
    add(IETABLE_PROCESSOR, "P2", 2, {{"Grouped with", "P1"}});
    add(IETABLE_PROCESSOR, "P3", 3, {{"Grouped with", "P7"}});
    // Naming itself counts as not being grouped, which is why the Status is refused and no
    // grouping message appears for P1.
    add(IETABLE_PROCESSOR, "P1", 4, {{"Grouped with", "P1"}, {"Status", "Alternate"}});
    loaded();
    int32_t unplaced = 3;
    expectUnchanged([&] { import_applyProcTable(&unplaced); });
    EXPECT_EQ(unplaced, 3);
    EXPECT_EQ(HProc_machine(p2), m2);
    EXPECT_EQ(HProc_machine(p3), m3);
    EXPECT_NE(HProc_machine(p1), m2);
    EXPECT_EQ(messages(),
              (Strings{"Status not processed. This processor must be defined as 'Primary' because its Grouped with "
                       "attribute does not specify another processor.",
                       "Grouped with not processed. Processor 'P2' has partitions, so it may not be grouped with "
                       "'P1', which uses the 'OPPP' style.",
                       "Grouped with not processed. Processor 'P7' does not exist."}))
        << "its own name is not a grouping";
}

// Five processors cover the cases: new and alone, new with a partition, not new, the base of a
// group, and grouped with that base. Of the four that ask for a Style or Status, just P1 is
// changed.
TEST_F(ProcessorTables, StyleAndStatusApplyToNewProcessorsOnly)
{
    tagHPROC* alone = newProc("P1", MACHINE_STYLE_CORVELL);
    tagHPROC* parted = newProc("P2", MACHINE_STYLE_CORVELL);
    host.part(parted, "LP01", 0, 1);
    // Made without the added mark. Its Style and Status are passed over without a message, so P3
    // does not appear in the list below.
    tagHPROC* old = host.proc("P3");
    machine(MACHINE_STYLE_CORVELL, {old});
    tagHPROC* base = newProc("P4", MACHINE_STYLE_CORVELL);
    tagHPROC* second = newProc("P5", MACHINE_STYLE_CORVELL);
    add(IETABLE_PROCESSOR, "P1", 2, {{"Style", "OPPP"}});
    add(IETABLE_PROCESSOR, "P2", 3, {{"Style", "OPPP"}});
    add(IETABLE_PROCESSOR, "P3", 4, {{"Style", "OPPP"}, {"Status", "Alternate"}});
    add(IETABLE_PROCESSOR, "P4", 5);
    // Grouping is done first, so Style and Status are judged against P4's Corvell machine, and
    // both are refused.
    add(IETABLE_PROCESSOR, "P5", 6, {{"Grouped with", "P4"}, {"Style", "OPPP"}, {"Status", "Primary"}});
    applyProc();
    EXPECT_TRUE(machine_MDFActive(HProc_machine(alone)));
    EXPECT_TRUE(machine_CorvellActive(HProc_machine(parted)));
    EXPECT_TRUE(machine_CorvellActive(HProc_machine(old)));
    EXPECT_EQ(HProc_machine(second), HProc_machine(base));
    EXPECT_EQ(messages(),
              (Strings{"Style not processed. Processor 'P2' has partitions, so it may not be changed to the 'one "
                       "processor per partition' style.",
                       "Style not processed. Processor 'P5' is grouped with an 'Corvell' style processor so it may "
                       "not be changed to 'OPPP'.",
                       "Status not processed. This processor is grouped with another Corvell style processor, so it "
                       "may not be defined as 'Primary'."}));
}

TEST_F(ProcessorTables, AGroupedProcessorOnAnOpppMachineCanBeMadePrimary)
{
    // The style of the machine joined decides: P2 comes from a Corvell machine, but on P1's MDF
    // machine its Status of Alternate is accepted.
    tagHPROC* base = newProc("P1", MACHINE_STYLE_MDF);
    tagHPROC* second = newProc("P2", MACHINE_STYLE_CORVELL);
    add(IETABLE_PROCESSOR, "P2", 2, {{"Grouped with", "P1"}, {"Status", "Alternate"}});
    applyProc();
    EXPECT_EQ(HProc_machine(second), HProc_machine(base));
    EXPECT_FALSE(HProc_inCurrentView(second)) << "its view was made current, then switched off";
    EXPECT_TRUE(messages().empty());
}

class PartitionTables : public kwbtest::ImportTablesTest {};

// Partitions are addressed by processor, channel subsystem and name. A reserved partition is named
// "*", so its image number in parentheses tells it from the others.
TEST_F(PartitionTables, APartitionIsFoundByNameOrReservedImageAndTakesUserFields)
{
    tagHPROC* p1 = host.proc("P1", true);
    host.cs(p1, 0);
    machine(MACHINE_STYLE_CORVELL, {p1});
    tagHPART* named = host.part(p1, "LP01", 0, 1);
    tagHPART* reserved = host.part(p1, "*", 0, 5);
    // A second reserved partition in the same subsystem, so that "*" without the number would be
    // ambiguous.
    host.part(p1, "*", 0, 6);
    // The user fields are stored on the object reached through lpLpar, which this binding
    // supplies; both partitions whose fields are read below need it.
    HPart_bindToNewLpar(named, p1->lpView);
    HPart_bindToNewLpar(reserved, p1->lpView);
    add(IETABLE_PARTITION, "P1.0.LP09", 2, {{"User field 1", "lost"}});
    add(IETABLE_PARTITION, "P1.0.LP01", 3, {{"User field 1", "test"}});
    add(IETABLE_PARTITION, "P1.0.* (5)", 4, {{"User field 1", "spare"}});
    loaded();
    // Counted before the passes, so that a host partition made for the unknown LP09 would be
    // noticed.
    const int32_t parts = op_countObjs(TYPE_HPART);
    backedOutFirst([] { import_applyTable(IETABLE_PARTITION); });
    import_applyTable(IETABLE_PARTITION);
    EXPECT_EQ(messages(), Strings{"Record not processed. Partition 'P1.0.LP09' does not exist in the UPKO."});
    EXPECT_EQ(op_countObjs(TYPE_HPART), parts) << "no host object is made";
    // Tells an unset field from an empty text; for a partition, "User field 1" is slot 0.
    auto text = [](const tagHPART* part) {
        if (part->lpLpar->lpUserFields[0] == nullptr)
            return std::string("<none>");
        return std::string(string_text(reinterpret_cast<tagPSTR*>(part->lpLpar->lpUserFields[0])));
    };
    EXPECT_EQ(text(named), "test");
    EXPECT_EQ(text(reserved), "spare");
}

class ChpidTables : public kwbtest::ImportTablesTest {
protected:
    // P1 on a machine of the style with CHPIDs of the numbers, each mapped
    // to the channel of its own number and bound to its path.
    std::vector<tagHCHPID*> chpids(uint16_t style, std::initializer_list<uint32_t> numbers)
    {
        tagHPROC* p1 = host.proc("P1");
        machine(style, {p1});
        // Starts from the identity map, number n to channel n, so that any other entry after the
        // import was put there by a record.
        for (int32_t i = 0; i < 256; ++i)
            p1->lpView->alChpidMap[i] = i;
        std::vector<tagHCHPID*> made;
        for (uint32_t n : numbers) {
            made.push_back(host.chpid(p1, n, 0));
            // Done after the map is filled, since the path belongs to the channel the CHPID is
            // mapped to.
            path(made.back());
        }
        return made;
    }
};

// CHPIDs 10 and 11 both ask for channel 20. The first record wins, and the second falls back to
// its own channel 11, or to the lowest free one when CHPID 12 has asked for 11.
TEST_F(ChpidTables, OnAnOpppMachineTheFirstRecordGetsTheChannelAndTheOtherTheNextFree)
{
    struct Case {
        const char* name;
        bool ownTaken; // CHPID 12 asks for CHPID 11's channel
        // Expected channel of CHPID 11 after the import.
        int32_t channelOf11;
    } cases[] = {{"keeps its own", false, 0x11}, {"its own taken: the lowest free", true, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest sets the fixture up once per test, so each case rebuilds it by hand to start from
        // an untouched model.
        TearDown();
        SetUp();
        const std::vector<tagHCHPID*> made = chpids(MACHINE_STYLE_MDF, {0x10, 0x11, 0x12});
        tagVIEW* view = made[0]->lpChpidProc->lpView;
        add(IETABLE_CHPID, "P1.10", 2, {{"Physical number", "20"}});
        add(IETABLE_CHPID, "P1.11", 3, {{"Physical number", "20"}});
        // This request is met without a message. It is what makes CHPID 11 lose its own number and
        // drop to channel 00, which counts as free because no CHPID 00 exists, although the
        // identity map has an entry for it.
        if (c.ownTaken)
            add(IETABLE_CHPID, "P1.12", 4, {{"Physical number", "11"}});
        loaded();
        // The first run is backed out, so the second must reach the same result from a restored
        // map and restored paths.
        backedOutFirst([] { import_applyChpidTable(); });
        import_applyChpidTable();
        // Values in the "Physical number" column are hexadecimal: "20" becomes 0x20.
        EXPECT_EQ(view->alChpidMap[0x10], 0x20);
        EXPECT_EQ(view->alChpidMap[0x11], c.channelOf11);
        EXPECT_EQ(made[0]->lpPath->lNumber, 0x20) << "bound again to the path of its new channel";
        EXPECT_EQ(made[1]->lpPath->lNumber, c.channelOf11);
        const std::string instead = c.ownTaken ? "00" : "11";
        EXPECT_EQ(messages(), Strings{"Physical number not processed. Another CHPID (10) is mapped to physical "
                                      "channel path 20.  This CHPID was mapped to physical channel path " +
                                      instead + " instead."});
        EXPECT_EQ(messageLines(), std::vector<int32_t>{3});
    }
}

TEST_F(ChpidTables, OnACorvellMachineOnlyTheChpidsOwnNumberIsAccepted)
{
    const std::vector<tagHCHPID*> made = chpids(MACHINE_STYLE_CORVELL, {0x10, 0x11});
    // Equal to the CHPID's own number, so it is accepted silently and changes nothing.
    add(IETABLE_CHPID, "P1.10", 2, {{"Physical number", "10"}});
    add(IETABLE_CHPID, "P1.11", 3, {{"Physical number", "21"}});
    // Names a CHPID that was not created; the record is refused as a whole, even with no fields
    // given.
    add(IETABLE_CHPID, "P1.12", 4);
    loaded();
    expectUnchanged([] { import_applyChpidTable(); });
    EXPECT_EQ(messages(), (Strings{"Physical number not processed. CHPID 'P1.11' may not be mapped to physical "
                                   "channel number 21 because the processor is not 'OPPP' style.",
                                   "Record not processed. CHPID 'P1.12' does not exist in the UPKO."}));
    EXPECT_EQ(made[1]->lpPath->lNumber, 0x11);
}

TEST_F(ChpidTables, AChangedInterfaceTypeDisconnectsThePathFirst)
{
    const std::vector<tagHCHPID*> made = chpids(MACHINE_STYLE_CORVELL, {0x10});
    tagPATH* p = made[0]->lpPath;
    // Made parallel so that it can be connected to the parallel interface below, and so that
    // "Serial" in the record is a real change.
    path_changeTypeToParallel(p);
    tagCUINT* cu = cuInt(INTTYPE_PARALLEL);
    std::string error;
    ASSERT_TRUE(connectForImport(ConnectionInterface(p), ConnectionInterface(cu), 0, error)) << error;
    // Both names are taken while the connection exists, because the message expected below
    // describes the state before the import.
    const std::string pathName = ConnectionInterface(p).getShortName();
    const std::string cuName = ConnectionInterface(cu).getShortName();
    add(IETABLE_CHPID, "P1.10", 7, {{"Interface type", "Serial"}});
    loaded();
    backedOutFirst([] { import_applyChpidTable(); });
    import_applyChpidTable();
    // Disconnections are collected during the import and turned into messages by this call, so it
    // has to come before messages() is read.
    DisconnectList::instance().report();
    EXPECT_EQ(p->lInterfaceType, INTTYPE_SERIAL);
    EXPECT_FALSE(ConnectionInterface(p).isConnected());
    EXPECT_EQ(messages(), Strings{"Disconnected " + pathName + " from " + cuName +
                                  ". Reason: to accommodate change in 'Interface type'."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{7});
}

// The requested type is valid, but the path's current type of 0 is not one it can be changed from,
// so the request is refused and the 0 stays.
TEST_F(ChpidTables, APathOfNoTypeTheModelChangesFromKeepsIt)
{
    const std::vector<tagHCHPID*> made = chpids(MACHINE_STYLE_CORVELL, {0x10});
    made[0]->lpPath->lInterfaceType = 0; // as an unnumbered path has it
    add(IETABLE_CHPID, "P1.10", 7, {{"Interface type", "Serial"}});
    loaded();
    expectUnchanged([] { import_applyChpidTable(); });
    EXPECT_EQ(messages(), Strings{"Interface type not processed. Interface P1.10 cannot be changed due to the nature "
                                  "of its current connection."});
}

// After a pass, a record can be asked which object it updated. The answer belongs to the record
// and not to its key: two records name P1.10, and just the first gets an object back.
TEST_F(ChpidTables, TheRecordThatUpdatedAnObjectIsTold)
{
    chpids(MACHINE_STYLE_CORVELL, {0x10, 0x11});
    add(IETABLE_CHPID, "P1.10", 2);
    add(IETABLE_CHPID, "P1.10", 3);
    add(IETABLE_CHPID, "P1.11", 4);
    loaded();
    // Goes through the general driver, where a second record for the same object is refused.
    import_applyTable(IETABLE_CHPID);
    EXPECT_NE(import_recordUpdatedObject(IETABLE_CHPID, tmgr_getRecord(IETABLE_CHPID, 0)), nullptr);
    EXPECT_EQ(import_recordUpdatedObject(IETABLE_CHPID, tmgr_getRecord(IETABLE_CHPID, 1)), nullptr)
        << "the second record of a key was refused";
    // The refusal before it did not end the pass; the record after it was still applied.
    EXPECT_NE(import_recordUpdatedObject(IETABLE_CHPID, tmgr_getRecord(IETABLE_CHPID, 2)), nullptr);
}

} // namespace
