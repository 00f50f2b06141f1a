// The read contract of the host calls against the online backend over the
// HOM server stand-in in-process: the records the suite stores go into the
// open UPKO as the host keeps them, help texts into the stand-in's table.
#include "hostcalls_read_contract.h"

#include "hi/hihostcalls.h"
#include "standin_host.h"
#include "support/upko_builder.h"
#include "work_upko.h"

namespace {

using kwbtest::HostCallsReadContract;
using kwbtest::UpkoBuilder;

using hitest::UPKO;

class StandInReadHost final : public kwbtest::ReadContractHost {
public:
    StandInReadHost()
    {
        host_.openForUpdate(UPKO);
        // The table replaced here is kept because the installed table outlives this object.
        // Without the restore in the destructor, later tests would run on the online calls.
        previous_ = rh_installHostCalls(&hi_hostCalls());
    }
    ~StandInReadHost() override { rh_installHostCalls(previous_); }

    // Host records in local form with the fields the suite reads.
    void storeDevice(const LHDVI& lh) override
    {
        HomRecord r = UpkoBuilder::record("DVI ", 140);
        UpkoBuilder::number(r, 8, static_cast<uint32_t>(lh.ulDevId));
        UpkoBuilder::text(r, 20, 8, lh.szDevUnit);
        host_.put(r);
    }
    void storeChpid(const LHCPI& lh) override
    {
        // The numbers are byte offsets in the host record. The processor id takes 8 bytes from 12,
        // so it ends where the type begins at 20.
        HomRecord r = UpkoBuilder::record("CPI ", 240);
        UpkoBuilder::number(r, 8, static_cast<uint32_t>(lh.ulChpid));
        UpkoBuilder::text(r, 12, 8, lh.szProcId);
        UpkoBuilder::number(r, 20, static_cast<uint32_t>(lh.ulType));
        UpkoBuilder::number(r, 108, static_cast<uint32_t>(lh.ulCssId));
        host_.put(r);
    }
    void storePartition(const LHPAI& lh) override
    {
        HomRecord r = UpkoBuilder::record("PAI ", 96);
        UpkoBuilder::text(r, 8, 8, lh.szName);
        UpkoBuilder::text(r, 16, 8, lh.szProcId);
        UpkoBuilder::number(r, 84, static_cast<uint32_t>(lh.ulCssId));
        host_.put(r);
    }
    void storePort(const LHPOI& lh) override
    {
        HomRecord r = UpkoBuilder::record("POI ", 60);
        UpkoBuilder::number(r, 8, static_cast<uint32_t>(lh.ulPortNum));
        UpkoBuilder::number(r, 12, static_cast<uint32_t>(lh.ulSwitchNum));
        host_.put(r);
    }
    void storeHelp(const std::string& key, std::vector<std::string> lines) override
    {
        // Assignment replaces lines stored earlier under the same key; it does not add to them.
        host_.server().settings().help[key] = std::move(lines);
    }
    void storeFrameSizes(uint32_t chpidType, std::vector<std::string> values) override
    {
        host_.server().settings().frameSizes[chpidType] = std::move(values);
    }

private:
    kwbtest::StandInHost host_;
    RHHostCalls* previous_ = nullptr;
};

// The factory builds a fresh host on each call. The name function ignores its argument, so a
// second factory in Values would need a name of its own.
INSTANTIATE_TEST_SUITE_P(OnlineBackend, HostCallsReadContract, ::testing::Values(kwbtest::ReadHostFactory([] {
                             return std::make_unique<StandInReadHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::ReadHostFactory>&) {
                             return std::string("StandIn");
                         });

} // namespace
