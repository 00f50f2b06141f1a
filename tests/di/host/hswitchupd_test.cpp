// Host switches created with their directors and switches, ports and port
// groups updated on the host: what is sent, what the model gains, what the
// user is told, and that every failure is shown once and backed out.
#include "di/hswitchupd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "hswitch_fixture.h"
#include "objs/op.h"
#include "standin_host.h"
#include "support/scripted_user.h"
#include "support/upko_builder.h"

namespace {

// create() asks for this number and SetUp gives the host's ports to the same one; the two must
// agree or the expected port counts no longer hold. It appears as 2B in the logged calls.
constexpr uint32_t kNewSwitch = 0x2B;
// The top bit is set, so the code is negative as a signed return value. The codes shown to the
// user are compared unsigned, hence the casts in the cases.
constexpr int32_t kHostRefused = static_cast<int32_t>(0x80000051u);
// Not negative, unlike kHostRefused, yet a group update that returns it is expected to fail, and
// with kBadHostData as the code shown instead of this value.
constexpr int32_t kImpliedDels = 0x800000;
constexpr uint32_t kBadHostData = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
constexpr char kUpko[] = "USER1.UPKO01.WORK";
// A device connection the host refused with return code 12.
constexpr uint32_t kConnectRefused = 0xC000000Cu;

// Several tests create the same switch number again and again, so each creation has to be undone
// on both sides before the next: backedOut wraps the model's side, reset() restores the host's.
class SwitchCreate : public kwbtest::SwitchModel {
protected:
    void SetUp() override
    {
        SwitchModel::SetUp();
        // The host gives a new switch of this number ports 00 to 3F.
        for (int32_t p = 0; p <= 0x3F; ++p) {
            LHPOI port{};
            port.ulSwitchNum = static_cast<int32_t>(kNewSwitch);
            port.ulPortNum = p;
            port.alField8[3] = 'N';
            port.alField8[4] = 'N';
            hostPorts_.push_back(port);
        }
        reset();
        // The last value is the port of the CUP. FE lies above the switch's last port 3F, and a
        // free control unit is then expected to be connected to 2B.3F.
        kwbtest::loadSwitchTypes({{kCupType, "5", 0xFE}});
    }
    // The host as it was before a creation that was backed out.
    void reset()
    {
        // The ports are copied from hostPorts_, so a change to the fake's own list does not reach
        // the next case. Emptying the switches leaves sent() nothing to return, so it has to be
        // read before this runs.
        fake.ports = hostPorts_;
        fake.switches.clear();
    }
    // The defaults give a switch without control unit or device, and -1, -1 asks for no ports. The
    // fixed TRUE and 0x61 are the values a test looks for later as 'Y' and 0x61 in alField64[4]
    // and [5].
    tagHSWITCH* create(int32_t first, int32_t last, tagHCU* hcu = nullptr, tagHDEV* hdev = nullptr,
                       const char* cuNumber = "", const char* deviceNumber = "")
    {
        return HSwitch_createDirector(kNewSwitch, kCupType, "5", "SER0001", "Main director", first, last, hcu, hdev,
                                      cuNumber, deviceNumber, TRUE, 0x61, window());
    }
    static int32_t installed(const tagHSWITCH* sw)
    {
        // Counts only an exact 'Y'; a flag of 'N' or one still 0 adds nothing.
        int32_t n = 0;
        for (tagHPORT* p : elements<tagHPORT>(sw->vlaHPorts))
            n += p->eInstalled == 'Y' ? 1 : 0;
        return n;
    }
    // The switch sent last. back() on an empty list is undefined, so a creation must have got as
    // far as sending its switch, and reset() must not have run since.
    const LHSWI& sent() const { return fake.switches.back(); }
    // The devices of the switch's own control unit go to the host through
    // the call path: the stand-in in-process holds the units and devices
    // of the cases.
    void devicesOnTheHost()
    {
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        // The open's call class goes through the product's own backend, the
        // fake's answers requests of its own.
        RHHostCalls* fakeCalls = rh_installHostCalls(nullptr);
        standIn_->openForUpdate(kUpko);
        // Puts back the fake's calls, which were handed over when null was installed. Without this
        // the calls made later would miss the fake, and with it the scripts and the log that the
        // cases rely on.
        rh_installHostCalls(fakeCalls);
        kwbtest::UpkoBuilder(standIn_->server().store(), kUpko).controlUnit(0x100).devices(0x100, 1);
    }
    // Usable only after devicesOnTheHost(); until then the pointer is null.
    kwbtest::StandInHost& standIn() { return *standIn_; }
    // The device connections the host was asked for since its log was
    // cleared.
    size_t deviceConnects() const
    {
        // Function and object must both match, so a connection of anything but a device is left
        // out.
        size_t n = 0;
        for (const HomLoggedRequest& r : standIn_->server().requests())
            n += r.function == HRB_CONNECT && r.object == HRB_DEV ? 1 : 0;
        return n;
    }
    void TearDown() override
    {
        standIn_.reset();
        SwitchModel::TearDown();
    }

private:
    std::vector<LHPOI> hostPorts_;
    std::unique_ptr<kwbtest::StandInHost> standIn_;
};

// Ends in a space because each case appends its own second sentence, and the box is expected to
// show the two joined.
const char* const kNotValid = "The requested range of installed ports is not valid for this switch. ";

TEST_F(SwitchCreate, TheRangeInstallsThePortsWithinTheSwitchAndTellsWhenItReachesBeyond)
{
    struct Case {
        int32_t first, last;
        int32_t installed;
        const char* told; // null: nothing
    };
    // The range is cut to ports 00 to 3F: 10 to 50 becomes 10 to 3F, which is 0x30 or 48 ports. 80
    // to 90 lies wholly beyond and leaves none, with a message, while -1, -1 asks for none and so
    // stays silent.
    const Case cases[] = {
        {0x00, 0xFF, 64, "Ports 00 to 3F were installed instead."},
        {0x10, 0x50, 48, "Ports 10 to 3F were installed instead."},
        {0x80, 0x90, 0, "No ports were installed."},
        {0x10, 0x1F, 16, nullptr},
        {-1, -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        kwbtest::ScriptedUser user;
        if (c.told != nullptr)
            user.answerBox(IDOK, {std::string(kNotValid) + c.told, {}, MB_OK | MB_ICONINFORMATION});
        // A failing ASSERT inside the lambda leaves only the lambda, so reset() and the remaining
        // cases still run.
        backedOut([&] {
            fake.clearLog();
            tagHSWITCH* sw = create(c.first, c.last);
            ASSERT_NE(sw, nullptr);
            ASSERT_NE(sw->lpDir, nullptr);
            // 64 sockets whatever the range, one for each port 00 to 3F; the range decides only
            // which ports are marked installed.
            EXPECT_EQ(vla_size(sw->lpDir->vlaDirSocs), 64);
            EXPECT_EQ(installed(sw), c.installed);
            EXPECT_EQ(calls({"hiUpdate"}).size(), c.installed > 0 ? 2u : 1u)
                << "the switch, then one group for the range";
        });
        reset();
        // The range message is not among the codes shown, so this list is empty even in the cases
        // where the user was told something.
        EXPECT_TRUE(shownCodes().empty());
    }
}

TEST_F(SwitchCreate, TheNewSwitchCarriesItsValuesAndItsDirectorGetsTheCupAndAFreshCache)
{
    // 3F, unlike the FE from SetUp, is a port the switch has, so the CUP's socket can be compared
    // with the one found by its number.
    kwbtest::loadSwitchTypes({{kCupType, "5", 0x3F}});
    // Read before the creation because only the growth of the counter is tested, not its value.
    const int32_t drops = dir_clearPortPortCacheCalls();
    tagHSWITCH* sw = create(-1, -1);
    ASSERT_NE(sw, nullptr);
    EXPECT_STREQ(sent().szUnit, kCupType);
    EXPECT_STREQ(sent().szModel, "5");
    EXPECT_STREQ(sent().szSerial, "SER0001");
    EXPECT_STREQ(sent().szDescription, "Main director");
    EXPECT_EQ(sent().alField64[4], 'Y');
    EXPECT_EQ(sent().alField64[5], 0x61);
    EXPECT_EQ(sw->ulSwitchAddr, 0x61u);
    EXPECT_EQ(dir_findCUPDirSoc(sw->lpDir), dir_findDirSoc(sw->lpDir, 0x3F));
    ASSERT_NE(dir_findInternalController(sw->lpDir), nullptr);
    EXPECT_STREQ(dir_findInternalController(sw->lpDir)->szSerial, "SER0001");
    EXPECT_GT(dir_clearPortPortCacheCalls(), drops);
}

TEST_F(SwitchCreate, TheSwitchsOwnUnitsAreSentAsGivenAndConnectedOnlyWhereTheyAreNotYet)
{
    devicesOnTheHost();
    tagHCU* free = host.cu(0x100);
    tagHDEV* freeDev = host.dev(0x1000000);
    tagHCU* placed = host.cu(0x200);
    tagHDEV* placedDev = host.dev(0x2000000);
    tagHSWITCH* other = host.hswitch(0x11);
    // These two links, port to unit and unit to device, are what make the second pair count as
    // connected already, though to another switch.
    ASSERT_EQ(HObjs_link(host.port(other, 0x01), placed), 0);
    ASSERT_EQ(HObjs_link(placed, placedDev), 0);
    struct Case {
        tagHCU* hcu;
        tagHDEV* hdev;
        const char* cuText;
        const char* devText;
        int32_t cuPresent, cuNumber, devKey;
        std::vector<std::string> connects;
        size_t deviceConnects;
    };
    // The texts are read as hexadecimal, and a device key holds the number in its upper 16 bits:
    // "1A00" becomes 0x1A00 << 16 = 0x1A000000. Units given only as text are sent with the switch
    // but lead to no connection call.
    const Case cases[] = {
        {free, freeDev, "", "", 'Y', 0x100, 0x1000000, {"HCu_connectHPort(0x100,2B.3F)"}, 1},
        {placed, placedDev, "", "", 'Y', 0x200, 0x2000000, {}, 0},
        {nullptr, nullptr, "1A0", "1A00", 'Y', 0x1A0, 0x1A000000, {}, 0},
        {nullptr, nullptr, "", "", 'N', 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuNumber);
        backedOut([&] {
            fake.clearLog();
            standIn().server().clearLog();
            ASSERT_NE(create(-1, -1, c.hcu, c.hdev, c.cuText, c.devText), nullptr);
            // One expected flag serves fields 0 and 2, since each case gives a unit and a device
            // together or neither of them.
            EXPECT_EQ(sent().alField64[0], c.cuPresent);
            EXPECT_EQ(sent().alField64[1], c.cuNumber);
            EXPECT_EQ(sent().alField64[2], c.cuPresent);
            EXPECT_EQ(sent().alField64[3], c.devKey);
            EXPECT_EQ(calls({"HCu_connectHPort"}), c.connects);
            EXPECT_EQ(deviceConnects(), c.deviceConnects);
        });
        reset();
    }
}

TEST_F(SwitchCreate, EachFailureGivesNullWithOneMessageAndIsBackedOut)
{
    devicesOnTheHost();
    // Neither object is linked to anything, so the creation goes on to connect both. The last two
    // cases need those steps to have something to fail at.
    tagHCU* hcu = host.cu(0x100);
    tagHDEV* hdev = host.dev(0x1000000);
    struct Case {
        const char* call; // null: the switch comes back with a port, "": the host refuses the device
        int32_t occurrence;
        int32_t code;
        uint32_t shown;
    };
    const Case cases[] = {
        {"HSwitch_accessAsNew", 1, kHostRefused, static_cast<uint32_t>(kHostRefused)},
        // The switch's sending, then the group install of its ports.
        {"hiUpdate", 1, kHostRefused, static_cast<uint32_t>(kHostRefused)},
        // A success that hands back no switch.
        {"hiUpdate", 1, 0, kBadHostData},
        {nullptr, 0, 0, kBadHostData},
        {"hiUpdate", 2, kHostRefused, static_cast<uint32_t>(kHostRefused)},
        // A group update that deleted other objects, or gave back no
        // objects: host data we cannot use.
        {"hiUpdate", 2, kImpliedDels, kBadHostData},
        {"hiUpdate", 2, 0, kBadHostData},
        {"HCu_connectHPort", 1, kHostRefused, static_cast<uint32_t>(kHostRefused)},
        {"", 0, 0, kConnectRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call == nullptr ? "a port"
                                 : *c.call == '\0' ? "the device"
                                                   : c.call) +
                     " " + std::to_string(c.occurrence) + " " + std::to_string(c.code));
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK);
        // Cleared for each case, so that the single code compared below can only come from this
        // creation.
        diClearHIErrorLog();
        // Kept so that the effects can be put back after a case that replaces them; otherwise
        // every later case would get the wrong object too.
        const std::shared_ptr<kwbtest::FakeHost::ModelEffects> real = fake.effects;
        // Null is tested before the first character is read. For a named call the occurrence
        // counts from now: if hiUpdate has run three times already, occurrence 2 scripts the fifth
        // call.
        if (c.call == nullptr)
            fake.effects = kwbtest::handingBack(real, host.port(host.hswitch(0x11), 0x01));
        else if (*c.call == '\0')
            standIn().can(HRB_CONNECT, {}, 12);
        else
            fake.script(c.call, fake.calls(c.call) + c.occurrence, c.code);
        // 00 to 0F lies within the switch, so no range message joins the one for the failure.
        backedOut([&] { EXPECT_EQ(create(0x00, 0x0F, hcu, hdev), nullptr); });
        fake.effects = real;
        hiAbortUpdates();
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{c.shown});
        reset();
    }
}

} // namespace

namespace {

// Two directors on switches 1A (ports 04-06, configurations BASE and ALT)
// and 1B (port 10, configuration B1), as the host holds them.
class SwitchUpdate : public kwbtest::SwitchModel {
protected:
    void SetUp() override
    {
        SwitchModel::SetUp();
        // Port 06 is the CUP's for both entries, the one without a model and model 5.
        kwbtest::loadSwitchTypes({{kCupType, "", 0x06}, {kCupType, "5", 0x06}});
        dirA = director(0x1A, {0x04, 0x05, 0x06}, kCupType);
        dirB = director(0x1B, {0x10}, kCupType);
        swA = dirA->lpHSwitch;
        // These values, with no address, are the starting point of the tests: update("Old", "5")
        // then asks for exactly what the switch already holds.
        std::strcpy(swA->ulSwitchModel, "5");
        std::strcpy(swA->ulSwitchLocation, "Old");
        swA->eSwitchAddrPresent = 'N';
        for (const char* id : {"BASE", "ALT"})
            host.switchConfig(swA, id);
        host.switchConfig(dirB->lpHSwitch, "B1");
        // Comes last so that the fake host is filled from the finished model, configurations and
        // changed switch values included.
        host.fillHost(fake);
    }
    // Only description and model vary; the number, type and absent address stay as SetUp left
    // them, so a test controls exactly which value differs.
    bool update(const char* description, const char* model)
    {
        return HSwitch_update(swA, 0x1A, description, "", kCupType, model, FALSE, 0, window());
    }
    // The socket is used unchecked, so the port must be one the director was built with.
    tagHPORT* hport(const tagDIR* dir, int32_t port) { return socketOf(dir, port)->lpHPort; }
    // The fixture owns the list, not the objects in it, and frees it in TearDown; a caller can
    // therefore build one inside a call and forget it. ocl_add's result is taken as the list each
    // time.
    OCL listOf(std::initializer_list<const void*> objects)
    {
        OCL list = ocl_new(4);
        for (const void* o : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(o));
        owned_.push_back(list);
        return list;
    }
    void TearDown() override
    {
        for (OCL l : owned_)
            ocl_del(l);
        SwitchModel::TearDown();
    }

    tagDIR* dirA = nullptr;
    tagDIR* dirB = nullptr;
    tagHSWITCH* swA = nullptr;

private:
    std::vector<OCL> owned_;
};

TEST_F(SwitchUpdate, OnlyATypeChangeReloadsThePortsAndThenTheConfigurations)
{
    const std::vector<std::string> sent = {"hiUpdate(1A)"};
    struct Case {
        const char* description;
        const char* model;
        std::vector<std::string> reloads;
    };
    // The cases build on each other: the second starts from "New" and "5", so it changes both
    // values, but it is the model that brings the reloads, ports before configurations.
    const Case cases[] = {
        {"New", "5", {}},
        {"Old", "6", {"HSwitch_refreshPorts(1A)", "HSwitch_refreshSwitchConfigs(1A)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        fake.clearLog();
        ASSERT_TRUE(update(c.description, c.model));
        EXPECT_EQ(calls({"hiUpdate"}), sent);
        EXPECT_EQ(calls({"HSwitch_refreshPorts", "HSwitch_refreshSwitchConfigs"}), c.reloads);
        EXPECT_STREQ(swA->ulSwitchLocation, c.description);
        EXPECT_STREQ(swA->ulSwitchModel, c.model);
    }
    EXPECT_TRUE(shownCodes().empty());
}

TEST_F(SwitchUpdate, AnUpdateBindsTheSwitchsUnboundPortsAndReevaluatesTheCup)
{
    // Added after the host was filled and not bound to the director, so its lpDirSoc is set only
    // if the update does it.
    tagHPORT* added = host.port(swA, 0x07);
    kwbtest::loadSwitchTypes({{kCupType, "5", 0x07}});
    // The values equal those stored, so binding and the CUP's move from port 06 to 07 do not
    // depend on anything having changed.
    ASSERT_TRUE(update("Old", "5"));
    ASSERT_NE(added->lpDirSoc, nullptr);
    EXPECT_EQ(added->lpDirSoc->lpDir, dirA);
    EXPECT_EQ(dir_findCUPDirSoc(dirA), added->lpDirSoc);
}

TEST_F(SwitchUpdate, AChangeIsAnyValueThatDiffers)
{
    tagHPORT* port = hport(dirA, 0x04);
    std::strcpy(port->szName, "DASD");
    port->eInstalled = 'Y';
    EXPECT_FALSE(HSwitch_hasChanged(swA, 0x1A, "Old", "", kCupType, "5", FALSE, 0));
    EXPECT_FALSE(HPort_hasChanged(port, 0x04, "DASD", TRUE));
    // Each entry differs from the unchanged calls above in one argument. Text is compared with
    // regard to case ("old" against "Old"), and an address of 1 counts as a change even with the
    // flag FALSE.
    const std::vector<bool> switchChanges = {
        HSwitch_hasChanged(swA, 0x1B, "Old", "", kCupType, "5", FALSE, 0),
        HSwitch_hasChanged(swA, 0x1A, "old", "", kCupType, "5", FALSE, 0),
        HSwitch_hasChanged(swA, 0x1A, "Old", "S", kCupType, "5", FALSE, 0),
        HSwitch_hasChanged(swA, 0x1A, "Old", "", "9033", "5", FALSE, 0),
        HSwitch_hasChanged(swA, 0x1A, "Old", "", kCupType, "", FALSE, 0),
        HSwitch_hasChanged(swA, 0x1A, "Old", "", kCupType, "5", TRUE, 0),
        HSwitch_hasChanged(swA, 0x1A, "Old", "", kCupType, "5", FALSE, 1),
        HPort_hasChanged(port, 0x05, "DASD", TRUE),
        HPort_hasChanged(port, 0x04, "dasd", TRUE),
        HPort_hasChanged(port, 0x04, "DASD", FALSE),
    };
    EXPECT_EQ(switchChanges, std::vector<bool>(switchChanges.size(), true));
}

TEST_F(SwitchUpdate, APortTakesItsNameAndFromAnOlderHostItsOccupiedFlag)
{
    tagHPORT* port = hport(dirA, 0x05);
    ASSERT_TRUE(HPort_update(port, 0x05, "A name longer than twenty-four", TRUE, window()));
    // The name keeps its first 24 characters, up to "twent".
    EXPECT_STREQ(port->szName, "A name longer than twent") << "cut to the field";
    EXPECT_EQ(port->eOccupied, static_cast<uint32_t>('Y'));
}

TEST_F(SwitchUpdate, AGroupReloadsTheConfigurationsOfASwitchEachTimeItFollowsAnother)
{
    // The order 1A, 1B, 1A matters: the update goes out once, sorted by port, but the reloads
    // follow this list, so 1A's BASE and ALT are reloaded twice, five reloads in all.
    OCL ports = listOf({hport(dirA, 0x04), hport(dirB, 0x10), hport(dirA, 0x05)});
    ASSERT_TRUE(update_portGroupInstalled(ports, TRUE, window()));
    EXPECT_EQ(calls({"hiUpdate", "HSwitchConfig_refreshPortConfigs"}),
              (std::vector<std::string>{
                  "hiUpdate(1A.04=\"\",1A.05=\"\",1B.10=\"\")", "HSwitchConfig_refreshPortConfigs(1A,\"BASE\")",
                  "HSwitchConfig_refreshPortConfigs(1A,\"ALT\")", "HSwitchConfig_refreshPortConfigs(1B,\"B1\")",
                  "HSwitchConfig_refreshPortConfigs(1A,\"BASE\")", "HSwitchConfig_refreshPortConfigs(1A,\"ALT\")"}));
    EXPECT_EQ(hport(dirB, 0x10)->eInstalled, static_cast<uint32_t>('Y'));
    // Port 06 was not in the list and keeps its 0, although its switch was reloaded.
    EXPECT_EQ(hport(dirA, 0x06)->eInstalled, 0u);
    fake.clearLog();
    EXPECT_TRUE(update_portGroupInstalled(listOf({}), FALSE, window()));
    EXPECT_TRUE(fake.log().empty()) << "nothing to send";
}

TEST_F(SwitchUpdate, NamesGoAsOneGroupAndAnUnusableReplyIsReturnedUnshown)
{
    OCL ports = listOf({hport(dirA, 0x04), hport(dirA, 0x05)});
    // Names and ports are paired by position, so the second text goes to port 05.
    OCL names = listOf({"TAPE 1", "TAPE 2"});
    ASSERT_EQ(HPortSet_setNames(ports, names), 0);
    EXPECT_STREQ(hport(dirA, 0x05)->szName, "TAPE 2");
    // The next update succeeds by its sign but is unusable. HPortSet_setNames returns the
    // converted code and leaves showing it to its caller, unlike the functions that take a window.
    fake.script("hiUpdate", fake.calls("hiUpdate") + 1, kImpliedDels);
    EXPECT_EQ(HPortSet_setNames(ports, names), RH_RC_BAD_HOST_DATA);
    EXPECT_TRUE(shownCodes().empty());
}

TEST_F(SwitchUpdate, EveryFailureIsShownOnceAndBackedOut)
{
    tagHPORT* port = hport(dirA, 0x04);
    using Update = std::function<bool()>;
    const Update switchType = [&] { return update("New", "6"); };
    const Update portName = [&] { return HPort_update(port, 0x04, "NEW", FALSE, window()); };
    // The list is built anew on each run. Its ports lie on both switches, so a full run would
    // reload BASE, ALT and B1.
    const Update group = [&] { return update_portGroupInstalled(listOf({port, hport(dirB, 0x10)}), TRUE, window()); };
    struct Case {
        const char* call; // null: the update comes back as another object
        int32_t occurrence;
        int32_t code;
        Update run;
        uint32_t shown;
    };
    const uint32_t refused = static_cast<uint32_t>(kHostRefused);
    // switchType changes the model, since a new description alone would never reach the two
    // refresh calls that are made to fail here.
    const Case cases[] = {
        {"rhSWI_get", 1, kHostRefused, switchType, refused},
        {"hiUpdate", 1, kHostRefused, switchType, refused},
        {"HSwitch_refreshPorts", 1, kHostRefused, switchType, refused},
        {"HSwitch_refreshSwitchConfigs", 1, kHostRefused, switchType, refused},
        {nullptr, 0, 0, switchType, kBadHostData},
        {"rhPOI_all", 1, kHostRefused, portName, refused},
        {"hiUpdate", 1, kHostRefused, portName, refused},
        {nullptr, 0, 0, portName, kBadHostData},
        {"hiUpdate", 1, kHostRefused, group, refused},
        {"hiUpdate", 1, kImpliedDels, group, kBadHostData},
        {"HSwitchConfig_refreshPortConfigs", 2, kHostRefused, group, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call != nullptr ? c.call : "another object") + " " + std::to_string(c.code));
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK);
        diClearHIErrorLog();
        const std::shared_ptr<kwbtest::FakeHost::ModelEffects> real = fake.effects;
        if (c.call != nullptr)
            fake.script(c.call, fake.calls(c.call) + c.occurrence, c.code);
        else
            fake.effects = kwbtest::handingBack(real, hport(dirB, 0x10));
        // The model has to be back at model 5 after each case, or the next switchType run would no
        // longer be a type change.
        backedOut([&] { EXPECT_FALSE(c.run()); });
        fake.effects = real;
        hiAbortUpdates();
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{c.shown});
        // With the second of three reloads failing, B1 must not be tried, so the count may not go
        // above 2. It covers this case alone because the log is cleared right after.
        EXPECT_EQ(calls({"HSwitchConfig_refreshPortConfigs"}).size() > 2, false) << "the first failure stops";
        fake.clearLog();
    }
}

} // namespace
