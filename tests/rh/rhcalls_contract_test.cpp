// The contract of the host calls, one suite over any backend: the fake host
// of the tests above the seam, and for the HOM calls of the call classes
// the call layer over the HOM server stand-in as well, so that the fake
// cannot drift from it. The request builders' calls join the stand-in's
// suite as the builders come.
#include "hi/rhcalls.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "hi/hicf.h"
#include "hi/homcall.h"
#include "hi/rhhrb.h"
#include "hostcalls_opsys_contract.h"
#include "hostcalls_read_contract.h"
#include "hostrefresh_contract.h"
#include "hostupdate_contract.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "standin_host.h"
#include "support/fake_host.h"
#include "support/host_session.h"
#include "support/pools_fixture.h"

namespace {

using kwbtest::device;
using kwbtest::HostCallsOpsysContract;
using kwbtest::HostCallsReadContract;
using kwbtest::HostRefreshContract;

// A backend with a host behind it that the suite fills and scripts; the
// reads of the read contract (hostcalls_read_contract.h), the updates of the
// update contract (hostupdate_contract.h) and more.
class ContractHost : public kwbtest::ReadContractHost, public kwbtest::UpdateContractHost {
public:
    // The messages and reason code that the next failed request leaves.
    virtual void leaveMessages(std::vector<HOMMsg> messages, uint32_t reason) = 0;
    virtual void storeGeneric(const LHGGI& record) = 0;
    // The OS configurations that the repeated request's result lists.
    virtual void leaveCopyResult(const std::vector<LHOSI>& records) = 0;
};

// One class fills the fake for the general, the read and the update suites. Each store method puts
// the record straight into a table of the fake, so no request is needed to prepare a test.
class FakeContractHost final : public ContractHost {
public:
    FakeContractHost() : scope_(host_) {}
    void storeDevice(const LHDVI& r) override { host_.devices.push_back(r); }
    using kwbtest::UpdateContractHost::storeChpid;
    // Declaring this overload would hide the others of the same name in the base classes. The
    // using line above keeps those of the update contract callable.
    void storeChpid(const LHCPI& r) override { host_.chpids.push_back(r); }
    void storePartition(const LHPAI& r) override { host_.partitions.push_back(r); }
    void storePort(const LHPOI& r) override { host_.ports.push_back(r); }
    // The fake scripts a call by its ordinal, so the next one is the count so far plus one. After
    // two calls of rhDVI_get the code is set for the third, and the fourth is normal again.
    void failNext(const char* call, int32_t code) override { host_.script(call, host_.calls(call) + 1, code); }
    bool serves(const char*) const override { return true; }
    // The fake answers every control unit alike.
    void storeControlUnit(uint32_t) override {}
    void leaveMessages(std::vector<HOMMsg> messages, uint32_t reason) override
    {
        // Replies are queued and not overwritten, so several can be prepared in advance. A fetch
        // that finds the queue empty gets no messages.
        host_.messageReplies.push_back({std::move(messages), reason, 0});
    }
    void storeHelp(const std::string& key, std::vector<std::string> lines) override
    {
        host_.help[key] = std::move(lines);
    }
    void storeFrameSizes(uint32_t chpidType, std::vector<std::string> values) override
    {
        host_.frameSizes[chpidType] = std::move(values);
    }

    void storeGeneric(const LHGGI& r) override { host_.generics.push_back(r); }
    void leaveCopyResult(const std::vector<LHOSI>& records) override
    {
        // The records are appended to what the fake already lists, in the order given, which is
        // the order the test reads them back.
        for (const LHOSI& r : records)
            host_.copyResult.push_back({0, r});
    }

private:
    // Declared before scope_, which is built on it. Members are destroyed in reverse order, so the
    // scope ends while the host still exists.
    kwbtest::FakeHost host_;
    kwbtest::FakeHostScope scope_;
};

using HostFactory = std::function<std::unique_ptr<ContractHost>()>;

// The parameter is a factory and not a host, so each test builds a backend of its own and no
// stored record or scripted failure carries over to the next test.
class HostCallsContract : public ::testing::TestWithParam<HostFactory> {
protected:
    void SetUp() override { host = GetParam()(); }
    std::unique_ptr<ContractHost> host;
};

// The code must pass through with all its bits, high bit included. The second call succeeds, which
// shows that the failure was tied to one call and that the stored device was there all along.
TEST_P(HostCallsContract, AFailureCodeComesBackUnchanged)
{
    host->storeDevice(device(0x0A000000, "3390"));
    host->failNext("rhDVI_get", static_cast<int32_t>(0x80000457u));
    LHDVI d{};
    EXPECT_EQ(rhDVI_get(0x0A000000, &d), static_cast<int32_t>(0x80000457u));
    EXPECT_EQ(rhDVI_get(0x0A000000, &d), 0);
}

// rhGGI_all selects and counts, rhGGI_next copies out one record per call, and rhGGI_release ends
// the selection before the next one starts. A null name selects every generic of the
// configuration, a given name only that one.
TEST_P(HostCallsContract, TheGenericsOfAConfigurationComeOneByOneAndNoneIsAnEmptyAnswer)
{
    for (const char* name : {"3390", "TAPE"}) {
        LHGGI r{};
        std::strcpy(r.szName, name);
        std::strcpy(r.szOpsysId, "OS1");
        host->storeGeneric(r);
    }
    uint32_t count = 0;
    ASSERT_FALSE(rh_failed(rhGGI_all("OS1", nullptr, &count)));
    ASSERT_EQ(count, 2u);
    LHGGI r{};
    ASSERT_FALSE(rh_failed(rhGGI_next(&r)));
    EXPECT_STREQ(r.szName, "3390");
    ASSERT_FALSE(rh_failed(rhGGI_next(&r)));
    EXPECT_STREQ(r.szName, "TAPE");
    EXPECT_FALSE(rh_failed(rhGGI_release()));
    ASSERT_FALSE(rh_failed(rhGGI_all("OS1", "TAPE", &count)));
    EXPECT_EQ(count, 1u);
    rhGGI_release();
    // A configuration without generics is a success with a count of 0, so callers must look at the
    // count before they ask for a record.
    ASSERT_FALSE(rh_failed(rhGGI_all("OS2", nullptr, &count)));
    EXPECT_EQ(count, 0u);
    rhGGI_release();
}

TEST_P(HostCallsContract, TheCopyResultHandsOutItsRecordsThenTheEnd)
{
    LHOSI os{};
    std::strcpy(os.szId, "DRSITE1");
    host->leaveCopyResult({os});
    ASSERT_FALSE(rh_failed(rhOSI_repeat(1)));
    // The type starts at a value the call would not leave behind, so the check below proves that
    // it was written.
    int32_t type = -5;
    LHOSI out{};
    ASSERT_EQ(rhCpy_next(&type, &out, sizeof out), 0);
    EXPECT_EQ(type, LHT_OSI);
    EXPECT_STREQ(out.szId, "DRSITE1");
    // The end is reported in three places at once: the return value is -1, the type is 0 and the
    // first four bytes of the record are -1.
    EXPECT_EQ(rhCpy_next(&type, &out, sizeof out), -1);
    EXPECT_EQ(type, 0);
    int32_t first = 0;
    std::memcpy(&first, &out, sizeof first);
    EXPECT_EQ(first, -1) << "the end marks the record";
    EXPECT_FALSE(rh_failed(rhCpy_release()));
}

// The fake answers any sets; empty ones here.
class FakeOpsysHost final : public kwbtest::OpsysContractHost {
public:
    FakeOpsysHost() : scope_(host_) {}
    // The list is created with the object and freed here, so the users of configurations() and
    // devices() must not delete what they get.
    ~FakeOpsysHost() override { ocl_del(none_); }
    // This and devices() hand out the same empty list. Adding to one would change the other.
    OCL configurations() override { return none_; }
    OCL devices() override { return none_; }
    // The failure is set up and its code returned in one step, so the suite can compare the result
    // without knowing the backend's code.
    int32_t refuseNextDisconnect() override
    {
        const auto code = static_cast<int32_t>(0x80000031u);
        host_.script("HOpsysSet_disconnectHDevSet", host_.calls("HOpsysSet_disconnectHDevSet") + 1, code);
        return code;
    }

private:
    kwbtest::FakeHost host_;
    kwbtest::FakeHostScope scope_;
    OCL none_ = ocl_new(1);
};

// Every refresh reaches the fake; its scripted code comes back.
class FakeRefreshHost final : public kwbtest::RefreshContractHost {
public:
    FakeRefreshHost() : scope_(host_) {}
    int32_t failNext(const char* call) override
    {
        // Only the next call by this name is refused. Calls before it and after it are not
        // affected.
        host_.script(call, host_.calls(call) + 1, kRefused);
        return kRefused;
    }
    bool serves(const char*) const override { return true; }

private:
    static constexpr int32_t kRefused = static_cast<int32_t>(0x80000033u);
    kwbtest::FakeHost host_;
    kwbtest::FakeHostScope scope_;
};

// The same prefix serves several suites, since the suite's name is part of the full test name, as
// in FakeHost/HostCallsContract.AFailureCodeComesBackUnchanged/Fake.
INSTANTIATE_TEST_SUITE_P(FakeHost, HostCallsContract,
                         ::testing::Values(HostFactory([] { return std::make_unique<FakeContractHost>(); })),
                         // A name of its own: the factory's bytes differ from run to run.
                         [](const ::testing::TestParamInfo<HostFactory>&) { return std::string("Fake"); });
INSTANTIATE_TEST_SUITE_P(FakeHost, HostRefreshContract, ::testing::Values(kwbtest::RefreshHostFactory([] {
                             return std::make_unique<FakeRefreshHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::RefreshHostFactory>&) {
                             return std::string("Fake");
                         });
INSTANTIATE_TEST_SUITE_P(FakeHost, HostCallsOpsysContract,
                         ::testing::Values(kwbtest::OpsysHostFactory([] { return std::make_unique<FakeOpsysHost>(); })),
                         [](const ::testing::TestParamInfo<kwbtest::OpsysHostFactory>&) {
                             return std::string("Fake");
                         });
// The class made for the general suite serves here too, because it also derives from the read
// contract's host.
INSTANTIATE_TEST_SUITE_P(FakeHost, HostCallsReadContract, ::testing::Values(kwbtest::ReadHostFactory([] {
                             return std::make_unique<FakeContractHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::ReadHostFactory>&) { return std::string("Fake"); });

// Without a backend installed the product answers as in standalone mode.
TEST(HostCallsStandalone, RequestsAnswerStandaloneAndNothingIsSent)
{
    // The return value is the backend installed before. It must be null already, which also shows
    // that earlier tests took their hosts away again; the assertion stops the test otherwise.
    ASSERT_EQ(rh_installHostCalls(nullptr), nullptr);
    LHDVI d;
    // The record is filled with a pattern so that a write by the refused call would show. The
    // count of 7 below serves the same end.
    std::memset(&d, 0x5A, sizeof d);
    EXPECT_EQ(rhDVI_get(0x0A000000, &d), RH_RC_STANDALONE);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&d)[0], 0x5A);
    LHCPI c{};
    EXPECT_EQ(rhCPI_get("P", 0, 0, &c), RH_RC_STANDALONE);
    uint32_t count = 7;
    EXPECT_EQ(rhPOI_all(1, &count), RH_RC_STANDALONE);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(rhSetNLTTrace(1), RH_RC_STANDALONE);
    // The refused request to switch the trace on must not be remembered locally.
    EXPECT_EQ(rhGetNLTTrace(), 0);
    // Starting without a backend is no error. That no host is there is told by rh_noRHOM, not by
    // the result of the start.
    EXPECT_EQ(rh_Init(nullptr, nullptr), 0);
    EXPECT_EQ(rh_noRHOM(), 1);
    std::vector<uint8_t> request(IOBUF_OVERHEAD), reply;
    EXPECT_EQ(rhCallHOMWithOutput(request.data(), 0, &reply, 0), RH_RC_STANDALONE);
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(rhOSI_repeat(1), RH_RC_STANDALONE);
    int32_t type = 5;
    LHOSI os{};
    // After the refused repeat the reader finds the same end as after a used-up result: -1, type 0
    // and a record starting with -1. A loop over the records therefore needs no special case.
    EXPECT_EQ(rhCpy_next(&type, &os, sizeof os), -1) << "an empty copy result";
    EXPECT_EQ(type, 0);
    int32_t first = 0;
    std::memcpy(&first, &os, sizeof first);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(rhGGI_all("OS1", nullptr, &count), RH_RC_STANDALONE);
    LHGGI generic{};
    EXPECT_EQ(HOpsys_updateGeneric(&generic), RH_RC_STANDALONE);
    OCL none = ocl_new(1);
    OCL one = ocl_add(ocl_new(1), 0x1000);
    EXPECT_EQ(hiDel(one, 1), RH_RC_STANDALONE);
    // An empty set leaves nothing to ask of the host and so succeeds, while the set of one entry
    // above is refused.
    EXPECT_EQ(hiDel(none, 1), 0);
    ocl_del(one);
    ocl_del(none);
    EXPECT_EQ(hiRefreshFetchSCTCSemiliteData(), RH_RC_STANDALONE);
    EXPECT_EQ(HCuProc_refreshAll(), RH_RC_STANDALONE);
}

// Fetching replaces the caller's list instead of adding to it: the earlier entry is gone and two
// remain. The second fetch finds nothing left and must empty the list again, or old messages would
// be shown with a new failure.
TEST_P(HostCallsContract, TheMessagesOfARequestAreFetchedOnceInOrderWithTheReasonCode)
{
    host->leaveMessages({{"QAV0001  first", 'E', "CHPID", "QAV0001"}, {"QAV0002  second", 'W', "", ""}}, 17);
    std::vector<HOMMsg> messages{{"KEPT     earlier", 'I', "", ""}};
    uint32_t reason = 0;
    ASSERT_FALSE(rh_failed(hiGetMessages(static_cast<int32_t>(0x80000005u), &messages, &reason)));
    EXPECT_EQ(reason, 17u);
    ASSERT_EQ(messages.size(), 2u) << "in place of what the list held";
    EXPECT_EQ(messages[0].text, "QAV0001  first");
    EXPECT_EQ(messages[0].severity, 'E');
    EXPECT_EQ(messages[0].explanationKey, "QAV0001");
    EXPECT_EQ(messages[1].severity, 'W');

    ASSERT_FALSE(rh_failed(hiGetMessages(static_cast<int32_t>(0x80000005u), &messages, &reason)));
    EXPECT_TRUE(messages.empty()) << "the next request left none";
}

// Here a refusal clears its outputs, in contrast to the record reads, which leave theirs alone.
// Messages, reason and counts all start with a value so that the clearing shows.
TEST(HostCallsStandalone, HostMessagesAndHelpAreRefusedAndTheSwitchesAreOff)
{
    std::vector<HOMMsg> messages{{"KEPT     earlier", 'I', "", ""}};
    uint32_t reason = 9;
    EXPECT_EQ(hiGetMessages(1, &messages, &reason), RH_RC_STANDALONE);
    EXPECT_TRUE(messages.empty()) << "a failure leaves none";
    EXPECT_EQ(reason, 0u);
    int32_t count = 9;
    EXPECT_EQ(hiHelpCount(&count, "QAV0001"), RH_RC_STANDALONE);
    EXPECT_EQ(count, 0);
    // The count is set again because the call before has just cleared it; otherwise a call that
    // wrote nothing would pass.
    count = 9;
    EXPECT_EQ(hiMFSCount_chpidType(0x25, &count), RH_RC_STANDALONE);
    EXPECT_EQ(count, 0);
    std::vector<std::string> replies;
    EXPECT_EQ(hiSkeldaCommand("D A", &replies), RH_RC_STANDALONE);
    EXPECT_TRUE(replies.empty());
    EXPECT_FALSE(getHideInternalHOMMsg());
    EXPECT_FALSE(getShowOneRecursiveMsgOnly());
    char text[64];
    hiTranslateLocalError(text, 8, RH_RC_STANDALONE);
    // A buffer of 8 bytes holds 7 characters and the terminator. The array itself is larger, so
    // the limit passed to the call is what cuts the text.
    EXPECT_EQ(std::strlen(text), 7u) << "cut to the buffer";
}

// There is one installed backend at a time, and a new one takes over completely: the call is
// logged by the second host and not by the first.
TEST(HostCallsStandalone, InstallingReturnsThePreviousBackend)
{
    kwbtest::FakeHost first, second;
    EXPECT_EQ(rh_installHostCalls(&first), nullptr);
    EXPECT_EQ(rh_installHostCalls(&second), &first);
    LHDVI d{};
    rhDVI_get(0x0A000000, &d);
    // The log writes the number in hexadecimal without leading zeros, so 0x0A000000 appears as
    // 0xA000000.
    EXPECT_EQ(second.log(), std::vector<std::string>{"rhDVI_get(0xA000000)"});
    EXPECT_TRUE(first.log().empty());
    // The second host is taken out before both go out of scope. Left installed, it would leave the
    // library with a pointer to a destroyed object.
    EXPECT_EQ(rh_installHostCalls(nullptr), &second);
}

} // namespace

namespace {

using kwbtest::HostUpdateContract;
// The update suite gets the fake through the same class again, this time by its base for the
// update contract.
INSTANTIATE_TEST_SUITE_P(FakeHost, HostUpdateContract, ::testing::Values(kwbtest::UpdateHostFactory([] {
                             return std::make_unique<FakeContractHost>();
                         })),
                         [](const ::testing::TestParamInfo<kwbtest::UpdateHostFactory>&) {
                             return std::string("Fake");
                         });

// Without a host nothing is sent: link disconnections fail, an
// empty set needs no request, a switch port is neither connected nor
// disconnected.
using HostCallsStandaloneUpdates = kwbtest::PoolsTest;
using kwbtest::couplingPair;
using kwbtest::PortCall;
using kwbtest::portCalls;

TEST_F(HostCallsStandaloneUpdates, UpdatesFailAndNothingChanges)
{
    ASSERT_EQ(rh_installHostCalls(nullptr), nullptr);
    auto* chpid = reinterpret_cast<tagHCHPID*>(undo_saveNew(TYPE_HCHPID));
    auto* cu = reinterpret_cast<tagHCU*>(undo_saveNew(TYPE_HCU));
    OCL chpids = ocl_new(2);
    EXPECT_EQ(HCu_disconnectHChpidSet(cu, chpids), 0);
    // The result of ocl_add is the list to use from here on and replaces the old handle.
    chpids = ocl_add(chpids, reinterpret_cast<intptr_t>(chpid));
    EXPECT_EQ(HCu_disconnectHChpidSet(cu, chpids), RH_RC_STANDALONE);
    ocl_del(chpids);
    auto* port = reinterpret_cast<tagHPORT*>(undo_saveNew(TYPE_HPORT));
    // Every port call must give the same refusal. The trace names the call, since the failing line
    // would be the same for all of them.
    for (const PortCall& c : portCalls()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(port, chpid, nullptr, port), RH_RC_STANDALONE);
    }
    tagSCTCIMAGEHCU image;
    image.ulCuNumber = 0x4000;
    image.lDevCount = 1;
    OCL cus = ocl_new(1);
    EXPECT_EQ(hiSCTC_addImageHCus(chpid, 0, 0, chpid, &image, 1, "", &cus, nullptr), RH_RC_STANDALONE);
    // The refused call must not leave control units in the caller's list, as the host has made
    // none.
    EXPECT_EQ(ocl_size(cus), 0);
    ocl_del(cus);
}

TEST_F(HostCallsStandaloneUpdates, NoCouplingConnectionIsQueriedMadeOrBroken)
{
    ASSERT_EQ(rh_installHostCalls(nullptr), nullptr);
    auto [a, b] = couplingPair();
    EXPECT_EQ(hiCFDisconnect(a), RH_RC_STANDALONE);
    // The pointer to the partner is checked after the refusal: the local link may only be cut once
    // the host has agreed.
    EXPECT_EQ(a->lpHChpidCF, b);
    HiCFSide source{a, true, 0x100, 0x200, 2, true};
    HiCFSide destination{b, false, 0xFFFF, 0, 0, false};
    EXPECT_EQ(HiCFConnectionInfo_issueQuery(&source, &destination, 0), RH_RC_STANDALONE);
    // The query may fill in the sides on success. After a refusal the control unit number must
    // still be 0x100, the value set above.
    EXPECT_EQ(source.cuNumber, 0x100u) << "the sides are left alone";
    EXPECT_EQ(HiCFConnectionInfo_connect(&source, &destination, 0), RH_RC_STANDALONE);
}

} // namespace

namespace {

// A backend whose HOM calls reach a host that the suite scripts and whose
// requests it reads as the host got them.
class HOMHost {
public:
    // The hosts are held and destroyed through a pointer to this base, which needs a virtual
    // destructor to run that of the derived class.
    virtual ~HOMHost() = default;
    // The reply of the next HOM call of the function: these records (local
    // form, type and length set) and the code the caller is to see; a
    // failure's low 16 bits are the host's return code.
    virtual void answerHOM(uint32_t function, std::vector<std::vector<uint8_t>> records, int32_t code) = 0;
    // The last request's request block and parameter records, local form.
    virtual std::vector<uint8_t> sentHRB() const = 0;
    virtual std::vector<std::vector<uint8_t>> sentRecords() const = 0;
};

class FakeHOMHost final : public HOMHost {
public:
    FakeHOMHost() : scope_(host_) { session_.start(2, 7, 0xFFFFFFFF); }
    // The destructor's body runs before the members are destroyed, so the session ends while the
    // fake is still in place.
    ~FakeHOMHost() override { kwbtest::HostSession::end(); }
    // The function is ignored and replies are queued in the order given. A test must therefore
    // prepare its answers in the order of its calls, although the other backend matches them by
    // function.
    void answerHOM(uint32_t, std::vector<std::vector<uint8_t>> records, int32_t code) override
    {
        host_.homReplies.push_back({std::move(records), code});
    }
    std::vector<uint8_t> sentHRB() const override
    {
        const std::vector<uint8_t>& sent = host_.homRequests.back();
        // The request block is the stretch between the two offsets. At least one request must have
        // been sent, since back() needs an entry.
        return std::vector<uint8_t>(sent.begin() + IOBUF_HRB_OFFSET, sent.begin() + IOBUF_RECORDS_OFFSET);
    }
    std::vector<std::vector<uint8_t>> sentRecords() const override
    {
        const std::vector<uint8_t>& sent = host_.homRequests.back();
        std::vector<std::vector<uint8_t>> records;
        // Records lie one behind another, each with its length in its header. The last 4 bytes of
        // the buffer are not part of them, so the walk stops in front of those.
        for (size_t at = IOBUF_RECORDS_OFFSET; at + HOMREC_HEADER <= sent.size() - 4;) {
            const uint32_t length = le_get32(sent.data() + at + HOMREC_LENGTH);
            // A length shorter than a header ends the walk; a length of 0 would otherwise keep it
            // at the same place for ever. A length reaching past the end is stopped too, before
            // bytes outside the buffer are copied.
            if (length < HOMREC_HEADER || at + length > sent.size() - 4)
                break;
            records.emplace_back(sent.begin() + static_cast<ptrdiff_t>(at),
                                 sent.begin() + static_cast<ptrdiff_t>(at + length));
            at += length;
        }
        return records;
    }

private:
    kwbtest::FakeHost host_;
    kwbtest::FakeHostScope scope_;
    kwbtest::HostSession session_;
};

class StandInHOMHost final : public HOMHost {
public:
    void answerHOM(uint32_t function, std::vector<std::vector<uint8_t>> records, int32_t code) override
    {
        HomCanned canned;
        canned.match.function = function;
        canned.records = std::move(records);
        // The host knows only its own return code: 0xA0000008 is cut to 8. The upper bits the
        // caller expects must come from the call layer on the way back, which is part of what this
        // backend tests.
        canned.returnCode = static_cast<uint32_t>(code) & 0xFFFFu;
        // One use each lets two answers for the same function follow one another. The first is
        // spent by the first call and the second is found by the next.
        canned.uses = 1;
        host_.server().can(std::move(canned));
    }
    std::vector<uint8_t> sentHRB() const override { return log().hrb; }
    std::vector<std::vector<uint8_t>> sentRecords() const override { return log().records; }

private:
    const HomLoggedRequest& log() const { return host_.server().requests().back(); }
    // Mutable, because the const readers of the log have to go through server() to reach it.
    mutable kwbtest::StandInHost host_;
};

using HOMHostFactory = std::function<std::unique_ptr<HOMHost>()>;

class HOMCallContract : public ::testing::TestWithParam<HOMHostFactory> {
protected:
    void SetUp() override { host = GetParam()(); }
    // The host goes before the fixture object does, so its clean-up still belongs to the test that
    // made it.
    void TearDown() override { host.reset(); }

    // The block is a temporary copy. It lives until the end of the full expression, so the number
    // is read before the bytes are gone.
    uint32_t sent(uint32_t field) const { return le_get32(host->sentHRB().data() + field); }
    // Collects the codes of the used qualifier entries in their order. An entry with code 0 counts
    // as unused and is passed over, so a gap between entries is not visible in the result.
    std::vector<uint32_t> qualifiers() const
    {
        std::vector<uint32_t> codes;
        for (uint32_t k = 0; k < HRB_QUAL_ENTRIES; ++k)
            if (const uint32_t code = sent(HRB_QUAL + k * HRB_ENTRY_SIZE + HRB_QUAL_CODE))
                codes.push_back(code);
        return codes;
    }

    std::unique_ptr<HOMHost> host;
};

TEST_P(HOMCallContract, AHOMCallGetsTheRecordsBehindItsRequestBlockAndItsCode)
{
    host->answerHOM(HRB_SCOPED_QUERY,
                    {kwbtest::FakeHost::homRecord("ICUQ", 800), kwbtest::FakeHost::homRecord("IDRQ", 688)}, 0);
    // Both answers are prepared before the first call, the success in front. Both backends must
    // use them in this order.
    host->answerHOM(HRB_SCOPED_QUERY, {}, static_cast<int32_t>(0xA0000008u));
    std::vector<uint8_t> request(IOBUF_OVERHEAD);
    rhInitHRB(request.data() + IOBUF_HRB_OFFSET, 60, 13);
    std::vector<uint8_t> reply;
    ASSERT_EQ(rhCallHOMWithOutput(request.data(), 0, &reply, 0), 0);
    // The two records need 800 + 688 bytes behind the request block. The reply may be longer, so
    // only the lower bound is checked.
    ASSERT_GE(reply.size(), IOBUF_RECORDS_OFFSET + 800u + 688u);
    EXPECT_EQ(le_get32(reply.data() + IOBUF_HRB_OFFSET + HRB_FUNCTION), 60u);
    EXPECT_EQ(le_get32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR), 2u);
    EXPECT_TRUE(rhHOMRecTypeIs(reply.data() + IOBUF_RECORDS_OFFSET, "ICUQ"));
    // The second record starts where the first one ends, 800 bytes further on, without a gap.
    EXPECT_TRUE(rhHOMRecTypeIs(reply.data() + IOBUF_RECORDS_OFFSET + 800, "IDRQ"));

    // A request buffer goes to the host once: the exchange converts it in place.
    std::vector<uint8_t> again(IOBUF_OVERHEAD);
    rhInitHRB(again.data() + IOBUF_HRB_OFFSET, 60, 13);
    std::vector<uint8_t> failed;
    EXPECT_EQ(rhCallHOMWithOutput(again.data(), 0, &failed, 0), static_cast<int32_t>(0xA0000008u));
}

TEST_P(HOMCallContract, AnUnchangedScopedQueryAsksAllHostsWithoutRecords)
{
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_PCU, "Query Entity CNTLUNIT");
    host->answerHOM(HRB_SCOPED_QUERY, {}, 0);
    EXPECT_EQ(call.issueCall(0), 0);
    // The comparison covers the whole list, so it also shows that no further qualifier entry was
    // used.
    EXPECT_EQ(qualifiers(), std::vector<uint32_t>{101});
    EXPECT_EQ(sent(HRB_SCOPE), 4u);
    EXPECT_EQ(sent(HRB_OBJ_PATH + HRB_PATH_CODE), 26u);
    EXPECT_TRUE(host->sentRecords().empty());
}

// The scope is set before the objects, yet the objects record is sent first. The order on the wire
// belongs to the call and does not follow the order of the setters.
TEST_P(HOMCallContract, TheObjectsAndScopeRecordsReachTheHostInTheirOrder)
{
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_PCU, "Q");
    call.setScope({"SYSA", "SYSB"});
    call.setObjects(8, std::vector<uint32_t>{1, 2, 3});
    host->answerHOM(HRB_SCOPED_QUERY, {}, 0);
    call.issueCall(0);
    const std::vector<std::vector<uint8_t>> records = host->sentRecords();
    ASSERT_EQ(records.size(), 2u);
    // Three objects take 16 + 3 * 12 = 52 bytes. The third entry starts at 16 + 24 = 40 and its
    // number stands 8 bytes into it, at 48.
    EXPECT_EQ(records[0].size(), 52u);
    EXPECT_EQ(le_get32(&records[0][8]), 8u);
    EXPECT_EQ(le_get32(&records[0][16 + 2 * 12 + 8]), 3u);
    // Two host names take 16 + 2 * 12 = 40 bytes. The second name stands at the start of its
    // entry, 16 + 12 = 28, padded with blanks to 8.
    EXPECT_EQ(records[1].size(), 40u);
    EXPECT_EQ(le_get32(&records[1][8]), 26u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records[1][28]), 8), "SYSB    ");
}

// Counting with a type looks at matching records only, here 3 of 5, and without a type at all of
// them. The test then turns to failure, which these call classes report by an exception and not by
// a return value.
TEST_P(HOMCallContract, OutputRecordsAreCountedByTypeAndAFailureIsThrownAsItsCode)
{
    const std::vector<uint8_t> msi = kwbtest::FakeHost::homRecord("MSI ", 76);
    const std::vector<uint8_t> txt = kwbtest::FakeHost::homRecord("TXTI", 36);
    host->answerHOM(HRB_EXECUTE, {msi, txt, msi, txt, msi}, 0);
    SkeldaCommandCall command;
    command.issueCall("D A,L");
    EXPECT_EQ(command.getOutputObjectCount("MSI "), 3);
    EXPECT_EQ(command.getOutputObjectCount(), 5);
    const std::vector<std::vector<uint8_t>> records = host->sentRecords();
    ASSERT_EQ(records.size(), 1u);
    // The command is sent without a terminator: 48 bytes in front and 5 characters, with the
    // length 5 at offset 12.
    EXPECT_EQ(records[0].size(), 48u + 5u);
    EXPECT_EQ(le_get32(&records[0][12]), 5u);
    EXPECT_EQ(records[0][16], 'Y');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records[0][48]), 5), "D A,L");

    host->answerHOM(HRB_SCOPED_QUERY, {}, static_cast<int32_t>(0xA0000008u));
    ScopedQueryCall failing(HRB_SCOPED_QUERY, HRB_PCU, "Q");
    try {
        failing.issueCall(0);
        FAIL() << "a failed call throws";
    } catch (uint32_t code) {
        EXPECT_EQ(code, 0xA0000008u);
    }
}

using kwbtest::FakeHost;

// The host's records are turned into LHCTQ structures, in the order of the reply. The coupling and
// the CTC partners have counts of their own but are both read from aulPartners; each record here
// fills only one of the two groups, so its partners start at index 0.
TEST_P(HOMCallContract, TheHostsCHPIDTypesComeAsLocalRecords)
{
    host->answerHOM(
        HRB_QUERY, {FakeHost::ctqRecord("CFS", 8, 0x04, {7}, {}), FakeHost::ctqRecord("CTC", 4, 0x01, {}, {3, 15})}, 0);
    std::vector<LHCTQ> types;
    ASSERT_EQ(rhCTQ_getAll(&types), 0);
    EXPECT_EQ(sent(HRB_FUNCTION), 37u);
    EXPECT_EQ(sent(HRB_OBJ_CODE), 8u);
    EXPECT_EQ(qualifiers(), std::vector<uint32_t>{100});
    ASSERT_EQ(types.size(), 2u);
    EXPECT_STREQ(types[0].szName, "CFS");
    EXPECT_EQ(types[0].ulCouplingCount, 1u);
    EXPECT_EQ(types[0].aulPartners[0], 7u);
    EXPECT_EQ(types[1].ulCode, 4u);
    EXPECT_EQ(types[1].ulCTCCount, 2u);
    EXPECT_EQ(types[1].aulPartners[1], 15u);
}

INSTANTIATE_TEST_SUITE_P(Backends, HOMCallContract,
                         ::testing::Values(HOMHostFactory([] { return std::make_unique<FakeHOMHost>(); }),
                                           HOMHostFactory([] { return std::make_unique<StandInHOMHost>(); })),
                         [](const ::testing::TestParamInfo<HOMHostFactory>& info) {
                             return std::string(info.index == 0 ? "Fake" : "StandIn");
                         });

} // namespace
