/*
 * Checks what goes and what stays when a host object is unbound from its physical counterpart, a
 * parent is emptied of its children, or a controller changes its subsystem. The tests build a
 * model through the binders, run the unbinder or deleter, and then look at liveness, the parent's
 * array and the pointers between both sides. Where a refusal is wanted, failDeletion names which
 * deletion is to fail, so that the half-finished state can be examined. The director tests share a
 * fixture with an internal controller and its string.
 */
#include "di/unbinders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delete_fixture.h"
#include "di/connect.h"
#include "di/deleters.h"
#include "di/dirsoc.h"
#include "di/emptying.h"
#include "di/find.h"

namespace {

using kwbtest::DeleteTest;

class Unbinders : public DeleteTest {};

TEST_F(Unbinders, AGuardedEmptyingStopsAtTheSecondChildsRefusalWithTheFirstGone)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagVIEW* view = proc->lpView;
    std::vector<tagLPAR*> lpars;
    for (const char* name : {"LP01", "LP02", "LP03"})
        lpars.push_back(HPart_bindToNewLpar(host.part(proc, name, 0, 1), view));
    failDeletion(2);
    EXPECT_FALSE(view_deleteLpars(window(), view));
    EXPECT_FALSE(isLive(lpars[0]));
    // The refusing partition keeps its place in the view, and so does the one never tried. The
    // views of a domain in the next test behave differently.
    EXPECT_EQ(elements<tagLPAR>(view->vlaLpars), (std::vector<tagLPAR*>{lpars[1], lpars[2]}));
    EXPECT_EQ(fake.calls("hiDel"), 2) << "the third was not tried";
}

TEST_F(Unbinders, AViewWhoseDeletionRefusesStaysOutOfItsDomain)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a, b});
    tagDOMAIN* domain = first<tagDOMAIN>(m->vlaDomains);
    tagVIEW* second = b->lpView;
    failDeletion(2);
    EXPECT_FALSE(domain_deleteViews(window(), domain));
    // Both views have left the domain, also the one whose deletion failed; a refusal does not put
    // it back.
    EXPECT_EQ(vla_size(domain->vlaViews), 0);
    EXPECT_EQ(second->lpDomain, nullptr);
    EXPECT_TRUE(isLive(second));
    // With no domain left that holds the view, the test has to destroy it itself.
    view_destroy(second);
}

TEST_F(Unbinders, MovingASubsystemsOnlyControllerToNoTargetMakesANewSubsystemOfItsType)
{
    tagSUBSYSTEM* old = subsystem("3990");
    // Read before the move, because the old subsystem is deleted once its only controller leaves.
    tagSUBSYSTYPE* type = old->lpSubsysType;
    tagCONTROLLER* c = controller(old);
    tagSUBSYSTEM* made = controller_moveToSubsystem(c, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(count(TYPE_SUBSYSTEM), 1) << "the old one went";
    EXPECT_EQ(made->lpSubsysType, type);
    EXPECT_EQ(elements<tagCONTROLLER>(made->vlaControllers), std::vector<tagCONTROLLER*>{c});
    EXPECT_EQ(c->lpSubsystem, made);

    // A second controller keeps this subsystem from becoming empty, so moving the first away must
    // not delete it as happened above.
    tagCONTROLLER* stays = controller(made);
    tagSUBSYSTEM* target = subsystem("3990");
    EXPECT_EQ(controller_moveToSubsystem(c, target), target);
    EXPECT_TRUE(isLive(made)) << "it still has a controller";
    EXPECT_EQ(elements<tagCONTROLLER>(made->vlaControllers), std::vector<tagCONTROLLER*>{stays});
    EXPECT_EQ(c->lpSubsystem, target);
}

// A director whose CUP socket links its internal controller, with a string
// on the controller's device interface.
class CupPort : public DeleteTest {
protected:
    void SetUp() override
    {
        DeleteTest::SetUp();
        sw = host.hswitch(0x21);
        dir = dir_saveNew();
        HSwitch_joinToDir(sw, dir);
        plain = host.port(sw, 5);
        other = HPort_bindToDir(plain, dir);
        // Sets cup and internal, which the string and the checks below depend on.
        internalBehind(0xFE);
        hos = string({}, devInt(segment(internal, 0)));
        // Both finders must already return the fixture's own objects; otherwise a test could pass
        // because the unbinder never found them.
        ASSERT_EQ(dir_findInternalController(dir), internal);
        ASSERT_EQ(dir_findInternalHos(dir), hos);
    }
    // The CUP port of the number, linking a new internal controller.
    void internalBehind(uint32_t number)
    {
        // A second call replaces cup and internal, so the fixture then no longer points to the
        // earlier port and controller.
        cup = host.port(sw, number);
        tagDIRSOC* socket = HPort_bindToDir(cup, dir);
        socket->wFlags |= DIRSOC_CUP;
        // Has to come before the connection: it makes lpDirPL the link object that the
        // controller's CU interface is attached to.
        dirSoc_setGender(socket, TYPE_DIRLINK);
        internal = controller(subsystem("9032"));
        connectObjs(reinterpret_cast<tagHEADER*>(cuInt(segment(internal, 0))), socket->lpDirPL);
    }

    tagHSWITCH* sw = nullptr;
    tagDIR* dir = nullptr;
    tagHPORT* plain = nullptr;
    tagDIRSOC* other = nullptr;
    tagHPORT* cup = nullptr;
    tagCONTROLLER* internal = nullptr;
    tagHOS* hos = nullptr;
};

TEST_F(CupPort, ThePlainPortsSocketGoesAndTheDirectorKeepsTheRest)
{
    HPort_unbindFromDir(plain);
    EXPECT_EQ(plain->lpDirSoc, nullptr);
    EXPECT_FALSE(isLive(other));
    // Set-up made two sockets, the plain one and the CUP one; the latter is left, and with it the
    // internal controller and string.
    EXPECT_EQ(vla_size(dir->vlaDirSocs), 1);
    EXPECT_TRUE(isLive(internal));
    EXPECT_TRUE(isLive(hos));
    HPort_unbindFromDir(plain) /* unbound: nothing */;
}

TEST_F(CupPort, TheLastCupPortTakesTheInternalControllerAndStringWhenNothingIsLeftOnThem)
{
    HPort_unbindFromDir(cup);
    EXPECT_EQ(cup->lpDirSoc, nullptr);
    EXPECT_EQ(vla_size(dir->vlaDirSocs), 1);
    EXPECT_FALSE(isLive(internal));
    EXPECT_FALSE(isLive(hos));
    EXPECT_TRUE(calllog_entries().empty()) << "nothing was bound to ask the host about";
}

TEST_F(CupPort, TheInternalControllerAndStringStayWhileHostObjectsAreLeftOnThem)
{
    // Puts one host object on each side, a control unit on the controller and a device on the
    // string. Either deletion would take away something still bound.
    HCu_joinToSegment(host.cu(0x500), segment(internal, 0));
    HDev_bindToDevice(host.dev(0x05000000), device_createInUnit(first<tagUNIT>(hos->vlaUnits)));
    HPort_unbindFromDir(cup);
    EXPECT_EQ(vla_size(dir->vlaDirSocs), 1);
    EXPECT_TRUE(isLive(internal));
    EXPECT_TRUE(isLive(hos));
    EXPECT_EQ(cuInt(segment(internal, 0))->lpSuper, nullptr) << "let go of the director";
}

// A file may give the internal controller no string or a second one.
TEST_F(CupPort, TheLastCupPortTakesWhatIsLeftOfAnInternalControllerWithoutItsOneString)
{
    // Sits on the same device interface as the first string, so the controller now has two.
    tagHOS* second = string({}, devInt(segment(internal, 0)));
    HPort_unbindFromDir(cup);
    EXPECT_FALSE(isLive(internal));
    EXPECT_FALSE(isLive(hos)) << "the first string stands for the controller's";
    EXPECT_TRUE(isLive(second));
    // The second string does not go with the controller, so it is deleted here, before the next
    // case is built.
    EXPECT_TRUE(hos_delete(nullptr, second));

    // The earlier CUP port is already unbound, so the new one is again the last. This controller
    // gets no string, and unbinding has to cope with finding none.
    internalBehind(0xFD);
    ASSERT_EQ(dir_findInternalController(dir), internal);
    EXPECT_EQ(dir_findInternalHos(dir), nullptr);
    HPort_unbindFromDir(cup);
    EXPECT_FALSE(isLive(internal));
}

TEST_F(Unbinders, TheLastHostDeviceOfACouplingStringTakesTheString)
{
    tagHDEV* a = host.dev(0x06000000, "CFP", true);
    tagHDEV* b = host.dev(0x06010000, "CFP", true);
    tagHOS* coupling = string({a, b});
    tagHDEV* plain = host.dev(0x07000000);
    tagHOS* ordinary = string({plain});

    // The string outlives the first unbinding because b is still on it; only the second one
    // empties it.
    HDev_unbindFromDevice(a);
    EXPECT_TRUE(isLive(coupling));
    HDev_unbindFromDevice(b);
    EXPECT_FALSE(isLive(coupling));
    HDev_unbindFromDevice(plain);
    EXPECT_TRUE(isLive(ordinary)) << "only a coupling string exists for its devices";
    EXPECT_EQ(count(TYPE_HDEV), 3) << "the host devices stay";
}

TEST_F(Unbinders, UnbindingAChannelSubsystemDeletesItsEmptyPathsAndTracesTheOthers)
{
    tagHPROC* proc = host.proc("PX", true);
    host.cs(proc, 0);
    tagHCS* cs1 = host.cs(proc, 1);
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {proc});
    tagPCS* pcs = HCS_bindToNewPCS(cs1);
    tagPATH* used = path(host.chpid(proc, 0x10, 1));
    // Made straight in the machine without a CHPID, which is what makes it empty.
    tagPATH* empty = path_addToMachine(0x30, 2, m);
    // The path must carry the number of the channel subsystem being unbound to be deleted with it.
    // The path below is just as empty but is not given this number, and so stays.
    empty->lCssId = 1;
    tagPATH* ofCs0 = path_addToMachine(0x31, 2, m);

    HCS_unbindFromPCS(cs1);
    EXPECT_FALSE(isLive(pcs));
    EXPECT_EQ(cs1->lpPcs, nullptr);
    EXPECT_FALSE(isLive(empty));
    EXPECT_TRUE(isLive(used));
    EXPECT_TRUE(isLive(ofCs0));
    HCS_unbindFromPCS(cs1) /* unbound: nothing */;

    // The path still carrying CHPID 0x10 cannot go and is reported instead. The text searched for
    // ends before the path's own description, so the test does not depend on that.
    EXPECT_NE(traceText().find("unusual: delete CSS 1, but keep path PATH:"), std::string::npos);
}

} // namespace
