// Coupling-facility connections against the HOM server stand-in in-process:
// the query's request block and the reading of its reply, the connect that
// makes the control unit, connections and devices, the disconnect with the
// implied deletes of what went with the pair, the local disconnect of a
// pair in conflict, and the lookups over CF devices.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hi/chpidtype.h"
#include "hi/hcu.h"
#include "hi/hicf.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "hi/sta.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/imt_text.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kCFUpko[] = "USER1.UPKO01.WORK";
constexpr uint32_t kCFR = 7;
constexpr uint32_t kCFS = 8;
constexpr uint32_t kPeer = 40; // a coupling type of both kinds, from the host's list
// Signed copies of the return codes, so that EXPECT_EQ compares them with int32_t results without
// mixing signedness.
constexpr int32_t kUnexpected = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
constexpr int32_t kImpliedChanges = static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
// Both bits together: an object that has only one of them does not pass for marked in the checks
// below.
constexpr uint16_t kMarked = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;

// The class's protected calls, as the data interface's derived class makes
// them.
class Connection : public HiCFConnectionInfo {
public:
    Connection(tagHCHPID* source, tagHCHPID* destination, int32_t ztk = 0)
        : HiCFConnectionInfo(source, destination, ztk)
    {
    }
    int32_t query() { return issueQuery(); }
    int32_t make() { return connect(); }
    // Hands out the stored data of one end by reference, so a test can overwrite between query()
    // and make() what the query left there, or fill it in without any query.
    HiCFSide& end(const tagHCHPID* chpid) { return side(chpid); }
};

// A reply record with the function at offset 8, the object at 12 and the number at 24. Device
// numbers sit in the upper 16 bits, so device 0xE00 is passed as 0x0E000000; unit numbers are
// passed as they are.
HomRecord idi(uint32_t function, uint32_t object, uint32_t number)
{
    HomRecord r = UpkoBuilder::record("IDI ", 124);
    UpkoBuilder::number(r, 8, function);
    UpkoBuilder::number(r, 12, object);
    UpkoBuilder::number(r, 24, number);
    return r;
}

// Every test starts with P1 in CSS 0 and 5 and P2 in CSS 0 only; a test that needs another channel
// subsystem adds it before it makes CHPIDs there.
class Coupling : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(kCFUpko);
        UpkoBuilder(server().store(), kCFUpko).processor("P1").processor("P2");
        previous_ = rh_installHostCalls(&hi_hostCalls());
        p1_ = proc("P1", true);
        cs(p1_, 0);
        cs(p1_, 5);
        p2_ = proc("P2", true);
        cs(p2_, 0);
        // Drops the requests the setup itself may have sent, so the log a test reads begins with
        // its own.
        server().clearLog();
    }
    void TearDown() override
    {
        // A test may end with an update list still open, as the conflict test does; it is dropped
        // while the host calls and caches are still in place.
        if (GstaHiUpdates != nullptr)
            hiImpUpdate_drop();
        rh_installHostCalls(previous_);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // A CHPID in the model and in the stand-in's store; a spanned one in
    // each CSS of its mask.
    tagHCHPID* chpidOf(tagHPROC* p, uint32_t number, uint32_t css, uint32_t type, uint8_t mask = 0)
    {
        const uint32_t mode = mask != 0 ? CHPID_ACCESS_SPAN : 1;
        tagHCHPID* c = chpid(p, number, css, mode, mask);
        c->ulType = type;
        LHCPI lh{};
        lh.ulChpid = static_cast<int32_t>(number);
        std::strcpy(lh.szProcId, p->szProcId);
        lh.ulType = static_cast<int32_t>(type);
        lh.ulAccessMode = static_cast<int32_t>(mode);
        lh.ulCssId = static_cast<int32_t>(css);
        lh.bCssMask = mask;
        HomRecord r = UpkoBuilder::record("CPI ", 240);
        lh2rh_CPI(&lh, r.data());
        host().put(r);
        return c;
    }
    // Bit 0x80 of the mask is CSS 0 and each bit to its right the next one: 0x84 is binary
    // 10000100 and gives CSS 0 and 5. The result is in rising CSS order, so element 0 is the
    // instance in CSS 0 and element 1 the one in CSS 5.
    std::vector<tagHCHPID*> spannedOf(tagHPROC* p, uint32_t number, uint32_t type, uint8_t mask)
    {
        std::vector<tagHCHPID*> all;
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if ((mask & (0x80u >> css)) != 0)
                all.push_back(chpidOf(p, number, css, type, mask));
        return all;
    }
    // The host names a new unit with its devices for the CHPID.
    void seedUnit(const tagHCHPID* c, uint32_t cu, uint32_t firstDevice, uint32_t devices)
    {
        server().settings().couplingUnits[{reinterpret_cast<const tagHPROC*>(c->lpChpidProc)->szProcId, c->ulCssId,
                                           c->ulChpid}] = {cu, firstDevice, devices};
    }
    // The CU attached to the CHPID of P1 as a refresh reads the attachment.
    static void attach(const tagHCU* unit, uint32_t chpidNumber)
    {
        LHCOI coi{};
        coi.ulChpid = static_cast<int32_t>(chpidNumber);
        std::strcpy(coi.szProcId, "P1");
        coi.ulCuNumber = unit->ulCuNumber;
        // A fatal assertion leaves only this helper, not the calling test, which runs on with the
        // failure recorded. The same holds for the other helpers that assert.
        ASSERT_EQ(HCuChpid_loadAndLink(&coi), 0);
    }
    tagHDEV* cfDevice(uint32_t devId)
    {
        tagHDEV* device = dev(devId, "CFP");
        device->eCFFlag = 'Y';
        return device;
    }
    // Query and connect as the data interface does them.
    void couple(tagHCHPID* source, tagHCHPID* destination)
    {
        // One object has to serve both calls, because the connect works from the units and devices
        // that the query stored in it.
        Connection connection(source, destination);
        ASSERT_EQ(connection.query(), 0);
        ASSERT_EQ(connection.make(), 0) << lastRequest().application;
        ASSERT_EQ(source->lpHChpidCF, destination);
    }
    // Needs at least one logged request, as back() on an empty log is undefined. The reference
    // points into the log, so it is fetched anew after each further request.
    const HomLoggedRequest& lastRequest() { return server().requests().back(); }
    // Finds the first request with that application name, or null. Tests use it for the connect,
    // which they do not assume to be the last request in the log.
    const HomLoggedRequest* requestOf(const char* application)
    {
        for (const HomLoggedRequest& r : server().requests())
            if (r.application == application)
                return &r;
        return nullptr;
    }
    static uint32_t hrbAt(const HomLoggedRequest& r, uint32_t offset) { return le_get32(r.hrb.data() + offset); }
    static bool marked(const void* object) { return (HObj_check(object)->wStatus & kMarked) == kMarked; }
    // Takes the first link only, which is enough because the CHPIDs it is used on have one control
    // unit each.
    static tagHCUCHPID* linkOf(const tagHCHPID* c)
    {
        return reinterpret_cast<tagHCUCHPID*>(vla_get(c->vlaHCuChpids, 0));
    }
    static tagHDEV* cfDevice(const tagHCHPID* c, int32_t i)
    {
        return reinterpret_cast<tagHDEV*>(vla_get(c->vlaCFHDevs, i));
    }
    // Every marked object acknowledged, then the clean-up.
    static void acknowledgeAndCleanUp()
    {
        // The array is passed by address, so the call that fills it can put another one in its
        // place; the loop and the delete then use whatever it left there.
        STA* deleted = sta_new(8, HI_UPDATES_GROWTH, 0);
        hiDeletedHObjSet(&deleted);
        // The pending state is cleared on the whole set before the clean-up runs, since it is the
        // clean-up that destroys the objects. Pointers to them that a test took earlier must not
        // be read after this helper.
        for (uint32_t i = 0; i < sta_size(deleted); ++i)
            hiHObj_clearDeletePending(sta_at(deleted, i));
        sta_del(deleted);
        ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    }

    tagHPROC* p1_ = nullptr;
    tagHPROC* p2_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

// Source P1 CSS 0 CHPID 0x10, destination P2 CSS 5 CHPID 0x21 in the
// request block, and the query codes by type, host level and ZTK mode.
TEST_F(Coupling, TheQueryNamesBothCHPIDsAndItsCodesInTheirOwnEntries)
{
    tagHCHPID* sender = chpidOf(p1_, 0x10, 0, kCFS);
    // The two ends get different CSS ids, 0 and 5, so a request block with its ends swapped would
    // fail the checks on offsets 108 and 228.
    cs(p2_, 5);
    tagHCHPID* receiver = chpidOf(p2_, 0x21, 5, kCFR);
    for (int32_t ztk : {0, 1}) {
        Connection connection(sender, receiver, ztk);
        ASSERT_EQ(connection.query(), 0);
        const HomLoggedRequest& r = lastRequest();
        EXPECT_EQ(r.function, uint32_t{HRB_QUERY});
        EXPECT_EQ(r.object, uint32_t{HRB_CHPID});
        EXPECT_EQ(r.application, "HRB_QUERY_CF");
        EXPECT_EQ(hrbAt(r, 304), 0u) << "no peer";
        // Only this code depends on the ZTK mode; the one at offset 336 is expected in both
        // rounds.
        EXPECT_EQ(hrbAt(r, 320), ztk == 1 ? 116u : 0u);
        EXPECT_EQ(hrbAt(r, 336), 134u) << "the host has level 29";
        // The source's entry starts the pattern that the destination's repeats 120 bytes further
        // on: number at 76 and 196, processor at 84 and 204, CSS at 108 and 228. Names are padded
        // with blanks to eight characters and have no terminator.
        EXPECT_EQ(hrbAt(r, 76), 0x10u);
        EXPECT_EQ(hrbAt(r, 80), 5u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.hrb.data() + 84), 8), "P1      ");
        EXPECT_EQ(hrbAt(r, 96), 28u);
        EXPECT_EQ(hrbAt(r, 108), 0u);
        EXPECT_EQ(hrbAt(r, 184), 8u);
        EXPECT_EQ(hrbAt(r, 196), 0x21u);
        EXPECT_EQ(hrbAt(r, 200), 5u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.hrb.data() + 204), 8), "P2      ");
        EXPECT_EQ(hrbAt(r, 216), 28u);
        EXPECT_EQ(hrbAt(r, 228), 5u);
    }
}

TEST_F(Coupling, APeerEndAsksForThePeerCodeAndTheConnectSendsNoLevelCode)
{
    // All three types have to be in the store before chpidTypeSet_createFromHOST() reads them, and
    // the set has to be read before CHPIDs of the peer type are connected.
    UpkoBuilder(server().store(), kCFUpko).chpidType("CFS", kCFS).chpidType("CFR", kCFR);
    LHCTQ peer{};
    std::strcpy(peer.szName, "ICP");
    peer.ulCode = kPeer;
    peer.ulFlags = CHPT_CF_RECEIVER | CHPT_CF_SENDER;
    HomRecord r = UpkoBuilder::record("CTQ ", 96);
    lh2rh_CTQ(&peer, r.data());
    host().put(r);
    ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    tagHCHPID* a = chpidOf(p1_, 0x10, 0, kPeer);
    tagHCHPID* b = chpidOf(p2_, 0x11, 0, kPeer);
    // Different units and device counts, 2 and 1, let the record order and the device lists below
    // tell the two ends apart.
    seedUnit(a, 0xFFF0, 0xE00, 2);
    seedUnit(b, 0xFFF1, 0xE10, 1);
    Connection connection(a, b);
    ASSERT_EQ(connection.query(), 0);
    EXPECT_EQ(hrbAt(lastRequest(), 304), 108u);
    // Both ends' unit and devices go, whatever the has-CU flags say.
    connection.end(b).hasCu = false;
    ASSERT_EQ(connection.make(), 0);
    const HomLoggedRequest& sent = *requestOf("HRB_CONNECT_CF");
    EXPECT_EQ(hrbAt(sent, 304), 108u);
    EXPECT_EQ(hrbAt(sent, 336), 0u);
    std::vector<std::string> types;
    for (const HomRecord& record : sent.records)
        types.emplace_back(reinterpret_cast<const char*>(record.data()), 4);
    // The source's unit comes first with its devices 0xE00 and 0xE01, then the destination's unit
    // with 0xE10. Record 2 is thus the second device of the source and record 3 the unit of the
    // destination.
    EXPECT_EQ(types, (std::vector<std::string>{"CUI ", "DVI ", "DVI ", "CUI ", "DVI "}));
    EXPECT_EQ(le_get32(sent.records[2].data() + 8), 0xE01u << 16);
    EXPECT_EQ(le_get32(sent.records[3].data() + 8), 0xFFF1u);
    // Each end holds the devices of its own unit only, not all three.
    EXPECT_EQ(vla_size(a->vlaCFHDevs), 2);
    EXPECT_EQ(vla_size(b->vlaCFHDevs), 1);
}

// A host below levels 21 and 29 is asked for neither code.
TEST_F(Coupling, AHostWithoutTheLevelsIsAskedForNeitherCode)
{
    tagHCHPID* sender = chpidOf(p1_, 0x10, 0, kCFS);
    tagHCHPID* receiver = chpidOf(p2_, 0x11, 0, kCFR);
    // The session's record as such a host sends it, for this test only.
    struct LowerHost {
        // Has to be declared before the copy, because members are initialized in the order of
        // their declaration and the copy is taken through this pointer.
        const uint8_t* kept = rhGetSessionHSI();
        std::vector<uint8_t> record{kept, kept + HSI_SIZE};
        LowerHost()
        {
            // Clears just the two feature bits and keeps the rest of the word and of the record as
            // the session had them.
            le_put32(record.data() + HSI_FEATURES, le_get32(record.data() + HSI_FEATURES) & ~(0x40u | 0x20000u));
            rhSetSessionHSI(record.data());
        }
        // Restoring in the destructor also covers a fatal assertion that leaves the test early, so
        // later tests find the session's own record again.
        ~LowerHost() { rhSetSessionHSI(kept); }
    } lower;
    // ZTK mode is on, which on a host with the levels gives 116 at offset 320; the zero below
    // shows that the host's level decides first.
    Connection connection(sender, receiver, 1);
    ASSERT_EQ(connection.query(), 0);
    EXPECT_EQ(hrbAt(lastRequest(), 320), 0u);
    EXPECT_EQ(hrbAt(lastRequest(), 336), 0u);
}

// The query's reply read per end: a unit and its devices, or none.
TEST_F(Coupling, TheQueryReplyIsReadPerEndOrRefusedWhole)
{
    tagHCHPID* sender = chpidOf(p1_, 0x10, 0, kCFS);
    tagHCHPID* receiver = chpidOf(p2_, 0x11, 0, kCFR);
    // Puts 0xFFF1 into the model for the second case, where the reply names a unit that already
    // exists and its number can therefore not be changed.
    cu(0xFFF1, "CFP");
    // The fields after rc are compared only when rc is 0; the zeros in the refused cases carry no
    // expectation.
    struct Case {
        const char* what;
        std::vector<HomRecord> reply;
        int32_t rc;
        uint32_t cu, first, count;
        bool canChange;
    };
    // A reply describes the source first and then the destination, each as a unit followed by its
    // devices, and unit 0xFFFF stands for an end without one. In the "records left over" case the
    // first two records settle both ends, so the third makes the reply invalid; with "one end
    // only" the destination's part is absent.
    const Case cases[] = {
        {"a new unit with two devices, none at the other end",
         {idi(HRB_ADD, HRB_PCU, 0xFFF0), idi(HRB_ADD, HRB_DEV, 0x0E000000), idi(HRB_ADD, HRB_DEV, 0x0E010000),
          idi(HRB_ADD, HRB_PCU, 0xFFFF)},
         0,
         0xFFF0,
         0xE00,
         2,
         true},
        {"a unit the model has",
         {idi(HRB_ADD, HRB_PCU, 0xFFF1), idi(HRB_ADD, HRB_PCU, 0xFFFF)},
         0,
         0xFFF1,
         0,
         0,
         false},
        {"a delete record",
         {idi(HRB_DELETE, HRB_PCU, 0xFFF0), idi(HRB_ADD, HRB_PCU, 0xFFFF)},
         kUnexpected,
         0,
         0,
         0,
         false},
        {"a device before its unit",
         {idi(HRB_ADD, HRB_DEV, 0x0E000000), idi(HRB_ADD, HRB_PCU, 0xFFF0), idi(HRB_ADD, HRB_PCU, 0xFFFF)},
         kUnexpected,
         0,
         0,
         0,
         false},
        {"a deleted device",
         {idi(HRB_ADD, HRB_PCU, 0xFFF0), idi(HRB_DELETE, HRB_DEV, 0x0E000000), idi(HRB_ADD, HRB_PCU, 0xFFFF)},
         kUnexpected,
         0,
         0,
         0,
         false},
        {"records left over",
         {idi(HRB_ADD, HRB_PCU, 0xFFFF), idi(HRB_ADD, HRB_PCU, 0xFFFF), idi(HRB_ADD, HRB_PCU, 0xFFF0)},
         kUnexpected,
         0,
         0,
         0,
         false},
        {"one end only", {idi(HRB_ADD, HRB_PCU, 0xFFF0)}, kUnexpected, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        answer(HRB_QUERY, HRB_CHPID, c.reply);
        // A new connection for each case, so nothing read from an earlier reply can satisfy the
        // checks.
        Connection connection(sender, receiver);
        EXPECT_EQ(connection.query(), c.rc) << c.what;
        if (c.rc != 0)
            continue;
        EXPECT_EQ(connection.hasCu(sender), c.cu != 0xFFFF) << c.what;
        EXPECT_EQ(connection.getCuNum(sender), c.cu) << c.what;
        // Devices come back as a first number and a count: the records 0x0E000000 and 0x0E010000
        // are read as first device 0xE00 and count 2. Without devices both are 0.
        EXPECT_EQ(connection.getDevNum(sender), c.first) << c.what;
        EXPECT_EQ(connection.getDevCount(sender), c.count) << c.what;
        EXPECT_EQ(connection.canChangeCuNum(sender), c.canChange) << c.what;
        EXPECT_FALSE(connection.hasCu(receiver)) << c.what;
        EXPECT_EQ(connection.getCuNum(receiver), 0xFFFFu) << c.what;
        EXPECT_EQ(connection.getDevCount(receiver), 0u) << c.what;
    }
}

// A sender spanned into CSS 0 and 5 and a receiver: the new unit, its
// record cached, a connection per instance, the devices on the unit and
// every instance, and the attachments the connections imply.
TEST_F(Coupling, AConnectMakesTheUnitConnectionsAndDevicesOfEveryInstance)
{
    const std::vector<tagHCHPID*> sender = spannedOf(p1_, 0x10, kCFS, 0x84);
    tagHCHPID* receiver = chpidOf(p2_, 0x11, 0, kCFR);
    // Seeded for the instance in CSS 0 alone, the one handed to the connection; the instance in
    // CSS 5 gets its link and devices from the connect.
    seedUnit(sender[0], 0xFFF0, 0xE00, 2);
    Connection connection(sender[0], receiver);
    ASSERT_EQ(connection.query(), 0);
    ASSERT_EQ(connection.make(), 0);
    const HomLoggedRequest& sent = *requestOf("HRB_CONNECT_CF");
    EXPECT_EQ(sent.function, uint32_t{HRB_CONNECT});
    EXPECT_EQ(hrbAt(sent, 336), 0u);
    ASSERT_EQ(sent.records.size(), 3u) << "the receiver's unit does not travel";
    EXPECT_EQ(le_get32(sent.records[0].data() + 8), 0xFFF0u);
    EXPECT_EQ(le_get32(sent.records[1].data() + 8), 0xE00u << 16);
    EXPECT_EQ(le_get32(sent.records[2].data() + 8), 0xE01u << 16);

    EXPECT_EQ(sender[0]->lpHChpidCF, receiver);
    tagHCU* unit = hiHCu_find(0xFFF0);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(lh_findCachedLHObj(unit, lh_cacheOfHObjType(TYPE_HCU)), nullptr);
    // One link for each sender instance and none for the receiver, which has no unit of its own
    // here.
    EXPECT_EQ(vla_size(unit->vlaHCuChpids), 2);
    for (tagHCHPID* instance : sender) {
        ASSERT_EQ(vla_size(instance->vlaHCuChpids), 1);
        EXPECT_EQ(linkOf(instance)->lpHCu, unit);
        ASSERT_EQ(vla_size(instance->vlaCFHDevs), 2);
    }
    // The instances share the two devices: the unit lists 2 of them, not 4, though each instance
    // lists both.
    EXPECT_EQ(vla_size(unit->vlaHDevs), 2);
    EXPECT_EQ(vla_size(unit->vlaHCuProcs), 2) << "attached in both channel subsystems";
    EXPECT_EQ(vla_size(cfDevice(sender[0], 0)->vlaHDevProcs), 2);
    EXPECT_EQ(vla_size(receiver->vlaHCuChpids), 0);
}

// Unless the CHPIDs are peers, a unit comes back from the host exactly when
// the model lacks it; a refused connect links and makes nothing.
TEST_F(Coupling, AConnectWhoseReplyDisagreesWithTheModelOrThatIsRefusedMakesNothing)
{
    tagHCHPID* sender = chpidOf(p1_, 0x10, 0, kCFS);
    tagHCHPID* receiver = chpidOf(p2_, 0x11, 0, kCFR);
    HomRecord unit = UpkoBuilder::record("CUI ", 124);
    UpkoBuilder::number(unit, 8, 0xFFF0);
    // Here local says whether the model has the unit before the connect, and an rc of -1 stands
    // for any failure that rh_failed() recognizes, not for that very value.
    struct Case {
        const char* what;
        bool local;
        std::vector<HomRecord> reply;
        uint32_t returnCode;
        int32_t rc;
    };
    const Case cases[] = {
        {"the model and the reply have the unit", true, {unit}, HOM_OK, kUnexpected},
        {"neither has it", false, {}, HOM_OK, kUnexpected},
        {"the host refuses", false, {unit}, HOM_FAILED, -1},
    };
    for (const Case& c : cases) {
        tagHCU* local = c.local ? cu(0xFFF0, "CFP") : nullptr;
        answer(HRB_CONNECT, HRB_CHPID, c.reply, c.returnCode);
        Connection connection(sender, receiver);
        // Fills in the source's end by hand, as a query would leave it for unit 0xFFF0 without
        // devices. The number counts as changeable only when the model lacks the unit.
        connection.end(sender) = {sender, true, 0xFFF0, 0, 0, !c.local};
        const int32_t rc = connection.make();
        if (c.rc == -1) {
            EXPECT_TRUE(rh_failed(rc)) << c.what;
            EXPECT_EQ(sender->lpHChpidCF, nullptr) << c.what;
        } else {
            EXPECT_EQ(rc, c.rc) << c.what;
            // Takes the pair apart so the next case starts with unconnected CHPIDs; the check for
            // a null partner in the refused case relies on it.
            HObjs_unlink(sender, receiver);
        }
        // Expects the very unit made for the case, or null where none was made, so a unit added by
        // the connect would show either way.
        EXPECT_EQ(hiHCu_find(0xFFF0), local) << c.what;
        EXPECT_EQ(vla_size(sender->vlaHCuChpids), 0) << c.what;
        // The cases after the first need a model without 0xFFF0, so the local unit must not
        // outlive its round.
        if (local != nullptr)
            HObj_destroy(local);
    }
}

// Connected sender 0x10 (spanned into CSS 0 and 5 when asked) and receiver
// 0x11 on a new unit with two devices.
class CouplingDisconnect : public Coupling {
protected:
    // With a mask, senders_ holds the instances in rising CSS order. The connection is made with
    // element 0, whose CSS also keys the seeded unit.
    void connectPair(uint8_t mask = 0)
    {
        senders_ = mask != 0 ? spannedOf(p1_, 0x10, kCFS, mask) : std::vector<tagHCHPID*>{chpidOf(p1_, 0x10, 0, kCFS)};
        receiver_ = chpidOf(p2_, 0x11, 0, kCFR);
        seedUnit(senders_[0], 0xFFF0, 0xE00, 2);
        couple(senders_[0], receiver_);
        unit_ = hiHCu_find(0xFFF0);
        ASSERT_NE(unit_, nullptr);
        // From here on the log holds only what the test itself causes.
        server().clearLog();
    }
    // Sender 0x12 and receiver 0x13 on the same unit, with a device of their
    // own.
    std::pair<tagHCHPID*, tagHCHPID*> connectSecondPair()
    {
        tagHCHPID* second = chpidOf(p1_, 0x12, 0, kCFS);
        tagHCHPID* secondReceiver = chpidOf(p2_, 0x13, 0, kCFR);
        seedUnit(second, 0xFFF0, 0xE02, 1);
        couple(second, secondReceiver);
        return {second, secondReceiver};
    }

    std::vector<tagHCHPID*> senders_;
    tagHCHPID* receiver_ = nullptr;
    tagHCU* unit_ = nullptr;
};

TEST_F(CouplingDisconnect, TheOnlyLinkTakesTheUnitItsLinksAttachmentAndTheSendersDevices)
{
    connectPair();
    // The pointers are taken before the disconnect, which empties the sender's device list. The
    // objects themselves are only marked by it and stay readable until the clean-up.
    const tagHCUCHPID* link = linkOf(senders_[0]);
    const auto* attachment = reinterpret_cast<const void*>(vla_get(unit_->vlaHCuProcs, 0));
    const std::vector<tagHDEV*> devices{cfDevice(senders_[0], 0), cfDevice(senders_[0], 1)};
    // Implied changes are the expected good result here, not an error: deletes that nobody asked
    // for by name went along with the disconnect.
    EXPECT_EQ(hiCFDisconnect(senders_[0]), kImpliedChanges);
    EXPECT_EQ(lastRequest().application, "HRB_DISCONNECT_CF");
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    for (const void* object : {static_cast<const void*>(unit_), static_cast<const void*>(link), attachment,
                               static_cast<const void*>(devices[0]), static_cast<const void*>(devices[1])})
        EXPECT_TRUE(marked(object)) << HObj_typeName(HObj_check(object)->hdr.type);
    EXPECT_EQ(senders_[0]->lpHChpidCF, nullptr);
    EXPECT_EQ(vla_size(senders_[0]->vlaCFHDevs), 0);
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("(020000)"), std::string::npos);
    EXPECT_NE(trace.find("hiCFDisconnect: entry"), std::string::npos);
    EXPECT_NE(trace.find("hiCFDisconnect: mark CU "), std::string::npos);
    EXPECT_NE(trace.find("hiCFDisconnect: exit, hirc = 800000"), std::string::npos);
    acknowledgeAndCleanUp();
    EXPECT_EQ(hiHCu_find(0xFFF0), nullptr);
    // Counts over the whole model, so 0 means that both devices are really destroyed and not
    // merely unlinked from the sender.
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
}

// Two pairs on one unit: only the disconnected pair's link and devices go.
TEST_F(CouplingDisconnect, OfTwoPairsOnOneUnitOnlyThatPairsLinkAndDevicesAreMarked)
{
    connectPair();
    auto [second, secondReceiver] = connectSecondPair();
    // Makes sure the two pairs really share the unit; otherwise finding it unmarked below would
    // prove nothing.
    ASSERT_EQ(linkOf(second)->lpHCu, unit_);
    const tagHCUCHPID* link = linkOf(senders_[0]);
    const tagHDEV* device = cfDevice(senders_[0], 0);
    EXPECT_EQ(hiCFDisconnect(senders_[0]), kImpliedChanges);
    EXPECT_TRUE(marked(link));
    EXPECT_TRUE(marked(device));
    // The second pair's live link still needs the unit, so it stays, unlike in the test where the
    // only link goes.
    EXPECT_FALSE(marked(unit_));
    EXPECT_FALSE(marked(linkOf(second)));
    EXPECT_EQ(second->lpHChpidCF, secondReceiver);
}

// A spanned sender's instance in CSS 5 is marked with it and keeps no
// device that the clean-up destroys (the address sanitizer reads them).
TEST_F(CouplingDisconnect, ASpannedSendersInstancesAreMarkedTogetherAndKeepNoDestroyedDevice)
{
    connectPair(0x84);
    tagHCHPID* css5 = senders_[1];
    ASSERT_EQ(css5->ulCssId, 5u);
    const tagHCUCHPID* links[] = {linkOf(senders_[0]), linkOf(css5)};
    // Only the instance in CSS 0 is passed in, yet the link of the one in CSS 5 has to be marked
    // as well.
    EXPECT_EQ(hiCFDisconnect(senders_[0]), kImpliedChanges);
    EXPECT_TRUE(marked(unit_));
    EXPECT_TRUE(marked(links[0]));
    EXPECT_TRUE(marked(links[1]));
    // The list of the other instance has to be empty before the clean-up, or it would keep
    // pointers to devices that are about to be destroyed.
    EXPECT_EQ(vla_size(css5->vlaCFHDevs), 0);
    acknowledgeAndCleanUp();
    for (tagHCHPID* instance : senders_)
        for (int32_t i = 0; i < vla_size(instance->vlaCFHDevs); ++i)
            EXPECT_EQ(cfDevice(instance, i)->hdr.type, uint32_t{TYPE_HDEV});
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
}

TEST_F(CouplingDisconnect, AFailingRequestDropsTheChangeAndRestoresTheState)
{
    connectPair();
    answer(HRB_DISCONNECT, HRB_CHPID, {}, HOM_FAILED);
    EXPECT_TRUE(rh_failed(hiCFDisconnect(senders_[0])));
    // No update list may remain after a refused request, and the partner pointer and the unit have
    // to be as they were before the call.
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(senders_[0]->lpHChpidCF, receiver_);
    EXPECT_FALSE(marked(unit_));
}

// A host copy's conflict: the device another live path of the unit still
// reaches stays linked and unmarked; nothing is sent.
TEST_F(CouplingDisconnect, InConflictADeviceAnotherLivePathReachesStays)
{
    connectPair();
    auto [second, secondReceiver] = connectSecondPair();
    tagHDEV* shared = cfDevice(senders_[0], 0);
    tagHDEV* own = cfDevice(senders_[0], 1);
    // Links the first pair's device to the second sender in the model alone, which gives that
    // device two live paths while the other keeps one.
    ASSERT_EQ(HObjs_link(second, shared), 0);
    server().clearLog();
    // The test opens the update list itself before calling the local disconnect, and TearDown
    // drops it again.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hiCFDisconnectInConflict(senders_[0], 2);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(senders_[0]->lpHChpidCF, nullptr);
    EXPECT_TRUE(marked(linkOf(senders_[0])));
    EXPECT_FALSE(marked(shared));
    // An index of 0 or more means the device is still on the unit, a negative one that it is gone.
    EXPECT_GE(vla_findObjIndex(unit_->vlaHDevs, reinterpret_cast<intptr_t>(shared)), 0);
    EXPECT_TRUE(marked(own));
    EXPECT_LT(vla_findObjIndex(unit_->vlaHDevs, reinterpret_cast<intptr_t>(own)), 0);
    // The sender loses both devices, even the shared one that survives on the unit.
    EXPECT_EQ(vla_size(senders_[0]->vlaCFHDevs), 0);
}

// The lookups over small fixtures; deleted connections do not count.
TEST_F(Coupling, TheLookupsCountOnlyLiveConnectionsToCFDevices)
{
    tagHCHPID* a = chpidOf(p1_, 0x10, 0, kCFS);
    tagHCHPID* b = chpidOf(p1_, 0x12, 0, kCFS);
    tagHCU* unit = cu(0xFFF0, "CFP");
    for (tagHCHPID* c : {a, b})
        attach(unit, c->ulChpid);
    tagHDEV* device = cfDevice(0x0E000000);
    ASSERT_EQ(HObjs_link(unit, device), 0);
    // Only the first CHPID holds the device. The link of the second counts as live on the unit but
    // never makes the device reachable.
    ASSERT_EQ(HObjs_link(a, device), 0);
    struct Case {
        const char* what;
        uint16_t linkA, linkB, unitStatus;
        int32_t live;
        bool reached;
    };
    // The two lookups differ in strictness. The count leaves out a link only when it has the
    // deleted bit, so a link that is just delete pending still counts and gives 2. Reaching the
    // device also fails on a pending link and on a deleted unit, neither of which changes the
    // count.
    const Case cases[] = {
        {"both live", HOBJS_INIT, HOBJS_INIT, HOBJS_INIT, 2, true},
        {"the device's link deleted", kMarked, HOBJS_INIT, HOBJS_INIT, 1, false},
        {"the other link deleted", HOBJS_INIT, HOBJS_DELETED, HOBJS_INIT, 1, true},
        {"the device's link delete pending", HOBJS_DELETE_PENDING_DI_ACK, HOBJS_INIT, HOBJS_INIT, 2, false},
        {"the unit deleted", HOBJS_INIT, HOBJS_INIT, kMarked, 2, false},
    };
    for (const Case& c : cases) {
        // All three states are set in every round, so no case depends on what the one before it
        // left.
        linkOf(a)->wStatus = c.linkA;
        linkOf(b)->wStatus = c.linkB;
        unit->wStatus = c.unitStatus;
        EXPECT_EQ(hiHCu_liveCuChpidCount(unit), c.live) << c.what;
        EXPECT_EQ(hiHCu_reachesCFDevice(device, unit), c.reached) << c.what;
        EXPECT_EQ(hiHDev_isReachedByCFLink(device), c.reached) << c.what;
    }
}

// A spanned source without a partner stands for its first partnered
// instance in CSS 0 to 7.
TEST_F(Coupling, TheSourceOfADeviceIsItsFirstPartneredInstance)
{
    cs(p1_, 2);
    // The mask 0xA4 is binary 10100100, so elements 0, 1 and 2 are the instances in CSS 0, 2 and
    // 5.
    const std::vector<tagHCHPID*> sender = spannedOf(p1_, 0x10, kCFS, 0xA4); // CSS 0, 2 and 5
    tagHCHPID* receiver = chpidOf(p2_, 0x11, 0, kCFR);
    tagHCU* unit = cu(0xFFF0, "CFP");
    attach(unit, 0x10);
    tagHDEV* device = cfDevice(0x0E000000);
    ASSERT_EQ(HObjs_link(unit, device), 0);
    // The device hangs on the instance in CSS 0 while the partner belongs to the one in CSS 5. The
    // lookup has to pass over CSS 0 and 2, which have no partner, to arrive at element 2.
    ASSERT_EQ(HObjs_link(sender[0], device), 0);
    ASSERT_EQ(HObjs_link(sender[2], receiver), 0);
    tagHCHPID* source = nullptr;
    tagHCHPID* target = nullptr;
    hiCFSourceAndTarget(device, &source, &target);
    EXPECT_EQ(source, sender[2]);
    EXPECT_EQ(target, receiver);
}

// Host data without a coupling pair for the device gives none, whatever
// is missing.
TEST_F(Coupling, ADeviceWithoutAPairHasNoSourceOrTarget)
{
    tagHCHPID* sender = chpidOf(p1_, 0x10, 0, kCFS);
    tagHCU* unit = cu(0xFFF0, "CFP");
    tagHCU* other = cu(0xFFF1, "CFP");
    attach(unit, 0x10);
    tagHDEV* device = cfDevice(0x0E000000);
    // Both start out non-null, so the null checks show that the call itself resets them when it
    // finds no pair.
    tagHCHPID* source = sender;
    tagHCHPID* target = sender;
    hiCFSourceAndTarget(device, &source, &target);
    EXPECT_EQ(source, nullptr) << "on no control unit";
    EXPECT_EQ(target, nullptr);
    // From here each step adds one more link to the same device, and the lookup has to stop at the
    // next thing that is absent.
    ASSERT_EQ(HObjs_link(unit, device), 0);
    hiCFSourceAndTarget(device, &source, &target);
    EXPECT_EQ(source, nullptr) << "held by no CHPID";
    ASSERT_EQ(HObjs_link(sender, device), 0);
    hiCFSourceAndTarget(device, &source, &target);
    EXPECT_EQ(source, nullptr) << "a CHPID without a partner";
    EXPECT_EQ(target, nullptr);
    // A second control unit makes the device's unit ambiguous, and that too gives no source.
    ASSERT_EQ(HObjs_link(other, device), 0);
    hiCFSourceAndTarget(device, &source, &target);
    EXPECT_EQ(source, nullptr) << "on two control units";
}

} // namespace
