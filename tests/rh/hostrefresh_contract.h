// The refreshes that follow an upgraded configuration file, one suite over
// any backend: the fake host of the tests above the seam
// (rhcalls_contract_test.cpp) and the online backend over the HOM server
// stand-in (tests/hi/hostrefresh_contract_test.cpp). A backend that does not
// take a refresh to the host yet skips it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hi/rhcalls.h"

namespace kwbtest {

class RefreshContractHost {
public:
    virtual ~RefreshContractHost() = default;
    // The next call of the name fails; the code it then answers.
    virtual int32_t failNext(const char* call) = 0;
    // Whether the backend takes the call to its host.
    virtual bool serves(const char* call) const = 0;
};

using RefreshHostFactory = std::function<std::unique_ptr<RefreshContractHost>()>;

class HostRefreshContract : public ::testing::TestWithParam<RefreshHostFactory> {
protected:
    void SetUp() override { host = GetParam()(); }
    void TearDown() override { host.reset(); }
    std::unique_ptr<RefreshContractHost> host;
};

TEST_P(HostRefreshContract, TheRefreshesAfterAnUpgradeAnswerTheirCodes)
{
    struct Call {
        const char* name;
        int32_t (*call)();
    };
    for (const Call& c : {Call{"hiRefreshFetchSCTCSemiliteData", hiRefreshFetchSCTCSemiliteData},
                          Call{"HCuProc_refreshAll", HCuProc_refreshAll}}) {
        SCOPED_TRACE(c.name);
        if (!host->serves(c.name))
            continue;
        const int32_t code = host->failNext(c.name);
        EXPECT_TRUE(rh_failed(code));
        EXPECT_EQ(c.call(), code);
        EXPECT_FALSE(rh_failed(c.call())) << "only the next call fails";
    }
}

} // namespace kwbtest
