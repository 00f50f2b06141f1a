// The CUP of a director follows its switch type: the flag moves to the
// internal port's socket, the internal controller and string are built
// around it, the port's host control units and devices move onto them, and
// the old ones go once nothing is bound to them.
#include "di/dircup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/conintf.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "hi/hilink.h"
#include "hswitch_fixture.h"
#include "objs/op.h"

namespace {

// Each test loads a table that maps the switch type to an internal port, runs the evaluation and
// reads back the flagged socket, the internal controller and string, and what the host objects are
// bound to. Changing the table and evaluating again moves or removes the CUP. Pool counts taken
// before and after show whether old internal objects went or piled up.
constexpr uint32_t kCupSwitch = 0x1A;

class DirCup : public kwbtest::SwitchModel {
protected:
    // Leaves the director with ports 0x04 and 0xFE and a table naming 0xFE, but runs no
    // evaluation; a test that adds host objects can do so before the first one.
    void SetUp() override
    {
        SwitchModel::SetUp();
        dir = director(kCupSwitch, {0x04, 0xFE}, kCupType);
        // The evaluation copies this serial into the internal controller, where the first test
        // looks for it.
        std::strcpy(dir->lpHSwitch->ulSwitchSerial, "SW0042");
        kwbtest::loadSwitchTypes({{kCupType, "", 0xFE}});
    }
    tagHPORT* hport(int32_t port) const { return socketOf(dir, port)->lpHPort; }
    // A host control unit on the ports with one host device.
    tagHCU* switchUnit(std::initializer_list<int32_t> ports)
    {
        tagHCU* hcu = host.cu(0x500);
        for (int32_t p : ports)
            EXPECT_EQ(HObjs_link(hport(p), hcu), 0);
        device = host.dev(0x5000000);
        EXPECT_EQ(HObjs_link(hcu, device), 0);
        return hcu;
    }
    // Counts the whole pool, not just this director's controllers, so tests compare it with an
    // earlier count.
    static int32_t controllers() { return op_countObjs(TYPE_CONTROLLER); }
    static int32_t strings() { return op_countObjs(TYPE_HOS); }

    tagDIR* dir = nullptr;
    // Null until switchUnit has run.
    tagHDEV* device = nullptr;
};

TEST_F(DirCup, TheInternalPortsSocketBecomesTheCupWithTheSwitchsControlUnitAndDevice)
{
    tagHCU* hcu = switchUnit({0xFE});
    // The control unit and device were linked to the port beforehand, so this one call both builds
    // the internal objects and binds the two to them.
    dir_reevaluateCUP(dir);
    EXPECT_EQ(dir_findCUPDirSoc(dir), socketOf(dir, 0xFE));
    tagCONTROLLER* controller = dir_findInternalController(dir);
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->szSerial, "SW0042");
    EXPECT_EQ(HCu_findController(hcu), controller);
    ASSERT_NE(device->lpDevice, nullptr);
    EXPECT_EQ(device->lpDevice->lpUnit->lpHos, dir_findInternalHos(dir));
}

TEST_F(DirCup, ATypeWithoutAnInternalPortClearsTheFlagAndDropsOnlyEmptyInternalObjects)
{
    // Without host objects the controller and string vanish and the counts return to their start;
    // with them both stay, one above the start.
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound);
        const int32_t before = controllers();
        const int32_t stringsBefore = strings();
        // The previous pass emptied the table, so the internal port has to be entered again.
        kwbtest::loadSwitchTypes({{kCupType, "", 0xFE}});
        tagHCU* hcu = bound ? switchUnit({0xFE}) : nullptr;
        backedOut([&] {
            dir_reevaluateCUP(dir);
            tagCONTROLLER* controller = dir_findInternalController(dir);
            ASSERT_NE(controller, nullptr);
            // An empty table gives the type no internal port, which clears the flag at the next
            // evaluation.
            kwbtest::loadSwitchTypes({});
            dir_reevaluateCUP(dir);
            EXPECT_EQ(dir_findCUPDirSoc(dir), nullptr);
            // Holds in both passes: a controller kept for its host objects is no longer found
            // through the director.
            EXPECT_EQ(dir_findInternalController(dir), nullptr);
            EXPECT_EQ(controllers(), before + (bound ? 1 : 0));
            EXPECT_EQ(strings(), stringsBefore + (bound ? 1 : 0));
            if (bound) {
                EXPECT_EQ(HCu_findController(hcu), controller) << "kept with its host objects";
            }
        });
    }
}

TEST_F(DirCup, AMovedCupIsRebuiltAtTheNewSocketAndTheHostObjectsMoveWithIt)
{
    // Linked to both ports, so the control unit is also present at the socket the CUP moves to.
    tagHCU* hcu = switchUnit({0xFE, 0x04});
    dir_reevaluateCUP(dir);
    tagCONTROLLER* old = dir_findInternalController(dir);
    // Taken after the first evaluation, so the old controller is included; an equal count later
    // means one was built and one went.
    const int32_t before = controllers();
    const int32_t stringsBefore = strings();
    nextChpid = 0x40;
    tagPATH* path = chpid(3)->lpPath;
    // Occupies port 0x04 with a channel path, so that the move has a connection to cut.
    hang(path, dirPort(dir, 0x04));

    kwbtest::loadSwitchTypes({{kCupType, "", 0x04}});
    dir_reevaluateCUP(dir);
    EXPECT_EQ(dir_findCUPDirSoc(dir), socketOf(dir, 0x04));
    EXPECT_FALSE(dirSoc_isCUP(socketOf(dir, 0xFE)));
    EXPECT_TRUE(ConnectionInterface(path).getConnectedInterface().isNull()) << "the new CUP was disconnected";
    tagCONTROLLER* controller = dir_findInternalController(dir);
    ASSERT_NE(controller, nullptr);
    // The old controller may be gone by now; its address is compared but not read.
    EXPECT_NE(controller, old);
    EXPECT_EQ(HCu_findController(hcu), controller);
    ASSERT_NE(device->lpDevice, nullptr);
    EXPECT_EQ(device->lpDevice->lpUnit->lpHos, dir_findInternalHos(dir));
    EXPECT_EQ(controllers(), before) << "the old controller went when its host objects had moved";
    EXPECT_EQ(strings(), stringsBefore);
}

TEST_F(DirCup, AnEvaluationOfAConnectedCupRebuildsItAndADeletedDeviceIsNotBoundAgain)
{
    tagHCU* hcu = switchUnit({0xFE});
    dir_reevaluateCUP(dir);
    tagCONTROLLER* first = dir_findInternalController(dir);
    const int32_t before = controllers();
    const int32_t stringsBefore = strings();
    // Adds the deleted bit and leaves the other status bits alone. The next evaluation still
    // rebinds the control unit but leaves this device without a physical one.
    device->wStatus |= HOBJS_DELETED;
    dir_reevaluateCUP(dir);
    // The table has not changed, yet the controller is a new one: evaluating again rebuilds and
    // does not reuse.
    EXPECT_NE(dir_findInternalController(dir), first);
    EXPECT_EQ(HCu_findController(hcu), dir_findInternalController(dir));
    EXPECT_EQ(device->lpDevice, nullptr);
    EXPECT_EQ(controllers(), before);
    EXPECT_EQ(strings(), stringsBefore);
}

TEST_F(DirCup, EveryDirectorIsEvaluatedOnAHostAndNoneStandalone)
{
    // A second director of the same type, with only the internal port, shows that the call goes
    // beyond the fixture's own.
    tagDIR* other = director(0x1B, {0xFE}, kCupType);
    // The mode decides whether the call does anything: standalone it leaves both directors without
    // a CUP, and the same call in normal mode flags both.
    setKWBMode(KWBMODE_STANDALONE);
    dir_reevaluateAllCUPs();
    EXPECT_EQ(dir_findCUPDirSoc(dir), nullptr);
    EXPECT_EQ(dir_findCUPDirSoc(other), nullptr);
    setKWBMode(KWBMODE_NORMAL);
    dir_reevaluateAllCUPs();
    EXPECT_EQ(dir_findCUPDirSoc(dir), socketOf(dir, 0xFE));
    EXPECT_EQ(dir_findCUPDirSoc(other), socketOf(other, 0xFE));
}

} // namespace
