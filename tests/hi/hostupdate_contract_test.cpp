// The update contract of the host calls against the online backend over the
// HOM server stand-in in-process: a refusal is the host's own return code on
// the request the call makes, and the calls that the backend still answers
// as standalone are skipped until they reach the host.
#include "hostupdate_contract.h"

#include <cstring>

#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhhrb.h"
#include "standin_host.h"
#include "support/upko_builder.h"
#include "work_upko.h"

namespace {

using kwbtest::HostUpdateContract;
using kwbtest::UpkoBuilder;

using hitest::UPKO;

// The request that carries each call the backend takes to the host.
struct HostRequest {
    const char* call;
    uint32_t function;
    uint32_t object;
};

constexpr HostRequest kServed[] = {
    {"HCu_connectHPort", HRB_CONNECT, HRB_PCU},
    {"HCu_disconnectHPort", HRB_DISCONNECT, HRB_PCU},
    {"HPort_connectHChpid", HRB_CONNECT, HRB_CHPID},
    {"HPort_disconnectHChpid", HRB_DISCONNECT, HRB_CHPID},
    {"HPort_connectHPort", HRB_CONNECT, HRB_PORT},
    {"HPort_disconnectHPort", HRB_DISCONNECT, HRB_PORT},
    {"hiSCTC_addImageHCus", HRB_SET, HRB_CHPID},
    {"hiCFDisconnect", HRB_DISCONNECT, HRB_CHPID},
    {"HiCFConnectionInfo_issueQuery", HRB_QUERY, HRB_CHPID},
    {"HiCFConnectionInfo_connect", HRB_CONNECT, HRB_CHPID},
    {"hiDel", HRB_DELETE, HRB_PCU},
};

const HostRequest* requestOf(const char* call)
{
    for (const HostRequest& r : kServed)
        if (std::strcmp(r.call, call) == 0)
            return &r;
    return nullptr;
}

class StandInUpdateHost final : public kwbtest::UpdateContractHost {
public:
    StandInUpdateHost()
    {
        host_.openForUpdate(UPKO);
        previous_ = rh_installHostCalls(&hi_hostCalls());
        hiuow_clear();
        // The program's caches, which loaded replies fill.
        lh_initCaches();
    }
    ~StandInUpdateHost() override
    {
        lh_termCaches();
        rh_installHostCalls(previous_);
        hiuow_clear();
    }

    bool serves(const char* call) const override { return requestOf(call) != nullptr; }
    // The call path makes the caller's code from the request's function and
    // the host's return code: a refused connection is 0xC0000000 + 8 or 12,
    // a refused set or query 0xA0000000 + 8 or 12.
    void failNext(const char* call, int32_t code) override
    {
        const HostRequest* request = requestOf(call);
        ASSERT_NE(request, nullptr) << call << " does not reach the host";
        const uint32_t returnCode = static_cast<uint32_t>(code) & 0xFFFFu;
        const uint32_t category =
            request->function == HRB_SET || request->function == HRB_QUERY ? 0xA0000000u : 0xC0000000u;
        ASSERT_EQ(static_cast<uint32_t>(code), category + returnCode) << "not a code a host makes";
        ASSERT_TRUE(returnCode == 8 || returnCode == 12);
        HomCanned canned;
        canned.match.function = request->function;
        canned.match.object = request->object;
        canned.returnCode = returnCode;
        canned.uses = 1;
        host_.server().can(std::move(canned));
    }
    void storeControlUnit(uint32_t cuNumber) override
    {
        UpkoBuilder(host_.server().store(), UPKO).controlUnit(cuNumber);
    }
    void storePorts(uint32_t switchNum, std::initializer_list<uint32_t> ports) override
    {
        UpkoBuilder(host_.server().store(), UPKO).switchUnit(switchNum);
        for (uint32_t port : ports) {
            HomRecord r = UpkoBuilder::record("POI ", 60);
            UpkoBuilder::number(r, 8, port);
            UpkoBuilder::number(r, 12, switchNum);
            host_.put(r);
        }
    }
    void storeChpid(const char* procId, uint32_t cssId, uint32_t chpid) override
    {
        UpkoBuilder(host_.server().store(), UPKO).processor(procId).chpid(procId, cssId, chpid);
    }

private:
    kwbtest::StandInHost host_;
    RHHostCalls* previous_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(OnlineBackend, HostUpdateContract, ::testing::Values(kwbtest::UpdateHostFactory([] {
                             return std::make_unique<StandInUpdateHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::UpdateHostFactory>&) {
                             return std::string("StandIn");
                         });

} // namespace
