/*
 * Checks which attachments, control unit links and managed pairs are collected for control units,
 * segments, interfaces, director plugs and whole directors. The collectors append to a list passed
 * by address and return its size; a managed pair takes two entries, the CHPID and then the control
 * unit. The first fixture puts a processor outside the current view, and the second adds two
 * chained directors whose dedicated ports tie each CHPID to one chain. Expected lists are compared
 * in order.
 */
#include "di/routecollect.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/join2.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "route_fixture.h"
#include "support/assert_hook.h"

namespace {

using Entries = std::vector<const void*>;

class Collection : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        RouteModel::SetUp();
        tagHPROC* shown = host.proc("P8");
        away = host.proc("P9");
        machine(MACHINE_STYLE_CORVELL, {shown, away});
        setCurrentView(shown);
    }
    static Entries entriesOf(OCL list)
    {
        Entries entries;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            entries.push_back(reinterpret_cast<const void*>(ocl_at(list, i)));
        return entries;
    }
    // The caller owns the list and frees it with ocl_del. What ocl_add returns is taken as the
    // list from then on.
    static OCL listOf(const Entries& entries)
    {
        OCL list = ocl_new(4);
        for (const void* entry : entries)
            list = ocl_add(list, reinterpret_cast<intptr_t>(entry));
        return list;
    }
    // Runs the collection on a list that starts as given and frees it.
    template <class Collect> static Entries collected(Collect collect, const Entries& before = {})
    {
        OCL list = listOf(before);
        // The collector gets the address of the pointer, so the list is read again through it
        // afterwards. The returned size covers the entries given beforehand too, not just the new
        // ones.
        const int32_t size = collect(&list);
        Entries entries = entriesOf(list);
        EXPECT_EQ(size, static_cast<int32_t>(entries.size()));
        ocl_del(list);
        return entries;
    }
    // The number comes from the running counter, so these CHPIDs do not share one with each other.
    // The check makes sure that the CHPID really lies outside the view before a test relies on it.
    tagHCHPID* outsideChpid()
    {
        tagHCHPID* c = host.chpid(away, nextChpid++, 0, 3);
        path(c);
        EXPECT_FALSE(HChpid_inCurrentView(c));
        return c;
    }

    tagHPROC* away = nullptr;
};

TEST_F(Collection, ControlUnitsBringTheirLinksTheirAttachmentsInViewAndManagedPairs)
{
    tagHCU* sibling = boundCu(segment(target, 0));
    tagCUINTCU* link = cuIntCu_create(targetInt(0), cu->lpCtrlunit);
    // The link now touches both control units of the list collected below, one at its interface's
    // side and one as source, yet it must appear once.
    cuIntCu_joinToSourceCu(link, sibling->lpCtrlunit);
    tagHCUCHPID* inView = attach(chpid(3), cu);
    attach(outsideChpid(), cu);
    tagHCHPID* managed = managedChpid(proc, 0x40, "CL");
    // Three counts cover the cases: 1 for a processor in view gives a pair, 1 for the processor
    // outside gives none, and 0 for the sibling gives none.
    host.cuProc(cu, proc, 0)->ulMngdChpidCount = 1;
    host.cuProc(cu, away, 0)->ulMngdChpidCount = 1;
    managedChpid(away, 0x41, "CL");
    host.cuProc(sibling, proc, 0)->ulMngdChpidCount = 0;

    OCL both = listOf({cu, sibling});
    EXPECT_EQ(collected([&](OCL* out) { return HCuSet_collectHCuChpids(both, out, false); }),
              (Entries{link, inView, managed, cu}))
        << "the link once, only the processor in view gives a pair, a count of 0 none";
    // With true as the last argument the managed pair is left out and the rest keeps its order.
    EXPECT_EQ(collected([&](OCL* out) { return HCuSet_collectHCuChpids(both, out, true); }), (Entries{link, inView}));
    EXPECT_EQ(collected([&](OCL* out) { return HCuSet_collectHCuChpids(both, out, true); }, {link, inView}),
              (Entries{link, inView, inView}))
        << "an attachment is appended again, a link already there is not";
    ocl_del(both);

    EXPECT_EQ(collected([&](OCL* out) { return segment_collectHCuChpids(segment(target, 0), out, true); }),
              (Entries{link, inView}));
    // The same interface is listed twice. Were its segment visited twice, the attachment would
    // come twice, since attachments are not checked against the list.
    OCL twice = listOf({targetInt(0), targetInt(0)});
    EXPECT_EQ(collected([&](OCL* out) { return cuIntSet_collectHCuChpids(twice, out, true); }), (Entries{link, inView}))
        << "the segment once";
    ocl_del(twice);
}

TEST_F(Collection, AControlUnitWithEveryChpidOutsideTheViewBringsOnlyItsLinks)
{
    tagHCU* lonely = boundCu(segment(target, 1));
    // The only attachment is out of view, so the control unit contributes nothing but the link
    // made next.
    attach(outsideChpid(), lonely);
    tagCUINTCU* link = cuIntCu_create(targetInt(0), lonely->lpCtrlunit);
    OCL one = listOf({lonely});
    EXPECT_EQ(collected([&](OCL* out) { return HCuSet_collectHCuChpids(one, out, false); }), (Entries{link}));
    ocl_del(one);
}

// Two directors chained twice: CHPID c enters the first at 10, dedicated
// to 11, chained to 40 of the second, dedicated to link 21 and the target
// CU; CHPID d enters at 13 through 12 and 41 to link 22 and a second CU.
class DirectorCollection : public Collection {
protected:
    void SetUp() override
    {
        Collection::SetUp();
        entryDir = director(1, {0x10, 0x11, 0x12, 0x13, 0x14});
        chainedDir = director(2, {0x40, 0x41, 0x21, 0x22});
        visualise(entryDir);
        visualise(chainedDir);
        second = boundCu(segment(target, 1));
        c = chpid(3);
        d = chpid(3);
        entryOf(c, entryDir, 0x10);
        entryOf(d, entryDir, 0x13);
        upperX = dirPort(entryDir, 0x11);
        // The port of the second director is kept as well, so that a test can ask for the same
        // chain from its other end.
        lowerX = chain(upperX, dirPort(chainedDir, 0x40));
        upperY = dirPort(entryDir, 0x12);
        chain(upperY, dirPort(chainedDir, 0x41));
        linkToTarget(chainedDir, 0x21, 0);
        linkToTarget(chainedDir, 0x22, 1);
        // The dedications leave one way for each CHPID: 10, 11, 40, 21 to segment 0 for c, and 13,
        // 12, 41, 22 to segment 1 for d. Without them either chain could carry either CHPID and
        // the ports could not be told apart.
        dedicate(entryDir, 0x10, 0x11);
        dedicate(entryDir, 0x13, 0x12);
        dedicate(chainedDir, 0x40, 0x21);
        dedicate(chainedDir, 0x41, 0x22);
        toCu = attach(c, cu);
        toSecond = attach(d, second);
    }

    tagDIR* entryDir = nullptr;
    tagDIR* chainedDir = nullptr;
    tagHCU* second = nullptr;
    tagHCHPID* c = nullptr;
    tagHCHPID* d = nullptr;
    tagDIRPORT* upperX = nullptr;
    tagDIRPORT* lowerX = nullptr;
    tagDIRPORT* upperY = nullptr;
    tagHCUCHPID* toCu = nullptr;
    tagHCUCHPID* toSecond = nullptr;
};

TEST_F(DirectorCollection, AChainedPortBringsOnlyTheEntriesRoutedThroughIt)
{
    auto ofPlug = [](const void* plug) {
        return collected(
            [plug](OCL* out) { return dirPL_collectHCuChpids(static_cast<const tagHEADER*>(plug), out, false); });
    };
    EXPECT_EQ(ofPlug(upperX), (Entries{toCu}));
    EXPECT_EQ(ofPlug(upperY), (Entries{toSecond}));
    EXPECT_EQ(ofPlug(lowerX), (Entries{toCu})) << "from the far director's side";
    EXPECT_EQ(ofPlug(dir_findDirSoc(chainedDir, 0x22)->lpDirPL), (Entries{toSecond}));
    // A control unit is not a director plug, and the call ends in an internal failure instead of
    // collecting.
    EXPECT_INTERNAL_FAILURE(dirPL_collectHCuChpids(reinterpret_cast<const tagHEADER*>(cu), nullptr, false));
}

TEST_F(DirectorCollection, AnUnchainedPortBringsItsPathsAndTheControlUnitsOfItsHostPort)
{
    tagHCU* onPort = boundCu(segment(target, 1));
    tagHCUCHPID* toOnPort = attach(chpid(3), onPort);
    // Port 10 now has two roles: c enters there, and the new control unit is linked to its host
    // port. The second entry is expected through that link alone, as its own CHPID is never cabled
    // to this director.
    ASSERT_EQ(HObjs_link(onPort, socketOf(entryDir, 0x10)->lpHPort), 0);
    const tagHEADER* port = dir_findDirSoc(entryDir, 0x10)->lpDirPL;
    EXPECT_EQ(collected([port](OCL* out) { return dirPL_collectHCuChpids(port, out, false); }),
              (Entries{toCu, toOnPort}));
}

TEST_F(DirectorCollection, ADirectorBringsWhatEntersItItsDynamicSwitchUsersAndItsFabricsAttachments)
{
    // e enters the first director and names the second as its dynamic
    // switch, towards a CU that hangs on no director; f enters a director
    // outside the chain.
    tagHCHPID* e = chpid(3, 2);
    // Port 14 has no dedication, unlike the other ports of this director.
    entryOf(e, entryDir, 0x14);
    tagHCU* loose = boundCu(segment(controller(subsystem()), 0));
    tagHCUCHPID* eToLoose = attach(e, loose);
    tagDIR* apart = director(3, {0x60});
    tagHCHPID* f = chpid(3);
    entryOf(f, apart, 0x60);
    tagHCUCHPID* fToCu = attach(f, cu);
    tagHCU* ctc = boundCu(segment(target, 1), "SCTC");
    tagHCUCHPID* dToCtc = attach(d, ctc);
    tagCUINTCU* link = cuIntCu_create(targetInt(1), cu->lpCtrlunit);

    auto ofDir = [](const tagDIR* dir) {
        return collected([dir](OCL* out) { return dir_collectHCuChpids(dir, out, false, false); });
    };
    // fToCu is not expected although its control unit hangs on link 21, because f enters a
    // director outside the chain. dToCtc is expected because d enters here.
    const Entries all = {toCu, toSecond, dToCtc, eToLoose, link};
    EXPECT_EQ(ofDir(entryDir), all);
    // Either director of the chain gives the same list, in the same order.
    EXPECT_EQ(ofDir(chainedDir), all)
        << "attachments entering the chain elsewhere whose CU hangs here, the dynamic switch's CHPID, the links";
    // e still enters the first director, but without a dynamic switch it has no tie to the second,
    // and its control unit hangs on neither. Its entry therefore drops out there.
    e->eDynamicSwIdPresent = 'N';
    EXPECT_EQ(ofDir(chainedDir), (Entries{toCu, toSecond, dToCtc, link}));
    // The link between the control units stays out as well, since nothing of theirs hangs on this
    // director.
    EXPECT_EQ(ofDir(apart), (Entries{fToCu}));
}

TEST_F(Collection, TheManagedPairsComeEvenWhenLeftOut)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* m = managedChpid(proc, 0x50, "CL");
    // The managed CHPID gets its type and dynamic switch by hand; the id 1 is the number the
    // director was made with.
    m->ulType = 3;
    m->eDynamicSwIdPresent = 'Y';
    m->ulDynamicSwId = 1;
    path(m);
    entryOf(m, dir, 0x10);
    linkToTarget(dir, 0x20);
    host.cuProc(cu, proc, 0)->ulMngdChpidCount = 1;
    // Both values give the same pair. For a director the flag does not remove it, whereas the
    // collection from a set of control units leaves it out.
    for (bool leaveOut : {true, false})
        EXPECT_EQ(collected([&](OCL* out) { return dir_collectHCuChpids(dir, out, leaveOut, false); }),
                  (Entries{m, cu}))
            << leaveOut;
}

} // namespace
