/*
 * Builds small models of processors, controllers, patchports and cables, exports the connection
 * tables from them and compares the records and messages with literal text. The fixture supplies
 * the parts: processors on one machine, paths for their CHPIDs, interfaces of a controller, and
 * patchports above an interface. A test hangs these on a path with addHead, lays cables, and then
 * runs an export of one table or of several at once and reads the files back. Everything must be
 * linked before the export runs, and a test that changes the model afterwards has to export again
 * to see the effect.
 */
#include "di/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/connector.h"
#include "di/panel.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "export_fixture.h"

namespace exportconntest {

// Holds one machine for the processors of a test, so that paths from different processors belong
// to the same physical model.
class ConnectionExport : public kwbtest::ExportTest {
protected:
    // The export must return 1, but the check is not fatal, so the records are read and returned
    // even after a failure and the caller's comparison then shows what was written.
    std::vector<std::string> connects()
    {
        EXPECT_EQ(exportQuiet({IETABLE_CONNECT}), 1);
        return fileRecords("CONNECT.txt");
    }
    std::vector<std::string> logLinks()
    {
        EXPECT_EQ(exportQuiet({IETABLE_LOGLINK}), 1);
        return fileRecords("LOGLINK.txt");
    }

    // The first call creates the machine around its processor; later calls bind their processor to
    // that same machine. A test with two processors therefore gets two CHPID owners on one
    // machine, not two machines.
    tagHPROC* proc(const char* id = "P1")
    {
        tagHPROC* p = host.proc(id);
        if (machine_ == nullptr)
            machine_ = machine(MACHINE_STYLE_CORVELL, {p});
        else
            HProc_bindToMachine(p, machine_);
        return p;
    }
    // A path of the processor's CHPID, of the interface type.
    tagPATH* chpidPath(tagHPROC* p, uint32_t number, int32_t type = INTTYPE_SERIAL)
    {
        // The interface type is set on the path once it exists. A second CHPID may be given a path
        // that is already there, and then this call changes the type of that shared path.
        tagPATH* made = PhysModelTest::path(host.chpid(p, number, 0, 17, 1, 0, false, 0));
        made->lInterfaceType = type;
        return made;
    }
    // The CU interfaces of one adapter of a controller of one segment, keyed
    // "<controller>.<adapter>.<n>".
    std::vector<tagCUINT*> cuInts(int count, int32_t type = INTTYPE_SERIAL, const char* controller = "CTRL",
                                  const char* adapter = "A")
    {
        tagSUBSYSTYPE* subsystemType = nullptr;
        tagCONTROLLER* c = typedController(controller, &subsystemType);
        tagCA* ca = CA_addToSegment(segment_createInController(c, "S"), adapter);
        std::vector<tagCUINT*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(cuInt_addToCA(ca, "", -1, type));
        return made;
    }
    // Only the lower side is connected here. The upper side stays null until the caller passes the
    // patchport to addHead, so a patchport must go on a path before it is exported as part of a
    // chain.
    static tagCONNECTOR* patchport(const char* label, void* lower, uint16_t orientation)
    {
        tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, lower);
        std::strcpy(pp->szName, label);
        pp->wOrientation = orientation;
        return pp;
    }

private:
    // Null until the first proc() call, which is how that call knows it has to create the machine.
    tagMACHINE* machine_ = nullptr;
};

// Hops are numbered from the bottom of the chain: hop 1 ends at the interface, hop 2 runs from the
// CHPID to the patchport. Both records repeat the key of the chain's last target, "CCI:CTRL.A.0",
// which ties them together, while the logical link skips the patchport and names just the two
// outer ends.
TEST_F(ConnectionExport, ASerialPathThroughAPatchportGivesTwoHopsAndOneLogicalLink)
{
    tagPATH* path = chpidPath(proc(), 0x10);
    tagCUINT* cu = cuInts(1).front();
    // With SUB_IS_BACK the side towards the interface is the back. So the patchport is "PP1.back"
    // as the source of hop 1 and "PP1.front" as the target of hop 2.
    tagCONNECTOR* pp = patchport("PP1", cu, SUB_IS_BACK);
    addHead(path, pp);
    cabled(cu, "C1", CABLE_SM_JUMPER);
    // This trunk has no label and is written as "<Anonymous Trunk>". An end with no cable at all
    // gives an empty name instead, as the tests without cables show.
    cabled(pp, "", CABLE_MM_TRUNK);
    // The flag belongs to the interface at the lower end of hop 1, so the last field is Yes for
    // that hop and stays No for hop 2.
    cu->cm.wCmIntFlags |= CMINT_PERMANENT;
    EXPECT_EQ(connects(), (std::vector<std::string>{
                              R"(CONNECT,"PP1.back","PATCHPRT","PATCHPRT:PP1.back","CTRL.A.0","CCI","CCI:CTRL.A.0",)"
                              R"("CCI:CTRL.A.0",1,"C1",Yes)",
                              R"(CONNECT,"P1.10","CHPID","CHPID:P1.10","PP1.front","PATCHPRT","PATCHPRT:PP1.front",)"
                              R"("CCI:CTRL.A.0",2,"<Anonymous Trunk>",No)",
                          }));
    EXPECT_EQ(logLinks(), std::vector<std::string>{
                              R"(LOGLINK,"P1.10","CHPID","CHPID:P1.10","CTRL.A.0","CCI","CCI:CTRL.A.0",0.000,0.000)"});

    // The other orientation turns both sides; a labelled trunk is named.
    pp->wOrientation = SUPER_IS_BACK;
    // The label is written into the cable already laid above the patchport, so hop 2 changes from
    // the anonymous name to "T1" with no new cabling.
    std::strcpy(pp->cm.lpCable->szName, "T1");
    const std::vector<std::string> turned = connects();
    ASSERT_EQ(turned.size(), 2U);
    EXPECT_NE(turned[0].find(R"("PP1.front","PATCHPRT","PATCHPRT:PP1.front")"), std::string::npos) << turned[0];
    EXPECT_NE(turned[1].find(R"("PP1.back","PATCHPRT","PATCHPRT:PP1.back","CCI:CTRL.A.0",2,"T1",No)"),
              std::string::npos)
        << turned[1];
}

// The doubling has to reach the name fields, the prefixed keys and the chain key alike: the label
// P"1 appears as P""1 both in "P""1.back" and in "PATCHPRT:P""1.back".
TEST_F(ConnectionExport, EndsWhoseKeysHoldAQuoteAreWrittenWithItDoubledInEveryRecordThatNamesThem)
{
    tagPATH* path = chpidPath(proc(), 0x10);
    tagCUINT* cu = cuInts(1, INTTYPE_SERIAL, "C\"T").front();
    tagCONNECTOR* pp = patchport("P\"1", cu, SUB_IS_BACK);
    addHead(path, pp);
    cabled(cu, "C1", CABLE_SM_JUMPER);
    EXPECT_EQ(connects(), (std::vector<std::string>{
                              R"(CONNECT,"P""1.back","PATCHPRT","PATCHPRT:P""1.back","C""T.A.0","CCI","CCI:C""T.A.0",)"
                              R"("CCI:C""T.A.0",1,"C1",No)",
                              R"(CONNECT,"P1.10","CHPID","CHPID:P1.10","P""1.front","PATCHPRT","PATCHPRT:P""1.front",)"
                              R"("CCI:C""T.A.0",2,"",No)",
                          }));
    EXPECT_EQ(logLinks(), std::vector<std::string>{
                              R"(LOGLINK,"P1.10","CHPID","CHPID:P1.10","C""T.A.0","CCI","CCI:C""T.A.0",0.000,0.000)"});
}

// On a chain of parallel interfaces the one added first lies nearest the CHPID. CTRL.A.0 is thus
// entered at ".in" from the CHPID and left at ".out" towards CTRL.A.1, whose ".in" end closes the
// chain and serves as the chain key of both records.
TEST_F(ConnectionExport, AParallelDaisyChainNamesTheUpperInterfaceOutAsSourceAndInAsTarget)
{
    tagPATH* path = chpidPath(proc(), 0x21, INTTYPE_PARALLEL);
    const std::vector<tagCUINT*> cus = cuInts(2, INTTYPE_PARALLEL);
    for (tagCUINT* cu : cus)
        addHead(path, cu);
    EXPECT_EQ(connects(), (std::vector<std::string>{
                              R"(CONNECT,"CTRL.A.0.out","CCI","CCI:CTRL.A.0.out","CTRL.A.1.in","CCI",)"
                              R"("CCI:CTRL.A.1.in","CCI:CTRL.A.1.in",1,"",No)",
                              R"(CONNECT,"P1.21","CHPID","CHPID:P1.21","CTRL.A.0.in","CCI","CCI:CTRL.A.0.in",)"
                              R"("CCI:CTRL.A.1.in",2,"",No)",
                          }))
        << "ends without cable name none";
    EXPECT_EQ(logLinks(), std::vector<std::string>{R"(LOGLINK,"P1.21","CHPID","CHPID:P1.21","CTRL.A.1.in","CCI",)"
                                                   R"("CCI:CTRL.A.1.in",0.000,0.000)"});
}

TEST_F(ConnectionExport, APathWithCHPIDsInTwoViewsNamesTheOneInTheCurrentView)
{
    tagHPROC* first = proc("P1");
    tagHPROC* second = proc("P2");
    tagPATH* path = chpidPath(first, 0x30);
    // The rest of the test means something only if both CHPIDs share a path, so a difference here
    // ends the test at once.
    ASSERT_EQ(chpidPath(second, 0x30), path) << "both CHPIDs on the one path";
    addHead(path, cuInts(1).front());
    const std::string rest = R"(,"CTRL.A.0","CCI","CCI:CTRL.A.0",0.000,0.000)";
    // The view number picks among the CHPIDs bound to the path: 1 gives P2.30, 0 gives P1.30. With
    // -1 there is no choice to follow and the first one bound is taken.
    HProc_domain(second)->lCurrentView = 1;
    EXPECT_EQ(logLinks(), std::vector<std::string>{R"(LOGLINK,"P2.30","CHPID","CHPID:P2.30")" + rest});
    HProc_domain(second)->lCurrentView = 0;
    EXPECT_EQ(logLinks(), std::vector<std::string>{R"(LOGLINK,"P1.30","CHPID","CHPID:P1.30")" + rest});
    HProc_domain(second)->lCurrentView = -1;
    EXPECT_EQ(logLinks(), std::vector<std::string>{R"(LOGLINK,"P1.30","CHPID","CHPID:P1.30")" + rest})
        << "without a current view the first CHPID bound";
}

TEST_F(ConnectionExport, ALinkagePairIsOneHopFromTheOwningPathWithTheLinkageCable)
{
    subsystp_createDefault(); // the linkage controller's type
    tagHPROC* p = proc();
    tagPATH* a = chpidPath(p, 0x50);
    tagPATH* b = chpidPath(p, 0x51);
    ASSERT_TRUE(path_connectCFPath(a, b));
    tagPATH* owner = path_getLinkageCableOwningPath(a);
    // Which of the two paths owns the linkage cable is decided when they are connected. The
    // expected record is built from the answer, so the test holds whichever path is the owner.
    const std::string ownerKey = owner == a ? "P1.50" : "P1.51";
    const std::string otherKey = owner == a ? "P1.51" : "P1.50";
    tagHEADER* below = iegen_linkageLowerEnd(owner);
    ASSERT_NE(below, nullptr);
    cabled(below, "L1", CABLE_SM_JUMPER);
    // The cast takes the lower end as a cable interface, which works because the header it returns
    // shares its address with that part. The flag turns the record's last field to Yes.
    reinterpret_cast<tagCMINT*>(below)->wCmIntFlags |= CMINT_PERMANENT;
    EXPECT_EQ(connects(), std::vector<std::string>{"CONNECT,\"" + ownerKey + "\",\"CHPID\",\"CHPID:" + ownerKey +
                                                   "\",\"" + otherKey + "\",\"CHPID\",\"CHPID:" + otherKey +
                                                   "\",\"CHPID:" + otherKey + "\",1,\"L1\",Yes"});
}

// The two losses are judged separately. 10000 lies above the limit of 9999 and becomes a bare 0
// with a warning, while 2.5 in the same record is still written as 2.500, and the export returns
// 1.
TEST_F(ConnectionExport, ALossOutsideItsRangeIsWrittenAsZeroWithAWarning)
{
    tagPATH* path = chpidPath(proc(), 0x10);
    tagCUINT* cu = cuInts(1).front();
    addHead(path, cu);
    cu->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
    cu->cm.lpTamboLink->fXmitLoss = 10000.0f;
    cu->cm.lpTamboLink->fRecvLoss = 2.5f;
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_LOGLINK}, shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0262EWField Transmit Loss in LOGLINK with target 'CCI:CTRL.A.0' was "
                                              "exported as '0' because its current value (10000.000000) is not "
                                              "within the range of 0 to 9999."});
    EXPECT_EQ(fileRecords("LOGLINK.txt"),
              std::vector<std::string>{R"(LOGLINK,"P1.10","CHPID","CHPID:P1.10","CTRL.A.0",)"
                                       R"("CCI","CCI:CTRL.A.0",0,2.500)"});
}

// The limit works per end, not per interface. The 29-character key fits with ".in" (32) but not
// with ".out" (33), so hop 1, which starts at ".out", is dropped while hop 2 remains. The logical
// link is dropped as well, although both of its own ends fit.
TEST_F(ConnectionExport, AnEndThatDoesNotFitLeavesOutItsHopAndItsChainsLogicalLink)
{
    tagPATH* path = chpidPath(proc(), 0x21, INTTYPE_PARALLEL);
    // "CTRL0123456789AB.ADAPTER012.0": 29 characters, 33 with ".out".
    const std::vector<tagCUINT*> cus = cuInts(1, INTTYPE_PARALLEL, "CTRL0123456789AB", "ADAPTER012");
    const std::string longKey = "CTRL0123456789AB.ADAPTER012.0";
    ASSERT_EQ(key(IETABLE_CUINT, cus[0]), longKey);
    addHead(path, cus[0]);
    addHead(path, cuInts(1, INTTYPE_PARALLEL).front());
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CONNECT, IETABLE_LOGLINK}, shown), 1);
    // The list shows a word of more than 25 characters by its ends.
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EECONNECT 'CTRL012345...R012.0.out' cannot be exported because "
                                              "its Source is longer than 32 characters."})
        << "told once, for both tables";
    EXPECT_EQ(fileRecords("CONNECT.txt"),
              std::vector<std::string>{R"(CONNECT,"P1.21","CHPID","CHPID:P1.21",")" + longKey + R"(.in","CCI","CCI:)" +
                                       longKey + R"(.in","CCI:CTRL.A.0.in",2,"",No)"})
        << "the 32 characters of the \".in\" end fit";
    EXPECT_EQ(fileRecords("LOGLINK.txt"), std::vector<std::string>{});

    // The logical link alone tells it too.
    EXPECT_EQ(exportShowing({IETABLE_LOGLINK}, shown), 1);
    // With CONNECT not exported, the missing logical link would otherwise go unexplained, so the
    // error has to come from this table by itself.
    EXPECT_EQ(shown.size(), 1U);
}

TEST_F(ConnectionExport, APatchportPositionNameTooLongForItsTableIsNamedByNoRecord)
{
    tagPANEL* panel = cabinet_addPanel(cabinet_create("CABINET1", "", "", "", 1), "A", 1, 1, "", "", true);
    panel_setPatchportLabel(panel, 0, 0, "TYPED");
    // A format stored unchecked, as a damaged file holds it: 24 characters.
    std::strcpy(panel->szFormat, "%NAME%%NAME%%NAME%");
    tagPATH* path = chpidPath(proc(), 0x10);
    tagCUINT* cu = cuInts(1).front();
    tagCONNECTOR* pp = panel_getPatchport(panel, 0, 0);
    // The link between patchport and interface is kept on both sides, so both are set: downwards
    // here and upwards by setUpper on the next line.
    pp->lpLower = hdr(cu);
    setUpper(cu, pp);
    addHead(path, pp);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CONNECT, IETABLE_LOGLINK, IETABLE_PATCHPORT}, shown), 1);
    // The format expands to CABINET1 three times, 24 characters against a limit of 16. The
    // patchport then has no usable name, so its own record, both hops and the logical link are all
    // left out, with a single message for the three tables.
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EEPATCHPRT 'CABINET1CA...T1CABINET1' cannot be exported because "
                                              "its Name is longer than 16 characters."});
    for (const char* file : {"CONNECT.txt", "LOGLINK.txt", "PATCHPRT.txt"})
        EXPECT_EQ(fileRecords(file), std::vector<std::string>{}) << file;

    // A format that names nothing leaves the patchport without a key.
    std::strcpy(panel->szFormat, "%NOSUCH%");
    EXPECT_EQ(exportShowing({IETABLE_CONNECT, IETABLE_PATCHPORT}, shown), 1);
    // With no key to show, the message falls back on the patchport's label, "TYPED".
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EEPATCHPRT 'TYPED' cannot be exported because its panel's naming "
                                              "format gives it no name."});
    EXPECT_EQ(fileRecords("CONNECT.txt"), std::vector<std::string>{});
}

TEST_F(ConnectionExport, AnEndWhoseKeyIsNotUniqueGivesNoRecordThatNamesIt)
{
    tagPATH* path = chpidPath(proc(), 0x10);
    tagCUINT* cu = cuInts(1).front();
    addHead(path, patchport("PP1", cu, 0));
    // This second patchport is on no path, yet its equal name is enough to make the key PP1
    // ambiguous. Both hops name PP1 and are withheld. The logical link names only P1.10 and
    // CTRL.A.0, which are unique, and is withheld all the same.
    std::strcpy(connector_saveNew(CONNECTOR_PATCHPORT)->szName, "PP1");
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CONNECT, IETABLE_LOGLINK}, shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EEPATCHPRT 'PP1' is not unique, so it has not been exported."});
    EXPECT_EQ(fileRecords("CONNECT.txt"), std::vector<std::string>{});
    EXPECT_EQ(fileRecords("LOGLINK.txt"), std::vector<std::string>{}) << "its chain cannot be rebuilt from the tables";
}

} // namespace exportconntest
