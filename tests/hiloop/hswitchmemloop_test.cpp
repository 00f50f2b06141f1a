// A matrix file written to switch 1A over loopback and the switch's files
// listed again: the stand-in's log with the read of the active matrix, the
// write's "IFSI" and "ISCI" bytes and the listing; the switch's memory in
// the saved store holding the file and the model the new switch-held
// configuration. A refused write leaves both as they were.
#include "hiloop_fixture.h"

#include <string>

#include "hi/hihostcalls.h"
#include "hi/hswitch.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/switch_memory.h"
#include "support/upko_builder.h"

namespace kwbtest {
// Named, so that its names stand apart from the other files of a unity batch.
namespace switchmemloop {

constexpr uint32_t SWITCH = 0x1A;
constexpr uint32_t CUP_DEVICE = 0x01FE0000;

// The log's hex of the bytes of a record in local form.
std::string hex(const HomRecord& r)
{
    std::string out;
    char two[3];
    for (uint8_t byte : r) {
        std::snprintf(two, sizeof two, "%02X", byte);
        out += two;
    }
    return out;
}

class SwitchMemoryOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        UpkoBuilder(store(), UPKO).switchUnit(SWITCH);
        HomSwitchMemory& memory = switchMemory(store(), SWITCH, CUP_DEVICE, {});
        memory.active = {isciRecord(0x04, "ACTIVE FOUR", {0x05}), isciRecord(0x05, "ACTIVE FIVE", {0x04})};
        addMatrixFile(memory, SWITCH, "FILE1", "FIRST", {isciRecord(0x04, "FILE FOUR"), isciRecord(0x05, "")});
        dropUnits();
        lh_initCaches();
        previous_ = rh_installHostCalls(&hi_hostCalls());
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        sw_ = model_.hswitch(SWITCH);
    }
    void TearDown() override
    {
        HiLoopback::TearDown();
        rh_installHostCalls(previous_);
        lh_termCaches();
    }
    std::vector<std::string> heldIds() const
    {
        std::vector<std::string> ids;
        for (int32_t i = 0, n = sw_->vlaHSwitchConfigs ? vla_size(sw_->vlaHSwitchConfigs) : 0; i < n; ++i) {
            const auto* c = reinterpret_cast<const tagHSWITCHCONFIG*>(vla_get(sw_->vlaHSwitchConfigs, i));
            if (c->ulLocation == HSWITCHCONFIG_IN_SWITCH)
                ids.push_back(c->szId);
        }
        return ids;
    }
    int32_t writeNewFile()
    {
        std::vector<std::string> names(256);
        names[0x04] = "NEW FOUR";
        names[0x05] = "ACTIVE FIVE";
        return HSwitch_createOrUpdateConfigRemote(sw_, CUP_DEVICE, "NEWFILE", "WRITTEN", nullptr, names);
    }

    HostModel model_;
    tagHSWITCH* sw_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SwitchMemoryOverLoopback, ANewFileIsWrittenFromTheActiveMatrixKeptByTheSwitchAndListed)
{
    ASSERT_EQ(logon("logRecords=1\n"), 0u) << host().log();
    ASSERT_EQ(writeNewFile(), 0) << host().homLog();
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw_, CUP_DEVICE), 0) << host().homLog();
    logoff();

    const std::string log = host().homLog();
    const size_t read = log.find("application \"Get matrix contents from switch\" records 0: remote rc 0, rc 0");
    ASSERT_NE(read, std::string::npos) << log;
    // The active matrix answered, not FILE1.
    const HomRecord activeFour = isciRecord(0x04, "ACTIVE FOUR", {0x05});
    const size_t answered = log.find("  < ISCI " + hex(activeFour), read);
    EXPECT_NE(answered, std::string::npos) << log;
    const size_t save = log.find("application \"Save matrix (write file) to swit\" records 3: remote rc 0, rc 0", read);
    ASSERT_NE(save, std::string::npos) << log;
    // The two values the requests set to 1, and no date.
    HomRecord ifsi = ifsiRecord(SWITCH, CUP_DEVICE, "NEWFILE", "WRITTEN", {});
    UpkoBuilder::number(ifsi, IFSI_DEVICE + 4, 1);
    UpkoBuilder::number(ifsi, IFSI_DEVICE + 8, 1);
    const HomRecord four = isciRecord(0x04, "NEW FOUR", {0x05});
    const HomRecord five = isciRecord(0x05, "ACTIVE FIVE", {0x04});
    const size_t sentIfsi = log.find("  > IFSI " + hex(ifsi) + "\n", save);
    const size_t sentFour = log.find("  > ISCI " + hex(four) + "\n", save);
    const size_t sentFive = log.find("  > ISCI " + hex(five) + "\n", save);
    EXPECT_NE(sentIfsi, std::string::npos) << log;
    EXPECT_LT(sentIfsi, sentFour);
    EXPECT_LT(sentFour, sentFive);
    EXPECT_NE(sentFive, std::string::npos) << log;
    const size_t list = log.find("application \"Get matrices from switch\" records 0: remote rc 0, rc 0", save);
    ASSERT_NE(list, std::string::npos) << log;

    HomStore kept = saved();
    const HomSwitchMemory& memory = kept.switches().at(SWITCH);
    ASSERT_EQ(memory.files.size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory.files[1].ifsi.data() + HOM_IFSI_ID), 8), "NEWFILE ");
    EXPECT_EQ(memory.files[1].ports, (std::vector<HomRecord>{four, five}));
    EXPECT_EQ(memory.active, store().switches().at(SWITCH).active) << "the active matrix as it was";
    EXPECT_EQ(heldIds(), (std::vector<std::string>{"FILE1", "NEWFILE", "*Active*"}));
    const tagHSWITCHCONFIG* made = HSwitchConfig_find(sw_, "NEWFILE", HSWITCHCONFIG_IN_SWITCH);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szDescription, "WRITTEN");
    EXPECT_NE(made->ulTimeStamp, 0u) << "dated by the switch";
}

TEST_F(SwitchMemoryOverLoopback, ARefusedWriteLeavesTheSwitchAndTheModel)
{
    // Every write refused by the host.
    ASSERT_EQ(logon("canFunction=46\ncanReturnCode=8\n"), 0u) << host().log();
    EXPECT_EQ(static_cast<uint32_t>(writeNewFile()) & 0xFFFFu, 8u);
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw_, CUP_DEVICE), 0) << host().homLog();
    logoff();
    EXPECT_EQ(heldIds(), (std::vector<std::string>{"FILE1", "*Active*"}));
    EXPECT_TRUE(saved().switches() == store().switches());
}

} // namespace switchmemloop
} // namespace kwbtest
