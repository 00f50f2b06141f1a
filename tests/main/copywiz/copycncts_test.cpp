// The connection pages of the copy wizard, driven as the user drives them
// on a Repeat copy of partition LP1 into P1 as LP3, CHPID 40 mapped to 50
// and 41 to 51. CHPID 40 is on port 04 of director 1A (ports 04-07), whose
// host switch has a twin 2B (ports 10-11, no director) and a fibre-channel
// switch 3C (port 20); CHPID 41 is cabled to interface A of controller C1's
// segment 0, whose adapter holds A, B and, unnamed, two more.
#include "main/copywiz/copycncts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "copyproc_fixture.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"

#include "hi/hport.h"
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copytargets.h"
#include "objs/vla.h"
#include "support/cable_hang.h"

namespace maintest {
namespace {

constexpr uint32_t kCnctsCncType = 3;

// Each test runs the whole wizard through onSwitches, and its checks sit in the callback that gets
// the open sheet, because page() and entry() read the wizard while its pages hold their choices.
// The host model is shared by every run within a test, while the wizard and its context are built
// anew per run. An edit to a port therefore carries over into the next run, and an edit to a map
// entry does not.
class CopyCnctsTest : public CopyProcFixture {
protected:
    // The base set-up comes first, since the lookups below need its processor P1 with CHPIDs 40
    // and 41. The result is one CHPID on a switch port and one on a controller, so that each
    // connection page has one row to show.
    void SetUp() override
    {
        CopyProcFixture::SetUp();
        changeModel([&] {
            sw1A = hostSwitch(0x1A, "9032", 0x04, 0x07, true);
            sw2B = hostSwitch(0x2B, "9032", 0x10, 0x11, false);
            sw3C = hostSwitch(0x3C, "6512", 0x20, 0x20, false);
            chpid40 = hiHChpid_find("P1", 0, 0x40);
            chpid41 = hiHChpid_find("P1", 0, 0x41);
            // Channel paths of a kind that is cabled to controllers.
            for (tagHCHPID* chpid : {chpid40, chpid41})
                chpid->ulType = kCnctsCncType;
            // HObjs_link returns 0 on success. With port 04 held by CHPID 40, director switch 1A
            // has three free ports left, 05 to 07, and the counts in the tests start from there.
            EXPECT_EQ(HObjs_link(port(sw1A, 0x04), chpid40), 0);
            tagSUBSYSTYPE* type = subsystp_saveNew();
            std::strcpy(type->szName, "DASD subsystem");
            std::strcpy(type->szUnitType, "3990");
            segment =
                segment_createInController(controller_createInSubsystem(subsystem_saveNew(type), "C1", "S1"), "0");
            tagCA* ca = CA_addToSegment(segment, "");
            // The order is relied on by the tests: interfaces[0] is A, interfaces[1] is B, and 2
            // and 3 are the unnamed ones.
            for (const char* name : {"A", "B", "", ""})
                interfaces.push_back(cuInt_addToCA(ca, name, -1, INTTYPE_SERIAL));
            // A is now in use, which makes B the lowest free interface of the segment.
            cable(chpid41, interfaces[0]);
        });
    }
    // Both port numbers are inclusive, so 04 to 07 makes four ports. With a director each port is
    // also bound to a socket of it; without one the ports get no socket here, which isFreePort has
    // to cope with.
    tagHSWITCH* hostSwitch(uint32_t number, const char* unit, uint32_t first, uint32_t last, bool director)
    {
        tagHSWITCH* sw = model.hswitch(number);
        std::strcpy(sw->ulSwitchUnit, unit);
        tagDIR* dir = director ? dir_saveNew() : nullptr;
        if (dir != nullptr)
            HSwitch_joinToDir(sw, dir);
        for (uint32_t p = first; p <= last; ++p) {
            tagHPORT* hp = model.port(sw, p);
            // A port that is not installed does not count as free, so the switch would have
            // nothing to offer without this.
            hp->eInstalled = 'Y';
            if (dir != nullptr)
                dirSoc_setGender(HPort_bindToDir(hp, dir), TYPE_DIRPORT);
        }
        return sw;
    }
    static tagHPORT* port(tagHSWITCH* sw, uint32_t number) { return HPort_find(sw, number); }
    // The CHPID's path on its machine cabled to the interface.
    static void cable(tagHCHPID* chpid, tagCUINT* cuInt)
    {
        // The CHPID must have been bound to a machine, which gives it its path. A failed ASSERT
        // leaves just this helper, and the caller goes on without the cable.
        ASSERT_NE(chpid->lpPath, nullptr);
        kwbtest::hangCableEnd(chpid->lpPath, cuInt);
    }
    // LP1 copied to P1 as LP3, 40 to 50 and 41 to 51, Repeat; on the
    // switch page when it runs `act`, then cancelled.
    void onSwitches(const std::function<void(CopyProcPartContext&)>& before,
                    const std::function<void(kwbtest::Dialog&)>& act)
    {
        // Building the wizard fills the context's CHPID map, so `before` can change entries here,
        // ahead of the pages that read them. A second call in the same test replaces the wizard,
        // and references into the former one are then dead.
        wizard_ = std::make_unique<CopyProcessorWizard>(&lp1->hdr, COPYPROC_PARTITION_PAGES);
        before(wizard_->context());
        // The answer has to be in place before run() below, which opens the sheet and does not
        // come back until the sheet is closed.
        user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            sheet.setText(COPYTGT_IDC_PART_NAME, "LP3");
            sheet.select(COPYTGT_IDC_PART_NUMBER, "3");
            user.pump();
            sheet.click(ID_WIZNEXT);
            // The target boxes have consecutive ids in the order of the map: the first row is
            // CHPID 40, the second 41.
            sheet.setText(COPYCHP_IDC_TARGET, "50");
            sheet.setText(COPYCHP_IDC_TARGET + 1, "51");
            // Two Nexts: one leaves the CHPID map, the other leaves the scenario page with its
            // Repeat choice untouched.
            sheet.click(ID_WIZNEXT);
            sheet.click(ID_WIZNEXT);
            user.pump();
            act(sheet);
            // A failed ASSERT inside `act` returns from `act` alone, so the sheet is still
            // cancelled and run() can end.
            sheet.cancel();
        });
        wizard_->run(window());
    }
    // Finds the page by its class and not by its index, so the tests do not depend on how many
    // pages come before it. A missing page throws, which spares the callers a null check.
    template <class Page> Page& page()
    {
        for (int i = 0; i < wizard_->getPageCount(); ++i)
            if (auto* p = dynamic_cast<Page*>(wizard_->getPage(i)))
                return *p;
        throw std::logic_error("no such page");
    }
    // Returns a reference into the context's map and not a copy. Tests keep it across clicks and
    // read the page's later changes through it, which works as long as the map is not rebuilt in
    // between.
    CopyChpidMapEntry& entry(uint32_t source)
    {
        for (CopyChpidMapEntry& e : wizard_->context().chpidMap)
            if (e.chpidNumber == static_cast<int32_t>(source))
                return e;
        throw std::logic_error("no entry");
    }
    // The box's list as the focus fills it.
    std::vector<std::string> listOn(kwbtest::Dialog& sheet, int id)
    {
        // The box must have been filled before an item can be selected by its text, so some tests
        // call this and ignore the result.
        SetFocus(sheet.item(id));
        user.pump();
        return sheet.items(id);
    }
    // For runs that take the context just as the wizard built it.
    static void none(CopyProcPartContext&) {}

    // A member and not a local of onSwitches, so that page() and entry() can reach the wizard from
    // within the callbacks.
    std::unique_ptr<CopyProcessorWizard> wizard_;
    tagHSWITCH* sw1A = nullptr;
    tagHSWITCH* sw2B = nullptr;
    tagHSWITCH* sw3C = nullptr;
    tagHCHPID* chpid40 = nullptr;
    tagHCHPID* chpid41 = nullptr;
    tagSEGMENT* segment = nullptr;
    std::vector<tagCUINT*> interfaces;
};

// Starts from a free port, breaks one condition at a time and mends it again. The check after each
// undo shows that the port is free once more, so a refusal comes from its own case and not from
// what an earlier one left behind.
TEST_F(CopyCnctsTest, AFreePortIsInstalledUnusedAndOnAnAddressedUnconnectedSocketOtherThanTheCUP)
{
    tagHPORT* p = port(sw1A, 0x06);
    auto* plug = reinterpret_cast<tagDIRPORT*>(p->lpDirSoc->lpDirPL);
    struct Case {
        const char* name;
        std::function<void(bool)> set; // true: make it so, false: undo
    };
    const Case cases[] = {
        {"not installed", [&](bool on) { p->eInstalled = on ? 'N' : 'Y'; }},
        {"occupied", [&](bool on) { p->eOccupied = on ? 'Y' : 0; }},
        {"the CUP port",
         [&](bool on) {
             // Just the CUP bit is set or cleared and the other flags stay. The cast is needed
             // because the bit operations yield an int.
             p->lpDirSoc->wFlags =
                 static_cast<uint16_t>(on ? p->lpDirSoc->wFlags | DIRSOC_CUP : p->lpDirSoc->wFlags & ~DIRSOC_CUP);
         }},
        {"an NA socket", [&](bool on) { p->lpDirSoc->lPortNum = on ? -1 : 0x06; }},
        {"its director port connected", [&](bool on) { plug->lpSuper = on ? &chpid41->hdr : nullptr; }},
        {"a CHPID on it", [&](bool on) { on ? HObjs_link(p, chpid41) : HPort_unlinkHChpid(p, chpid41); }},
        {"a partner port", [&](bool on) { p->lpHPortPartner = on ? port(sw1A, 0x07) : nullptr; }},
    };
    EXPECT_TRUE(CopyProcWizardAssignSwitchCncts::isFreePort(p));
    // The cases change host objects directly and not through changeModel, so the test brackets
    // them itself with uow_startNull and uow_end.
    uow_startNull(__FILE_NAME__, __LINE__);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        EXPECT_FALSE(CopyProcWizardAssignSwitchCncts::isFreePort(p));
        c.set(false);
        EXPECT_TRUE(CopyProcWizardAssignSwitchCncts::isFreePort(p));
    }
    uow_end("");
    // Ports of 2B have no socket, so the conditions on the socket must not count against them.
    EXPECT_TRUE(CopyProcWizardAssignSwitchCncts::isFreePort(port(sw2B, 0x10))) << "a port of no director";
    EXPECT_FALSE(CopyProcWizardAssignSwitchCncts::isFreePort(port(sw1A, 0x04))) << "CHPID 40's";
}

// The first run shows the normal default: 40 sits on 04 of 1A, so 50 gets 05, the lowest of 05 to
// 07. The second shows the fallback, when the source's own switch has no free port.
TEST_F(CopyCnctsTest, TheSwitchPageGivesEachNewChpidTheLowestFreePortOfItsSwitchOrOfItsDynamicSwitch)
{
    onSwitches(none, [&](kwbtest::Dialog& sheet) {
        const auto& rows = page<CopyProcWizardAssignSwitchCncts>().rows();
        ASSERT_EQ(rows.size(), 1u) << "only 50 came from a CHPID on a switch port";
        EXPECT_EQ(sheet.text(COPYCNC_IDC_SWITCH_TARGET), "P1.50");
        EXPECT_EQ(sheet.text(COPYCNC_IDC_SWITCH), "1A");
        EXPECT_EQ(sheet.text(COPYCNC_IDC_PORT), "05");
        EXPECT_TRUE(sheet.enabled(COPYCNC_IDC_PORT));
        const CopyChpidMapEntry& e = entry(0x40);
        EXPECT_EQ(e.targetHasSwitchConnection, 'Y');
        EXPECT_EQ(e.targetPort, port(sw1A, 0x05));
        // The row holds 05 itself, so 05 is no longer among the free ports and is added at the end
        // as the current choice.
        EXPECT_EQ(listOn(sheet, COPYCNC_IDC_PORT), (std::vector<std::string>{"06", "07", "05"}))
            << "the other free ports, then its own";
        // 2B is offered because it has the unit of 1A, 9032. 3C has a free port too but is a 6512,
        // so it is missing here.
        EXPECT_EQ(listOn(sheet, COPYCNC_IDC_SWITCH), (std::vector<std::string>{"2B", "", "1A"}))
            << "switches of its kind with a free port, none, its own";
        EXPECT_FALSE(sheet.visible(COPYCNC_IDC_SWITCH_NO_ENTRIES));
    });
    // 1A full: the dynamic switch 2B gives the port.
    onSwitches(
        [&](CopyProcPartContext& c) {
            // Taking the three ports out of service leaves 1A without a free one, as 04 is held by
            // CHPID 40.
            for (uint32_t p : {0x05u, 0x06u, 0x07u})
                port(sw1A, p)->eInstalled = 'N';
            for (CopyChpidMapEntry& e : c.chpidMap)
                if (e.chpidNumber == 0x40)
                    e.dynamicSwitchId = 0x2B;
        },
        [&](kwbtest::Dialog& sheet) {
            EXPECT_EQ(sheet.text(COPYCNC_IDC_SWITCH), "2B");
            EXPECT_EQ(sheet.text(COPYCNC_IDC_PORT), "10");
            EXPECT_EQ(entry(0x40).targetPort, port(sw2B, 0x10));
        });
    // The ports were changed on the host model, which outlives the wizard, so they are put back by
    // hand.
    for (uint32_t p : {0x05u, 0x06u, 0x07u})
        port(sw1A, p)->eInstalled = 'Y';
}

TEST_F(CopyCnctsTest, AFibreChannelChpidIsOfferedSwitchesOfItsKindUnlessItUsesOneByteLinkAddresses)
{
    struct Case {
        int oneByte;
        std::vector<std::string> offered;
    };
    // With two-byte addresses the 6512 switch 3C is offered; with one-byte addresses no other
    // switch is left. In both cases the list ends with none and then 1A, the row's default.
    for (const Case& c : {Case{0, {"3C", "", "1A"}}, Case{1, {"", "1A"}}}) {
        SCOPED_TRACE(c.oneByte);
        onSwitches(
            [&](CopyProcPartContext& ctx) {
                for (CopyChpidMapEntry& e : ctx.chpidMap)
                    if (e.chpidNumber == 0x40) {
                        // Set on the entry of this run's own context, so the first case leaves
                        // nothing behind for the second.
                        e.isLurke = 1;
                        e.oneByteLinkAddresses = c.oneByte;
                    }
            },
            [&](kwbtest::Dialog& sheet) { EXPECT_EQ(listOn(sheet, COPYCNC_IDC_SWITCH), c.offered); });
    }
}

TEST_F(CopyCnctsTest, ChoosingNoSwitchGivesThePortBackAndEmptiesAndDisablesThePortBox)
{
    onSwitches(none, [&](kwbtest::Dialog& sheet) {
        const auto& switches = page<CopyProcWizardAssignSwitchCncts>().switches();
        // A reference, so the counts read below are the page's current ones after every selection.
        const CopySwitchInfo& a = switches[0];
        ASSERT_EQ(a.hswitch, sw1A);
        EXPECT_EQ(a.freeAtStart, 3);
        EXPECT_EQ(a.ports.count(), 2) << "05 taken";
        listOn(sheet, COPYCNC_IDC_SWITCH);
        sheet.select(COPYCNC_IDC_SWITCH, "");
        user.pump();
        // The count goes from 2 back to 3 as 05 returns, and 05 is the lowest free port again.
        EXPECT_EQ(a.ports.count(), 3);
        EXPECT_EQ(a.ports.lowest(), 0x05);
        EXPECT_EQ(sheet.text(COPYCNC_IDC_PORT), "");
        EXPECT_FALSE(sheet.enabled(COPYCNC_IDC_PORT));
        const CopyChpidMapEntry& e = entry(0x40);
        EXPECT_EQ(e.targetHasSwitchConnection, 'N');
        EXPECT_EQ(e.targetPort, nullptr);
        EXPECT_EQ(e.targetSwitchId, COPYCTX_NONE);
        // Another switch takes its lowest free port; the choice survives a
        // visit of the next page and back.
        listOn(sheet, COPYCNC_IDC_SWITCH);
        sheet.select(COPYCNC_IDC_SWITCH, "2B");
        user.pump();
        EXPECT_EQ(sheet.text(COPYCNC_IDC_PORT), "10");
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZBACK);
        user.pump();
        EXPECT_EQ(sheet.text(COPYCNC_IDC_SWITCH), "2B");
        EXPECT_EQ(sheet.text(COPYCNC_IDC_PORT), "10");
        // 2B starts with ports 10 and 11. The row took 10 once; had the return to the page taken
        // another port, the count would be 0.
        EXPECT_EQ(page<CopyProcWizardAssignSwitchCncts>().switches()[1].ports.count(), 1) << "11 left";
    });
}

// A is in use by 41, so B and the two unnamed interfaces are free. The row takes B by default, and
// of the two unnamed ones a single item stands in the list, since their texts would not tell them
// apart.
TEST_F(CopyCnctsTest, TheControllerPageDefaultsToTheLowestFreeInterfaceAndOffersOneUnnamed)
{
    onSwitches(none, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        auto& cu = page<CopyProcWizardAssignControllerCncts>();
        ASSERT_EQ(cu.rows().size(), 1u);
        EXPECT_EQ(sheet.text(COPYCNC_IDC_CU_TARGET), "P1.51");
        const CopyChpidMapEntry& e = entry(0x41);
        // For an interface that exists, the entry keeps its address as an integer. A new interface
        // has a small number in the same field instead, as the test of the full segment shows.
        EXPECT_EQ(e.targetInterface, reinterpret_cast<intptr_t>(interfaces[1])) << "B: A is 41's";
        const std::vector<std::string> offered = listOn(sheet, COPYCNC_IDC_CU_INTERFACE);
        ASSERT_EQ(offered.size(), 3u) << "one unnamed of two, none, B";
        EXPECT_EQ(offered[1], "");
        EXPECT_EQ(offered[2], CopyProcWizardAssignControllerCncts::interfaceText(segment, e.targetInterface));
        sheet.select(COPYCNC_IDC_CU_INTERFACE, 0);
        user.pump();
        EXPECT_EQ(e.targetInterface, reinterpret_cast<intptr_t>(interfaces[2])) << "the first unnamed";
        // Three were free at the start: B and two unnamed. The row now holds the first unnamed
        // one, which leaves B and interfaces[3].
        EXPECT_EQ(cu.segments()[0].free.count(), 2) << "B back, the second unnamed";
        // An unnamed current interface: no other unnamed one is offered.
        EXPECT_EQ(listOn(sheet, COPYCNC_IDC_CU_INTERFACE).size(), 3u) << "B, none, the current";
    });
}

TEST_F(CopyCnctsTest, ASegmentWithEveryInterfaceInUseGivesNewInterfacesNumberedOnePerRow)
{
    // 40 cabled to B as well (off its port), and the unnamed two in use.
    changeModel([&] {
        // Off its port, 40 no longer belongs on the switch page. Cabled to B, it becomes a second
        // row of the controller page.
        HPort_unlinkHChpid(port(sw1A, 0x04), chpid40);
        cable(chpid40, interfaces[1]);
        for (uint32_t number : {0x60u, 0x61u}) {
            tagHCHPID* other = model.chpid(p1, number, 0, kCnctsCncType);
            // Binding to the machine comes before cable(), which needs the CHPID's path.
            HChpid_bindToMachine(other, HProc_machine(p1), false);
            // CHPID 60 gets interfaces[2] and 61 gets interfaces[3], so that all four are in use.
            cable(other, interfaces[number - 0x60 + 2]);
        }
    });
    onSwitches(none, [&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.visible(COPYCNC_IDC_SWITCH_NO_ENTRIES)) << "no CHPID on a port";
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.text(COPYCNC_IDC_CU_INTERFACE), "NEW INT S") << "no host CU: serial";
        EXPECT_EQ(sheet.text(COPYCNC_IDC_CU_INTERFACE + 1), "NEW INT S");
        // Numbering goes on from the four interfaces the segment has: the first row gets 5, the
        // second 6.
        EXPECT_EQ(entry(0x40).targetInterface, 5);
        EXPECT_EQ(entry(0x41).targetInterface, 6);
        EXPECT_EQ(page<CopyProcWizardAssignControllerCncts>().segments()[0].countNow(), 6);
        // Back and again: the numbers are kept, no third is made.
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(entry(0x40).targetInterface, 5);
        EXPECT_EQ(entry(0x41).targetInterface, 6);
        EXPECT_EQ(page<CopyProcWizardAssignControllerCncts>().segments()[0].countNow(), 6);
        // The two new interfaces belong to their rows, so they add to the segment's count but not
        // to its free ones.
        EXPECT_EQ(page<CopyProcWizardAssignControllerCncts>().segments()[0].free.count(), 0);
    });
}

// At the limit the page can neither offer a free interface nor number a new one. CHPID 41 would
// otherwise give a row, so an empty list shows that the whole segment was passed over.
TEST_F(CopyCnctsTest, ASegmentOfOneHundredTwentyEightInterfacesInUseListsNoRow)
{
    changeModel([&] {
        tagCA* ca = interfaces[0]->lpCuIntCA;
        tagHCHPID* holder = model.chpid(p1, 0x70, 0, kCnctsCncType);
        HChpid_bindToMachine(holder, HProc_machine(p1), false);
        cable(holder, interfaces[1]);
        // The rest in use below the holder's path as well (a path holds
        // fewer cable ends: the interfaces only name it above them).
        for (tagCUINT* cuInt : {interfaces[2], interfaces[3]})
            cmInt_setSuperObj(cuInt, holder->lpPath);
        // Four interfaces exist already, so counting from 4 brings the segment to exactly
        // COPYCNC_INTERFACES. Every added one is in use from the start, because a single free one
        // would bring the row back.
        for (int i = 4; i < COPYCNC_INTERFACES; ++i)
            cmInt_setSuperObj(cuInt_addToCA(ca, "X", -1, INTTYPE_SERIAL), holder->lpPath);
    });
    onSwitches(none, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_TRUE(page<CopyProcWizardAssignControllerCncts>().rows().empty());
        EXPECT_TRUE(sheet.visible(COPYCNC_IDC_CU_NO_ENTRIES));
    });
}

// Slots start out taken and become free by giveBack or append. When none is free, lowest() returns
// the number of slots, one past the last index, so callers must compare it with size() before
// using it.
TEST(CopyFreeSlots, TakingAndGivingBackKeepTheCountAndTheLowestFreeSlot)
{
    CopyFreeSlots slots(8);
    EXPECT_EQ(slots.lowest(), 8) << "none free";
    for (int slot : {5, 2, 7})
        slots.giveBack(slot);
    EXPECT_EQ(slots.count(), 3);
    EXPECT_EQ(slots.lowest(), 2);
    slots.take(2);
    EXPECT_EQ(slots.lowest(), 5) << "the next free above";
    slots.take(7);
    slots.take(5);
    EXPECT_EQ(slots.count(), 0);
    EXPECT_EQ(slots.lowest(), 8);
    slots.take(5);
    EXPECT_EQ(slots.count(), 0) << "a slot taken twice counts once";
    // The new slot is free at once and has the old size as its index: 8 slots become 9, and slot 8
    // is the lowest free one.
    slots.append();
    EXPECT_EQ(slots.size(), 9);
    EXPECT_EQ(slots.lowest(), 8);
    EXPECT_EQ(slots.count(), 1);
}

} // namespace
} // namespace maintest
