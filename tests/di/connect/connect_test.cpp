/*
 * Drives the connect engine, from single link operations up to whole connections, and checks
 * links, orientation flags, cables, permanence, serial links and orphan lists. Most tests use the
 * patchports of one cabinet panel and name a side by front(i) or back(i); in connectObjs the lower
 * partner comes first and the upper one second. Refused calls are listed in a table and go through
 * one common routine, which also compares the store before and after. The fixture opens a unit of
 * work in SetUp and backs it out in TearDown, so a test that ends the unit itself has to open
 * another.
 */
#include "di/connect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "chain_fixture.h"
#include "di/cabinet.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/panel.h"
#include "di/switch.h"
#include "objs/comp.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class Connect : public kwbtest::ChainOn<kwbtest::PhysModelTest> {
protected:
    void SetUp() override
    {
        window_ = kwbtest::makeTestWindow("Main");
        kwbtest::startObjs(window_);
        ChainOn::SetUp();
        // Every change below is logged: the tests run in a real unit.
        dropUnits();
        // The unit is opened before the cabinet is created, so TearDown backs out the cabinet
        // together with the changes of the test.
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        cab = cabinet_create("CAB", "", "", "", 1);
        cabinet_addPanel(cab, "P", 1, 6, CABINET_BUILTIN_FORMATS[0], "", true);
    }
    void TearDown() override
    {
        // The unit in progress is backed out before the base teardown runs. The window goes last,
        // because the object layer was started with it.
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        ChainOn::TearDown();
        DestroyWindow(window_);
    }

    static tagPHYSOBJ* phys(const void* record) { return static_cast<tagPHYSOBJ*>(const_cast<void*>(record)); }
    tagCONNECTOR* pp(int index) const
    {
        return panel_getPatchportByIndex(reinterpret_cast<tagPANEL*>(vla_get(cab->vlaPanels, 0)), index);
    }
    ConnectionInterface front(int index) const { return {phys(pp(index)), 0}; }
    ConnectionInterface back(int index) const { return {phys(pp(index)), 1}; }
    static ConnectionInterface ci(const void* record) { return ConnectionInterface(phys(record)); }

    static std::string fmt(int32_t id, const std::string& a = "", const std::string& b = "", const std::string& c = "",
                           const std::string& d = "")
    {
        char text[RINGSTRING_SIZE];
        // Four texts are passed whatever the message needs. Surplus arguments are ignored by
        // snprintf, so messages with fewer inserts can share this helper.
        std::snprintf(text, sizeof text, RingString(id), a.c_str(), b.c_str(), c.c_str(), d.c_str());
        return text;
    }
    // A serial CU interface of a controller of its own.
    tagCUINT* serialCuInt(bool linkage = false) { return cuIntOf(twoSegments(linkage), 0); }

    tagDIR* director(const char* type, const char* model = "1", uint32_t number = 0x1A)
    {
        tagDIR* dir = dir_saveNew();
        auto* sw = record<tagHSWITCH>(TYPE_HSWITCH);
        sw->ulSwitchNum = number;
        std::snprintf(sw->ulSwitchUnit, sizeof sw->ulSwitchUnit, "%s", type);
        std::snprintf(sw->ulSwitchModel, sizeof sw->ulSwitchModel, "%s", model);
        dir->lpHSwitch = sw;
        return dir;
    }
    static tagDIRSOC* socket(tagDIR* dir, int32_t address)
    {
        tagDIRSOC* s = dirSoc_create(address, dir);
        s->lPortNum = address;
        // The new socket's plug is made serial here, so connects between sockets, paths and CU
        // interfaces are not refused for their interface types.
        reinterpret_cast<tagCMINT*>(s->lpDirPL)->lInterfaceType = INTTYPE_SERIAL;
        return s;
    }
    static tagPATH* chpidPath(uint32_t type)
    {
        tagPATH* p = path();
        auto* chpid = record<tagHCHPID>(TYPE_HCHPID);
        chpid->ulType = type;
        chpid->lpPath = p;
        vla_append(p->vlaPathHChpids, reinterpret_cast<intptr_t>(chpid));
        return p;
    }
    static bool inOrphans(OCL list, const void* object)
    {
        return ocl_getIndex(list, reinterpret_cast<intptr_t>(object)) >= 0;
    }

    HWND window() const { return window_; }

    tagCABINET* cab = nullptr;
    HWND window_ = nullptr;
};

using Primitives = Connect;

TEST_F(Primitives, UpwardLinksSetOneDirectionFlagAndKeepBothWhileADownwardLinkStays)
{
    tagPATH* p = path();
    // The back of pp0 goes up to the path, which sets SUPER_IS_BACK and leaves the front as the
    // lower side. pp1 then goes up with its front, so its back is the lower side and SUB_IS_BACK
    // is set.
    connectObjs(back(0), ci(p));
    EXPECT_EQ(pp(0)->wOrientation & CONNECTOR_ORIENTATION, SUPER_IS_BACK);
    connectObjs(front(1), front(0));
    EXPECT_EQ(pp(1)->wOrientation & CONNECTOR_ORIENTATION, SUB_IS_BACK) << "front upwards";
    // Taking pp0 off the path leaves its downward link and both its flags.
    const uint16_t before = pp(0)->wOrientation;
    disconnectObjs(back(0), ci(p));
    EXPECT_EQ(pp(0)->wOrientation, before);
    EXPECT_EQ(pp(0)->lpUpper, nullptr);
    EXPECT_NE(pp(0)->lpLower, nullptr);
}

TEST_F(Primitives, FacingFollowsTheLinksAndTheSerialLink)
{
    EXPECT_FALSE(isFacingUp(front(0)));
    EXPECT_FALSE(isFacingDown(front(0)));
    EXPECT_FALSE(isFacingDown(back(0))) << "an isolated patchport faces neither way";
    tagCUINT* cu = serialCuInt();
    // A CU interface has one link field for both directions. Empty, it counts as facing up; filled
    // without a serial link, it is taken as facing down.
    EXPECT_TRUE(isFacingUp(ci(cu))) << "without a link";
    connectObjs(ci(cu), back(0));
    EXPECT_FALSE(isFacingUp(ci(cu))) << "a link and no serial link";
    EXPECT_TRUE(isFacingDown(ci(cu)));
    EXPECT_TRUE(isFacingUp(front(0))) << "the side without the downward link";
    EXPECT_TRUE(isFacingDown(back(0)));
}

TEST_F(Primitives, RemovingAnUpwardLinkDropsCableAndPermanenceADownwardLinkDoesNot)
{
    tagPATH* p = path();
    connectObjs(back(0), ci(p));
    connectObjs(front(1), front(0));
    // Cable and permanence are kept with the lower partner of a connection: C0 belongs to path -
    // pp0 and C1 to pp0 - pp1.
    cabled(pp(0), "C0", 1);
    cabled(pp(1), "C1", 1);
    cmInt_setConnectionPermanent(pp(0), true);
    cmInt_setConnectionPermanent(pp(1), true);
    // The downward side of pp0 has no part in C0, so clearing it leaves that cable alone. Clearing
    // the upward side of pp1 ends the connection that C1 describes, so cable and permanence go
    // with it.
    setDownwardsConnection(front(0), {});
    EXPECT_NE(pp(0)->cm.lpCable, nullptr);
    EXPECT_TRUE(cmInt_isConnectionPermanent(pp(0)));
    setUpwardsConnection(front(1), {});
    EXPECT_EQ(pp(1)->cm.lpCable, nullptr);
    EXPECT_FALSE(cmInt_isConnectionPermanent(pp(1)));
    EXPECT_EQ(pp(1)->wOrientation & CONNECTOR_ORIENTATION, 0) << "no link left";
}

TEST_F(Primitives, TheControllerIsAnOrphanExactlyWhileNoInterfaceIsConnected)
{
    tagCONTROLLER* c = twoSegments(false);
    tagPATH* p = path();
    // One connected interface takes the controller off the list, whichever segment it belongs to,
    // and losing the last one puts it back.
    connectObjs(ci(cuIntOf(c, 0)), ci(p));
    EXPECT_FALSE(inOrphans(getOCLPCuOrphans(), c));
    disconnectObjs(ci(cuIntOf(c, 0)), ci(p));
    EXPECT_TRUE(inOrphans(getOCLPCuOrphans(), c));
    connectObjs(ci(cuIntOf(c, 1)), ci(p));
    EXPECT_FALSE(inOrphans(getOCLPCuOrphans(), c));
}

TEST_F(Primitives, AUnitOfManyConnectsAndDisconnectsBacksOutToTheSameStoreAndOrphanList)
{
    // Each connect takes a controller off the middle of a long orphan list,
    // each disconnect puts one back at its end.
    constexpr int kControllers = 120;
    std::vector<tagCONTROLLER*> controllers;
    std::vector<tagPATH*> paths;
    for (int i = 0; i < kControllers; ++i) {
        controllers.push_back(twoSegments(false));
        paths.push_back(path(0x10 + i));
    }
    // Copies the values in list order, so the comparison at the end also notices an orphan that
    // came back in a different place.
    auto orphans = [] {
        std::vector<intptr_t> values;
        for (int32_t i = 0; i < ocl_size(getOCLPCuOrphans()); ++i)
            values.push_back(ocl_at(getOCLPCuOrphans(), i));
        return values;
    };
    const std::vector<intptr_t> before = orphans();
    backedOut([&] {
        // 7 and 120 have no common factor, so this visits each controller once but out of order:
        // 0, 7, 14 and so on to 119 for i = 17, then 6 for i = 18.
        for (int i = 0; i < kControllers; ++i)
            connectObjs(ci(cuIntOf(controllers[static_cast<size_t>((i * 7) % kControllers)], 0)),
                        ci(paths[static_cast<size_t>((i * 7) % kControllers)]));
        // Indices 0, 3, 6 and so on are disconnected again. These 40 must be back on the list, and
        // the other 80 must be off it.
        for (int i = 0; i < kControllers; i += 3)
            disconnectObjs(ci(cuIntOf(controllers[static_cast<size_t>(i)], 0)), ci(paths[static_cast<size_t>(i)]));
        for (int i = 0; i < kControllers; ++i)
            EXPECT_EQ(inOrphans(getOCLPCuOrphans(), controllers[static_cast<size_t>(i)]), i % 3 == 0) << i;
    });
    EXPECT_EQ(orphans(), before);
}

TEST_F(Primitives, ACrossbarSwitchIsAnOrphanExactlyWhileNoPortReachesAPath)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    tagPATH* p = path(0x30, INTTYPE_PARALLEL);
    tagPATH* q = path(0x31, INTTYPE_PARALLEL);
    connectObjs(ci(crossbar->lpPorts[0]), ci(p));
    EXPECT_FALSE(inOrphans(getOCLSwitchOrphans(), crossbar));
    connectObjs(ci(crossbar->lpPorts[1]), ci(q));
    disconnectObjs(ci(crossbar->lpPorts[0]), ci(p));
    EXPECT_FALSE(inOrphans(getOCLSwitchOrphans(), crossbar)) << "the other port still reaches a path";
    disconnectObjs(ci(crossbar->lpPorts[1]), ci(q));
    EXPECT_TRUE(inOrphans(getOCLSwitchOrphans(), crossbar));
}

TEST_F(Primitives, EveryOperationTracesItsNameAtTheEnginesNumber)
{
    imt_setlim(IMT_DEFAULT_LIMIT);
    tagPATH* p = path();
    connectObjs(back(0), ci(p));
    disconnectObjs(back(0), ci(p));
    connectPatchport(front(1), ci(p));
    std::vector<std::string> names;
    for (std::string line : kwbtest::imtLines()) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line counts only if it has both the number and the star marker. The text is kept from
        // the stars on, so what stands before them cannot disturb the comparison.
        if (line.find("(080000)") != std::string::npos && line.find("***** ") != std::string::npos)
            names.push_back(line.substr(line.find("***** ")));
    }
    // Connecting the patchport to the path inserts it first, then links it.
    const std::vector<std::string> expected{
        "***** connectObjs: ", "***** disconnectObjs: ", "***** insertPatchport: ", "***** connectObjs: "};
    ASSERT_GE(names.size(), expected.size());
    // Only the last four names are compared, since operations may have been traced before this
    // test made its calls.
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(expected.size()), names.end()),
              expected);
}

TEST_F(Primitives, TraceTextsOfSocketsAndPatchportSides)
{
    tagDIR* dir = director("6512");
    EXPECT_EQ(ciTraceText(ci(socket(dir, 0x05))), "DIRPORT:1A.05");
    EXPECT_EQ(ciTraceText(ci(socket(dir, -1))), "DIRPORT:1A.NA");
    EXPECT_EQ(ciTraceText({}), "(null interface)");
    const std::string name = front(0).getShortName();
    const size_t blank = name.find(' ');
    std::string expected = name;
    // The side is expected before the first blank of the front's name, or at the end if there is
    // none: a name like "A B" would become "A.back B".
    expected.insert(blank == std::string::npos ? name.size() : blank, ".back");
    EXPECT_EQ(ciTraceText(back(0)), expected);
}

// A refusal: the call with window and error text, the text it must give.
struct Refusal {
    // The call is made after the builder has returned, so the lambda must hold copies and no
    // references to the builder's locals.
    std::function<bool(HWND, LPSTR)> call;
    // An empty text stands for a refusal that shows no box and leaves the error text empty.
    std::string text;
    // Set for calls that have no parameter for an error text; expectRefused() then skips the round
    // with the buffer.
    bool windowOnly = false;
};

class Refusals;
// One row of the refusal table: builds its situation in a fresh model and
// names the call that must be refused there.
struct RefusalCase {
    const char* name;
    // The row holds only the recipe. The test body runs it on its own fixture, since no model
    // exists when the table is made.
    Refusal (Refusals::*build)();
};
void PrintTo(const RefusalCase& row, std::ostream* out)
{
    *out << row.name;
}

class Refusals : public Connect, public ::testing::WithParamInterface<RefusalCase> {
public:
    // Static and public, because the instantiation calls it without a fixture object.
    static std::vector<RefusalCase> table();

protected:
    // False each way, the text in the box and in the error text, nothing
    // shown (no box is scripted) without a window, and the store untouched.
    void expectRefused(const Refusal& r)
    {
        SCOPED_TRACE(r.text);
        // Noted after the situation has been built, so only a change made by the refused calls
        // themselves would show.
        StoreNote* note = comp_noteStore();
        {
            // This user ends with the block, before the one for the round with a window is
            // created, so the two do not overlap.
            kwbtest::ScriptedUser nobody;
            EXPECT_FALSE(r.call(nullptr, nullptr));
            if (!r.windowOnly) {
                char error[RINGSTRING_SIZE] = "";
                EXPECT_FALSE(r.call(nullptr, error));
                EXPECT_EQ(std::string(error), r.text);
            }
        }
        kwbtest::ScriptedUser user;
        if (!r.text.empty())
            user.answerBox(IDOK, {r.text, std::nullopt, MB_OK | MB_ICONWARNING});
        EXPECT_FALSE(r.call(window(), nullptr));
        // A scripted box that was not shown would still be pending. Without this check, a refusal
        // that forgot its message would pass.
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
    static Refusal patchport(ConnectionInterface source, ConnectionInterface target, std::string text)
    {
        return {[=](HWND hwnd, LPSTR error) { return doConnectPatchport(source, target, false, hwnd, error); },
                std::move(text)};
    }
    static Refusal physical(ConnectionInterface lower, ConnectionInterface upper, std::string text)
    {
        return {[=](HWND hwnd, LPSTR error) { return doConnectPhysically(lower, upper, -1, false, hwnd, error); },
                std::move(text)};
    }
    static Refusal sources(std::vector<ConnectionInterface> s, std::vector<ConnectionInterface> t, std::string text)
    {
        return {[=](HWND hwnd, LPSTR) { return canConnectPatchports(s, t, hwnd); }, std::move(text), true};
    }
    // path - pp(1) - cu: a complete serial connection.
    tagCUINT* completeThroughPp1(tagPATH* p)
    {
        tagCUINT* cu = serialCuInt();
        connectObjs(back(1), ci(p));
        connectObjs(ci(cu), front(1));
        return cu;
    }
    tagCUINT* parallelCuInt()
    {
        tagCUINT* cu = serialCuInt();
        // The type is changed while the interface is still loose, so no converter or serial link
        // has to be adapted.
        cu->cm.lInterfaceType = INTTYPE_PARALLEL;
        return cu;
    }
    // The first patchport side of a general box of its own.
    ConnectionInterface generalBoxSide(int index = 0)
    {
        // Created on first use and then kept, so further calls in the same test give sides of the
        // same box.
        if (box_ == nullptr) {
            box_ = generalBox_create("GB", "", "", 2, 1);
            cabinet_addPanel(box_, "P", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
        }
        return {phys(panel_getPatchportByIndex(reinterpret_cast<tagPANEL*>(vla_get(box_->vlaPanels, 0)), index)), 0};
    }
    Refusal chpidOnSwitch(uint32_t type, const char* switchType, const char* model)
    {
        tagHPROC* proc = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {proc});
        tagPATH* p = PhysModelTest::path(host.chpid(proc, 0x10, 0, type));
        // Path and socket are both serial, so the refusal has to come from the CHPID and switch
        // types and not from the interface types.
        p->lInterfaceType = INTTYPE_SERIAL;
        return physical(ci(socket(director(switchType, model), 1)), ci(p),
                        "The selected CHPID can not connect to the selected switch port.");
    }

    // Patchport connections.
    Refusal completesALogicalConnection()
    {
        // pp0 already hangs below the path. Joining its front to the loose CU interface would
        // complete a connection from path to controller, which a patchport connect must refuse.
        connectObjs(back(0), ci(path()));
        tagCUINT* loose = serialCuInt();
        return patchport(front(0), ci(loose), fmt(7330, front(0).getShortName(), ciLongName(ci(loose))));
    }
    Refusal notInstalled()
    {
        // The flag is set on the target pp2 and not on the source pp3, and the message must name
        // the target.
        pp(2)->wFlags |= 0x1;
        return patchport(front(3), front(2), fmt(7331, front(2).getShortName()));
    }
    Refusal toItself() { return patchport(front(3), back(3), fmt(7332)); }
    Refusal circular()
    {
        // pp3.back - pp4.front: pp4's back leads back to pp3.
        connectObjs(front(4), back(3));
        return patchport(front(3), back(4), fmt(7333, front(3).getShortName(), ciLongName(back(4))));
    }
    Refusal cabinetOntoParallel()
    {
        // The refusal depends on pp5 belonging to a cabinet: the side of a general box is accepted
        // on a parallel interface in TheRulesLetTheseThrough.
        tagCUINT* parallel = parallelCuInt();
        return patchport(front(5), ci(parallel), fmt(7334, ciLongName(ci(parallel))));
    }
    Refusal generalBoxOntoCrossbarPort()
    {
        return patchport(generalBoxSide(), ci(switch_saveNew(2, 2)->lpPorts[0]), "");
    }
    Refusal generalBoxTowardsCrossbarFarEnd()
    {
        // crossbar link - pp0 - parallel CU interface: the far end of the
        // CU interface's connection is the crossbar switch.
        tagSWITCH* crossbar = switch_saveNew(2, 2);
        addHead(crossbar->lpLinks[0], pp(0));
        // Makes the back the side towards the crossbar link, which leaves the front for the CU
        // interface.
        pp(0)->wOrientation = SUPER_IS_BACK;
        tagCUINT* parallel = parallelCuInt();
        connectObjs(ci(parallel), front(0));
        return patchport(generalBoxSide(), ci(parallel), "");
    }
    Refusal alreadyConnected()
    {
        tagCUINT* hanging = serialCuInt();
        // The CU interface hangs on pp2, where the chain ends. A patchport may enter a complete
        // connection, as a test of the Serial fixture shows, but not an open one like this.
        connectObjs(ci(hanging), front(2));
        const std::string name = ciLongName(ci(hanging));
        return patchport(front(0), ci(hanging), fmt(7335, front(0).getShortName(), name, name));
    }
    Refusal intoAPermanentConnection()
    {
        tagCUINT* cu = completeThroughPp1(path());
        // Only pp1 - cu is made permanent. This is the place where pp0 would go in, so the message
        // names the front of pp1 as the other partner.
        setConnectionPermanent(ci(cu), true);
        const std::string name = ciLongName(ci(cu));
        return patchport(front(0), ci(cu), fmt(7336, front(0).getShortName(), name, name, front(1).getShortName()));
    }
    Refusal theOneSourceAmongTheTargets() { return sources({front(0)}, {front(0)}, fmt(7338)); }
    // front(1) is both a source and a target. With more than one source, a different message is
    // expected than for the single source above.
    Refusal aSourceAmongTheTargets() { return sources({front(0), front(1)}, {back(2), front(1)}, fmt(7337)); }
    Refusal disconnectingAPermanentRun()
    {
        tagPATH* p = path();
        tagCUINT* cu = completeThroughPp1(p);
        setConnectionPermanent(ci(cu), true);
        // Both connections of pp1 have to be permanent for this refusal. With only one of them
        // permanent the disconnect goes through, as APatchportLeavesACompleteConnectionWhichCloses
        // shows.
        setConnectionPermanent(back(1), true);
        // Only the fixture is captured, and it outlives the call because both belong to the same
        // test.
        return {[this](HWND hwnd, LPSTR) { return disconnectPatchport(front(1), hwnd); },
                fmt(7339, front(1).getShortName(), back(1).getShortName(), ci(p).getShortName()), true};
    }

    // Physical connections.
    Refusal upperEndAlreadyConnected()
    {
        tagPATH* p = path();
        connectObjs(ci(serialCuInt()), ci(p));
        return physical(ci(serialCuInt()), ci(p), fmt(7343, ci(p).getShortName()));
    }
    Refusal physicallyToItself()
    {
        tagCUINT* cu = serialCuInt();
        return physical(ci(cu), ci(cu), fmt(7345, ci(cu).getShortName()));
    }
    Refusal parallelOntoIoc()
    {
        return physical(ci(parallelCuInt()), ci(path(0x20, INTTYPE_IOC)), fmt(7346, "parallel", "IOC"));
    }
    Refusal crossbarPortOntoCrossbarPort()
    {
        tagSWITCH* crossbar = switch_saveNew(2, 2);
        return physical(ci(crossbar->lpPorts[0]), ci(crossbar->lpPorts[1]),
                        fmt(7347, "crossbar port", "crossbar port"));
    }
    Refusal twoParallelCuInterfaces()
    {
        // The two types agree, so this is no type mismatch: the refusal rests on both ends being
        // CU interfaces that are not serial.
        return physical(ci(parallelCuInt()), ci(parallelCuInt()),
                        "Both interfaces must be serial in a controller-to-controller connection.");
    }
    Refusal ficonOntoEscon()
    {
        return physical(ci(socket(director("6512"), 1)), ci(socket(director("6536"), 1)),
                        "The selected switch ports can not be connected to each other.");
    }
    Refusal esconOntoFicon()
    {
        return physical(ci(socket(director("6536"), 1)), ci(socket(director("6512"), 1)),
                        "The selected switch ports can not be connected to each other.");
    }
    Refusal fcOnto6535() { return chpidOnSwitch(14, "6535", "1"); }
    // For this CHPID type the model decides on a 6535: model 3 is refused here and model 5 is
    // accepted in TheRulesLetTheseThrough. A 6536 is refused even with model 5.
    Refusal fcvOnto6535Model3() { return chpidOnSwitch(15, "6535", "3"); }
    Refusal fcvOnto6536() { return chpidOnSwitch(15, "6536", "5"); }

private:
    tagCABINET* box_ = nullptr;
};

std::vector<RefusalCase> Refusals::table()
{
    // The names become part of the test names, so they must be unique and made only of letters,
    // digits and underscores.
    return {
        {"CompletesALogicalConnection7330", &Refusals::completesALogicalConnection},
        {"NotInstalled7331", &Refusals::notInstalled},
        {"FrontToOwnBack7332", &Refusals::toItself},
        {"FurtherAlongTheChain7333", &Refusals::circular},
        {"CabinetPatchportOntoParallel7334", &Refusals::cabinetOntoParallel},
        {"GeneralBoxOntoACrossbarPortSilently", &Refusals::generalBoxOntoCrossbarPort},
        {"GeneralBoxTowardsACrossbarFarEndSilently", &Refusals::generalBoxTowardsCrossbarFarEnd},
        {"TargetAlreadyConnected7335", &Refusals::alreadyConnected},
        {"IntoAPermanentConnection7336", &Refusals::intoAPermanentConnection},
        {"TheOneSourceAmongTheTargets7338", &Refusals::theOneSourceAmongTheTargets},
        {"ASourceAmongTheTargets7337", &Refusals::aSourceAmongTheTargets},
        {"DisconnectingARunPermanentAllTheWay7339", &Refusals::disconnectingAPermanentRun},
        {"UpperEndAlreadyConnected7343", &Refusals::upperEndAlreadyConnected},
        {"ToItself7345", &Refusals::physicallyToItself},
        {"ParallelOntoIoc7346", &Refusals::parallelOntoIoc},
        {"CrossbarPortOntoCrossbarPort7347", &Refusals::crossbarPortOntoCrossbarPort},
        {"TwoParallelCuInterfaces", &Refusals::twoParallelCuInterfaces},
        {"A6512PortOntoA6536Port", &Refusals::ficonOntoEscon},
        {"A6536PortOntoA6512Port", &Refusals::esconOntoFicon},
        {"AnFcChpidOntoA6535", &Refusals::fcOnto6535},
        {"AnFcvChpidOntoA6535Model3", &Refusals::fcvOnto6535Model3},
        {"AnFcvChpidOntoA6536", &Refusals::fcvOnto6536},
    };
}

TEST_P(Refusals, IsFalseShownOrGivenAndChangesNothing)
{
    // The inner parentheses are needed, because a function call binds more tightly than the member
    // pointer operator.
    expectRefused((this->*GetParam().build)());
}

INSTANTIATE_TEST_SUITE_P(Connect, Refusals, ::testing::ValuesIn(Refusals::table()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// What the refusals' neighbours allow.
TEST_F(Connect, TheRulesLetTheseThrough)
{
    tagCUINT* parallel = cuIntOf(twoSegments(false), 0);
    parallel->cm.lInterfaceType = INTTYPE_PARALLEL;
    tagCABINET* box = generalBox_create("GB", "", "", 2, 1);
    tagPANEL* panel = cabinet_addPanel(box, "P", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    EXPECT_TRUE(canConnectPatchport({phys(panel_getPatchportByIndex(panel, 0)), 0}, ci(parallel), nullptr))
        << "a general box takes parallel cables";
    EXPECT_TRUE(canConnectPhysically(ci(socket(director("6512"), 1)), ci(socket(director("6512"), 2)), nullptr));

    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    const struct {
        uint32_t type;
        const char* switchType;
        const char* model;
    } allowed[] = {{14, "6512", "1"}, {15, "6535", "5"}};
    uint32_t next = 0x10;
    for (const auto& c : allowed) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.switchType + " " + c.model);
        tagPATH* p = PhysModelTest::path(host.chpid(proc, next++, 0, c.type));
        // Both CHPIDs go to the same processor, so next gives each row its own number, 0x10 and
        // then 0x11.
        p->lInterfaceType = INTTYPE_SERIAL;
        tagDIRSOC* s = socket(director(c.switchType, c.model), 1);
        EXPECT_TRUE(canConnectPhysically(ci(s), ci(p), nullptr));
        // The check is followed by the real connect, so a pair that the check accepts must also be
        // one the engine can join.
        connectPhysically(ci(s), ci(p));
        EXPECT_EQ(ci(s).getLogicalConnection(), ci(p));
    }
}

class Serial : public Connect {
protected:
    // path - pp0 - pp1 - cu, built through the entry points.
    tagCUINT* throughTwoPatchports(tagPATH* p)
    {
        tagCUINT* cu = serialCuInt();
        connectPatchport(front(0), ci(p));
        connectPatchport(front(1), back(0));
        // The CU interface is connected to the path and not to pp1. The engine follows the path's
        // chain to its open end by itself, so the interface lands below pp1.
        connectPhysically(ci(cu), ci(p));
        return cu;
    }
    static std::vector<tagHEADER*> members(const tagTAMBOLINK* link) { return elements<tagHEADER>(link->vlaMembers); }
};

TEST_F(Serial, PathTwoPatchportsAndACuInterfaceMakeOneSerialLink)
{
    tagPATH* p = path();
    tagCUINT* cu = throughTwoPatchports(p);
    ASSERT_NE(cu->cm.lpTamboLink, nullptr);
    // The members are listed from the path downwards. The patchports appear in the list, but only
    // the CU interface at the lower end holds the link.
    EXPECT_EQ(members(cu->cm.lpTamboLink), (std::vector<tagHEADER*>{hdr(p), hdr(pp(0)), hdr(pp(1)), hdr(cu)}));
    EXPECT_EQ(pp(0)->cm.lpTamboLink, nullptr);
    EXPECT_EQ(pp(1)->cm.lpTamboLink, nullptr);
    EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
    EXPECT_EQ(ci(p).getLogicalConnection(), ci(cu));

    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(doConnectPhysically(ci(cu), ci(p), -1, false, nullptr, nullptr)) << "already reached";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(Serial, DirectorSocketsTakeTheirPlugsFromTheConnection)
{
    tagDIR* dir = director("6512");
    tagDIRSOC* upper = socket(dir, 1);
    tagCUINT* cu = serialCuInt();
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(canConnectPhysically(ci(cu), ci(upper), nullptr));
    EXPECT_TRUE(canConnectPatchport(front(0), ci(upper), nullptr));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "a check changes no plug";
    connectPhysically(ci(cu), ci(upper));
    // A socket above a CU interface has to carry a director link, so the connect replaces the port
    // with which the socket was created.
    EXPECT_EQ(upper->lpDirPL->type, TYPE_DIRLINK);
    EXPECT_EQ(cu->cm.lpTamboLink != nullptr, true);

    tagDIRSOC* top = socket(director("6512", "1", 0x2B), 3);
    tagDIRSOC* chained = socket(dir, 2);
    const int32_t clears = dir_clearPortPortCacheCalls();
    // This query fills the cache with the answer no. If the connect did not clear it, the queries
    // after the connect would still get that answer.
    EXPECT_FALSE(dir_canConnectToDir(dir, top->lpDir)) << "the cache is built before the chain";
    connectPhysically(ci(chained), ci(top));
    EXPECT_EQ(top->lpDirPL->type, TYPE_DIRPORT);
    EXPECT_EQ(dir_clearPortPortCacheCalls(), clears + 1);
    EXPECT_TRUE(dir_canConnectToDir(dir, top->lpDir)) << "the next query sees the new chain";
    EXPECT_TRUE(dir_canConnectToDir(top->lpDir, dir));
    EXPECT_EQ(ci(chained).getLogicalConnection(), ci(top));
}

TEST_F(Serial, APatchportEntersANonPermanentCompleteConnection)
{
    tagPATH* p = path();
    tagCUINT* cu = serialCuInt();
    connectPatchport(front(1), ci(p));
    connectPhysically(ci(cu), ci(p));
    // The patchport goes in directly above the interface it is given, so path - pp1 - cu becomes
    // path - pp1 - pp3 - cu.
    connectPatchport(front(3), ci(cu));
    EXPECT_EQ(members(cu->cm.lpTamboLink), (std::vector<tagHEADER*>{hdr(p), hdr(pp(1)), hdr(pp(3)), hdr(cu)}));
    EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
}

TEST_F(Serial, JoiningTwoDownwardSidesReversesTheFreeSegmentFirst)
{
    tagPATH* p = path();
    connectPatchport(front(0), ci(p));
    connectPatchport(front(2), back(1)); // pp1 above pp2, hanging nowhere
    ASSERT_TRUE(isFacingDown(back(0)));
    ASSERT_TRUE(isFacingDown(back(2)));
    // Lanes no computation gives, to see them all given afresh.
    for (int i = 0; i < 3; ++i)
        pp(i)->lLogicalPos = 999;
    // Both sides face down, so they cannot be joined as they stand. The segment that hangs nowhere
    // is turned, pp1 - pp2 becoming pp2 - pp1, and then goes below pp0.
    connectPatchport(back(2), back(0));
    EXPECT_EQ(pp(0)->lpLower, hdr(pp(2)));
    EXPECT_EQ(pp(2)->lpLower, hdr(pp(1)));
    EXPECT_EQ(pp(1)->lpLower, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Neither the planted 999 nor 0 may be left, so the lanes were given anew, even for pp0,
        // which was not moved.
        EXPECT_NE(pp(i)->lLogicalPos, 999) << i;
        EXPECT_NE(pp(i)->lLogicalPos, 0) << i;
    }
}

TEST_F(Serial, BackingOutTheUnitLeavesTheStoreAsNoted)
{
    tagPATH* p = path();
    tagCUINT* cu = serialCuInt();
    // The model stays; the connect gets a unit of its own.
    dropUnits();
    // The fixture's unit has ended, so the back-out below undoes only the two connects and must
    // lead exactly to this note.
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    connectPatchport(front(0), ci(p));
    connectPhysically(ci(cu), ci(p));
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // A unit has to be in progress again, because TearDown backs one out.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

// Re-plugs of ends that already hang a patchport chain: the chain turns
// round with the end, and the cable and permanence of the end's own
// connection move to whichever record now carries it.
class Replug : public Connect {
protected:
    // pp1 - pp0 - end, built through the entry points: pp0's front on the
    // end, pp1's front on pp0's back. The end's connection carries "C0",
    // permanent, and pp0's connection to pp1 carries "C1".
    void hangChain(const ConnectionInterface& end)
    {
        // The chain rises from the end: the front of pp0 is joined to it, the front of pp1 to the
        // back of pp0, and the back of pp1 stays free.
        connectPatchport(front(0), end);
        connectPatchport(front(1), back(0));
        ASSERT_EQ(back(1).getDestinationInterface(), end);
        // While the chain lies above the end, the end is the lower partner and carries C0, and pp0
        // carries C1 for its connection to pp1. The pointers are kept to follow both cables
        // through the turn.
        c0 = cabled(end.getConnectionCmInt(), "C0", 1);
        setConnectionPermanent(end, true);
        c1 = cabled(back(0).getConnectionCmInt(), "C1", 1);
    }
    // end - pp0 - pp1 - lower, hanging downwards, with C0 (permanent) on
    // pp0 and C1 on pp1.
    void expectChainBelow(tagHEADER* top, tagHEADER* lower)
    {
        // After the turn the chain lies below the end, so the lower partners have changed: pp0
        // takes C0 and its permanence over from the end, and C1 moves from pp0 to pp1.
        EXPECT_EQ(pp(0)->lpUpper, top);
        EXPECT_EQ(pp(0)->lpLower, hdr(pp(1)));
        EXPECT_EQ(pp(1)->lpUpper, hdr(pp(0)));
        EXPECT_EQ(pp(1)->lpLower, lower);
        EXPECT_EQ(pp(0)->cm.lpCable, c0);
        EXPECT_TRUE(cmInt_isConnectionPermanent(pp(0)));
        EXPECT_EQ(pp(1)->cm.lpCable, c1);
        EXPECT_FALSE(cmInt_isConnectionPermanent(pp(1)));
    }
    static std::vector<tagHEADER*> members(const tagCMINT* end)
    {
        // An end without a serial link gives an empty list, so the comparison fails with a
        // readable difference instead of reading through null.
        return end->lpTamboLink == nullptr ? std::vector<tagHEADER*>{}
                                           : elements<tagHEADER>(end->lpTamboLink->vlaMembers);
    }

    void expectUpperSocketTurnsTheChainDown(const ConnectionInterface& lower, OBJTYPEID plugKind);

    tagCABLE* c0 = nullptr;
    tagCABLE* c1 = nullptr;
};

// A socket hanging the chain connected above a CU interface or a socket.
void Replug::expectUpperSocketTurnsTheChainDown(const ConnectionInterface& lower, OBJTYPEID plugKind)
{
    tagDIRSOC* upper = socket(director("6512"), 1);
    hangChain(ci(upper));
    // Counted after the chain has been hung, so only the connect itself is measured.
    const int32_t clears = dir_clearPortPortCacheCalls();
    connectPhysically(lower, ci(upper));

    tagHEADER* plug = upper->lpDirPL;
    ASSERT_EQ(plug->type, plugKind);
    // Read after the connect, because connecting can replace the plug of a socket and an earlier
    // pointer might be stale.
    tagHEADER* lowerEnd = hdr(lower.getConnectionObject());
    // A director link keeps a list of what hangs directly below it. Only pp0 may be in it, since
    // pp1 and the lower end are reached through pp0.
    if (plugKind == TYPE_DIRLINK) {
        EXPECT_EQ(elements<tagHEADER>(reinterpret_cast<tagDIRLINK*>(plug)->vlaSubs),
                  (std::vector<tagHEADER*>{hdr(pp(0))}));
    } else {
        // Chained: the port's one link field leads down to the patchport
        // that hangs below it.
        EXPECT_EQ(reinterpret_cast<tagDIRPORT*>(plug)->lpSuper, hdr(pp(0)));
        EXPECT_EQ(dir_clearPortPortCacheCalls(), clears + 1);
    }
    expectChainBelow(plug, lowerEnd);
    // The connection between pp1 and the lower end is new and has no cable; C0 and C1 stay with
    // the connections they belonged to.
    EXPECT_EQ(reinterpret_cast<tagCMINT*>(lowerEnd)->lpCable, nullptr);
    EXPECT_EQ(lower.getLogicalConnection(), ci(upper));
    EXPECT_EQ(ci(upper).getLogicalConnection(), lower);
    EXPECT_TRUE(ci(upper).isPermanentlyConnected());
    EXPECT_EQ(members(reinterpret_cast<tagCMINT*>(lowerEnd)),
              (std::vector<tagHEADER*>{plug, hdr(pp(0)), hdr(pp(1)), lowerEnd}));
}

TEST_F(Replug, AnUpperSocketHangingAChainBecomesADirectorLinkAboveACuInterface)
{
    expectUpperSocketTurnsTheChainDown(ci(serialCuInt()), TYPE_DIRLINK);
}

TEST_F(Replug, AnUpperSocketHangingAChainBecomesAChainedPortAboveASocket)
{
    // The lower end decides the plug: above another socket the upper one keeps a port, above a CU
    // interface it gets a director link.
    expectUpperSocketTurnsTheChainDown(ci(socket(director("6512", "1", 0x2B), 2)), TYPE_DIRPORT);
}

TEST_F(Replug, ASocketTakesBackItsUnchainedPortAndTheChainTurnsUpAgain)
{
    tagDIRSOC* s = socket(director("6512"), 1);
    hangChain(ci(s));
    // Kept to show that turning the chain down and up again restores the exact flags, not just the
    // direction.
    const uint16_t orientation0 = pp(0)->wOrientation;
    const uint16_t orientation1 = pp(1)->wOrientation;

    StoreNote* note = comp_noteStore();
    ciDirSoc_setGender(ci(s), TYPE_DIRPORT, false);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "plug and chained state unchanged";

    ciDirSoc_setGender(ci(s), TYPE_DIRLINK, false);
    ASSERT_EQ(s->lpDirPL->type, TYPE_DIRLINK);
    // The chain now hangs below the director link and is open at its bottom, so no lower end is
    // expected.
    expectChainBelow(s->lpDirPL, nullptr);
    EXPECT_EQ(ci(s).getConnectedInterface(), front(0));

    ciDirSoc_setGender(ci(s), TYPE_DIRPORT, false);
    auto* port = reinterpret_cast<tagDIRPORT*>(s->lpDirPL);
    ASSERT_EQ(hdr(port)->type, TYPE_DIRPORT);
    // The port is the lower partner again. It takes C0 and the permanence back from pp0, and C1
    // returns from pp1 to pp0.
    EXPECT_EQ(port->lpSuper, hdr(pp(0)));
    EXPECT_EQ(pp(0)->lpLower, hdr(port));
    EXPECT_EQ(pp(0)->lpUpper, hdr(pp(1)));
    EXPECT_EQ(pp(1)->lpLower, hdr(pp(0)));
    EXPECT_EQ(pp(1)->lpUpper, nullptr);
    EXPECT_EQ(port->cm.lpCable, c0);
    EXPECT_TRUE(cmInt_isConnectionPermanent(port));
    EXPECT_EQ(pp(0)->cm.lpCable, c1);
    EXPECT_EQ(pp(0)->wOrientation, orientation0);
    EXPECT_EQ(pp(1)->wOrientation, orientation1);
}

TEST_F(Replug, AnUpperCuInterfaceHangingAChainTurnsItDownToTheLowerOne)
{
    tagCUINT* upper = serialCuInt();
    hangChain(ci(upper));
    // The interface is linked to pp0 but has no serial link, which counts as facing down. The
    // lower interface is connected from this state.
    ASSERT_TRUE(isFacingDown(ci(upper)));
    tagCUINT* lower = serialCuInt();
    connectPhysically(ci(lower), ci(upper));

    EXPECT_EQ(upper->lpSuper, hdr(pp(0))) << "now the downward link";
    expectChainBelow(hdr(upper), hdr(lower));
    EXPECT_EQ(upper->cm.lpCable, nullptr);
    EXPECT_EQ(lower->cm.lpCable, nullptr);
    EXPECT_EQ(ci(lower).getLogicalConnection(), ci(upper));
    EXPECT_EQ(ci(upper).getLogicalConnection(), ci(lower));
    EXPECT_EQ(members(&lower->cm), (std::vector<tagHEADER*>{hdr(upper), hdr(pp(0)), hdr(pp(1)), hdr(lower)}));
}

TEST_F(Replug, ReversingACuInterfacesChainTwiceLeavesTheStoreAsNoted)
{
    tagCUINT* loose = serialCuInt();
    StoreNote* unconnected = comp_noteStore();
    reverseCuIntChain(ci(loose));
    EXPECT_EQ(comp_compareWithNote(unconnected), COMP_OK) << "nothing hangs on it";

    tagCUINT* cu = serialCuInt();
    hangChain(ci(cu));
    StoreNote* note = comp_noteStore();
    // The first call turns the chain below the CU interface and moves C0 to pp0. The second has to
    // restore links, flags, cables and permanence so exactly that the store equals the note.
    reverseCuIntChain(ci(cu));
    expectChainBelow(hdr(cu), nullptr);
    EXPECT_EQ(cu->cm.lpCable, nullptr);
    reverseCuIntChain(ci(cu));
    EXPECT_EQ(cu->cm.lpCable, c0);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

class Disconnect : public Connect {
protected:
    void TearDown() override
    {
        // The mode and the hints live outside the fixture and would reach into the next test, so
        // they are reset before the base teardown.
        setInMcfMismatchResolution(0);
        mcfDisconnectHints() = {};
        Connect::TearDown();
    }
    static std::vector<tagHEADER*> members(const tagTAMBOLINK* link) { return elements<tagHEADER>(link->vlaMembers); }
    void isolateHintedChain(bool resolving);
    static void expectLoose(const tagCONNECTOR* patchport)
    {
        // The orientation flags must go with the last link. They are kept while one link remains,
        // which the tests check separately.
        EXPECT_EQ(patchport->lpUpper, nullptr);
        EXPECT_EQ(patchport->lpLower, nullptr);
        EXPECT_EQ(patchport->wOrientation & CONNECTOR_ORIENTATION, 0);
        EXPECT_EQ(patchport->cm.lpCable, nullptr);
    }
};

TEST_F(Disconnect, APatchportComesOffTheEndOfAnOpenChain)
{
    tagPATH* p = path();
    connectPatchport(front(0), ci(p));
    connectPatchport(front(1), back(0));
    cabled(pp(1), "C1", 1);
    const uint16_t orientation = pp(0)->wOrientation;
    // The chain is taken apart from its lower end. pp1 loses its only link and becomes loose,
    // whereas pp0 keeps its flags until it comes off the path itself.
    EXPECT_TRUE(disconnectPatchport(front(1), nullptr));
    expectLoose(pp(1));
    EXPECT_EQ(pp(0)->lpLower, nullptr);
    EXPECT_EQ(pp(0)->wOrientation, orientation) << "still on the path";
    EXPECT_TRUE(disconnectPatchport(front(0), nullptr));
    expectLoose(pp(0));
    EXPECT_EQ(p->lConnCount, 0);
}

TEST_F(Disconnect, APatchportLeavesACompleteConnectionWhichCloses)
{
    tagPATH* p = path();
    tagCUINT* cu = serialCuInt();
    connectPatchport(front(0), ci(p));
    connectPatchport(front(1), back(0));
    connectPhysically(ci(cu), ci(p));
    // pp0 - pp1 is permanent, pp1 - cu is not: only the permanence of pp1's
    // own connection goes, and pp0 stays in.
    cabled(pp(1), "C1", 1);
    setConnectionPermanent(front(1), true);
    ASSERT_TRUE(cmInt_isConnectionPermanent(pp(1)));
    EXPECT_TRUE(disconnectPatchport(front(1), window()));
    expectLoose(pp(1));
    EXPECT_FALSE(cmInt_isConnectionPermanent(pp(1)));
    // The gap is closed by joining pp0 and the CU interface directly, and the serial link must
    // list path, pp0 and CU interface without pp1.
    EXPECT_EQ(pp(0)->lpLower, hdr(cu));
    EXPECT_EQ(cu->lpSuper, hdr(pp(0)));
    EXPECT_EQ(ci(cu).getLogicalConnection(), ci(p));
    EXPECT_EQ(members(cu->cm.lpTamboLink), (std::vector<tagHEADER*>{hdr(p), hdr(pp(0)), hdr(cu)}));
}

// path - pp0 - pp1 - pp2, open below pp2's back, hinted at that back while
// pp0 comes off the path.
void Disconnect::isolateHintedChain(bool resolving)
{
    tagPATH* p = path();
    connectPatchport(front(0), ci(p));
    connectPatchport(front(1), back(0));
    connectPatchport(front(2), back(1));
    ASSERT_TRUE(isFacingDown(back(2)));
    setInMcfMismatchResolution(resolving ? 1 : 0);
    // The first hint names the free back of pp2 at the bottom of the chain. It has to be set
    // before the disconnect, during which the chain may be turned.
    mcfDisconnectHints() = {back(2), {}};
    EXPECT_TRUE(disconnectPatchport(front(0), nullptr));
    EXPECT_TRUE(isPatchportChainIsolated(front(0)));
}

TEST_F(Disconnect, AnIsolatedChainKeepsItsWayOutsideMismatchResolution)
{
    isolateHintedChain(false);
    // The same hint is present but the mode is off, so pp0 stays at the top.
    EXPECT_FALSE(isFacingUp(back(2)));
    EXPECT_EQ(pp(0)->lpUpper, nullptr);
    EXPECT_EQ(pp(1)->lpUpper, hdr(pp(0)));
    EXPECT_EQ(pp(2)->lpLower, nullptr);
}

TEST_F(Disconnect, AnIsolatedChainTurnsToItsHintInMismatchResolution)
{
    isolateHintedChain(true);
    // The hinted side becomes the upper end: pp0 - pp1 - pp2 is now pp2 - pp1 - pp0, and the two
    // links of pp1 have changed places.
    EXPECT_TRUE(isFacingUp(back(2)));
    EXPECT_EQ(pp(2)->lpUpper, nullptr);
    EXPECT_EQ(pp(1)->lpUpper, hdr(pp(2)));
    EXPECT_EQ(pp(1)->lpLower, hdr(pp(0)));
    EXPECT_EQ(pp(0)->lpLower, nullptr);
}

TEST_F(Disconnect, AChainIsReversedOnItsHintOnlyWhenEveryConditionHolds)
{
    // pp0 - pp1 - pp2 hanging nowhere (front of pp0 and back of pp2 free),
    // pp3 loose, pp4 below a path.
    tagPATH* p = path();
    connectPatchport(front(1), back(0));
    connectPatchport(front(2), back(1));
    connectPatchport(front(4), ci(p));
    ASSERT_TRUE(isFacingUp(front(0)));
    ASSERT_TRUE(isFacingDown(back(2)));
    // Each row is meant to fail on the condition it names, so a condition that is no longer tested
    // shows up under its own text.
    const struct {
        const char* what;
        ConnectionInterface patchport, hint;
        bool resolving;
    } unchanged[] = {
        {"not resolving", back(2), back(2), false},
        {"no patchport side", ci(p), back(2), true},
        {"no patchport hint", back(2), ci(p), true},
        {"neither side connected", front(3), back(2), true},
        {"both sides connected", front(1), back(2), true},
        {"the chain has an end", back(4), back(2), true},
        {"the chain misses the hint", back(2), front(3), true},
        {"the hint faces up", back(2), front(0), true},
    };
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.what);
        setInMcfMismatchResolution(c.resolving ? 1 : 0);
        StoreNote* note = comp_noteStore();
        // The result 0 has to mean that nothing was touched, which is why the store is noted anew
        // for each row.
        EXPECT_EQ(ReverseChainOnHint(c.patchport, c.hint), 0);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    }
    setInMcfMismatchResolution(1);
    // Here the conditions hold together: pp0 has only its back connected, the chain has no end, it
    // contains pp2, and the hinted back of pp2 faces down.
    EXPECT_EQ(ReverseChainOnHint(front(0), back(2)), 1);
    EXPECT_TRUE(isFacingUp(back(2)));
    EXPECT_EQ(pp(2)->lpUpper, nullptr);
    EXPECT_EQ(pp(0)->lpLower, nullptr);
    EXPECT_EQ(pp(1)->lpUpper, hdr(pp(2)));
}

TEST_F(Connect, GetAllObjectsOfTypeAppendsTheLiveObjectsInPoolOrder)
{
    tagPATH* a = path(0x10);
    tagPATH* doomed = path(0x11);
    tagPATH* c = path(0x12);
    // The middle one of three paths is destroyed, so its place must be skipped without changing
    // the order of the other two.
    path_destroy(doomed);
    std::vector<tagHEADER*> objects{hdr(pp(0))};
    // The result is the size of the vector and not the number found: pp0 was already in it and two
    // paths are added, which gives 3. The second call adds nothing and still returns 3.
    EXPECT_EQ(getAllObjectsOfType(TYPE_PATH, objects), 3);
    EXPECT_EQ(objects, (std::vector<tagHEADER*>{hdr(pp(0)), hdr(a), hdr(c)}));
    EXPECT_EQ(getAllObjectsOfType(TYPE_LINK, objects), 3) << "no crossbar links";
}

} // namespace
