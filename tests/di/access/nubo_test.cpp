// Discovery's updates of the physical model: controllers split and renamed
// by the serials discovery reported, with one move record per CU moved; a
// CU moved into another controller with the strings and CU-interface
// connections only it uses, the controller it leaves deleted only when
// empty, a remote-copy CU left where it is; new units and devices placed.
#include "di/nubo.h"

#include <gtest/gtest.h>
#include <plat/text.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/find.h"
#include "di/hcuupd.h"
#include "di/hiterat.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "resync_fixture.h"
#include "support/imt_text.h"

namespace {

// Tests build controllers and CUs, call one of the discovery updates, and check where CUs, strings
// and connections ended up, which moves were recorded and what was traced. The collection of move
// records starts as null, is handed to the updates by address and is filled by them, so it
// accumulates over several calls until dropMoves frees it. The trace is read from a mark onward; a
// loop that checks its lines sets the mark again in each pass.
constexpr uint32_t kNuboFicon = 17; // a serial CHPID type

// Processor PA with its channel subsystem 0 supplies the CHPIDs for the tests that connect CU
// interfaces, and is the current view throughout.
class NuboUpdates : public kwbtest::ResyncTest {
protected:
    void SetUp() override
    {
        ResyncTest::SetUp();
        // Placing an unbound CU needs a controller type to match; without this default the
        // placement tests would find none.
        subsystp_createDefault();
        proc = host.proc("PA", true);
        host.cs(proc, 0);
        machine(MACHINE_STYLE_CORVELL, {proc});
        setCurrentView(proc);
        // Marked last, so that lines traced while the model is set up do not show among a test's
        // lines.
        traced.set();
    }
    void TearDown() override
    {
        dropMoves();
        ResyncTest::TearDown();
    }
    // As the wizard does: the records freed, then their collection.
    void dropMoves()
    {
        // Accepts null, so no guard is needed here. It frees the records but not the collection,
        // which has to go afterwards.
        Nubo_RecordDeleteEntries(moves);
        if (moves != nullptr)
            moves = ocl_del(moves);
    }
    // A controller of the name and serial, one adapter and one device
    // interface in each segment.
    static tagCONTROLLER* box(const char* name, const char* serial, int segments = 1)
    {
        tagCONTROLLER* made = controller(subsystem(), segments);
        lstrcpy(made->szName, name);
        lstrcpy(made->szSerial, serial);
        return made;
    }
    // The serial is what discovery reported for the CU and may differ from the one its controller
    // carries; that difference drives the updates.
    tagHCU* cuIn(tagCONTROLLER* at, uint32_t number, const char* serial = "", int seg = 0)
    {
        tagHCU* cu = host.cu(number, "3990");
        lstrcpy(cu->szCuSerial, serial);
        HCu_joinToSegment(cu, segment(at, seg));
        return cu;
    }
    // The caller frees the collection with ocl_del. It holds the CU pointers as integers and does
    // not own the CUs.
    static OCL list(std::initializer_list<tagHCU*> cus)
    {
        OCL made = ocl_new(4);
        // The result is taken back on each call because ocl_add returns the collection to go on
        // with.
        for (tagHCU* cu : cus)
            made = ocl_add(made, reinterpret_cast<intptr_t>(cu));
        return made;
    }
    // Compares addresses with the records present and reads nothing from the controller, so it can
    // be asked about one that a move has deleted.
    static bool live(const tagCONTROLLER* wanted)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
            if (record == &wanted->hdr)
                return true;
        return false;
    }
    // Copies the records, so the result stays usable when the collection is freed. A null
    // collection gives an empty vector.
    std::vector<NuboMove> records() const
    {
        std::vector<NuboMove> all;
        for (int32_t i = 0; moves != nullptr && i < ocl_size(moves); ++i)
            all.push_back(*reinterpret_cast<const NuboMove*>(ocl_at(moves, i)));
        return all;
    }
    // The discovery trace lines since the fixture was built, without their
    // source positions.
    std::vector<std::string> nuboLines() const
    {
        std::vector<std::string> lines;
        const std::vector<std::string> all = traced.linesSince();
        for (size_t i = 0; i < all.size(); ++i) {
            const size_t at = all[i].find("(120000) ");
            if (at == std::string::npos)
                continue;
            // The text starts after the first colon and blank behind the mark, so later colons in
            // the message survive, as in "HCU with updated serial number: 0300".
            std::string line = all[i].substr(all[i].find(": ", at) + 2);
            // A trailing carriage return would make every exact comparison of lines fail.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Gives the text by which trace lines refer to an object. It has to be taken before a move
    // that may delete the object.
    static std::string name(const void* object) { return nameObjectBarTextPtr(object); }
    // A string of the device, cabled to the segment's device interface.
    static tagHOS* stringOn(tagHDEV* device, tagSEGMENT* at) { return string({device}, devInt(at)); }
    // Lists segments in the order of the string's interfaces and skips unconnected ones, so a
    // string moved entirely shows its target alone.
    static std::vector<const tagSEGMENT*> segmentsOf(const tagHOS* hos)
    {
        std::vector<const tagSEGMENT*> found;
        for (int32_t k = 0; k < vla_size(hos->vlaHosInts); ++k) {
            const auto* hosInt = reinterpret_cast<const tagHOSINT*>(vla_get(hos->vlaHosInts, k));
            if (hosInt->lpDevInt != nullptr)
                found.push_back(hosInt->lpDevInt->lpDevIntDA->lpDASegment);
        }
        return found;
    }

    tagHPROC* proc = nullptr;
    // Stays null until a first move is recorded; several tests take null as proof that nothing was
    // noted.
    OCL moves = nullptr;
    kwbtest::ImtMark traced;
};

// S1, S1, S2: the controller keeps the S1 CUs and takes S1; the S2 CU goes
// to the controller of S2, or to a new one, and is the one CU recorded.
TEST_F(NuboUpdates, AControllerSplitsByTheSerialsItsCusReport)
{
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "a controller of S2 stands" : "no controller of S2");
        dropMoves();
        tagCONTROLLER* own = box(existing ? "BOX1" : "BOX3", "OLD");
        tagCONTROLLER* other = existing ? box("BOX2", "S2") : nullptr;
        // Names and numbers change with the pass because the model of the first pass is not taken
        // back.
        const uint32_t base = existing ? 0x100 : 0x200;
        tagHCU* first = cuIn(own, base, "S1");
        tagHCU* second = cuIn(own, base + 1, "S1");
        tagHCU* odd = cuIn(own, base + 2, "S2");
        OCL changed = list({first, second, odd});
        EXPECT_EQ(resync_updateNuboSerials(changed, &moves), 0);
        ocl_del(changed);
        EXPECT_STREQ(own->szSerial, "S1");
        EXPECT_EQ(HCu_findController(first), own);
        EXPECT_EQ(HCu_findController(second), own);
        const tagCONTROLLER* landed = HCu_findController(odd);
        ASSERT_NE(landed, nullptr);
        EXPECT_NE(landed, own);
        EXPECT_STREQ(landed->szSerial, "S2");
        if (existing) {
            EXPECT_EQ(landed, other);
        }
        const std::vector<NuboMove> made = records();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].lpHCu, odd);
        // A record keeps the controllers as texts, so the comparison is by name.
        EXPECT_STREQ(made[0].szOldController, own->szName);
        EXPECT_STREQ(made[0].szNewController, landed->szName);
    }
}

// A CU the collection records already keeps its one record, and a CU named
// twice or detached by an earlier controller is handled once.
TEST_F(NuboUpdates, AMovedCuKeepsItsOneRecordWhateverTheListRepeats)
{
    tagCONTROLLER* own = box("BOX1", "OLD");
    tagCONTROLLER* other = box("BOX2", "S2");
    tagCONTROLLER* earlier = box("BOX4", "OLD4");
    std::vector<tagHCU*> cus;
    // Every fourth CU, from index 3 to 39, reports S2: ten CUs to move and thirty that stay.
    for (uint32_t i = 0; i < 40; ++i)
        cus.push_back(cuIn(own, 0x100 + i, i % 4 == 3 ? "S2" : "S1"));
    // Plants a record for a CU before the update runs, with BOX4 as its old controller and no new
    // one.
    Nubo_noteMove(&moves, cus[3], earlier, nullptr);
    // Together with the loop below, cus[3] is listed three times and cus[0] and cus[7] twice each.
    OCL changed = list({cus[3], cus[0], cus[3], cus[7]});
    for (tagHCU* cu : cus)
        changed = ocl_add(changed, reinterpret_cast<intptr_t>(cu));
    EXPECT_EQ(resync_updateNuboSerials(changed, &moves), 0);
    ocl_del(changed);
    const std::vector<NuboMove> made = records();
    ASSERT_EQ(made.size(), 10u);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].lpHCu, cus[4 * i + 3]) << i;
        // Holds for the planted record too: the real move replaced BOX4 by BOX1 in it instead of
        // adding a second record.
        EXPECT_STREQ(made[i].szOldController, own->szName) << i;
        EXPECT_STREQ(made[i].szNewController, other->szName) << i;
        EXPECT_EQ(HCu_findController(cus[4 * i + 3]), other) << i;
    }
    EXPECT_STREQ(own->szSerial, "S1");
}

TEST_F(NuboUpdates, ControllersWhoseCusAgreeTakeTheirSerialAndRecordNothing)
{
    tagCONTROLLER* own = box("BOX1", "OLD");
    tagCONTROLLER* second = box("BOX2", "OLD2");
    tagHCU* a = cuIn(own, 0x100, "NEW1");
    tagHCU* b = cuIn(own, 0x101, "NEW1");
    // A second controller in the same call: each one takes the serial of its own CUs, NEW1 and
    // NEW2.
    tagHCU* c = cuIn(second, 0x200, "NEW2");
    OCL changed = list({a, b, c});
    EXPECT_EQ(resync_updateNuboSerials(changed, &moves), 0);
    ocl_del(changed);
    EXPECT_STREQ(own->szSerial, "NEW1");
    EXPECT_STREQ(second->szSerial, "NEW2");
    EXPECT_EQ(moves, nullptr) << "no move record";
    EXPECT_EQ(HCu_findController(b), own);
}

// A changed CU found unbound is placed first; one that no controller type
// takes is skipped, where it ended the program.
TEST_F(NuboUpdates, AnUnboundChangedCuIsPlacedOrSkipped)
{
    // The placeable pass must come first, because the other one alters the default controller type
    // and nothing restores it within the test.
    for (bool placeable : {true, false}) {
        SCOPED_TRACE(placeable ? "a controller of its serial" : "no controller type");
        traced.set();
        dropMoves();
        tagCONTROLLER* at = box("BOX7", placeable ? "S7" : "S8");
        cuIn(at, placeable ? 0x700 : 0x800, placeable ? "S7" : "S8");
        // With this unit type the default no longer matches a 3990. It is changed after the box is
        // built, so that the loose CU alone meets it.
        if (!placeable)
            lstrcpy(subsystp_find(SUBSYSTP_DEFAULT_NAME)->szUnitType, "Damaged");
        tagHCU* loose = host.cu(placeable ? 0x701 : 0x801, "3990");
        lstrcpy(loose->szCuSerial, placeable ? "S7" : "S9");
        OCL changed = list({loose});
        EXPECT_EQ(resync_updateNuboSerials(changed, &moves), 0);
        ocl_del(changed);
        EXPECT_EQ(HCu_findController(loose), placeable ? at : nullptr);
        // A first placement is not a move, so even the placed CU leaves no record.
        EXPECT_EQ(moves, nullptr);
        const std::vector<std::string> lines = nuboLines();
        ASSERT_FALSE(lines.empty());
        // The line comes first in both passes, as it reports the state found and not the outcome
        // of the placement.
        EXPECT_EQ(lines.front(), std::string("unexpected: existing (?) HCU ") + (placeable ? "0701" : "0801") +
                                     " is not bound to a controller!");
    }
}

// The dummy is the first of the sequence no CU of the controller carries,
// the last letter counting fastest with a carry into the one before.
TEST_F(NuboUpdates, TheDummySerialIsTheFirstOfTheSequenceNoCuCarries)
{
    // The third case has b taken and a free, and gives a: the search starts at the beginning and
    // does not continue after the highest serial in use.
    const struct {
        std::vector<std::string> serials;
        const char* dummy;
    } cases[] = {
        {{}, "aaaaaaaaaa"},
        {{"aaaaaaaaaa"}, "aaaaaaaaab"},
        {{"aaaaaaaaab"}, "aaaaaaaaaa"},
        {{"aaaaaaaaaa", "aaaaaaaaab", "aaaaaaaaac"}, "aaaaaaaaad"},
    };
    // Runs on over the controllers so that CU numbers stay distinct.
    uint32_t number = 0x100;
    for (const auto& c : cases) {
        tagCONTROLLER* at = box("BOX", "");
        for (const std::string& serial : c.serials)
            cuIn(at, number++, serial.c_str());
        char dummy[NUBO_DUMMY_SERIAL_SIZE];
        Nubo_dummySerial(at, dummy);
        EXPECT_STREQ(dummy, c.dummy);
    }
    tagCONTROLLER* full = box("FULL", "");
    // Twenty-six CUs take each last letter from a to z, so the search has to step the letter
    // before it.
    for (char last = 'a'; last <= 'z'; ++last)
        cuIn(full, number++, (std::string("aaaaaaaaa") + last).c_str());
    char dummy[NUBO_DUMMY_SERIAL_SIZE];
    Nubo_dummySerial(full, dummy);
    EXPECT_STREQ(dummy, "aaaaaaaaba") << "z rolls over with a carry";
}

// The only CU of its controller on a string takes the string to the target
// segment; a string it shares with another CU of the source segment stays
// there and is also connected to the target.
TEST_F(NuboUpdates, AMovedCuTakesItsOwnStringAndSharesTheOther)
{
    tagCONTROLLER* source = box("SRC", "X");
    // A second device interface, so that each of the two strings can be cabled to one of its own.
    devInt_addToDA(first<tagDA>(segment(source, 0)->vlaDAs), "D2");
    tagCONTROLLER* target = box("TGT", "Y");
    tagHCU* moved = cuIn(source, 0x100);
    tagHCU* staying = cuIn(source, 0x101);
    tagHDEV* own = host.dev(0x1000u << 16);
    tagHDEV* shared = host.dev(0x1100u << 16);
    ASSERT_EQ(HObjs_link(moved, own), 0);
    ASSERT_EQ(HObjs_link(moved, shared), 0);
    // This link makes the second device, and with it the second string, common to both CUs.
    ASSERT_EQ(HObjs_link(staying, shared), 0);
    tagHOS* ownString = stringOn(own, segment(source, 0));
    tagDA* da = first<tagDA>(segment(source, 0)->vlaDAs);
    // Index 1 is the interface added above as D2; index 0 already carries the other string.
    tagHOS* sharedString = string({shared}, reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 1)));
    EXPECT_EQ(resync_moveHCuToController(moved, target, &moves), 0);
    EXPECT_EQ(HCu_findController(moved), target);
    EXPECT_EQ(segmentsOf(ownString), (std::vector<const tagSEGMENT*>{segment(target, 0)}));
    // The source connection is kept for the staying CU, and the target is added behind it.
    EXPECT_EQ(segmentsOf(sharedString), (std::vector<const tagSEGMENT*>{segment(source, 0), segment(target, 0)}));
    EXPECT_TRUE(live(source)) << "it keeps a CU and a string";
    const std::vector<std::string> lines = nuboLines();
    // Searched for instead of compared as a whole list, since the lines of the move itself are
    // checked in the next test.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "controller (SRC) still has HCUs, cannot delete"), lines.end());
    const std::vector<NuboMove> made = records();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_STREQ(made[0].szOldController, "SRC");
    EXPECT_STREQ(made[0].szNewController, "TGT");
}

// Every step is traced, in order; the controller left empty is deleted
// without a trace of its own.
TEST_F(NuboUpdates, EveryStepOfAMoveIsTraced)
{
    tagCONTROLLER* source = box("SRC", "X");
    tagCONTROLLER* target = box("TGT", "Y");
    tagHCU* moved = cuIn(source, 0x100);
    tagHDEV* device = host.dev(0x1000u << 16);
    ASSERT_EQ(HObjs_link(moved, device), 0);
    tagHOS* hos = stringOn(device, segment(source, 0));
    // Names are taken before the move, because the source segment goes away with its controller.
    const std::string from = name(segment(source, 0));
    const std::string to = name(segment(target, 0));
    const std::string str = name(hos);
    EXPECT_EQ(resync_moveHCuToController(moved, target, &moves), 0);
    // An exact comparison, so an extra line, for instance one for the deletion, would fail here.
    EXPECT_EQ(nuboLines(),
              (std::vector<std::string>{
                  "string (" + str + ") connected to HCU 0100: must connect to target segment (" + to + ")",
                  "disconnect HOSINT 0 of string (" + str + ") from source segment (" + from + ")",
                  "examine connections of HCU 0100",
              }));
    EXPECT_FALSE(live(source)) << "nothing was left in it";
    // The CU is already in the target, so the call succeeds without doing anything and the record
    // count below stays at 1.
    EXPECT_EQ(resync_moveHCuToController(moved, target, &moves), 0) << "into its own controller: nothing";
    EXPECT_EQ(records().size(), 1u);
}

// A CU interface only the moved CU uses takes its connection, cable and
// permanence along; one another CU of the segment uses stays.
TEST_F(NuboUpdates, AConnectionOnlyTheMovedCuUsesMovesWithItsCableAndPermanence)
{
    tagCONTROLLER* source = box("SRC", "X");
    // A second CU interface, so that each of the two CHPID paths gets one of its own.
    cuInt_addToCA(first<tagCA>(segment(source, 0)->vlaCAs), "B", 0, 2);
    tagCONTROLLER* target = box("TGT", "Y");
    tagHCU* moved = cuIn(source, 0x100);
    tagHCU* staying = cuIn(source, 0x101);
    tagHCHPID* alone = host.chpid(proc, 0x10, 0, kNuboFicon);
    tagHCHPID* both = host.chpid(proc, 0x11, 0, kNuboFicon);
    // CHPID 10 serves the moved CU alone, while 11 serves both CUs; that decides which connection
    // can move.
    host.cuChpid(moved, alone);
    host.cuChpid(moved, both);
    host.cuChpid(staying, both);
    tagCA* ca = first<tagCA>(segment(source, 0)->vlaCAs);
    auto* onAlone = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    auto* onBoth = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 1));
    ASSERT_TRUE(cmInt_connectPhysically(&onAlone->cm, reinterpret_cast<tagPHYSOBJ*>(path(alone)), -1, nullptr));
    ASSERT_TRUE(cmInt_connectPhysically(&onBoth->cm, reinterpret_cast<tagPHYSOBJ*>(path(both)), -1, nullptr));
    tagCABLE* cable = cable_saveNew("CAB1", CABLE_MM_JUMPER, "");
    // Cable and permanence are not set on the CU interface directly but on the interface that
    // ConnectionInterface names as carrying the connection.
    tagCMINT* carrier = ConnectionInterface(onAlone).getConnectionCmInt();
    cable_assign(cable, carrier);
    cmInt_setConnectionPermanent(carrier, true);
    EXPECT_EQ(resync_moveHCuToController(moved, target, &moves), 0);
    EXPECT_EQ(cmInt_logSuper(onAlone), nullptr);
    // Moving this one would cut CU 0101 off from CHPID 11.
    EXPECT_EQ(cmInt_logSuper(onBoth), &both->lpPath->hdr) << "shared with CU 0101";
    // Which interface of the target takes over is not prescribed, so it is found by the path it
    // now leads to.
    tagCUINT* taker = nullptr;
    const tagCA* into = first<tagCA>(segment(target, 0)->vlaCAs);
    for (int32_t k = 0; k < vla_size(into->vlaCuInts); ++k) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(vla_get(into->vlaCuInts, k));
        if (cmInt_logSuper(cuInt) == &alone->lpPath->hdr)
            taker = cuInt;
    }
    ASSERT_NE(taker, nullptr) << "the target segment took the connection";
    const ConnectionInterface taken(taker);
    // The same cable record is expected, carried over and not replaced by a new one.
    EXPECT_EQ(taken.getConnectionCable(), cable);
    EXPECT_TRUE(taken.isPermanentlyConnected());
    const std::vector<std::string> lines = nuboLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "CuInt (" + name(onBoth) + ") also connected to HCU 0101, cannot reconnect"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "Nubo_Reconnect: move connection of CUINT (" + name(onAlone) + ") to CUINT (" + name(taker) + ")"),
        lines.end());
}

TEST_F(NuboUpdates, ARemoteCopyCuDoesNotMove)
{
    for (bool asSource : {true, false}) {
        SCOPED_TRACE(asSource ? "source" : "target");
        traced.set();
        tagCONTROLLER* own = box("SRC", "X");
        tagCONTROLLER* peer = box("PEER", "Z");
        tagCONTROLLER* target = box("TGT", "Y");
        tagHCU* cu = cuIn(own, asSource ? 0x100 : 0x200);
        tagHCU* other = cuIn(peer, asSource ? 0x101 : 0x201);
        // The link is created on the target CU of the copy pair and joined to the source CU
        // afterwards. The pass decides which role the CU to be moved plays; its partner sits in
        // PEER.
        tagCUINTCU* link = cuIntCu_create(cuInt(segment(own, 0)), (asSource ? other : cu)->lpCtrlunit);
        cuIntCu_joinToSourceCu(link, (asSource ? cu : other)->lpCtrlunit);
        // Refusing is not an error: the call returns 0 and the trace line gives the reason.
        EXPECT_EQ(resync_moveHCuToController(cu, target, &moves), 0);
        EXPECT_EQ(HCu_findController(cu), own);
        EXPECT_EQ(moves, nullptr);
        EXPECT_EQ(nuboLines(), (std::vector<std::string>{asSource ? "HCU 0100 is TWIL source, can't move"
                                                                  : "HCU 0200 is TWIL target, can't move"}));
    }
}

// Description-file data can leave a discovered CU unplaced: it is passed by.
TEST_F(NuboUpdates, AnUnboundCuIsLeftOutWithATraceLine)
{
    tagCONTROLLER* target = box("TGT", "Y");
    // Created but not joined to a segment, so it has no control unit object and no controller.
    tagHCU* cu = host.cu(0x300, "3990");
    EXPECT_EQ(resync_moveHCuToController(cu, target, &moves), 0);
    EXPECT_EQ(cu->lpCtrlunit, nullptr);
    EXPECT_EQ(moves, nullptr);
    OCL updated = list({cu});
    // The same CU now comes in as an updated one through the joining step, which must pass it by
    // as well. The two null arguments leave the other inputs empty.
    EXPECT_EQ(Hcu_Nubo_join_controllers(nullptr, updated, nullptr, &moves), 0);
    ocl_del(updated);
    // The first line stems from the direct move, the other two from the joining step.
    EXPECT_EQ(nuboLines(), (std::vector<std::string>{"HCU 0300 is not bound to a controller, can't move",
                                                     "HCU with updated serial number: 0300",
                                                     "HCU 0300 is in no controller, left out"}));
}

// A controller with anything left in it stays, traced by its name.
TEST_F(NuboUpdates, AControllerIsDeletedOnlyWhenNothingIsLeftInIt)
{
    tagCONTROLLER* target = box("TGT", "Y");
    // Each case leaves one kind of thing behind besides the CU that moves away, so each reason for
    // keeping the controller is met by itself.
    const struct {
        const char* what;
        std::function<void(tagCONTROLLER*)> leave;
        const char* line;
    } cases[] = {
        {"a CU", [&](tagCONTROLLER* c) { cuIn(c, 0x1FF); }, "controller (SRC) still has HCUs, cannot delete"},
        {"a string", [&](tagCONTROLLER* c) { string({}, devInt(segment(c, 0))); },
         "controller (SRC) still has connected device strings, cannot delete"},
        {"a connected CU interface",
         [&](tagCONTROLLER* c) {
             // The connection is made to the CHPID's path, with no CU using it, so the move does
             // not take it along.
             tagHCHPID* chpid = host.chpid(proc, 0x30, 0, kNuboFicon);
             ASSERT_TRUE(cmInt_connectPhysically(&cuInt(segment(c, 0))->cm, reinterpret_cast<tagPHYSOBJ*>(path(chpid)),
                                                 -1, nullptr));
         },
         "controller (SRC) still has connected CUINTs, cannot delete"},
    };
    uint32_t number = 0x100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        traced.set();
        // A new source for each case, since the one before survives by design.
        tagCONTROLLER* source = box("SRC", "X");
        tagHCU* cu = cuIn(source, number++);
        c.leave(source);
        EXPECT_EQ(resync_moveHCuToController(cu, target, &moves), 0);
        EXPECT_TRUE(live(source));
        const std::vector<std::string> lines = nuboLines();
        ASSERT_FALSE(lines.empty());
        // The refusal is the last line, as the deletion is tried after the move's own steps.
        EXPECT_EQ(lines.back(), c.line);
    }
}

TEST_F(NuboUpdates, MoveRecordsHoldOnePerCuWithNamesCutToTheirTexts)
{
    EXPECT_EQ(Nubo_RecordDeleteEntries(nullptr), 0);
    OCL empty = ocl_new(1);
    // A null and an empty collection both count as zero entries freed.
    EXPECT_EQ(Nubo_RecordDeleteEntries(empty), 0);
    ocl_del(empty);
    // Sixteen characters, which a record has to hold in full.
    tagCONTROLLER* from = box("SIXTEEN-CHARS-AB", "X");
    tagCONTROLLER* to = box("T", "Y");
    tagHCU* cu = cuIn(from, 0x100);
    Nubo_noteMove(&moves, cu, from, nullptr);
    // The second call for the same CU fills in the new controller of the first record, so one
    // record remains.
    Nubo_noteMove(&moves, cu, from, to);
    const std::vector<NuboMove> made = records();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_STREQ(made[0].szOldController, "SIXTEEN-CHARS-AB");
    EXPECT_STREQ(made[0].szNewController, "T");
    // Returns the number of records freed; the collection itself is still there and is deleted
    // next.
    EXPECT_EQ(Nubo_RecordDeleteEntries(moves), 1);
    moves = ocl_del(moves);
}

TEST_F(NuboUpdates, NewUnitsArePlacedAndAcknowledged)
{
    tagHCU* cu = host.cu(0x100, "3990");
    markAdded(cu);
    OCL defined = list({cu});
    EXPECT_EQ(resync_placeNuboHCus(defined), 0);
    ocl_del(defined);
    // The test builds no controller, so this one was created by the placement from the default
    // type.
    EXPECT_NE(HCu_findController(cu), nullptr);
    EXPECT_EQ(cu->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0);
}

// A device no string type takes stays unbound with a trace line, its
// addition acknowledged like the placed one's.
TEST_F(NuboUpdates, NewDevicesArePlacedInStringsOrSkipped)
{
    // The pass without a type must come first, because the type made in the other pass stays.
    for (bool withType : {false, true}) {
        SCOPED_TRACE(withType ? "a string type fits" : "no string type");
        if (withType)
            stringtp_createDefault();
        tagCONTROLLER* at = box("BOX", "X");
        tagHCU* cu = cuIn(at, withType ? 0x100 : 0x200);
        tagHDEV* device = host.dev((withType ? 0x1000u : 0x2000u) << 16);
        ASSERT_EQ(HObjs_link(cu, device), 0);
        markAdded(device);
        OCL devices = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(device));
        OCL pairs = nullptr;
        // The pair tells the update which CU the device was newly linked to; the link itself is
        // already in the model.
        newLink(pairs, device, cu);
        EXPECT_EQ(resync_processNuboHDevs(devices, pairs), 0);
        ocl_del(devices);
        ocl_del(pairs);
        // Checked in both passes: a device left unbound must not be reported as newly added again.
        EXPECT_EQ(device->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0);
        if (withType) {
            // Stops the test here on failure, because the next check follows this pointer to the
            // string.
            ASSERT_NE(device->lpDevice, nullptr);
            EXPECT_EQ(segmentsOf(device->lpDevice->lpUnit->lpHos), (std::vector<const tagSEGMENT*>{segment(at, 0)}))
                << "cabled to its CU";
        } else {
            EXPECT_EQ(device->lpDevice, nullptr);
        }
    }
}

} // namespace
