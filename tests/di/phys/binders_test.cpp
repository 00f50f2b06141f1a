/*
 * Checks the shape of the physical model after binding: how many domains, views, partitions,
 * sockets and paths exist, in which order they are stored, and which containers disappear when
 * their last content goes. The machine style decides whether processors share a domain or get one
 * each, and several tests turn on that. Where the model is in a state that binding or unbinding
 * cannot accept, a fatal end is expected. The last test builds a larger model and follows its
 * links from one end to the other.
 */
#include <gtest/gtest.h>

#include "di/find.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class BindersTest : public PhysModelTest {};

TEST_F(BindersTest, MakersStyleProcessorsShareOneDomain)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* b = host.proc("PB");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {a});
    tagDOMAIN* d = HProc_domain(a);
    EXPECT_EQ(d->lCurrentView, 0);
    // The first binding has set the view to 0. A second binding that set it again would turn this
    // -1 back into 0 and be noticed.
    d->lCurrentView = -1; // left alone by the second view
    HProc_bindToMachine(b, m);
    EXPECT_EQ(vla_size(m->vlaDomains), 1);
    EXPECT_EQ(HProc_domain(b), d);
    EXPECT_EQ(vla_size(d->vlaViews), 2);
    EXPECT_EQ(d->lCurrentView, -1);
}

TEST_F(BindersTest, MdfStyleGivesEachProcessorADomainInProcessorOrder)
{
    // PB is both created and listed first, so finding PA in front shows that the domains are
    // ordered by processor name and not by creation or binding.
    tagHPROC* b = host.proc("PB");
    tagHPROC* a = host.proc("PA");
    tagMACHINE* m = machine(MACHINE_STYLE_MDF, {b, a});
    ASSERT_EQ(vla_size(m->vlaDomains), 2);
    auto domains = elements<tagDOMAIN>(m->vlaDomains);
    EXPECT_EQ(domains[0], HProc_domain(a));
    EXPECT_EQ(domains[1], HProc_domain(b));
    for (tagDOMAIN* d : domains) {
        EXPECT_EQ(vla_size(d->vlaViews), 1);
        EXPECT_EQ(d->lCurrentView, 0);
        EXPECT_EQ(vla_size(first<tagVIEW>(d->vlaViews)->vlaLpars), 1);
    }
}

TEST_F(BindersTest, MakersStyleMachineWithTwoDomainsIsAnInternalFailure)
{
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL);
    domain_createInMachine(m);
    // Two domains put in by hand are a state that style does not allow, since binding has to find
    // the one domain to share.
    domain_createInMachine(m);
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HProc_bindToMachine(host.proc("PA"), m), kwbtest::FatalEnd);
}

TEST_F(BindersTest, PartitionsSortBoundFirstThenClustersByName)
{
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagVIEW* view = p->lpView;
    auto cluster = [view](const char* name) {
        tagLPAR* lpar = lpar_saveNew();
        std::strcpy(lpar->szClusterName, name);
        lpar_joinToView(lpar, view);
        return lpar;
    };
    tagLPAR* clustB = cluster("CLUSTB");
    tagLPAR* lp02 = HPart_bindToNewLpar(host.part(p, "LP02", 0, 2), view);
    tagLPAR* clustA = cluster("CLUSTA");
    // This partition is bound by setting both pointers by hand and joins last, although LP01
    // belongs first. The clusters are also joined in the wrong order, so the sort has to move
    // bound records as well as clusters.
    tagLPAR* lp01 = lpar_saveNew();
    tagHPART* part1 = host.part(p, "LP01", 0, 1);
    part1->lpLpar = lp01;
    lp01->lpHPart = part1;
    lpar_joinToView(lp01, view);
    view_sortLpars(view);
    EXPECT_EQ(elements<tagLPAR>(view->vlaLpars), (std::vector<tagLPAR*>{lp01, lp02, clustA, clustB}));
}

TEST_F(BindersTest, UnbindingTheLastProcessorTakesDomainAndMachine)
{
    for (bool changing : {false, true}) {
        tagHPROC* a = host.proc("PA");
        tagHPROC* b = host.proc("PB");
        tagMACHINE* m = machine(MACHINE_STYLE_MDF, {a, b});
        tagDOMAIN* da = HProc_domain(a);
        tagVIEW* va = a->lpView;
        // PA goes with its view and domain, but the machine stays because PB still has a domain in
        // it.
        HProc_unbindFromView(nullptr, a);
        EXPECT_EQ(a->lpView, nullptr);
        EXPECT_FALSE(isLive(va));
        EXPECT_FALSE(isLive(da));
        EXPECT_TRUE(isLive(m));
        // The changing mark keeps a machine that has just lost its last processor; without it the
        // machine is destroyed together with the domain.
        if (changing)
            m->wStyle |= MACHINE_STYLE_CHANGING;
        HProc_unbindFromView(nullptr, b);
        EXPECT_EQ(isLive(m), changing);
        HProc_unbindFromView(nullptr, b); // unbound: nothing
    }
}

TEST_F(BindersTest, PortsGetANewSocketOnEveryCallInPortOrder)
{
    tagDIR* dir = dir_saveNew();
    tagHSWITCH* sw = host.hswitch(0x21);
    HSwitch_joinToDir(sw, dir);
    tagHPORT* p5 = host.port(sw, 5);
    tagHPORT* p3 = host.port(sw, 3);
    tagDIRSOC* s5 = HPort_bindToDir(p5, dir);
    tagDIRSOC* s3 = HPort_bindToDir(p3, dir);
    tagDIRSOC* again = HPort_bindToDir(p5, dir);
    // Binding port 5 again adds a socket without removing the earlier one, so the order by port is
    // 3, 5, 5. The port itself points to the newest socket.
    EXPECT_EQ(elements<tagDIRSOC>(dir->vlaDirSocs), (std::vector<tagDIRSOC*>{s3, s5, again}));
    EXPECT_EQ(p5->lpDirSoc, again);
    EXPECT_EQ(s3->lpHPort, p3);

    kwbtest::ThrowingFatalEnd fatal;
    // The director still has three sockets, and a switch may leave its director only when there
    // are none.
    EXPECT_THROW(HSwitch_unbindFromDir(sw), kwbtest::FatalEnd);
}

TEST_F(BindersTest, ASwitchWithoutSocketsTakesItsDirector)
{
    tagDIR* dir = dir_saveNew();
    tagHSWITCH* sw = host.hswitch(0x21);
    HSwitch_joinToDir(sw, dir);
    HSwitch_unbindFromDir(sw);
    EXPECT_EQ(sw->lpDir, nullptr);
    EXPECT_FALSE(isLive(dir));
}

TEST_F(BindersTest, ANumberedPathAdoptsTheChpidsMappedToIt)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    HProc_domain(p)->lCurrentView = -1;
    tagHCHPID* moving = host.chpid(p, 0x10, 0);
    tagHCHPID* staying = host.chpid(p, 0x11, 0);
    path(moving, true);
    path(staying, true);
    tagPATH* emptied = moving->lpPath;
    // The mapping is made after both CHPIDs have floating paths, so one of them now sits on a path
    // that no longer matches the map.
    p->lpView->alChpidMap[0x10] = 0x40;
    tagPATH* target = path_addToMachine(0x40, 2, m);
    // Adoption moves 0x10, which maps to 0x40, and leaves 0x11 alone. The path 0x10 came from is
    // empty and destroyed, so one floating path remains.
    path_adoptHChpids(target);
    EXPECT_EQ(moving->lpPath, target);
    EXPECT_FALSE(isLive(emptied));
    EXPECT_EQ(staying->lpPath->lNumber, -1);
    EXPECT_EQ(vla_size(m->vlaFloatingPaths), 1);
}

TEST_F(BindersTest, TheBuilderMakesATwoProcessorModelInFewLines)
{
    tagHPROC* a = host.proc("PA");
    tagHPROC* x = host.proc("PX", true);
    host.cs(x, 0);
    host.cs(x, 1);
    machine(MACHINE_STYLE_MDF, {a});
    machine(MACHINE_STYLE_CORVELL, {x});
    // The mask 0xC0 has its two top bits set, which stand for the channel subsystems 0 and 1 made
    // above.
    tagHCHPID* spanned = host.chpid(x, 0x20, 0, 17, 4, 0xC0);
    tagHCHPID* managed = host.chpid(a, 0x21, 0, 17, 1, 0, true);
    path(spanned);
    path(managed);
    tagCONTROLLER* c = controller(subsystem(), 2);
    tagHCU* cu1 = host.cu(0x100);
    tagHCU* cu2 = host.cu(0x200);
    host.cuChpid(cu1, spanned);
    host.cuChpid(cu2, managed);
    HCu_joinToSegment(cu1, segment(c, 0));
    HCu_joinToSegment(cu2, segment(c, 1));
    tagHDEV* d1 = host.dev(0x01000000);
    tagHDEV* d2 = host.dev(0x01010000);
    tagHOS* hos = string({d1, d2}, devInt(segment(c, 0)));

    // These lookups cross several links, so they fail if any step of the building left one of the
    // pointers unset.
    EXPECT_EQ(HChpid_machine(spanned), HProc_machine(x));
    EXPECT_EQ(HCu_findController(cu2), c);
    EXPECT_EQ(HDev_findHos(d2), hos);
    EXPECT_EQ(HCu_findFirstHChpid(cu1), spanned);
}

} // namespace
