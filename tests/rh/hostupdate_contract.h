// The host updates of physical connections, one suite over any backend:
// the fake host of the tests above the seam (rhcalls_contract_test.cpp) and
// the online backend over the HOM server stand-in
// (tests/hi/hostupdate_contract_test.cpp), so that the fake cannot drift
// from the host. A backend that does not take a call to the host yet skips
// the cases of that call.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "hi/hicf.h"
#include "hi/rhcalls.h"
#include "objs/ocl.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class UpdateContractHost {
public:
    virtual ~UpdateContractHost() = default;
    // The next call of the name answers the code.
    virtual void failNext(const char* call, int32_t code) = 0;
    // Whether the backend takes the call to its host.
    virtual bool serves(const char* call) const = 0;
    // A control unit that the host holds.
    virtual void storeControlUnit(uint32_t cuNumber) = 0;
    // Switch ports and a CHPID that the host holds, for a backend that
    // reads them there.
    virtual void storePorts(uint32_t /*switchNum*/, std::initializer_list<uint32_t> /*ports*/) {}
    virtual void storeChpid(const char* /*procId*/, uint32_t /*cssId*/, uint32_t /*chpid*/) {}
};

using UpdateHostFactory = std::function<std::unique_ptr<UpdateContractHost>()>;

// Over host objects in the pools, made as the host-object library makes them
// where a backend reads their fields.
class HostUpdateContract : public PoolsTest, public ::testing::WithParamInterface<UpdateHostFactory> {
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
    template <class T> static T* make(OBJTYPEID type)
    {
        auto* record = reinterpret_cast<T*>(undo_saveNew(type));
        return record;
    }
    // A CU-CHPID link joined to both its ends.
    static tagHCUCHPID* link(tagHCU* cu, tagHCHPID* chpid)
    {
        auto* l = make<tagHCUCHPID>(TYPE_HCUCHPID);
        l->lpHCu = cu;
        l->lpHChpid = chpid;
        vla_append(cu->vlaHCuChpids, reinterpret_cast<intptr_t>(l));
        vla_append(chpid->vlaHCuChpids, reinterpret_cast<intptr_t>(l));
        return l;
    }
    bool served(std::initializer_list<const char*> calls) const
    {
        for (const char* call : calls)
            if (!host->serves(call))
                return false;
        return true;
    }
    std::unique_ptr<UpdateContractHost> host;
};

TEST_P(HostUpdateContract, DisconnectedLinksLeaveTheirEndsAndARefusalKeepsThem)
{
    if (!served({"HCu_disconnectHChpidSet"}))
        GTEST_SKIP() << "not taken to the host by this backend yet";
    auto* cu = make<tagHCU>(TYPE_HCU);
    cu->ulCuNumber = 0x100;
    cu->vlaHCuChpids = vla_saveNew(2);
    auto* chpid = make<tagHCHPID>(TYPE_HCHPID);
    chpid->vlaHCuChpids = vla_saveNew(2);
    auto* other = make<tagHCHPID>(TYPE_HCHPID);
    other->vlaHCuChpids = vla_saveNew(2);
    link(cu, chpid);
    link(cu, other);
    OCL chpids = ocl_add(ocl_new(2), reinterpret_cast<intptr_t>(chpid));
    constexpr int32_t kRefused = static_cast<int32_t>(0xC0000008u);
    host->failNext("HCu_disconnectHChpidSet", kRefused);
    EXPECT_EQ(HCu_disconnectHChpidSet(cu, chpids), kRefused);
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 2);
    ASSERT_EQ(HCu_disconnectHChpidSet(cu, chpids), 0);
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 1);
    EXPECT_EQ(vla_size(chpid->vlaHCuChpids), 0);
    EXPECT_EQ(vla_size(other->vlaHCuChpids), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    ocl_del(chpids);
}

// A control unit the host holds deleted: a refusal is the host's code and
// leaves it; a list of none sends nothing and succeeds whatever comes next.
TEST_P(HostUpdateContract, AHostDeletionAnswersItsCodeAndAnEmptyOneSucceedsUnsent)
{
    if (!served({"hiDel"}))
        GTEST_SKIP() << "not taken to the host by this backend yet";
    auto* cu = make<tagHCU>(TYPE_HCU);
    cu->ulCuNumber = 0x100;
    for (tagVLA** links : {&cu->vlaHCuProcs, &cu->vlaHCuChpids, &cu->vlaHDevs, &cu->vlaHPorts})
        *links = vla_saveNew(1);
    host->storeControlUnit(0x100);
    OCL none = ocl_new(1);
    OCL one = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(cu));
    constexpr int32_t kRefused = static_cast<int32_t>(0xC0000008u);
    host->failNext("hiDel", kRefused);
    EXPECT_EQ(hiDel(one, 1), kRefused);
    EXPECT_FALSE(rh_failed(hiDel(one, 0))) << "the flag spares CHPIDs only";
    host->failNext("hiDel", kRefused);
    EXPECT_EQ(hiDel(none, 1), 0) << "nothing to send";
    ocl_del(one);
    ocl_del(none);
}

// The six switch-port connection calls, each with its name.
struct PortCall {
    const char* name;
    std::function<int32_t(tagHPORT*, tagHCHPID*, tagHCU*, tagHPORT*)> call;
};

inline std::vector<PortCall> portCalls()
{
    return {
        {"HPort_connectHChpid",
         [](tagHPORT* p, tagHCHPID* c, tagHCU*, tagHPORT*) { return HPort_connectHChpid(p, c); }},
        {"HPort_disconnectHChpid",
         [](tagHPORT* p, tagHCHPID* c, tagHCU*, tagHPORT*) { return HPort_disconnectHChpid(p, c); }},
        {"HCu_connectHPort", [](tagHPORT* p, tagHCHPID*, tagHCU* u, tagHPORT*) { return HCu_connectHPort(u, p); }},
        {"HCu_disconnectHPort",
         [](tagHPORT* p, tagHCHPID*, tagHCU* u, tagHPORT*) { return HCu_disconnectHPort(u, p); }},
        {"HPort_connectHPort", [](tagHPORT* p, tagHCHPID*, tagHCU*, tagHPORT* q) { return HPort_connectHPort(p, q); }},
        {"HPort_disconnectHPort",
         [](tagHPORT* p, tagHCHPID*, tagHCU*, tagHPORT* q) { return HPort_disconnectHPort(p, q); }},
    };
}

TEST_P(HostUpdateContract, TheSwitchPortConnectionsAnswerTheHostCode)
{
    auto* sw = make<tagHSWITCH>(TYPE_HSWITCH);
    sw->ulSwitchNum = 0x1A;
    auto* port = make<tagHPORT>(TYPE_HPORT);
    auto* partner = make<tagHPORT>(TYPE_HPORT);
    port->ulPortNum = 0x05;
    partner->ulPortNum = 0x06;
    port->lpHSwitch = partner->lpHSwitch = sw;
    auto* proc = make<tagHPROC>(TYPE_HPROC);
    std::strcpy(proc->szProcId, "P1");
    auto* chpid = make<tagHCHPID>(TYPE_HCHPID);
    chpid->ulChpid = 0x20;
    chpid->lpChpidProc = proc;
    auto* cu = make<tagHCU>(TYPE_HCU);
    cu->ulCuNumber = 0x100;
    host->storeControlUnit(0x100);
    host->storePorts(0x1A, {0x05, 0x06});
    host->storeChpid("P1", 0, 0x20);
    // A connection request the host refused with its return code 8.
    constexpr int32_t kRefused = static_cast<int32_t>(0xC0000008u);
    for (const PortCall& c : portCalls()) {
        SCOPED_TRACE(c.name);
        if (!host->serves(c.name))
            continue;
        EXPECT_FALSE(rh_failed(c.call(port, chpid, cu, partner)));
        host->failNext(c.name, kRefused);
        EXPECT_EQ(c.call(port, chpid, cu, partner), kRefused);
    }
}

// The two ends of a coupling pair, partners of each other: CF sender 0x10
// of P1 and CF receiver 0x11 of P2, each in CSS 0, without connections.
inline std::pair<tagHCHPID*, tagHCHPID*> couplingPair()
{
    auto* a = reinterpret_cast<tagHCHPID*>(undo_saveNew(TYPE_HCHPID));
    auto* b = reinterpret_cast<tagHCHPID*>(undo_saveNew(TYPE_HCHPID));
    for (auto [chpid, number, type, procId] : {std::tuple{a, 0x10u, 8u, "P1"}, std::tuple{b, 0x11u, 7u, "P2"}}) {
        auto* proc = reinterpret_cast<tagHPROC*>(undo_saveNew(TYPE_HPROC));
        std::strcpy(proc->szProcId, procId);
        chpid->lpChpidProc = proc;
        chpid->ulChpid = number;
        chpid->ulType = type;
        chpid->vlaHCuChpids = vla_saveNew(1);
    }
    a->lpHChpidCF = b;
    b->lpHChpidCF = a;
    return {a, b};
}

TEST_P(HostUpdateContract, ACouplingDisconnectUnpairsTheEndsAndARefusalKeepsThem)
{
    if (!served({"hiCFDisconnect"}))
        GTEST_SKIP() << "not taken to the host by this backend yet";
    auto [a, b] = couplingPair();
    // A disconnect the host refused with its return code 8.
    constexpr int32_t kRefused = static_cast<int32_t>(0xC0000008u);
    host->failNext("hiCFDisconnect", kRefused);
    EXPECT_EQ(hiCFDisconnect(a), kRefused);
    EXPECT_EQ(a->lpHChpidCF, b);
    EXPECT_FALSE(rh_failed(hiCFDisconnect(a)));
    EXPECT_EQ(a->lpHChpidCF, nullptr);
    EXPECT_EQ(b->lpHChpidCF, nullptr);
}

TEST_P(HostUpdateContract, TheCouplingQueryFillsBothSidesAndKeepsTheirChpids)
{
    if (!served({"HiCFConnectionInfo_issueQuery", "HiCFConnectionInfo_connect"}))
        GTEST_SKIP() << "not taken to the host by this backend yet";
    auto [a, b] = couplingPair();
    host->storeChpid("P1", 0, 0x10);
    host->storeChpid("P2", 0, 0x11);
    HiCFSide source{a, true, 1, 2, 3, true};
    HiCFSide destination{b, true, 1, 2, 3, true};
    ASSERT_FALSE(rh_failed(HiCFConnectionInfo_issueQuery(&source, &destination, 0)));
    EXPECT_EQ(source.chpid, a);
    EXPECT_EQ(destination.chpid, b);
    EXPECT_FALSE(destination.hasCu) << "the host names no unit for the receiver";
    EXPECT_EQ(destination.cuNumber, 0xFFFFu);
    EXPECT_EQ(destination.devCount, 0u);
    // The host's return code 8 on a query and on a connect.
    constexpr int32_t kQueryRefused = static_cast<int32_t>(0xA0000008u);
    constexpr int32_t kConnectRefused = static_cast<int32_t>(0xC0000008u);
    host->failNext("HiCFConnectionInfo_issueQuery", kQueryRefused);
    host->failNext("HiCFConnectionInfo_connect", kConnectRefused);
    EXPECT_EQ(HiCFConnectionInfo_issueQuery(&source, &destination, 1), kQueryRefused);
    EXPECT_EQ(HiCFConnectionInfo_connect(&source, &destination, 1), kConnectRefused);
    EXPECT_FALSE(rh_failed(HiCFConnectionInfo_connect(&source, &destination, 1)));
}

TEST_P(HostUpdateContract, AnImageControlUnitRequestAnswersTheHostCodeAndARefusalHandsBackNothing)
{
    if (!served({"hiSCTC_addImageHCus"}))
        GTEST_SKIP() << "not taken to the host by this backend yet";
    auto* proc = make<tagHPROC>(TYPE_HPROC);
    std::strcpy(proc->szProcId, "P1");
    auto* chpid = make<tagHCHPID>(TYPE_HCHPID);
    auto* partner = make<tagHCHPID>(TYPE_HCHPID);
    chpid->ulChpid = 0x20;
    partner->ulChpid = 0x21;
    chpid->lpChpidProc = partner->lpChpidProc = proc;
    host->storeChpid("P1", 0, 0x20);
    host->storeChpid("P1", 0, 0x21);
    tagSCTCIMAGEHCU images[2];
    images[0].ulCuNumber = 0x4000;
    images[0].lUnitAddrCount = 4;
    images[1].ulCuNumber = 0x4001;
    images[1].lDevCount = 2;
    std::strcpy(images[1].szDevType, "SCTC");
    OCL cus = ocl_new(2);
    OCL devices = ocl_new(2);
    // A set request the host refused with its return code 8.
    constexpr int32_t kRefused = static_cast<int32_t>(0xA0000008u);
    host->failNext("hiSCTC_addImageHCus", kRefused);
    EXPECT_EQ(hiSCTC_addImageHCus(chpid, 0x1A, 0, partner, images, 2, "", &cus, &devices), kRefused);
    EXPECT_EQ(ocl_size(cus), 0);
    EXPECT_EQ(ocl_size(devices), 0);
    EXPECT_FALSE(rh_failed(hiSCTC_addImageHCus(chpid, 0x1A, 0, partner, images, 2, "", &cus, &devices)));
    ocl_del(cus);
    ocl_del(devices);
}

} // namespace kwbtest
