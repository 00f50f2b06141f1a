// Port connections moved over loopback and committed or backed out: the
// move request with its records in the stand-in's log, the saved store and
// the model holding the connections on the target, or both as before.
#include "hiloop_fixture.h"

#include <string>

#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

constexpr uint32_t SWITCH = 0x1A;
// Where the stand-in keeps a CHPID's port and a control unit's ports.
constexpr uint32_t CPI_PORT = 224, CUI_PORT_COUNT = 84, CUI_PORTS = 88;

HomRecord poi(uint32_t port)
{
    HomRecord r = UpkoBuilder::record("POI ", 60);
    UpkoBuilder::number(r, 8, port);
    UpkoBuilder::number(r, 12, SWITCH);
    UpkoBuilder::text(r, 16, 24, port == 0x04 ? "DASD" : "");
    return r;
}

class SwitchMoveOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        UpkoBuilder(store(), UPKO).switchUnit(SWITCH).processor("P1").chpid("P1", 0, 0x20).controlUnit(0x100);
        HomUpko& upko = *store().find(UPKO);
        for (const HomRecord& r : {poi(0x04), poi(0x05)}) {
            std::string error;
            ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
        }
        // CHPID 20 and control unit 0100 on port 04.
        for (auto& [key, cpi] : upko.families["CPI "])
            le_put32(cpi.data() + CPI_PORT, (SWITCH << 8 | 0x04) + 1);
        for (auto& [key, cui] : upko.families["CUI "]) {
            le_put32(cui.data() + CUI_PORT_COUNT, 1);
            le_put32(cui.data() + CUI_PORTS, SWITCH << 8 | 0x04);
        }
        dropUnits();
        lh_initCaches();
        previous_ = rh_installHostCalls(&hi_hostCalls());
        ASSERT_EQ(logon("logRecords=1\n"), 0u) << host().log();
        openForUpdate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        sw_ = model_.hswitch(SWITCH);
        source_ = model_.port(sw_, 0x04);
        target_ = model_.port(sw_, 0x05);
        std::strcpy(source_->szName, "DASD");
        chpid_ = model_.chpid(model_.proc("P1"), 0x20, 0);
        cu_ = model_.cu(0x100);
        ASSERT_EQ(HObjs_link(source_, chpid_), 0);
        ASSERT_EQ(HObjs_link(source_, cu_), 0);
        ports_ = ocl_add(ocl_add(ocl_new(2), reinterpret_cast<intptr_t>(source_)), 0);
    }
    void TearDown() override
    {
        ocl_del(ports_);
        HiLoopback::TearDown();
        rh_installHostCalls(previous_);
        lh_termCaches();
    }
    void moveTo(tagHPORT* target) { ocl_put(ports_, 1, reinterpret_cast<intptr_t>(target)); }
    HomRecord savedRecord(HomStore& kept, const char* type) { return kept.find(UPKO)->families[type].begin()->second; }

    HostModel model_;
    tagHSWITCH* sw_ = nullptr;
    tagHPORT* source_ = nullptr;
    tagHPORT* target_ = nullptr;
    tagHCHPID* chpid_ = nullptr;
    tagHCU* cu_ = nullptr;
    OCL ports_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SwitchMoveOverLoopback, ACommittedMoveLeavesTheChpidAndControlUnitOnTheTarget)
{
    moveTo(target_);
    ASSERT_EQ(HPortSet_moveConnections(ports_, 1), 0) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    const std::string log = host().homLog();
    const size_t move = log.find("application \"HRB_SET(PORT) MOVE PORT CONNECTI\" records 2:");
    ASSERT_NE(move, std::string::npos) << log;
    // Each POI: type and length, port, switch, then the name: the source's
    // emptied, the target's the source's.
    const size_t first = log.find("  > POI  504F49203C000000040000001A0000002020", move);
    const size_t second = log.find("  > POI  504F49203C000000050000001A00000044415344", move);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);

    HomStore kept = saved();
    EXPECT_EQ(le_get32(savedRecord(kept, "CPI ").data() + CPI_PORT), (SWITCH << 8 | 0x05) + 1);
    EXPECT_EQ(le_get32(savedRecord(kept, "CUI ").data() + CUI_PORTS), SWITCH << 8 | 0x05);
    EXPECT_EQ(chpid_->lpHPort, target_);
    ASSERT_EQ(vla_size(target_->vlaHCus), 1);
    EXPECT_EQ(vla_get(target_->vlaHCus, 0), reinterpret_cast<intptr_t>(cu_));
    EXPECT_EQ(vla_size(source_->vlaHChpids), 0);
    EXPECT_EQ(vla_size(source_->vlaHCus), 0);
    EXPECT_STREQ(target_->szName, "DASD");
}

TEST_F(SwitchMoveOverLoopback, ARefusedMoveBackedOutLeavesModelAndSavedStore)
{
    // Port 07 is in the model and its cache, not on the host.
    tagHPORT* missing = model_.port(sw_, 0x07);
    LHPOI cached{};
    cached.ulSwitchNum = static_cast<int32_t>(SWITCH);
    cached.ulPortNum = 0x07;
    lh_addLHPOI(&cached);
    moveTo(missing);
    const std::string before = PlatformRoot::readFile(storeFile());
    EXPECT_TRUE(rh_failed(HPortSet_moveConnections(ports_, 1))) << host().homLog();
    EXPECT_EQ(chpid_->lpHPort, source_);
    EXPECT_EQ(vla_size(source_->vlaHCus), 1);
    EXPECT_STREQ(source_->szName, "DASD");
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

} // namespace
} // namespace kwbtest
