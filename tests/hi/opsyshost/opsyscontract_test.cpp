// The OS configurations' contract of the host calls against the online
// backend over the HOM server stand-in in-process: a device defined to OS1
// both in the stand-in's UPKO and in the model; the refusal is the host's
// answer to the next disconnection.
#include "hostcalls_opsys_contract.h"

#include <memory>

#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/rhopsys.h"
#include "standin_host.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::HostCallsOpsysContract;
using kwbtest::UpkoBuilder;

class StandInOpsysHost final : public kwbtest::OpsysContractHost {
public:
    StandInOpsysHost()
    {
        hifind_resetLookupTables();
        host_ = std::make_unique<kwbtest::StandInHost>();
        host_->openForUpdate("USER1.UPKO01.WORK");
        UpkoBuilder builder(host_->server().store(), "USER1.UPKO01.WORK");
        builder.opsys("OS1").devices(0x100, 1);
        HomRecord odi = UpkoBuilder::record("ODI ", rhODILength(0));
        UpkoBuilder::number(odi, 8, 0x100 << 16);
        UpkoBuilder::text(odi, 12, 8, "OS1");
        host_->put(odi);
        tagHOPSYS* opsys = model_.opsys("OS1");
        tagHDEV* dev = model_.dev(0x100 << 16);
        model_.devOS(dev, opsys, kwbtest::HostModel::attrs("3390", "", {}));
        opsyss_ = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(opsys));
        hdevs_ = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(dev));
        previous_ = rh_installHostCalls(&hi_hostCalls());
    }
    ~StandInOpsysHost() override
    {
        rh_installHostCalls(previous_);
        ocl_del(opsyss_);
        ocl_del(hdevs_);
        host_.reset();
        hifind_resetLookupTables();
    }
    OCL configurations() override { return opsyss_; }
    OCL devices() override { return hdevs_; }
    int32_t refuseNextDisconnect() override
    {
        host_->can(HRB_DISCONNECT, {}, HOM_FAILED, {"CBDA000I refused"});
        // What the call layer makes of the host's return code 8.
        return static_cast<int32_t>(0xC0000008u);
    }

private:
    std::unique_ptr<kwbtest::StandInHost> host_;
    kwbtest::HostModel model_;
    OCL opsyss_ = nullptr;
    OCL hdevs_ = nullptr;
    RHHostCalls* previous_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(OnlineBackend, HostCallsOpsysContract, ::testing::Values(kwbtest::OpsysHostFactory([] {
                             return std::make_unique<StandInOpsysHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::OpsysHostFactory>&) {
                             return std::string("StandIn");
                         });

} // namespace
