// Host switches created with their directors and switches, ports and port
// groups updated on the host: what is sent, what the model gains, what the
// user is told, and that every failure is shown once and backed out.
#include "di/hswitchupd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "hi/hilink.h"
#include "hswitch_fixture.h"
#include "objs/op.h"
#include "support/scripted_user.h"

namespace {

constexpr uint32_t kNewSwitch = 0x2B;
// The top bit makes the code negative as a signed value. The user is shown the same bits as an
// unsigned number, hence the casts in the expected values.
constexpr int32_t kHostRefused = static_cast<int32_t>(0x80000051u);
constexpr int32_t kImpliedDels = 0x800000;
constexpr uint32_t kBadHostData = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);

// Creates directors against a fake host that knows 64 ports for the new switch. The fake's records
// are not part of the model, so a test that backs out a creation must also call reset() before the
// next one.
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
            port.alField8[0] = 'N';
            port.alField8[1] = 'N';
            hostPorts_.push_back(port);
        }
        reset();
        SWQInfo_registerStandIn(kCupType, 0xFE);
    }
    // The host as it was before a creation that was backed out.
    void reset()
    {
        fake.ports = hostPorts_;
        fake.switches.clear();
    }
    tagHSWITCH* create(int32_t first, int32_t last, tagHCU* hcu = nullptr, tagHDEV* hdev = nullptr,
                       const char* cuNumber = "", const char* deviceNumber = "")
    {
        // The last two values before the window are the switch address and the flag that it is
        // given. They arrive at the host as 'Y' and 0x61 in alField64[4] and [5].
        return HSwitch_createDirector(kNewSwitch, kCupType, "5", "SER0001", "Main director", first, last, hcu, hdev,
                                      cuNumber, deviceNumber, TRUE, 0x61, window());
    }
    static int32_t installed(const tagHSWITCH* sw)
    {
        int32_t n = 0;
        for (tagHPORT* p : elements<tagHPORT>(sw->vlaHPorts))
            n += p->eInstalled == 'Y' ? 1 : 0;
        return n;
    }
    // The record of the latest creation. It needs a switch to have reached the host since the last
    // reset(), because back() on an empty vector is undefined.
    const LHSWI& sent() const { return fake.switches.back(); }

private:
    std::vector<LHPOI> hostPorts_;
};

const char* const kNotValid = "The requested range of installed ports is not valid for this switch. ";

TEST_F(SwitchCreate, TheRangeInstallsThePortsWithinTheSwitchAndTellsWhenItReachesBeyond)
{
    struct Case {
        int32_t first, last;
        int32_t installed;
        const char* told; // null: nothing
    };
    // The range is cut to the switch's ports 00 to 3F. For 10 to 50 that leaves 10 to 3F, which is
    // 48 ports, and the user is told. For 80 to 90 nothing is left, and -1 for both ends asks for
    // no ports at all, so nothing is said.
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
        // Each creation is undone again, so every case meets the same model and the same switch
        // number is free.
        backedOut([&] {
            fake.clearLog();
            tagHSWITCH* sw = create(c.first, c.last);
            ASSERT_NE(sw, nullptr);
            ASSERT_NE(sw->lpDir, nullptr);
            EXPECT_EQ(vla_size(sw->lpDir->vlaDirSocs), 64);
            EXPECT_EQ(installed(sw), c.installed);
            // All ports of the range travel in a single update, and with nothing to install no
            // update is sent.
            EXPECT_EQ(calls({"hiUpdate"}).size(), c.installed > 0 ? 1u : 0u) << "one group for the range";
        });
        reset();
        EXPECT_TRUE(shownCodes().empty());
    }
}

TEST_F(SwitchCreate, TheNewSwitchCarriesItsValuesAndItsDirectorGetsTheCupAndAFreshCache)
{
    // Replaces the 0xFE of SetUp with a port the switch really has, so that the CUP's socket can
    // be looked up by its number.
    SWQInfo_registerStandIn(kCupType, 0x3F);
    // The counter runs on across tests, so only its growth is checked.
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
    // Two pairs of units: the first is linked to nothing, the second already hangs from a port of
    // another switch with its device attached.
    tagHCU* free = host.cu(0x100);
    tagHDEV* freeDev = host.dev(0x1000000);
    tagHCU* placed = host.cu(0x200);
    tagHDEV* placedDev = host.dev(0x2000000);
    tagHSWITCH* other = host.hswitch(0x11);
    ASSERT_EQ(HObjs_link(host.port(other, 0x01), placed), 0);
    ASSERT_EQ(HObjs_link(placed, placedDev), 0);
    struct Case {
        tagHCU* hcu;
        tagHDEV* hdev;
        const char* cuText;
        const char* devText;
        int32_t cuPresent, cuNumber, devKey;
        std::vector<std::string> connects;
    };
    // Free units are connected to port 3F and to each other, while placed ones are only reported
    // to the host. Numbers given as text describe units without objects: 1A00 is sent as
    // 0x1A000000, and no connection is attempted. With neither, the presence fields say 'N' and
    // the numbers are 0.
    const Case cases[] = {
        {free, freeDev, "", "", 'Y', 0x100, 0x1000000, {"HCu_connectHPort(0x100,2B.3F)", "HCu_addHDevs(0x100,1)"}},
        {placed, placedDev, "", "", 'Y', 0x200, 0x2000000, {}},
        {nullptr, nullptr, "1A0", "1A00", 'Y', 0x1A0, 0x1A000000, {}},
        {nullptr, nullptr, "", "", 'N', 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuNumber);
        backedOut([&] {
            fake.clearLog();
            ASSERT_NE(create(-1, -1, c.hcu, c.hdev, c.cuText, c.devText), nullptr);
            EXPECT_EQ(sent().alField64[0], c.cuPresent);
            EXPECT_EQ(sent().alField64[1], c.cuNumber);
            EXPECT_EQ(sent().alField64[2], c.cuPresent);
            EXPECT_EQ(sent().alField64[3], c.devKey);
            EXPECT_EQ(calls({"HCu_connectHPort", "HCu_addHDevs"}), c.connects);
        });
        reset();
    }
}

TEST_F(SwitchCreate, EachFailureGivesNullWithOneMessageAndIsBackedOut)
{
    tagHCU* hcu = host.cu(0x100);
    tagHDEV* hdev = host.dev(0x1000000);
    struct Case {
        const char* call;
        int32_t code;
        uint32_t shown;
    };
    // The cases follow the creation from its first host call to its last. A refusal is shown with
    // its own code. An update that returns 0x800000, or 0 without any objects, is shown as
    // kBadHostData instead.
    const Case cases[] = {
        {"HSwitch_accessAsNew", kHostRefused, static_cast<uint32_t>(kHostRefused)},
        {"hu_updateHObjWithRelated", kHostRefused, static_cast<uint32_t>(kHostRefused)},
        {"hiUpdate", kHostRefused, static_cast<uint32_t>(kHostRefused)},
        // A group update that deleted other objects, or gave back no
        // objects: host data we cannot use.
        {"hiUpdate", kImpliedDels, kBadHostData},
        {"hiUpdate", 0, kBadHostData},
        {"HCu_connectHPort", kHostRefused, static_cast<uint32_t>(kHostRefused)},
        {"HCu_addHDevs", kHostRefused, static_cast<uint32_t>(kHostRefused)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.code));
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK);
        diClearHIErrorLog();
        // The call count runs on over the cases, so the failure is set for the next call from now.
        // After three earlier calls, for example, it is set for the fourth.
        fake.script(c.call, fake.calls(c.call) + 1, c.code);
        // The range makes the creation send a port update and the two units make it connect them,
        // so every call named in the table is reached.
        backedOut([&] { EXPECT_EQ(create(0x00, 0x0F, hcu, hdev), nullptr); });
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{c.shown});
        reset();
    }
}

} // namespace
