// A coupling-facility connection over loopback: the query and connect of a
// CF sender and receiver committed into the stand-in's saved store, then
// their disconnect with its implied deletes committed and cleaned up.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>

#include "hi/chpidtype.h"
#include "hi/hcu.h"
#include "hi/hicf.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hi/sta.h"
#include "objs/vla.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

// These go into the type field of the CHPID records that putChpid writes: P1's CHPID 0x10 is the
// sender, P2's 0x11 the receiver.
constexpr uint32_t kCFReceiverType = 7;
constexpr uint32_t kCFSenderType = 8;

// Splits the connection into two calls, so that the test can check what the query answered before
// connect changes anything.
class CFConnection : public HiCFConnectionInfo {
public:
    CFConnection(tagHCHPID* source, tagHCHPID* destination) : HiCFConnectionInfo(source, destination, 0) {}
    int32_t query() { return issueQuery(); }
    int32_t make() { return connect(); }
};

class CouplingOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        UpkoBuilder(store(), UPKO).processor("P1").processor("P2");
        putChpid("P1", 0x10, kCFSenderType);
        putChpid("P2", 0x11, kCFReceiverType);
        dropUnits();
        // The coupling setting holds what the query is to answer for P1, CSS 0, CHPID 0x10:
        // control unit 0xFFF0 and 2 devices from 0xE00. The test expects the same numbers from the
        // connection object.
        ASSERT_EQ(logon("logRecords=1\ncoupling=P1,0,0x10,0xFFF0,0xE00,2\n"), 0u) << host().log();
        openForUpdate();
        // The calls installed before are kept, because TearDown has to put them back for whatever
        // runs next in the process.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        lh_initCaches();
        chpidTypeSet_createBuiltIn();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        // Has to come before the two lookups below, which search the model and not the store.
        readChpids();
        sender_ = hiHChpid_find("P1", 0, 0x10);
        receiver_ = hiHChpid_find("P2", 0, 0x11);
        // A fatal failure in SetUp keeps the test body from running, so the body can use both
        // pointers unchecked.
        ASSERT_NE(sender_, nullptr);
        ASSERT_NE(receiver_, nullptr);
    }
    void TearDown() override
    {
        lh_termCaches();
        rh_installHostCalls(previous_);
        HiLoopback::TearDown();
    }

    void putChpid(const char* proc, uint32_t chpid, uint32_t type)
    {
        LHCPI lh{};
        lh.ulChpid = static_cast<int32_t>(chpid);
        std::strcpy(lh.szProcId, proc);
        lh.ulType = static_cast<int32_t>(type);
        lh.ulAccessMode = 1;
        HomRecord r = UpkoBuilder::record("CPI ", 240);
        lh2rh_CPI(&lh, r.data());
        std::string error;
        ASSERT_TRUE(HomStore::put(*store().find(UPKO), r.data(), static_cast<uint32_t>(r.size()), error)) << error;
    }
    // Loads each processor ahead of its CHPIDs. rhCPI_all gives the count, rhCPI_next is called
    // exactly that often, and the list is released before the next processor's is requested.
    static void readChpids()
    {
        for (const char* proc : {"P1", "P2"}) {
            LHPRI pri{};
            ASSERT_EQ(rhPRI_get(proc, &pri), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
            uint32_t chpids = 0;
            ASSERT_EQ(rhCPI_all(proc, &chpids), 0u);
            for (uint32_t i = 0; i < chpids; ++i) {
                LHCPI c{};
                rhCPI_next(&c);
                ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &c), 0);
            }
            rhCPI_release();
        }
    }
    static void commit()
    {
        ASSERT_EQ(hiUOWEnd(), 0u);
        ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    }

    tagHCHPID* sender_ = nullptr;
    tagHCHPID* receiver_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(CouplingOverLoopback, AConnectedPairIsCommittedAndItsDisconnectTakesEverythingAway)
{
    CFConnection connection(sender_, receiver_);
    ASSERT_EQ(connection.query(), 0) << host().homLog();
    EXPECT_TRUE(connection.hasCu(sender_));
    EXPECT_EQ(connection.getCuNum(sender_), 0xFFF0u);
    EXPECT_EQ(connection.getDevNum(sender_), 0xE00u);
    EXPECT_EQ(connection.getDevCount(sender_), 2u);
    // The unit and devices are proposed on the sender's side only.
    EXPECT_FALSE(connection.hasCu(receiver_));
    ASSERT_EQ(connection.make(), 0) << host().homLog();
    commit();

    EXPECT_EQ(sender_->lpHChpidCF, receiver_);
    tagHCU* unit = hiHCu_find(0xFFF0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(vla_size(unit->vlaHDevs), 2);
    EXPECT_EQ(vla_size(sender_->vlaCFHDevs), 2);
    EXPECT_EQ(vla_size(sender_->vlaHCuChpids), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 2);
    // The store must agree with the model counts above: one unit and its one processor attachment,
    // two devices and their two.
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_EQ(kept.find(UPKO)->families["CUI "].size(), 1u);
    EXPECT_EQ(kept.find(UPKO)->families["DVI "].size(), 2u);
    EXPECT_EQ(kept.find(UPKO)->families["COI "].size(), 1u);
    EXPECT_EQ(kept.find(UPKO)->families["DAI "].size(), 2u);

    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // Success here is not 0: the code reports that the disconnect also deleted objects the caller
    // did not name.
    ASSERT_EQ(hiCFDisconnect(sender_), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) << host().homLog();
    // The set is passed by address, so size and members are read through the pointer as it stands
    // after the call.
    STA* deleted = sta_new(8, HI_UPDATES_GROWTH, 0);
    EXPECT_GE(hiDeletedHObjSet(&deleted), 6u) << "the unit, its link and attachment, two devices and theirs";
    // Delete-pending marks are cleared on the whole set before the cleanup and the commit; the
    // lookups at the end then expect the objects to be gone.
    for (uint32_t i = 0; i < sta_size(deleted); ++i)
        hiHObj_clearDeletePending(sta_at(deleted, i));
    sta_del(deleted);
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    commit();
    logoff();

    const std::string log = host().homLog();
    // Each search starts at the top of the log, so this proves that the lines are present, not
    // their order or number.
    for (const char* line :
         {"function 37 object 8 application \"HRB_QUERY_CF\"", "function 20 object 8 application \"HRB_CONNECT_CF\"",
          "function 21 object 8 application \"HRB_DISCONNECT_CF\"",
          "  codes 0 0 134 object path 5 P1 28 0 number 0x10 second 8 path 5 P2 28 0 number 0x11\n",
          "  codes 0 0 0 object path 5 P1 28 0 number 0x10 second 8 path 5 P2 28 0 number 0x11\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(sender_->lpHChpidCF, nullptr);
    EXPECT_EQ(hiHCu_find(0xFFF0), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 0);
    HomStore after = saved();
    ASSERT_NE(after.find(UPKO), nullptr);
    // Indexing creates a missing family as an empty one, so a family that is absent passes as
    // well.
    for (const char* family : {"CUI ", "DVI ", "COI ", "CAI ", "DAI "})
        EXPECT_TRUE(after.find(UPKO)->families[family].empty()) << family;
    // Both CHPIDs outlive the disconnect; only what the connect had added is removed.
    EXPECT_EQ(after.find(UPKO)->families["CPI "].size(), 2u);
}

} // namespace
} // namespace kwbtest
