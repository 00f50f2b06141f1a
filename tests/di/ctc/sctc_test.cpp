/*
 * Covers the connection list of serial CTC: which CHPID pairs become records, which control units
 * each side admits, and what the queries over the list answer. Records are cached and rebuilt on
 * request when the changed flag is set and no handed-out list is still in use, so tests raise the
 * flag after building objects directly and check that the use count returns to 0. Further fixtures
 * supply pairs of equal type, a ready connection for queries, and CHPIDs spanned over two channel
 * subsystems.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "di/diagstat.h"
#include "di/hchpidattr.h"
#include "di/offending.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "sctc_fixture.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"

namespace {

using Sctc = kwbtest::SctcFixture;

// Each side's link finds the pair: the CTC-type CHPID is the CTC side
// whichever side's link met it first.
TEST_F(Sctc, BothSidesLinksFillOneRecordWithTheCtcTypeChpidFirst)
{
    // The CTC-type CHPID gets the higher number, so its place at the front of the record must come
    // from its type and not from number order.
    auto [cnc, ctc] = linkedPair(0x10, 3, 4);
    tagHCU* cuCnc = ctcCu(cnc)->lpHCu;
    tagHCU* cuCtc = ctcCu(ctc)->lpHCu;
    const std::vector<tagSCTCCPINFO*> records = connections();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->lpCTCChpid, ctc);
    EXPECT_EQ(records[0]->lpCNCChpid, cnc);
    EXPECT_EQ(imageCus(records[0], true), std::vector<tagHCU*>{cuCtc});
    EXPECT_EQ(imageCus(records[0], false), std::vector<tagHCU*>{cuCnc});
    EXPECT_EQ(records[0]->bDummy, 0);
    EXPECT_EQ(SCTCCPInfo_isPointToPoint(records[0]), 1) << "no entry ports";
    EXPECT_TRUE(SCTC_isCTCTypeChpid(ctc));
    EXPECT_TRUE(SCTC_chpidLess(cnc, ctc)) << "number order";
}

// Two CTC-type CHPIDs, partners under a host table that lists the type as
// its own partner, with a CTC control unit each.
class MirroredSctc : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        // The last list names type 4 among its own partners, which is what lets two CHPIDs of that
        // type form a connection.
        fake.homReplies.push_back({{kwbtest::FakeHost::ctqRecord("CTC", 4, CHPT_SCTC, {}, {3, 4, 15})}, 0});
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
        std::tie(first, second) = linkedPair(0x10, 4, 4);
        cuFirst = ctcCu(first)->lpHCu;
        cuSecond = ctcCu(second)->lpHCu;
    }
    void TearDown() override
    {
        // The type table is shared beyond this fixture, so the built-in one is put back before the
        // next test looks up a type.
        chpidTypeSet_createBuiltIn();
        SctcFixture::TearDown();
    }
    kwbtest::FakeHost fake;
    // Declared after the fake on purpose: members are destroyed in reverse order, so the scope
    // ends while the fake still exists.
    kwbtest::FakeHostScope scope{fake};
    tagHCHPID *first = nullptr, *second = nullptr;
    tagHCU *cuFirst = nullptr, *cuSecond = nullptr;
};

// Each side's link makes its own record, CTC side first, and the mirror
// merge gives both the image CUs of both links.
TEST_F(MirroredSctc, TwoCtcTypeChpidsGiveTwoRecordsInOppositeOrderWithEqualImageCus)
{
    const std::vector<tagSCTCCPINFO*> records = connections();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->lpCTCChpid, first);
    EXPECT_EQ(records[0]->lpCNCChpid, second);
    EXPECT_EQ(records[1]->lpCTCChpid, second);
    EXPECT_EQ(records[1]->lpCNCChpid, first);
    for (const tagSCTCCPINFO* record : records) {
        SCOPED_TRACE(record == records[0] ? "first" : "second");
        // The same CHPID is on the CTC side in one record and on the CNC side in the other. The
        // flag turns with it, so both rounds ask for the units of the same CHPID.
        const bool firstIsCtc = record->lpCTCChpid == first;
        EXPECT_EQ(imageCus(record, firstIsCtc), std::vector<tagHCU*>{cuFirst});
        EXPECT_EQ(imageCus(record, !firstIsCtc), std::vector<tagHCU*>{cuSecond});
    }
}

// Each CHPID's representative devices are those of the other side's image
// CUs: the CU of the second CHPID faces the first in both records, yet its
// devices come once.
TEST_F(MirroredSctc, RepresentativeDevicesComeOncePerImageCuOfTheOtherSide)
{
    std::vector<tagHDEV*> devices;
    for (uint32_t number : {0x0A00u, 0x0A01u, 0x0B00u}) {
        devices.push_back(host.dev(number << 16, "SCTC"));
        // Devices 0x0A00 and 0x0A01 go on the second CHPID's unit and 0x0B00 on the first one's,
        // so each CHPID should report the devices across from it.
        EXPECT_EQ(HObjs_link(number < 0x0B00 ? cuSecond : cuFirst, devices.back()), 0);
    }
    ASSERT_EQ(connections().size(), 2u);
    // The vector starts with one entry to show that devices are appended. The result is the new
    // total, 1 + 2 = 3, and not the number added.
    std::vector<tagHDEV*> list{devices[2]};
    EXPECT_EQ(HChpid_representativeSCTCHDevList(first, list), 3);
    EXPECT_EQ(list, (std::vector<tagHDEV*>{devices[2], devices[0], devices[1]}));
    list.clear();
    EXPECT_EQ(HChpid_representativeSCTCHDevList(second, list), 1);
    EXPECT_EQ(list, std::vector<tagHDEV*>{devices[2]});
    EXPECT_EQ(getSCTCUseCount(), 0) << "the connection list is given back";
}

// The serial-CTC device whose status stands for the CHPID's: the most
// urgent of the representative devices the focus host was asked about, or
// of all of them when it was asked about none.
TEST_F(MirroredSctc, TheOffendingDeviceIsTheMostUrgentOfThoseAsked)
{
    tagHDEV* boxed = host.dev(0x0A000000, "SCTC");
    tagHDEV* online = host.dev(0x0A010000, "SCTC");
    for (tagHDEV* device : {boxed, online})
        EXPECT_EQ(HObjs_link(cuSecond, device), 0);
    boxed->ulSCPState = 1u << 31;
    online->ulSCPState = 1u << 26;
    // The undefined status marks the device as not asked about, which takes the otherwise more
    // urgent one out of the choice.
    boxed->wStatusState = DIAGSTAT_UNDEFINED;
    EXPECT_EQ(HChpid_findOffendingSCTCHDev(first), online) << "the boxed one was not asked";
    online->wStatusState = DIAGSTAT_UNDEFINED;
    EXPECT_EQ(HChpid_findOffendingSCTCHDev(first), boxed) << "none asked: the first by number";
    // With a defined status on both, neither is left out any more and the SCP states decide
    // between them.
    boxed->wStatusState = 0;
    online->wStatusState = 0;
    EXPECT_EQ(HChpid_findOffendingSCTCHDev(first), boxed) << "an error before an active device";
    EXPECT_EQ(getSCTCUseCount(), 0);
}

// A CHPID without a CTC control unit of its own, or of a type outside
// serial CTC, leaves the vector as it is.
TEST_F(Sctc, RepresentativeDevicesNeedACtcCuAndASerialCtcType)
{
    auto [cnc, ctc] = linkedPair(0x30, 3, 4);
    tagHCU* facing = ctcCu(ctc)->lpHCu;
    tagHDEV* device = host.dev(0x0C010000, "SCTC");
    HObjs_link(facing, device);
    // CHPID cnc first gets a unit that is not a CTC one. The device across from it is already
    // linked but may not be reported until cnc has a CTC unit of its own.
    host.cuChpid(host.cu(0x7000, "3990"), cnc);
    std::vector<tagHDEV*> list{host.dev(0x0C000000)};
    EXPECT_EQ(HChpid_representativeSCTCHDevList(cnc, list), 1) << "only a DASD CU of its own";
    ctcCu(cnc);
    // The unit was added behind the cache's back, so the list has to be declared stale before the
    // next query.
    setSCTCChanged(1);
    EXPECT_EQ(HChpid_representativeSCTCHDevList(cnc, list), 2);
    EXPECT_EQ(list.back(), device);
    tagHCHPID* other = host.chpid(proc(), 0x20, 0, 17);
    host.cuChpid(facing, other);
    EXPECT_EQ(HChpid_representativeSCTCHDevList(other, list), 2) << "a CTC CU, but a type outside serial CTC";
}

// Which links a side admits: the CUADD must suit the partner's access mode,
// and a side keeps the link address of its first link.
TEST_F(Sctc, AdmissionRefusesCuAddsThePartnerCannotUseAndASecondLinkAddress)
{
    struct Case {
        const char* what;
        uint32_t partnerMode;
        uint32_t cuAddr;
        bool admitted;
    };
    const Case cases[] = {
        {"255 towards a dedicated partner", 1, 255, true},
        {"0 towards a dedicated partner", 1, 0, true},
        {"5 towards a dedicated partner", 1, 5, false},
        {"5 towards a reconfigurable partner", 2, 5, false},
        {"255 towards a shared partner", 3, 255, false},
        {"5 towards a shared partner without partition 5", 3, 5, false},
        {"5 towards a shared partner with partition 5", 3, 5, true},
    };
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [a, b] = linkedPair(number, 4, 3, c.partnerMode);
        number += 2;
        // Only the admitted row with a shared partner gets partition 5; the row before it uses the
        // same CUADD without it.
        if (c.admitted && c.partnerMode == 3)
            host.chpidPart(b, host.part(proc(), "LP5", 0, 5));
        ctcCu(a, c.cuAddr);
        setSCTCChanged(1); // the host model's builders do not tell the list
        std::vector<tagSCTCCPINFO*> records = connections();
        // Connections of earlier rows remain in the model and in the list, so the records are
        // narrowed to those led by this row's CHPID.
        std::erase_if(records, [a](const tagSCTCCPINFO* r) { return r->lpCTCChpid != a; });
        EXPECT_EQ(records.size(), c.admitted ? 1u : 0u) << "a record without image CUs is dropped";
        if (!c.admitted)
            continue;
        EXPECT_EQ(records[0]->nCTCImageCus, 1);
        EXPECT_EQ(records[0]->nCNCImageCus, 0);
        // The link was made without a link address, which the record shows as -1.
        EXPECT_EQ(records[0]->lDLAToCNC, -1);
    }

    setSCTCChanged(1);
    auto [a, b] = linkedPair(0x40, 4, 3);
    // The first link fixes the side's link address at 0x21. The next, to 0x22, is refused, and the
    // third is admitted because it repeats 0x21, which leaves two image units.
    tagHCU* first = ctcCu(a, 0, 0x21)->lpHCu;
    ctcCu(a, 0, 0x22);
    tagHCU* same = ctcCu(a, 0, 0x21)->lpHCu;
    std::vector<tagSCTCCPINFO*> records = connections();
    std::erase_if(records, [a](const tagSCTCCPINFO* r) { return r->lpCTCChpid != a; });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->lDLAToCNC, 0x21);
    std::vector<tagHCU*> expected = {first, same};
    // Whole vectors are compared, so the expected units are brought into pointer order first.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(imageCus(records[0], true), expected) << "the link to 0x22 is refused";
}

TEST_F(Sctc, ASideHoldsFifteenImageCusAndRefusesASixteenth)
{
    auto [a, b] = linkedPair(0x10, 4, 3);
    // One unit more than a side can hold: fifteen are kept, and the sixteenth, 400F when counting
    // from 4000, is the one the trace must name.
    for (int i = 0; i < SCTC_MAX_IMAGE_CUS + 1; ++i)
        ctcCu(a);
    const std::vector<tagSCTCCPINFO*> records = connections();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->nCTCImageCus, SCTC_MAX_IMAGE_CUS);
    const std::string trace = tempDir() + "/trace.txt";
    // The internal trace is written to a file and read back whole, because the refusal leaves no
    // mark in the record itself.
    ASSERT_EQ(imt_write(trace.c_str(), "w"), 0);
    std::ifstream in(trace);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("side of CHPID 10 full, CU 400F refused"), std::string::npos) << "the refusal is traced";
}

TEST_F(Sctc, ListsAreCountedWhileOutAndARebuildWaitsUntilAllAreBack)
{
    auto [a, b] = linkedPair(0x10, 4, 3);
    ctcCu(a);
    // A handle must be null on entry; passing one that still holds a list is an internal failure,
    // as checked below.
    OCL first = nullptr;
    OCL second = nullptr;
    EXPECT_EQ(SCTC_getAllConnections(&first), 1);
    EXPECT_EQ(SCTC_getAllConnections(&second), 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(ocl_at(first, 0), ocl_at(second, 0)) << "both over the same record";
    EXPECT_EQ(getSCTCUseCount(), 2);
    EXPECT_INTERNAL_FAILURE(SCTC_getAllConnections(&first)) << "the handle must be null";

    auto [c, d] = linkedPair(0x20, 4, 3);
    ctcCu(c);
    // The new pair makes the cache stale while two lists still point at its records. Rebuilding
    // now would pull those records away, so the third request gets the old content and the flag
    // stays set.
    setSCTCChanged(1);
    OCL third = nullptr;
    EXPECT_EQ(SCTC_getAllConnections(&third), 1) << "the cache is served while lists are out";
    EXPECT_EQ(ocl_at(third, 0), ocl_at(first, 0));
    EXPECT_EQ(getSCTCChanged(), 1) << "and stays due";
    SCTC_releaseAll(&third);

    // With this flag set, a release must neither clear the handle nor lower the count. The same
    // handle is released properly once the flag is cleared.
    setCannotContinue(1);
    SCTC_releaseAll(&first);
    setCannotContinue(0);
    EXPECT_NE(first, nullptr) << "nothing is given back once the program cannot continue";
    EXPECT_EQ(getSCTCUseCount(), 2);

    SCTC_releaseAll(&first);
    SCTC_releaseAll(&second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(getSCTCUseCount(), 0);
    // The count has reached 0 and the flag is still set, so this request rebuilds the cache and
    // finds the second pair as well.
    EXPECT_EQ(connections().size(), 2u) << "rebuilt at the next request";
    EXPECT_EQ(getSCTCChanged(), 0);

    OCL whole = nullptr;
    EXPECT_EQ(SCTC_getAllConnectionsIgnoreCV(&whole), 2);
    SCTC_releaseAll(&whole);
    EXPECT_EQ(whole, nullptr);
    EXPECT_EQ(getSCTCUseCount(), 0);
    OCL stranger = ocl_new(1);
    // The count is forced to 1 so that the release is not faced with a count of 0 and the unknown
    // list is what it trips over. Count and list are then cleaned up by hand.
    setSCTCUseCount(1);
    EXPECT_INTERNAL_FAILURE(SCTC_releaseAll(&stranger)) << "a list never handed out";
    setSCTCUseCount(0);
    ocl_del(stranger);
}

TEST_F(Sctc, ARecordIsPointToPointExactlyWithoutEntryPorts)
{
    auto [a, b] = linkedPair(0x10, 4, 3);
    tagHPORT* port = host.port(host.hswitch(0x61), 0x05);
    // Covers no port, a port on the CTC side and a port on the CNC side. One port on either side
    // is enough to end point to point.
    for (auto [ctcPort, cncPort, expected] : {std::tuple{false, false, 1}, {true, false, 0}, {false, true, 0}}) {
        a->lpHPort = ctcPort ? port : nullptr;
        b->lpHPort = cncPort ? port : nullptr;
        tagSCTCCPINFO* record = SCTCCPInfo_new(a, b);
        EXPECT_EQ(SCTCCPInfo_isPointToPoint(record), expected);
        // A record from SCTCCPInfo_new belongs to the caller, so each round destroys its own.
        SCTCCPInfo_destroy(record);
    }
    // The ports were set as bare pointers without any link behind them, so they are taken out
    // before the model is torn down.
    a->lpHPort = nullptr;
    b->lpHPort = nullptr;
}

TEST_F(Sctc, CreateConnectionComputesTheImageCusOfANewRecordOutsideTheCache)
{
    auto [a, b] = linkedPair(0x10, 4, 3);
    tagHCU* cu = ctcCu(a, 0, 0x31)->lpHCu;
    tagSCTCCPINFO* record = nullptr;
    EXPECT_EQ(SCTC_createConnection(a, b, &record), 1);
    EXPECT_EQ(imageCus(record, true), std::vector<tagHCU*>{cu});
    EXPECT_EQ(record->lDLAToCNC, 0x31);
    EXPECT_EQ(bGetDummyFlag(record), 0);
    EXPECT_EQ(SCTCCPInfo_getOtherChpid(record, a), b);
    tagHCHPID* stranger = host.chpid(proc(), 0x50, 0, 4);
    // A CHPID on neither side has no other side, and the call treats the question as an internal
    // failure instead of returning null.
    EXPECT_INTERNAL_FAILURE(SCTCCPInfo_getOtherChpid(record, stranger));
    // The cached record for the same pair is a different object, so destroying the new one leaves
    // the list intact.
    EXPECT_NE(connections()[0], record);
    SCTCCPInfo_destroy(record);
}

// Queries over two connections of a: to b (a the CTC side) and to c.
class SctcQueries : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        std::tie(a, b) = linkedPair(0x10, 4, 3);
        cuAB = ctcCu(a);
        cuBA = ctcCu(b);
    }
    tagHCHPID* a = nullptr;
    tagHCHPID* b = nullptr;
    tagHCUCHPID* cuAB = nullptr;
    tagHCUCHPID* cuBA = nullptr;
};

TEST_F(SctcQueries, UnusedSetsHoldWhatServesNoConnectionOfTheView)
{
    // Linked to a, yet serving no connection, so it is the one unit and the one link reported. The
    // 3990 unit is not of a CTC type and does not count.
    tagHCUCHPID* loose = host.cuChpid(host.cu(0x5000, "FCTC"), a);
    host.cu(0x5001, "3990");
    OCL cus = ocl_new(4);
    SCTC_unusedHCuSet(&cus);
    EXPECT_EQ(ocl_size(cus), 1);
    EXPECT_EQ(ocl_at(cus, 0), reinterpret_cast<intptr_t>(loose->lpHCu));
    OCL links = ocl_new(4);
    SCTC_unusedHCuChpidSet(&links);
    EXPECT_EQ(ocl_size(links), 1);
    EXPECT_EQ(ocl_at(links, 0), reinterpret_cast<intptr_t>(loose));

    // Another processor's view: the connections are outside it.
    tagHPROC* other = host.proc("P2");
    HProc_bindToMachine(other, HProc_machine(proc()));
    // Fills the cache while the first processor is still in view. The view is then switched and
    // the changed flag cleared, so the queries work on the cached records and have to leave them
    // out by the view.
    connections();
    setCurrentView(other);
    setSCTCChanged(0);
    ocl_del(cus);
    ocl_del(links);
    cus = ocl_new(4);
    links = ocl_new(4);
    // With the connection out of view, its two units join the loose one, giving 3 units and 3
    // links.
    EXPECT_EQ(SCTC_unusedHCuSet(&cus), 3);
    EXPECT_EQ(SCTC_unusedHCuChpidSet(&links), 3);
    EXPECT_EQ(getSCTCUseCount(), 0) << "the queries give their lists back";
    ocl_del(cus);
    ocl_del(links);
}

TEST_F(SctcQueries, ACtcDeviceOnAnyControlUnitIsNeverUnused)
{
    tagHDEV* alone = host.dev(0x0A000000, "SCTC");
    tagHDEV* onCtc = host.dev(0x0A010000, "BCTC");
    tagHDEV* onDasd = host.dev(0x0A020000, "FCTC");
    host.dev(0x0A030000, "3390");
    HObjs_link(cuAB->lpHCu, onCtc);
    // A control unit that is not a CTC one is still enough to make a CTC device count as used, so
    // onDasd is left out. The 3390 device is left out by its type, which leaves alone as the
    // single result.
    HObjs_link(host.cu(0x6000, "3990"), onDasd);
    OCL devices = ocl_new(4);
    EXPECT_EQ(SCTC_unusedHDevSet(&devices), 1);
    EXPECT_EQ(ocl_at(devices, 0), reinterpret_cast<intptr_t>(alone));
    ocl_del(devices);
}

TEST_F(SctcQueries, APathInTwoConnectionsGivesBothPartnersOnce)
{
    tagHCHPID* c = host.chpid(proc(), 0x30, 0, 4);
    PhysModelTest::path(c);
    // The query takes a null handle and hands back a list that the caller has to delete.
    OCL paths = nullptr;
    EXPECT_EQ(SCTC_getOtherSCTCPaths(a->lpPath, &paths), 1);
    ocl_del(paths);

    // c joins a through a second connection (a its CNC side), and so does
    // b's reverse record: a's partners are b's and c's paths.
    tagSCTCCPINFO extra;
    SCTCCPInfo_init(&extra, c, a);
    OCL list = nullptr;
    SCTC_getAllConnections(&list);
    list = ocl_add(list, reinterpret_cast<intptr_t>(&extra));
    paths = nullptr;
    EXPECT_EQ(SCTC_getOtherSCTCPaths_inOcl(a->lpPath, &paths, list), 2);
    EXPECT_EQ(ocl_at(paths, 0), reinterpret_cast<intptr_t>(b->lpPath));
    EXPECT_EQ(ocl_at(paths, 1), reinterpret_cast<intptr_t>(c->lpPath));
    EXPECT_TRUE(bChpidParticipatesInCTCConnection_inOcl(c, list));
    EXPECT_TRUE(bChpidIsCTC_inOcl(c, list));
    // The side is what counts: c leads the extra record and is CTC there, whereas b takes part in
    // its connection only as the CNC side.
    EXPECT_FALSE(bChpidIsCTC_inOcl(b, list));
    ocl_del(paths);
    SCTC_releaseAll(&list);
    EXPECT_EQ(getSCTCUseCount(), 0);
}

TEST_F(SctcQueries, PointToPointPredicatesTakeEitherOrder)
{
    EXPECT_TRUE(bChpidsPtPConnected(b, a)) << "CNC CHPID first";
    EXPECT_TRUE(bChpidsPtPConnected(a, b));
    EXPECT_TRUE(bChpidPtPConnected(b, a));
    EXPECT_NE(ChpidInstancePtPConnected(b, a), nullptr);
    EXPECT_EQ(bShowConnectionForPaths(a->lpPath, b->lpPath), 1) << "not spanned: shown";
    EXPECT_EQ(bShowConnectionForPaths(nullptr, b->lpPath), 1);
    EXPECT_EQ(getSCTCCPINFO_NotInvolved(a, b), nullptr) << "the only pair is the pair itself";
    EXPECT_EQ(getDummySCTCCPINFO(a, b, nullptr), nullptr) << "neither spanned";
    EXPECT_EQ(getTargetConnectedPath(a->lpPath), b->lpPath);
    // A missing CHPID is never connected, while a missing path two checks earlier still counts as
    // shown.
    EXPECT_FALSE(bChpidsPtPConnected(a, nullptr));
    EXPECT_EQ(getSCTCUseCount(), 0);
}

TEST_F(SctcQueries, CheckConsAffectedReturnsAtOnceWhenEveryPartitionLinkStays)
{
    OCL chpids = ocl_new(2);
    chpids = ocl_add(chpids, reinterpret_cast<intptr_t>(a));
    OCL access = ocl_new(2);
    OCL candidates = ocl_new(2);
    tagHCHPID* involved = nullptr;
    OCL held = nullptr;
    // Holding a list keeps the use count above 0, so the comparison below shows that the call
    // gives back just what it took.
    SCTC_getAllConnections(&held);
    const int32_t before = getSCTCUseCount();
    EXPECT_EQ(checkCTCConsAffected(chpids, access, candidates, &involved), nullptr);
    EXPECT_EQ(getSCTCUseCount(), before);
    EXPECT_EQ(involved, nullptr) << "no connection looked at";
    SCTC_releaseAll(&held);
    ocl_del(chpids);
    ocl_del(access);
    ocl_del(candidates);
}

// CHPIDs shared among partitions: a's image CUs address b's partitions.
TEST_F(Sctc, CheckConsAffectedFindsThePartitionAPlannedListStrands)
{
    auto [a, b] = linkedPair(0x10, 4, 3, 3);
    tagHPART* lp1 = host.part(proc(), "LP1", 0, 1);
    tagHPART* lp2 = host.part(proc(), "LP2", 0, 2);
    host.chpidPart(b, lp1);
    host.chpidPart(b, lp2);
    // One image unit for each of b's two partitions. The planned access list below names LP2
    // alone, so CUADD 1 would lose its target: LP1 is returned, with b as the CHPID involved.
    ctcCu(a, 1);
    ctcCu(a, 2);
    ASSERT_EQ(connections().size(), 1u);
    OCL chpids = ocl_new(2);
    chpids = ocl_add(chpids, reinterpret_cast<intptr_t>(b));
    OCL access = ocl_new(2);
    access = ocl_add(access, reinterpret_cast<intptr_t>(lp2));
    OCL candidates = ocl_new(2);
    tagHCHPID* involved = nullptr;
    EXPECT_EQ(checkCTCConsAffected(chpids, access, candidates, &involved), lp1);
    EXPECT_EQ(involved, b);
    EXPECT_EQ(getSCTCUseCount(), 0);
    ocl_del(chpids);
    ocl_del(access);
    ocl_del(candidates);
}

TEST_F(Sctc, ImageTextOfAProcessorImageNamesTheCssAndTheFirstAccessPartition)
{
    tagHPROC* xmp = host.proc("X1", true);
    host.cs(xmp, 2);
    tagHCHPID* chpid = host.chpid(xmp, 0x40, 2, 4, 1);
    host.chpidPart(chpid, host.part(xmp, "A01", 2, 1));
    char text[64] = {};
    const int32_t length = SCTC_imageText(xmp, chpid, text, sizeof text);
    EXPECT_STREQ(text, "2.A01");
    // The length counts the characters of 2.A01 without the terminating null.
    EXPECT_EQ(length, 5);
}

} // namespace

namespace {

// Two CHPIDs spanned into CSS 0 and 1 of one processor, joined point to
// point; x's CSS-1 instance has a CTC control unit that addresses y's CSS-1
// partition 0x11.
class SpannedSctc : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        xmp = host.proc("X1", true);
        tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {xmp});
        for (uint32_t css : {0u, 1u})
            host.cs(xmp, css);
        for (uint32_t css : {0u, 1u}) {
            x[css] = host.chpid(xmp, 0x30, css, 4, 4, 0xC0);
            y[css] = host.chpid(xmp, 0x31, css, 3, 4, 0xC0);
            HChpid_bindToMachine(x[css], m, false);
            HChpid_bindToMachine(y[css], m, false);
        }
        // Only the CSS-0 instances are joined through their paths. The connection in CSS 1 has to
        // be derived from this join.
        ASSERT_TRUE(path_connectSCTCPath(x[0]->lpPath, y[0]->lpPath));
        host.chpidPart(y[1], host.part(xmp, "B11", 1, 0x11));
        tagHCU* cu = host.cu(0x5100, "SCTC");
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
        // The CUADD is set on the unit's link to CSS 1, where the CHPID instance x[1] that uses it
        // lives.
        host.cuProc(cu, xmp, 1)->ulCuAddr = 0x11;
        host.cuChpid(cu, x[1]);
        setSCTCChanged(1);
    }
    tagHPROC* xmp = nullptr;
    tagHCHPID* x[2] = {};
    tagHCHPID* y[2] = {};
};

TEST_F(SpannedSctc, ACss1ConnectionGetsADummyBetweenTheCss0InstancesUnlessTheyAreConnected)
{
    std::vector<tagSCTCCPINFO*> records = connections();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->lpCTCChpid, x[1]);
    EXPECT_EQ(records[0]->lpCNCChpid, y[1]) << "the partner found on the path is moved to the CUADD's CSS";
    EXPECT_EQ(records[0]->bDummy, 0);
    EXPECT_EQ(records[1]->lpCTCChpid, x[0]);
    EXPECT_EQ(records[1]->lpCNCChpid, y[0]);
    EXPECT_EQ(records[1]->bDummy, 1);
    // Neither count can be negative, so a sum of 0 means that the dummy has no image unit on
    // either side.
    EXPECT_EQ(records[1]->nCTCImageCus + records[1]->nCNCImageCus, 0);
    EXPECT_EQ(getDummySCTCCPINFO(x[1], y[1], nullptr), records[1]) << "looked up through the first instances";
    EXPECT_EQ(getSCTCCPINFO_NotInvolved(x[1], y[1]), records[1]);
    EXPECT_EQ(bPtPChpidsHavePhysCon(records[0]), 0) << "CSS-1 instances";
    EXPECT_EQ(bPtPChpidsHavePhysCon(records[1]), 1);
    EXPECT_EQ(bShowConnectionForPaths(x[0]->lpPath, y[0]->lpPath), 1) << "the paths show their CSS-0 instances";
    EXPECT_TRUE(bChpidPtPConnected(x[1], y[0]));

    // The CNC CHPID given first: the new record takes the dummy's order.
    tagSCTCCPINFO* created = nullptr;
    // The record made here is a real one and owned by the test; it borrows only the order of its
    // two sides from the dummy.
    SCTC_createConnection(y[0], x[0], &created);
    EXPECT_EQ(created->lpCTCChpid, x[0]);
    EXPECT_EQ(created->lpCNCChpid, y[0]);
    EXPECT_EQ(bGetDummyFlag(created), 0);
    SCTCCPInfo_destroy(created);

    // Gives the CSS-0 instances a connection of their own: CUADD 0x01 addresses this partition, as
    // 0x11 addresses B11 in CSS 1. There are still two records afterwards, but the second is now
    // real.
    host.chpidPart(y[0], host.part(xmp, "A01", 0, 0x01));
    tagHCU* cu = host.cu(0x5000, "SCTC");
    HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
    host.cuProc(cu, xmp, 0)->ulCuAddr = 0x01;
    host.cuChpid(cu, x[0]);
    setSCTCChanged(1);
    records = connections();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->bDummy + records[1]->bDummy, 0) << "the CSS-0 instances are connected: no dummy";
}

} // namespace
