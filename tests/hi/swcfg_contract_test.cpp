// The contract of the host calls on switch configurations, one suite over
// the fake host of the tests above the seam and the online backend over
// the HOM server stand-in in-process (its UPKO and the switch's own memory
// holding what the model holds), and what the product's own standalone
// backend answers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hihostcalls.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "lh_fixture.h"
#include "objs/vla.h"
#include "standin_host.h"
#include "support/host_effects.h"
#include "support/host_model.h"
#include "support/switch_memory.h"
#include "support/upko_builder.h"

namespace {

// With the top bit set, the cast makes this a negative int32_t; the fake host is scripted to
// answer it and the tests compare the call's result with it unchanged.
constexpr int32_t kRefused = static_cast<int32_t>(0x80000043u);
constexpr uint32_t kCup = 0x0E000000;
constexpr uint32_t kSwitch = 0x1A;
// Both backends have to know the same ports: the model gets them from here, while the switch
// memory of the online backend is given its own list of the same three addresses.
constexpr uint32_t kPorts[] = {0x04, 0x05, 0x06};

// The host behind the calls; it holds switch 1A with the UPKO configuration
// BASE and the switch's file HELD, as the model does.
class SwcfgBackend {
public:
    virtual ~SwcfgBackend() = default;
    // Installed once the model stands.
    virtual void install() {}
    // The next call of the name is refused; the code it then answers.
    virtual int32_t failNext(const char* call) = 0;
    // Whether the backend takes the call (or the part of the contract) to
    // its host yet.
    virtual bool serves(const char* /*call*/) const { return true; }
};

using SwcfgBackendFactory = std::function<std::unique_ptr<SwcfgBackend>(kwbtest::FakeHost&)>;

// install and serves keep their defaults here: the fixture's fake host already stands behind the
// calls, so nothing is swapped and no test is skipped.
class FakeSwcfgBackend final : public SwcfgBackend {
public:
    // The switch holds the file HELD, as the stand-in's memory does.
    explicit FakeSwcfgBackend(kwbtest::FakeHost& host) : host_(host)
    {
        host_.remoteConfigs.push_back({kSwitch, "HELD", "", {}});
    }
    int32_t failNext(const char* call) override
    {
        // The script goes by the running number of the call, so the count so far plus one is the
        // next one. After two calls of a name, the third is refused and the fourth answers
        // normally again.
        host_.script(call, host_.calls(call) + 1, kRefused);
        return kRefused;
    }

private:
    // Only borrowed from the fixture, so the backend has to be gone before the fixture's host is.
    kwbtest::FakeHost& host_;
};

// The request that carries each call to the host, refused with the host's
// return code 8; the call path makes the caller's code of it.
struct HostRequest {
    const char* call;
    uint32_t function;
    uint32_t object;
    // Added to the host's return code to form what the caller sees; it differs by call, so the
    // tests compare with the value failNext returns and not with a constant.
    uint32_t category;
};

// A test may pass failNext only a call listed here. A call without a row, such as
// HSwitchConfig_deleteRemote, would make failNext report a test failure.
constexpr HostRequest kRequests[] = {
    {"hiUpdate", HRB_ADD, HRB_SWITCHCON, 0x40000000},
    {"HSwitchConfig_setToDefault", HRB_SET, HRB_SWITCHCON, 0x20000000},
    {"HSwitchConfig_updatePortConfigs", HRB_UPDATE, HRB_PORTCON, 0x40000000},
    {"HSwitch_refreshSwitchConfigsRemote", HRB_GET, HRB_SWITCHCON, 0x20000000},
    {"HSwitchConfig_activateFromUPKO", HRB_ACTIVATE, HRB_SWITCHCON, 0x20000000},
};

// The host calls are global, so this backend swaps them on install and puts the earlier ones back
// when it is destroyed. The configuration BASE goes into the UPKO and HELD into the switch's
// memory, matching what the model was given.
class StandInSwcfgBackend final : public SwcfgBackend {
public:
    static constexpr const char* UPKO = "USER1.UPKO01.WORK";

    StandInSwcfgBackend() : host_(std::make_unique<kwbtest::StandInHost>()) {}
    // The body runs before the members are destroyed, so the earlier host calls are back in place
    // while host_ still exists.
    ~StandInSwcfgBackend() override
    {
        if (installed_)
            rh_installHostCalls(previous_);
    }
    void install() override
    {
        // The calls go to the stand-in, the open of the UPKO too.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        // A flag of its own is needed because the earlier host calls may have been null, so
        // previous_ cannot tell whether anything was swapped.
        installed_ = true;
        host_->openForUpdate(UPKO);
        kwbtest::UpkoBuilder(host_->server().store(), UPKO).switchUnit(kSwitch);
        // The id at 8 and the switch number at 16 identify BASE. The port configurations below
        // repeat both, at 16 and 12, and so belong to this record.
        HomRecord sci = kwbtest::UpkoBuilder::record("SCI ", 88);
        kwbtest::UpkoBuilder::text(sci, 8, 8, "BASE");
        kwbtest::UpkoBuilder::number(sci, 16, kSwitch);
        sci[20] = 'A';
        host_->put(sci);
        std::vector<HomRecord> held;
        // Each port gives two records to the UPKO, the port and its configuration in BASE, and one
        // entry for the switch's file, collected in held until the memory exists. Three ports make
        // six records put and three held.
        for (uint32_t port : kPorts) {
            HomRecord poi = kwbtest::UpkoBuilder::record("POI ", 60);
            kwbtest::UpkoBuilder::number(poi, 8, port);
            kwbtest::UpkoBuilder::number(poi, 12, kSwitch);
            host_->put(poi);
            HomRecord pci = kwbtest::UpkoBuilder::record("PCI ", 320);
            kwbtest::UpkoBuilder::number(pci, 8, port);
            kwbtest::UpkoBuilder::number(pci, 12, kSwitch);
            kwbtest::UpkoBuilder::text(pci, 16, 8, "BASE");
            pci[24] = pci[25] = 'N';
            host_->put(pci);
            held.push_back(kwbtest::isciRecord(port, ""));
        }
        // The memory belongs to the server's store and is taken by reference, so the file HELD
        // added next lands in what the server reads.
        HomSwitchMemory& memory = kwbtest::switchMemory(host_->server().store(), kSwitch, kCup, {0x04, 0x05, 0x06});
        kwbtest::addMatrixFile(memory, kSwitch, "HELD", "", held);
        // Cleared last, so that the requests made while setting up do not stay in the log.
        host_->server().clearLog();
    }
    // Queues a refusal that matches on function and object alone, so the next such request takes
    // it, whichever call sent it. The code returned is the top bit plus category plus return code:
    // for hiUpdate 80000000 + 40000000 + 8 = C0000008, for HSwitchConfig_setToDefault A0000008.
    int32_t failNext(const char* call) override
    {
        for (const HostRequest& r : kRequests)
            if (std::strcmp(r.call, call) == 0) {
                HomCanned canned;
                canned.match.function = r.function;
                canned.match.object = r.object;
                canned.returnCode = HOM_FAILED;
                // Used up by one request, so that a test can repeat the same call right after and
                // see it succeed.
                canned.uses = 1;
                host_->server().can(std::move(canned));
                return static_cast<int32_t>(0x80000000u + r.category + HOM_FAILED);
            }
        // This does not end the test, so a value still has to be returned; the test counts as
        // failed whatever it compares with the 0.
        ADD_FAILURE() << call << " does not reach the host";
        return 0;
    }

private:
    std::unique_ptr<kwbtest::StandInHost> host_;
    RHHostCalls* previous_ = nullptr;
    bool installed_ = false;
};

// Switch 1A with its ports, the UPKO configuration BASE and the switch's
// file HELD, in the model and the fake host alike.
class SwitchConfigWorld : public hitest::LHTest {
protected:
    // The order matters: the hook runs before the model is built, and the host is filled last,
    // when the switch, its ports and both configurations are there to be taken over.
    void SetUp() override
    {
        LHTest::SetUp();
        beforeWorld();
        kwbtest::applyUpdatesInModel(host);
        sw = model.hswitch(kSwitch);
        for (uint32_t port : kPorts)
            model.port(sw, port);
        base = model.switchConfig(sw, "BASE");
        // Location 'S' marks a configuration held by the switch itself; those of the UPKO are
        // looked up with 'I'.
        held = model.switchConfig(sw, "HELD", 'S');
        model.fillHost(host);
    }
    // Runs after the base fixture is up and before the model has any object; the contract suite
    // creates its backend here.
    virtual void beforeWorld() {}
    // Compares the location as well as the id, since a configuration of the UPKO and one of the
    // switch may share a name. Answers null when there is none, which the tests use to show that a
    // refusal added nothing.
    static tagHSWITCHCONFIG* configNamed(const tagHSWITCH* s, const char* id, uint32_t location)
    {
        for (int32_t i = 0; i < vla_size(s->vlaHSwitchConfigs); ++i) {
            auto* c = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(s->vlaHSwitchConfigs, i));
            if (c->ulLocation == location && std::strcmp(c->szId, id) == 0)
                return c;
        }
        return nullptr;
    }
    // Takes the handle over: after this call it is gone in either case, and a caller who wants to
    // try again has to make a new one. Created or updated objects come back in the caller's list,
    // which the caller deletes.
    static int32_t send(HHObj* handle, OCL* objects)
    {
        // Adding returns the list to go on with, so its result is what must be kept and deleted.
        OCL handles = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(handle));
        const int32_t rc = hiUpdate(handles, objects);
        ocl_del(handles);
        // A successful sending frees the handle; a refused one leaves it.
        if (rh_failed(rc))
            HHObj_destroy(handle);
        else
            EXPECT_EQ(HHObj_first(), nullptr);
        return rc;
    }
    // A matrix of the switch knows no default: every pair explicit.
    static tagPORTCONFIGSET explicitSet(uint32_t state)
    {
        // Starts from an all-zero set and writes each ordered pair of ports, so no pair is left to
        // a default.
        tagPORTCONFIGSET set{};
        for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
            for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
                portConfigSet_setPortConnectionState(&set, a, b, state);
        return set;
    }

    kwbtest::HostModel model;
    tagHSWITCH* sw = nullptr;
    tagHSWITCHCONFIG* base = nullptr;
    tagHSWITCHCONFIG* held = nullptr;
};

// Runs each test once per backend. The backend is created before the model and installed after it:
// the online one fills its UPKO through the calls it swaps in, which must not be in place while
// the model is still being built.
class SwitchConfigContract : public SwitchConfigWorld, public ::testing::WithParamInterface<SwcfgBackendFactory> {
protected:
    void SetUp() override
    {
        SwitchConfigWorld::SetUp();
        backend_->install();
    }
    // The factory gets the fixture's fake host; the one for the online backend ignores it.
    void beforeWorld() override { backend_ = GetParam()(host); }
    void TearDown() override
    {
        // Goes first, so the earlier host calls are back and nothing refers to the fake host when
        // the base fixture takes it down.
        backend_.reset();
        SwitchConfigWorld::TearDown();
    }
    int32_t failNext(const char* call) { return backend_->failNext(call); }
    bool serves(const char* call) const { return backend_->serves(call); }

private:
    std::unique_ptr<SwcfgBackend> backend_;
};

TEST_P(SwitchConfigContract, AnAddedConfigurationComesBackJoinedToItsSwitchAndARefusalAddsNone)
{
    if (!serves("hiUpdate"))
        GTEST_SKIP() << "the backend answers the generic update standalone";
    HHObj* handle = nullptr;
    // Ten characters go in on purpose; the handle's record keeps the first eight, and the
    // configuration is known by NEWCONFI from then on.
    ASSERT_EQ(HSwitchConfig_accessAsNew(0x1A, "NEWCONFIGX", &handle), 0);
    auto* record = static_cast<LHSCI*>(handle->lpLHObj);
    EXPECT_STREQ(record->szId, "NEWCONFI") << "8 characters";
    std::strcpy(record->szDescription, "made");
    record->ulDefaultState = 'P';
    // Set up right before the sending, so that it hits the add itself and no earlier request.
    const int32_t refused = failNext("hiUpdate");
    OCL objects = ocl_new(1);
    ASSERT_EQ(send(handle, &objects), refused);
    EXPECT_EQ(ocl_size(objects), 0);
    EXPECT_EQ(configNamed(sw, "NEWCONFI", 'I'), nullptr);

    // The refused handle was destroyed by send, so the second attempt needs a new one with its
    // fields filled again.
    ASSERT_EQ(HSwitchConfig_accessAsNew(0x1A, "NEWCONFI", &handle), 0);
    std::strcpy(static_cast<LHSCI*>(handle->lpLHObj)->szDescription, "made");
    static_cast<LHSCI*>(handle->lpLHObj)->ulDefaultState = 'P';
    ASSERT_EQ(send(handle, &objects), 0);
    ASSERT_EQ(ocl_size(objects), 1);
    // The list holds the model's own object and not a copy, which the comparison of pointers
    // shows.
    auto* made = reinterpret_cast<tagHSWITCHCONFIG*>(ocl_at(objects, 0));
    EXPECT_EQ(made, configNamed(sw, "NEWCONFI", 'I'));
    EXPECT_EQ(made->lpHSwitch, sw);
    EXPECT_STREQ(made->szDescription, "made");
    EXPECT_EQ(portConfigSet_getDefConnectionState(&made->portConfigSet), static_cast<uint32_t>('P'));
    ocl_del(objects);
}

TEST_P(SwitchConfigContract, AnUpdatedConfigurationIsTheSameObjectAndNoLongerMarked)
{
    if (!serves("hiUpdate"))
        GTEST_SKIP() << "the backend answers the generic update standalone";
    // Accessing base for update marks it; the mark has to be gone once the host has taken the
    // change, or the object would still count as being edited.
    OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(base));
    OCL handles = ocl_new(1);
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    auto* handle = reinterpret_cast<HHObj*>(ocl_at(handles, 0));
    std::strcpy(static_cast<LHSCI*>(handle->lpLHObj)->szDescription, "now");
    static_cast<LHSCI*>(handle->lpLHObj)->ulDefaultState = 'A';
    OCL updated = ocl_new(1);
    ASSERT_EQ(send(handle, &updated), 0);
    ASSERT_EQ(ocl_size(updated), 1);
    // The update writes into the existing object, so pointers to it held elsewhere stay valid.
    EXPECT_EQ(ocl_at(updated, 0), reinterpret_cast<intptr_t>(base));
    EXPECT_STREQ(base->szDescription, "now");
    EXPECT_EQ(base->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    ocl_del(updated);
    // The list still names a handle that the sending has freed; deleting a list does not touch
    // what it points to.
    ocl_del(handles);
    ocl_del(objects);
}

TEST_P(SwitchConfigContract, AGeneratedDefaultMatrixIsANewUPKOConfigurationAllowingByDefault)
{
    OCL configs = ocl_new(1);
    const int32_t refused = failNext("HSwitchConfig_setToDefault");
    EXPECT_EQ(HSwitchConfig_setToDefault(sw, "GEN", "g", configs), refused);
    EXPECT_EQ(configNamed(sw, "GEN", 'I'), nullptr);
    // The same arguments as the refused call: it left no trace that would stand in the way of a
    // second try.
    const int32_t made = HSwitchConfig_setToDefault(sw, "GEN", "g", configs);
    // Deleted before the assertion, which would leave the test at once and the list behind.
    ocl_del(configs);
    ASSERT_EQ(made, 0);
    const tagHSWITCHCONFIG* config = configNamed(sw, "GEN", 'I');
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lpHSwitch, sw);
    EXPECT_EQ(portConfigSet_getDefConnectionState(&config->portConfigSet), static_cast<uint32_t>('A'));
}

TEST_P(SwitchConfigContract, UPKOPortConfigurationsTakeTheSetAndARefusalKeepsTheOld)
{
    // A copy, so blocking port 06 in it does not change base; base may show the block only after
    // the host has accepted the set.
    tagPORTCONFIGSET set = base->portConfigSet;
    portConfigSet_setPortBlocked(&set, 0x06, true);
    const int32_t refused = failNext("HSwitchConfig_updatePortConfigs");
    EXPECT_EQ(HSwitchConfig_updatePortConfigs(base, &set), refused);
    EXPECT_FALSE(portConfigSet_isPortBlocked(&base->portConfigSet, 0x06));
    EXPECT_EQ(HSwitchConfig_updatePortConfigs(base, &set), 0);
    EXPECT_TRUE(portConfigSet_isPortBlocked(&base->portConfigSet, 0x06));
}

TEST_P(SwitchConfigContract, AConfigurationWrittenToTheSwitchReadsBackExplicitWithItsNames)
{
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), 0);
    tagPORTCONFIGSET set = explicitSet('A');
    portConfigSet_setPortConnectionState(&set, 0x05, 0x06, 'P');
    // Indexed by port address, so 256 places cover 00 to FF; a place left empty means no name for
    // that port.
    std::vector<std::string> names(256);
    names[0x05] = "FIVE";
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "HELD", "d", &set, names), 0);
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "HELD", "d", nullptr, {}), 0)
        << "no set, no names: both stay";
    // A place for every port address.
    std::vector<std::string> read(256);
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(held, kCup, &read), 0);
    // The file holds a state for each pair, so what is read back has 'N' as its default.
    EXPECT_EQ(portConfigSet_getDefConnectionState(&held->portConfigSet), static_cast<uint32_t>('N'));
    // Written as 05 to 06 and read as 06 to 05: a connection state holds for both directions.
    EXPECT_EQ(portConfigSet_getPortConnectionState(&held->portConfigSet, 0x06, 0x05), static_cast<uint32_t>('P'));
    ASSERT_EQ(read.size(), 256u);
    EXPECT_EQ(read[0x05], "FIVE");

    // The model object is passed in again afterwards, so the test relies on the deletion removing
    // the file and leaving held usable.
    ASSERT_EQ(HSwitchConfig_deleteRemote(held, kCup), 0);
    EXPECT_TRUE(rh_failed(HSwitchConfig_refreshPortConfigsRemote(held, kCup, nullptr))) << "gone from the switch";
}

TEST_P(SwitchConfigContract, TheSwitchsListBringsTheActiveMatrixAndItsHeldConfigurations)
{
    const tagPORTCONFIGSET set = explicitSet('P');
    // This writes the file on the switch only. The model learns of NEWHELD from the list, which is
    // why it is still unknown after the refused refresh.
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "NEWHELD", "", &set, {}), 0);
    const int32_t refused = failNext("HSwitch_refreshSwitchConfigsRemote");
    EXPECT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), refused);
    EXPECT_EQ(configNamed(sw, "NEWHELD", 'S'), nullptr);
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), 0);
    ASSERT_NE(configNamed(sw, "NEWHELD", 'S'), nullptr);
    const tagHSWITCHCONFIG* active = configNamed(sw, "*Active*", 'S');
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(HSwitchConfig_isActive(active));
}

TEST_P(SwitchConfigContract, AnActivationMakesTheMatrixTheActiveOne)
{
    // The world starts with BASE and HELD alone; the object for the active matrix appears with
    // this refresh, and the lookup below would find null without it.
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), 0);
    tagHSWITCHCONFIG* active = configNamed(sw, "*Active*", 'S');
    tagPORTCONFIGSET set = explicitSet('P');
    // One pair differs from the rest, so reading back 'A' for 05 and 06 and 'P' for 04 and 06
    // shows that this matrix arrived and not a uniform one.
    portConfigSet_setPortConnectionState(&set, 0x05, 0x06, 'A');
    ASSERT_EQ(HSwitch_activateMatrix(sw, kCup, &set, {}), 0);
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(active, kCup, nullptr), 0);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x05, 0x06), static_cast<uint32_t>('A'));
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x04, 0x06), static_cast<uint32_t>('P'));

    // What the UPKO holds of the configuration is activated.
    tagPORTCONFIGSET blocked = base->portConfigSet;
    // The block is stored in the UPKO first, since the activation is given only the configuration
    // and no set.
    portConfigSet_setPortBlocked(&blocked, 0x05, true);
    ASSERT_EQ(HSwitchConfig_updatePortConfigs(base, &blocked), 0);
    const int32_t refused = failNext("HSwitchConfig_activateFromUPKO");
    EXPECT_EQ(HSwitchConfig_activateFromUPKO(base, kCup), refused);
    ASSERT_EQ(HSwitchConfig_activateFromUPKO(base, kCup), 0);
    // Activating changes the switch, so the model's active matrix has to be read again before it
    // can show the block.
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(active, kCup, nullptr), 0);
    EXPECT_TRUE(portConfigSet_isPortBlocked(&active->portConfigSet, 0x05));
}

// Without a host neither the UPKO nor a switch is reached: every call
// answers standalone and nothing changes.
class SwitchConfigStandalone : public SwitchConfigWorld {
protected:
    void SetUp() override
    {
        SwitchConfigWorld::SetUp();
        // Removed only after the world is built. With null in place of the host calls, each call
        // has to answer by itself.
        previous_ = rh_installHostCalls(nullptr);
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        SwitchConfigWorld::TearDown();
    }

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SwitchConfigStandalone, EveryCallAnswersStandaloneAndNothingChanges)
{
    HHObj* handle = nullptr;
    HSwitchConfig_accessAsNew(0x1A, "NEW", &handle);
    OCL objects = ocl_new(1);
    EXPECT_EQ(send(handle, &objects), RH_RC_STANDALONE);
    tagPORTCONFIGSET set{};
    // A change that would show in base if the update were applied although no host took it.
    portConfigSet_setPortBlocked(&set, 1, true);
    std::vector<std::string> read;
    // The calls all run, in this order, while the list is filled; the codes are checked
    // afterwards, so one wrong answer does not keep the later calls from running.
    const std::vector<int32_t> codes = {
        HSwitchConfig_setToDefault(sw, "GEN", "", objects),
        HSwitchConfig_updatePortConfigs(base, &set),
        HSwitch_refreshSwitchConfigsRemote(sw, kCup),
        HSwitch_createOrUpdateConfigRemote(sw, kCup, "X", "", &set, {}),
        HSwitchConfig_deleteRemote(held, kCup),
        HSwitchConfig_refreshPortConfigsRemote(held, kCup, &read),
        HSwitchConfig_activateFromUPKO(base, kCup),
        HSwitch_activateMatrix(sw, kCup, &set, {}),
    };
    for (int32_t code : codes)
        EXPECT_EQ(code, RH_RC_STANDALONE);
    // Still BASE and HELD: neither NEW, GEN nor X was added, nor an active matrix.
    EXPECT_EQ(vla_size(sw->vlaHSwitchConfigs), 2);
    EXPECT_FALSE(portConfigSet_isPortBlocked(&base->portConfigSet, 1));
    EXPECT_TRUE(read.empty());
    ocl_del(objects);
}

INSTANTIATE_TEST_SUITE_P(Backends, SwitchConfigContract,
                         ::testing::Values(SwcfgBackendFactory([](kwbtest::FakeHost& host) {
                                               return std::make_unique<FakeSwcfgBackend>(host);
                                           }),
                                           SwcfgBackendFactory([](kwbtest::FakeHost&) {
                                               return std::make_unique<StandInSwcfgBackend>();
                                           })),
                         [](const ::testing::TestParamInfo<SwcfgBackendFactory>& info) {
                             // The name follows the position in the list above, so the order there
                             // matters; test names must be unique, so a further backend needs a
                             // name of its own here.
                             return std::string(info.index == 0 ? "FakeHost" : "StandIn");
                         });

} // namespace
