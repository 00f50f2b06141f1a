// The OS configurations' operations of the host calls, one suite over any
// backend: the fake host of the tests above the seam
// (rhcalls_contract_test.cpp) and the online backend over the HOM server
// stand-in (tests/hi/opsyshost/opsyscontract_test.cpp), so that the fake
// cannot drift from the host.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hi/rhcalls.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class OpsysContractHost {
public:
    virtual ~OpsysContractHost() = default;
    // A set of configurations and a set of devices defined to them that
    // the host can disconnect.
    virtual OCL configurations() = 0;
    virtual OCL devices() = 0;
    // The next disconnection is refused; the code it then answers.
    virtual int32_t refuseNextDisconnect() = 0;
};

using OpsysHostFactory = std::function<std::unique_ptr<OpsysContractHost>()>;

class HostCallsOpsysContract : public PoolsTest, public ::testing::WithParamInterface<OpsysHostFactory> {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        host = GetParam()();
    }
    void TearDown() override
    {
        host.reset();
        PoolsTest::TearDown();
    }
    std::unique_ptr<OpsysContractHost> host;
};

TEST_P(HostCallsOpsysContract, AnOperationOnOSConfigurationsAnswersItsCode)
{
    const int32_t refused = host->refuseNextDisconnect();
    ASSERT_TRUE(rh_failed(refused));
    EXPECT_EQ(HOpsysSet_disconnectHDevSet(host->configurations(), host->devices()), refused);
    EXPECT_FALSE(rh_failed(HOpsysSet_disconnectHDevSet(host->configurations(), host->devices())))
        << "only the next call is refused";
}

} // namespace kwbtest
