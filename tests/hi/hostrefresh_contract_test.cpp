// The refresh contract against the online backend over the HOM server
// stand-in in-process: a refusal is the host's own return code on the
// request the refresh makes; a refresh the backend still answers as
// standalone is skipped.
#include "hostrefresh_contract.h"

#include <cstring>

#include "hi/hihostcalls.h"
#include "hi/lhcache.h"
#include "hi/rhhrb.h"
#include "objs/oglobals.h"
#include "standin_host.h"

namespace {

using kwbtest::HostRefreshContract;

class StandInRefreshHost final : public kwbtest::RefreshContractHost {
public:
    StandInRefreshHost()
    {
        host_.openForUpdate("USER1.UPKO01.WORK");
        previous_ = rh_installHostCalls(&hi_hostCalls());
        lh_initCaches();
        objs_setCAIsNeedRefreshing(1);
    }
    ~StandInRefreshHost() override
    {
        objs_setCAIsNeedRefreshing(0);
        lh_termCaches();
        rh_installHostCalls(previous_);
    }

    bool serves(const char* call) const override { return std::strcmp(call, "HCuProc_refreshAll") == 0; }
    // The control units' get refused: the call path makes a get's code from
    // the host's return code.
    int32_t failNext(const char*) override
    {
        HomCanned canned;
        canned.match.function = HRB_GET;
        canned.match.object = HRB_PCU;
        canned.returnCode = 8;
        canned.uses = 1;
        host_.server().can(std::move(canned));
        return static_cast<int32_t>(0xA0000008u);
    }

private:
    kwbtest::StandInHost host_;
    RHHostCalls* previous_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(OnlineBackend, HostRefreshContract, ::testing::Values(kwbtest::RefreshHostFactory([] {
                             return std::make_unique<StandInRefreshHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::RefreshHostFactory>&) {
                             return std::string("StandIn");
                         });

} // namespace
