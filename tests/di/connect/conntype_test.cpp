/*
 * Checks which kinds of object may be connected and how their connection interfaces are grouped
 * for selection. A request runs from a kind to its factory, on to the containers, one per owning
 * object or side, and from a container to its interfaces; findContainer goes the other way, from
 * an interface to the container of its owner. Factories cache containers and containers cache
 * interfaces, so records made after the first request may stay unseen until resetFactories is
 * called. The fixture resets on both sides of a test for the same reason.
 */
#include "di/conntype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/objbar.h"
#include "di/pcuquery.h"
#include "objs/msgcat.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"

namespace {

class ConnectableTypes : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        PhysModelTest::SetUp();
        // Drops containers that an earlier user of the shared factories may have left, since they
        // would point at records outside this test.
        ConnectableObjTypeTable::resetFactories();
    }
    // The containers cache records of this test's pools.
    void TearDown() override
    {
        ConnectableObjTypeTable::resetFactories();
        connector_clearAllConnectorLists();
        PhysModelTest::TearDown();
    }

    static tagPHYSOBJ* phys(void* record) { return static_cast<tagPHYSOBJ*>(record); }
    static ContainerFactory& factory(OBJTYPEID type) { return ConnectableObjTypeTable::getContainerFactory(type); }
    // The pointers lead into the cache of the factory, so fetch them again after a reset.
    static std::vector<InterfaceContainer*> containers(OBJTYPEID type)
    {
        std::vector<InterfaceContainer*> out;
        factory(type).getContainers(out);
        return out;
    }
    static std::vector<std::string> names(OBJTYPEID type)
    {
        std::vector<std::string> out;
        for (InterfaceContainer* c : containers(type))
            out.push_back(c->getName());
        return out;
    }
    // Copies the interfaces out of the cached pointers, so that the expectations compare values in
    // order and not addresses.
    static std::vector<ConnectionInterface> interfaces(InterfaceContainer* c)
    {
        std::vector<ConnectionInterface*> pointers;
        c->getInterfaces(pointers);
        std::vector<ConnectionInterface> out;
        for (const ConnectionInterface* i : pointers)
            out.push_back(*i);
        return out;
    }
    // Expected container names are built with the same text function, so the tests check which
    // object a container stands for and not how its text is laid out.
    static std::string barText(const void* object)
    {
        char text[RINGSTRING_SIZE];
        objectBarText(object, text, sizeof text, 7);
        return text;
    }
    // With the default of 0 rows the cabinet gets no panel and so no patchports; one row gives
    // two.
    static tagCABINET* cabinet(const char* id, int32_t rows = 0)
    {
        tagCABINET* c = cabinet_create(id, "", "", "", 1);
        if (rows > 0)
            cabinet_addPanel(c, "A", rows, 2, CABINET_BUILTIN_FORMATS[0], "", true);
        return c;
    }
    static tagCONTROLLER* plainController() { return controller(subsystem()); }
    // The host switch is bound here because socket() looks up its host ports on it.
    tagDIR* director(uint32_t number)
    {
        tagDIR* dir = dir_saveNew();
        dir->lpHSwitch = host.hswitch(number);
        return dir;
    }
    // A socket of the director bound to a host port installed or not.
    tagDIRSOC* socket(tagDIR* dir, int32_t number, uint32_t installed)
    {
        tagDIRSOC* s = dirSoc_create(number, dir);
        s->lpHPort = host.port(dir->lpHSwitch, static_cast<uint32_t>(number));
        s->lpHPort->eInstalled = installed;
        return s;
    }
    // The flag marks the port as the director's own control unit port. No host port is bound to
    // it.
    static tagDIRSOC* cupSocket(tagDIR* dir)
    {
        tagDIRSOC* s = dirSoc_create(0xFE, dir);
        s->wFlags |= DIRSOC_CUP;
        return s;
    }
};

TEST_F(ConnectableTypes, TheTableOfKinds)
{
    // The order matters, since the index of a kind is its position in this list.
    const std::vector<OBJTYPEID> kinds = {TYPE_PATH, TYPE_DIRSOC, TYPE_LINK, TYPE_PORT, TYPE_CONNECTOR, TYPE_CUINT};
    EXPECT_EQ(ConnectableObjTypeTable::getConnectableObjTypes(), kinds);
    const char* kindNames[] = {"channel path",  "port",      "crossbar link",
                               "crossbar port", "patchport", "channel interface"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ConnectableObjTypeTable::getIndex(kinds[i]), i);
        EXPECT_EQ(ConnectableObjTypeTable::getName(kinds[i]), kindNames[i]);
    }
    // A type outside the table gets index 6, one past the last kind, and an empty name. Asking for
    // its factory is an internal failure, so callers must check the type first.
    EXPECT_EQ(ConnectableObjTypeTable::getIndex(TYPE_MACHINE), 6);
    EXPECT_EQ(ConnectableObjTypeTable::getName(TYPE_MACHINE), "");
    EXPECT_INTERNAL_FAILURE(ConnectableObjTypeTable::getContainerFactory(TYPE_MACHINE));

    // Equal kinds do not follow one rule: two paths, patchports or channel interfaces connect, two
    // crossbar links or two crossbar ports do not. A type outside the table connects to nothing,
    // on whichever side it stands.
    const struct {
        OBJTYPEID a, b;
        bool connects;
    } cases[] = {
        {TYPE_PATH, TYPE_PATH, true}, // channel-to-channel
        {TYPE_PORT, TYPE_PORT, false},          {TYPE_LINK, TYPE_LINK, false},   {TYPE_LINK, TYPE_PORT, true},
        {TYPE_LINK, TYPE_CUINT, true},          {TYPE_LINK, TYPE_DIRSOC, false}, {TYPE_CONNECTOR, TYPE_PORT, false},
        {TYPE_CONNECTOR, TYPE_CONNECTOR, true}, {TYPE_CUINT, TYPE_CUINT, true},  {TYPE_MACHINE, TYPE_PATH, false},
        {TYPE_PATH, TYPE_MACHINE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectableObjTypeTable::canConnect(c.a, c.b), c.connects) << c.a << " to " << c.b;
    // The table above tries most pairs in one direction; this runs all 36 ordered pairs, so the
    // answer cannot depend on which end is named first.
    for (OBJTYPEID a : kinds)
        for (OBJTYPEID b : kinds)
            EXPECT_EQ(ConnectableObjTypeTable::canConnect(a, b), ConnectableObjTypeTable::canConnect(b, a))
                << a << " and " << b;
}

// Every kind has its own factory, kept for good, that lists containers of
// its own kind.
TEST_F(ConnectableTypes, EachKindHasItsOwnFactoryOfItsOwnContainers)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagDIR* dir = director(0x10);
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    tagCABINET* cab = cabinet("CAB");
    tagCONTROLLER* c = plainController();

    std::vector<ContainerFactory*> seen;
    // Counting each address among those already seen proves that no two kinds share a factory.
    for (OBJTYPEID type : ConnectableObjTypeTable::getConnectableObjTypes()) {
        ContainerFactory* f = &factory(type);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), f), 0) << type;
        seen.push_back(f);
    }
    ConnectableObjTypeTable::resetFactories();
    // Just the cached containers go, so a reference to a factory stays valid across a reset.
    EXPECT_EQ(&factory(TYPE_PATH), seen[0]) << "a reset keeps the factories";

    EXPECT_EQ(names(TYPE_PATH), std::vector<std::string>{barText(proc)});
    EXPECT_EQ(names(TYPE_DIRSOC), std::vector<std::string>{barText(dir)});
    EXPECT_EQ(names(TYPE_LINK), std::vector<std::string>{barText(crossbar)});
    // One crossbar appears under two kinds with the same text, once for its links and once for its
    // ports.
    EXPECT_EQ(names(TYPE_PORT), std::vector<std::string>{barText(crossbar)});
    EXPECT_EQ(names(TYPE_CONNECTOR), (std::vector<std::string>{barText(cab) + " (back)", barText(cab) + " (front)"}));
    EXPECT_EQ(names(TYPE_CUINT), std::vector<std::string>{barText(c)});
    EXPECT_EQ(interfaces(containers(TYPE_LINK)[0]).size(), 2U);
    EXPECT_EQ(interfaces(containers(TYPE_PORT)[0])[1], ConnectionInterface(crossbar->lpPorts[1]));
}

TEST_F(ConnectableTypes, CabinetsGiveTheirBackBeforeTheirFrontAndAreSeenAfterAReset)
{
    tagCABINET* x = cabinet("X", 1);
    tagCABINET* a = cabinet("A");
    // X was created first but A is listed first, so the order comes from the cabinets and not from
    // their creation. Within a cabinet the back, side 1, precedes the front, side 0.
    EXPECT_EQ(names(TYPE_CONNECTOR), (std::vector<std::string>{barText(a) + " (back)", barText(a) + " (front)",
                                                               barText(x) + " (back)", barText(x) + " (front)"}));

    tagCONNECTOR* pp = cabinet_getPatchport(x, 1);
    // The same patchport belongs to two containers, and the side in the interface decides which
    // one is found.
    auto* back = static_cast<PatchportContainer*>(factory(TYPE_CONNECTOR).findContainer({phys(pp), 1}));
    auto* front = static_cast<PatchportContainer*>(factory(TYPE_CONNECTOR).findContainer({phys(pp), 0}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(back->getObject(), x);
    EXPECT_EQ(back->getSide(), 1);
    EXPECT_EQ(front->getSide(), 0);
    EXPECT_TRUE(*back < *front);
    EXPECT_FALSE(*front < *back);
    EXPECT_EQ(interfaces(back)[1], ConnectionInterface(phys(pp), 1));
    EXPECT_EQ(interfaces(front)[1], ConnectionInterface(phys(pp), 0));
    // An interface of another kind is an internal failure here, not a null result.
    EXPECT_INTERNAL_FAILURE(
        factory(TYPE_CONNECTOR).findContainer(ConnectionInterface(path_saveNew(1, INTTYPE_SERIAL))));

    cabinet("B");
    // Two cabinets with two sides give 4 containers from the cache; the third cabinet counts after
    // the reset, giving 6.
    EXPECT_EQ(names(TYPE_CONNECTOR).size(), 4U) << "until the factories are reset";
    ConnectableObjTypeTable::resetFactories();
    EXPECT_EQ(names(TYPE_CONNECTOR).size(), 6U);
}

TEST_F(ConnectableTypes, AKindWithoutContainersIsCollectedAgainOnEveryRequest)
{
    EXPECT_TRUE(containers(TYPE_DIRSOC).empty());
    // No reset is needed after this, because an empty list does not count as cached.
    tagDIR* dir = director(0x10);
    ASSERT_EQ(containers(TYPE_DIRSOC).size(), 1U);
    // The new socket has no host port and so would not be listed as an interface, yet its
    // container is found: the lookup goes by the director.
    EXPECT_EQ(factory(TYPE_DIRSOC).findContainer(ConnectionInterface(dirSoc_create(1, dir))),
              containers(TYPE_DIRSOC)[0]);
}

TEST_F(ConnectableTypes, APathFindsTheContainerOfItsProcessorOrChannelSubsystem)
{
    tagHPROC* single = host.proc("PS");
    tagHPROC* multi = host.proc("PX", true);
    tagHCS* cs0 = host.cs(multi, 0);
    tagHCS* cs1 = host.cs(multi, 1);
    machine(MACHINE_STYLE_CORVELL, {single});
    machine(MACHINE_STYLE_CORVELL, {multi});
    // Both channel subsystems are bound before the containers are requested, as each of them is to
    // give a container of its own.
    HCS_bindToNewPCS(cs0);
    HCS_bindToNewPCS(cs1);
    // The higher path id is created first, so the sorted result below cannot come from creation
    // order.
    tagPATH* high = path(host.chpid(single, 0x21, 0));
    tagPATH* low = path(host.chpid(single, 0x20, 0));
    tagPATH* in0 = path(host.chpid(multi, 0x10, 0));
    tagPATH* in1 = path(host.chpid(multi, 0x11, 1));
    ASSERT_EQ(containers(TYPE_PATH).size(), 3U) << "one per processor of one CSS, one per CSS of the others";

    // The object is typed as tagHCP but may be a processor or a channel subsystem, hence the casts
    // in the comparisons.
    auto objectOf = [](InterfaceContainer* c) { return static_cast<PathContainer*>(c)->getObject(); };
    InterfaceContainer* ofIn1 = factory(TYPE_PATH).findContainer(ConnectionInterface(in1));
    ASSERT_NE(ofIn1, nullptr);
    EXPECT_EQ(objectOf(ofIn1), reinterpret_cast<tagHCP*>(cs1)) << "not the first CSS of the machine";
    EXPECT_EQ(interfaces(ofIn1), std::vector<ConnectionInterface>{ConnectionInterface(in1)});
    InterfaceContainer* ofIn0 = factory(TYPE_PATH).findContainer(ConnectionInterface(in0));
    EXPECT_EQ(interfaces(ofIn0), std::vector<ConnectionInterface>{ConnectionInterface(in0)});

    InterfaceContainer* ofSingle = factory(TYPE_PATH).findContainer(ConnectionInterface(high));
    ASSERT_NE(ofSingle, nullptr);
    EXPECT_EQ(objectOf(ofSingle), reinterpret_cast<tagHCP*>(single));
    EXPECT_EQ(interfaces(ofSingle),
              (std::vector<ConnectionInterface>{ConnectionInterface(low), ConnectionInterface(high)}))
        << "from the machine, by path id";
}

TEST_F(ConnectableTypes, TheControllerFactoryLeavesOutWhatTheProgramConnects)
{
    tagCONTROLLER* plain = plainController();
    // The four controllers that follow are each left out for a reason of their own: the linkage
    // flag, a coupling facility unit, an SCTC unit, and a unit behind the control unit port of a
    // director.
    tagCONTROLLER* linkage = plainController();
    linkage->wFlags |= CONTROLLER_LINKAGE;
    tagCONTROLLER* cf = plainController();
    tagHCU* cfCu = host.cu(0x100, "CFP");
    cfCu->eCFFlag = 'Y';
    ctrlunit_createInSegment(segment(cf, 0))->lpHCu = cfCu;
    tagCONTROLLER* ctc = plainController();
    ctrlunit_createInSegment(segment(ctc, 0))->lpHCu = host.cu(0x200, "SCTC");
    tagCONTROLLER* internal = plainController();
    tagDIR* dir = dir_saveNew();
    dir->lpHSwitch = host.hswitch(0x30);
    tagDIRSOC* cup = cupSocket(dir);
    // The socket must become a link before it can hold an interface. The connection is then set in
    // both directions by hand, down through addSub and up through lpSuper.
    dirSoc_setGender(cup, TYPE_DIRLINK);
    dirLink_addSub(reinterpret_cast<tagDIRLINK*>(cup->lpDirPL), cuInt(segment(internal, 0)), 0);
    cuInt(segment(internal, 0))->lpSuper = cup->lpDirPL;
    // Shows that the setup took; otherwise the controller might be missing below for another
    // reason.
    ASSERT_TRUE(controller_isInternalDirectorCU(internal));

    EXPECT_EQ(names(TYPE_CUINT), std::vector<std::string>{barText(plain)});
    EXPECT_EQ(factory(TYPE_CUINT).findContainer(ConnectionInterface(cuInt(segment(plain, 0)))),
              containers(TYPE_CUINT)[0]);
    // A controller that was left out gives null, unlike an interface of the wrong kind, which
    // fails.
    EXPECT_EQ(factory(TYPE_CUINT).findContainer(ConnectionInterface(cuInt(segment(ctc, 0)))), nullptr);
}

TEST_F(ConnectableTypes, ADirectorListsItsInstalledPortsButNotItsControlUnitPort)
{
    // Each socket of this director drops out: one is the control unit port, one has a host port
    // that is not installed, one has no host port at all.
    tagDIR* bare = director(0x20);
    cupSocket(bare);
    socket(bare, 0x10, 'N');
    dirSoc_create(0x11, bare); // no host port
    ASSERT_EQ(containers(TYPE_DIRSOC).size(), 1U);
    EXPECT_TRUE(interfaces(containers(TYPE_DIRSOC)[0]).empty()) << "still a container";

    tagDIR* dir = director(0x21);
    tagDIRSOC* first = socket(dir, 0x20, 'Y');
    socket(dir, 0x21, 'N');
    tagDIRSOC* third = socket(dir, 0x22, 'Y');
    // The containers were cached for the first director alone, so the second one is found after a
    // reset.
    ConnectableObjTypeTable::resetFactories();
    InterfaceContainer* c = factory(TYPE_DIRSOC).findContainer(ConnectionInterface(first));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(interfaces(c),
              (std::vector<ConnectionInterface>{ConnectionInterface(first), ConnectionInterface(third)}));
}

TEST_F(ConnectableTypes, ContainersKeepTheirInterfacesAndAppendThemOnEveryRequest)
{
    tagCABINET* empty = cabinet("E");
    for (InterfaceContainer* c : containers(TYPE_CONNECTOR)) {
        EXPECT_EQ(static_cast<PatchportContainer*>(c)->getObject(), empty);
        EXPECT_TRUE(interfaces(c).empty());
    }

    tagCONTROLLER* c = controller(subsystem(), 2);
    // Asked with the interface of the second segment, it finds the container of the whole
    // controller, which lists both segments.
    InterfaceContainer* container = factory(TYPE_CUINT).findContainer(ConnectionInterface(cuInt(segment(c, 1))));
    ASSERT_NE(container, nullptr);
    std::vector<ConnectionInterface*> out;
    container->getInterfaces(out);
    // The second call adds to the vector instead of replacing its contents, so two interfaces give
    // 4 pointers, and the repeated ones are the same cached objects. Callers that want a fresh
    // list clear it first.
    container->getInterfaces(out);
    ASSERT_EQ(out.size(), 4U);
    EXPECT_EQ(out[0], out[2]);
    EXPECT_EQ(out[1], out[3]);
    EXPECT_EQ(*out[0], ConnectionInterface(cuInt(segment(c, 0))));
    EXPECT_EQ(*out[1], ConnectionInterface(cuInt(segment(c, 1))));

    // The controller now has three interfaces, but the container filled its cache before and still
    // returns two.
    cuInt_addToCA(CA_addToSegment(segment(c, 0), "CB"), "B", 0, 2);
    out.clear();
    container->getInterfaces(out);
    EXPECT_EQ(out.size(), 2U) << "the cache is not refreshed before a reset";
}

} // namespace
