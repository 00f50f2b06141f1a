// The reads of the host calls, one suite over any backend that can hold
// records, help texts and local error texts: the fake host of the tests
// above the seam (rhcalls_contract_test.cpp) and the online backend over
// the HOM server stand-in (tests/hi/hostcalls_contract_test.cpp), so that
// the fake cannot drift from the host.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hi/rhcalls.h"

namespace kwbtest {

class ReadContractHost {
public:
    virtual ~ReadContractHost() = default;
    virtual void storeDevice(const LHDVI& record) = 0;
    virtual void storeChpid(const LHCPI& record) = 0;
    virtual void storePartition(const LHPAI& record) = 0;
    virtual void storePort(const LHPOI& record) = 0;
    virtual void storeHelp(const std::string& key, std::vector<std::string> lines) = 0;
    virtual void storeFrameSizes(uint32_t chpidType, std::vector<std::string> values) = 0;
};

using ReadHostFactory = std::function<std::unique_ptr<ReadContractHost>()>;

class HostCallsReadContract : public ::testing::TestWithParam<ReadHostFactory> {
protected:
    void SetUp() override { host = GetParam()(); }
    void TearDown() override { host.reset(); }
    std::unique_ptr<ReadContractHost> host;
};

inline LHDVI device(int32_t devId, const char* unit)
{
    LHDVI r{};
    r.ulDevId = devId;
    std::strcpy(r.szDevUnit, unit);
    return r;
}

TEST_P(HostCallsReadContract, AnExistingRecordIsReadWithItsKeyFields)
{
    host->storeDevice(device(0x0A000000, "3390"));
    host->storeDevice(device(0x0A010000, "3380"));
    LHCPI chpid{};
    chpid.ulChpid = 0x4A;
    chpid.ulCssId = 2;
    std::strcpy(chpid.szProcId, "PROC0001");
    chpid.ulType = 14;
    host->storeChpid(chpid);
    LHPAI part{};
    std::strcpy(part.szName, "LPAR1");
    std::strcpy(part.szProcId, "PROC0001");
    part.ulCssId = 2;
    host->storePartition(part);

    LHDVI d{};
    ASSERT_FALSE(rh_failed(rhDVI_get(0x0A010000, &d)));
    EXPECT_EQ(d.ulDevId, 0x0A010000);
    EXPECT_STREQ(d.szDevUnit, "3380");
    LHCPI c{};
    ASSERT_FALSE(rh_failed(rhCPI_get("PROC0001", 2, 0x4A, &c)));
    EXPECT_EQ(c.ulChpid, 0x4A);
    EXPECT_EQ(c.ulCssId, 2);
    EXPECT_STREQ(c.szProcId, "PROC0001");
    EXPECT_EQ(c.ulType, 14);
    LHPAI p{};
    ASSERT_FALSE(rh_failed(rhPAI_get("PROC0001", 2, "LPAR1", &p)));
    EXPECT_STREQ(p.szName, "LPAR1");
}

TEST_P(HostCallsReadContract, AnAbsentRecordFailsAndLeavesTheRecordAlone)
{
    host->storeDevice(device(0x0A000000, "3390"));
    LHDVI d;
    std::memset(&d, 0x5A, sizeof d);
    EXPECT_TRUE(rh_failed(rhDVI_get(0x0B000000, &d)));
    LHCPI c;
    std::memset(&c, 0x5A, sizeof c);
    EXPECT_TRUE(rh_failed(rhCPI_get("PROC0001", 1, 0x4A, &c)));
    const std::pair<const void*, size_t> records[] = {{&d, sizeof d}, {&c, sizeof c}};
    for (const auto& [record, size] : records)
        for (size_t k = 0; k < size; ++k)
            ASSERT_EQ(static_cast<const uint8_t*>(record)[k], 0x5A) << k;
}

TEST_P(HostCallsReadContract, ThePortsOfASwitchComeOneByOne)
{
    for (int32_t port : {4, 5, 6}) {
        LHPOI r{};
        r.ulPortNum = port;
        r.ulSwitchNum = 0x21;
        host->storePort(r);
    }
    LHPOI other{};
    other.ulPortNum = 4;
    other.ulSwitchNum = 0x22;
    host->storePort(other);
    uint32_t count = 0;
    ASSERT_FALSE(rh_failed(rhPOI_all(0x21, &count)));
    ASSERT_EQ(count, 3u);
    for (int32_t port : {4, 5, 6}) {
        LHPOI r{};
        ASSERT_FALSE(rh_failed(rhPOI_next(&r)));
        EXPECT_EQ(r.ulPortNum, port);
        EXPECT_EQ(r.ulSwitchNum, 0x21);
    }
    EXPECT_FALSE(rh_failed(rhPOI_release()));
}

TEST_P(HostCallsReadContract, FrameSizesComeOneByOneAfterTheCountAndATypeWithoutThemFails)
{
    host->storeFrameSizes(0x25, {"2048", "4096"});
    int32_t count = -1;
    ASSERT_FALSE(rh_failed(hiMFSCount_chpidType(0x25, &count)));
    ASSERT_EQ(count, 2);
    char text[HI_MFS_TEXT_SIZE];
    ASSERT_FALSE(rh_failed(hiNextMFS(text)));
    EXPECT_STREQ(text, "2048");
    ASSERT_FALSE(rh_failed(hiNextMFS(text)));
    EXPECT_STREQ(text, "4096");
    EXPECT_TRUE(rh_failed(hiMFSCount_chpidType(0x11, &count)));
    EXPECT_EQ(count, 0);
}

TEST_P(HostCallsReadContract, HelpLinesComeOneByOneAfterTheCountAndAnUnknownKeyFails)
{
    host->storeHelp("QAV0001", {"Explanation:", "\tThe text."});
    int32_t count = -1;
    ASSERT_FALSE(rh_failed(hiHelpCount(&count, "QAV0001")));
    ASSERT_EQ(count, 2);
    char line[HI_HELP_LINE_SIZE];
    ASSERT_FALSE(rh_failed(hiNextHelp(line)));
    EXPECT_STREQ(line, "Explanation:");
    ASSERT_FALSE(rh_failed(hiNextHelp(line)));
    EXPECT_STREQ(line, "\tThe text.");
    EXPECT_TRUE(rh_failed(hiHelpCount(&count, "NOSUCH")));
    EXPECT_EQ(count, 0);
}

TEST_P(HostCallsReadContract, ALocalErrorIsALineBreakAndAText)
{
    char text[64] = {};
    hiTranslateLocalError(text, sizeof text, static_cast<int32_t>(0x80002710u));
    EXPECT_EQ(text[0], '\n');
    EXPECT_GT(std::strlen(text), 1u);
}

} // namespace kwbtest
