/*
 * Exercises the basic steps of the connect engine: joining and parting two interfaces, setting one
 * side of a joint alone, telling which way an interface faces, and naming it in a trace. The
 * fixture starts the object library in a logged unit of work and offers a cabinet panel of six
 * patchports, whose front and back are separate interfaces. Tests pass the lower interface first
 * and the upper one second, then read the neighbour pointers, direction flags, cables and orphan
 * list directly.
 */
#include "di/connect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "chain_fixture.h"
#include "di/cabinet.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/panel.h"
#include "di/switch.h"
#include "phys_model.h"
#include "support/test_window.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

class Connect : public kwbtest::ChainOn<kwbtest::PhysModelTest> {
protected:
    void SetUp() override
    {
        // The window comes first because the library is started with it, and for the same reason
        // it is destroyed last.
        window_ = kwbtest::makeTestWindow("Main");
        kwbtest::startObjs(window_);
        ChainOn::SetUp();
        // Every change below is logged: the tests run in a real unit.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        cab = cabinet_create("CAB", "", "", "", 1);
        cabinet_addPanel(cab, "P", 1, 6, CABINET_BUILTIN_FORMATS[0], "", true);
    }
    void TearDown() override
    {
        // The test's unit is closed before the model is torn down, and a null unit takes its
        // place.
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        ChainOn::TearDown();
        DestroyWindow(window_);
    }
    static void dropUnits()
    {
        // Work left in progress by the setup is finished first, so that the unit opened next holds
        // only what follows. With nothing pending the call does nothing.
        if (!undo_inProgressIsEmpty())
            undo_redoInProgressPrivate();
    }

    // The cast goes through void and checks no type, so callers must pass a record that really is
    // a physical object.
    static tagPHYSOBJ* phys(const void* record) { return static_cast<tagPHYSOBJ*>(const_cast<void*>(record)); }
    tagCONNECTOR* pp(int index) const
    {
        return panel_getPatchportByIndex(reinterpret_cast<tagPANEL*>(vla_get(cab->vlaPanels, 0)), index);
    }
    // The second value picks the side of the patchport: 0 is the front, 1 the back.
    ConnectionInterface front(int index) const { return {phys(pp(index)), 0}; }
    ConnectionInterface back(int index) const { return {phys(pp(index)), 1}; }
    static ConnectionInterface ci(const void* record) { return ConnectionInterface(phys(record)); }

    static std::string fmt(int32_t id, const std::string& a = "", const std::string& b = "",
                           const std::string& c = "", const std::string& d = "")
    {
        char text[RINGSTRING_SIZE];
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
        // The address also becomes the port number, and -1 is accepted for a socket without an
        // address, as the trace test uses it.
        tagDIRSOC* s = dirSoc_create(address, dir);
        s->lPortNum = address;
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
    // Looks for the pointer value itself; a negative index means that the object is not in the
    // list.
    static bool inOrphans(OCL list, const void* object) { return ocl_getIndex(list, reinterpret_cast<intptr_t>(object)) >= 0; }

    HWND window() const { return window_; }

    tagCABINET* cab = nullptr;
    HWND window_ = nullptr;
};

using Primitives = Connect;

TEST_F(Primitives, UpwardLinksSetOneDirectionFlagAndKeepBothWhileADownwardLinkStays)
{
    tagPATH* p = path();
    // The back of pp0 faces the path above, which sets SUPER_IS_BACK. Further down, pp1 is joined
    // by its front and gets SUB_IS_BACK.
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
    EXPECT_TRUE(isFacingUp(ci(cu))) << "without a link";
    connectObjs(ci(cu), back(0));
    EXPECT_FALSE(isFacingUp(ci(cu))) << "a link and no serial link";
    EXPECT_TRUE(isFacingDown(ci(cu)));
    // The downward link uses the back, so the front must face up although nothing is connected to
    // it yet.
    EXPECT_TRUE(isFacingUp(front(0))) << "the side without the downward link";
    EXPECT_TRUE(isFacingDown(back(0)));
}

TEST_F(Primitives, RemovingAnUpwardLinkDropsCableAndPermanenceADownwardLinkDoesNot)
{
    tagPATH* p = path();
    connectObjs(back(0), ci(p));
    connectObjs(front(1), front(0));
    // C0 belongs to the joint between pp0 and the path, C1 to the one between pp1 and pp0, as each
    // cable sits on the lower record.
    cabled(pp(0), "C0", 1);
    cabled(pp(1), "C1", 1);
    cmInt_setConnectionPermanent(pp(0), true);
    cmInt_setConnectionPermanent(pp(1), true);
    // This clears only the upper half of the joint between pp0 and pp1. Cable and flag on pp0
    // describe its joint to the path, so they must stay.
    setDownwardsConnection(front(0), {});
    EXPECT_NE(pp(0)->cm.lpCable, nullptr);
    EXPECT_TRUE(cmInt_isConnectionPermanent(pp(0)));
    // The lower half goes now, and with it C1 and the permanent flag, which described this very
    // joint.
    setUpwardsConnection(front(1), {});
    EXPECT_EQ(pp(1)->cm.lpCable, nullptr);
    EXPECT_FALSE(cmInt_isConnectionPermanent(pp(1)));
    EXPECT_EQ(pp(1)->wOrientation & CONNECTOR_ORIENTATION, 0) << "no link left";
}

TEST_F(Primitives, TheControllerIsAnOrphanExactlyWhileNoInterfaceIsConnected)
{
    tagCONTROLLER* c = twoSegments(false);
    tagPATH* p = path();
    connectObjs(ci(cuIntOf(c, 0)), ci(p));
    EXPECT_FALSE(inOrphans(getOCLPCuOrphans(), c));
    disconnectObjs(ci(cuIntOf(c, 0)), ci(p));
    EXPECT_TRUE(inOrphans(getOCLPCuOrphans(), c));
    // The second segment's interface is enough to take the controller off the list; it need not be
    // the one connected before.
    connectObjs(ci(cuIntOf(c, 1)), ci(p));
    EXPECT_FALSE(inOrphans(getOCLPCuOrphans(), c));
}

TEST_F(Primitives, TraceTextsOfSocketsAndPatchportSides)
{
    tagDIR* dir = director("6512");
    // The text gives the switch number, 1A by default, and the port address as two hex digits. An
    // address of -1 appears as NA.
    EXPECT_EQ(ciTraceText(ci(socket(dir, 0x05))), "DIRPORT:1A.05");
    EXPECT_EQ(ciTraceText(ci(socket(dir, -1))), "DIRPORT:1A.NA");
    EXPECT_EQ(ciTraceText({}), "(null interface)");
    const std::string name = front(0).getShortName();
    const size_t blank = name.find(' ');
    std::string expected = name;
    // The side goes in before the first blank of the short name, or at its end if it has none: "X
    // Y" would become "X.back Y".
    expected.insert(blank == std::string::npos ? name.size() : blank, ".back");
    EXPECT_EQ(ciTraceText(back(0)), expected);
}

} // namespace
