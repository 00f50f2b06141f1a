/*
 * Checks how director sockets behave when their plugs change, when chains and cup links are
 * followed, and when a visualised configuration decides about ports. The tests build a small model
 * with fixture helpers, wire it with hang or chain, and then question the functions under test. A
 * socket reaches its plug through lpDirPL and a link leads back through lpDirSoc, so many
 * expectations compare pointers to show that a plug was kept, replaced or restored. Broken
 * preconditions are expected to raise an internal failure. Permission, blocking and dedication
 * depend on the director's visualised configuration, which therefore has to be set before those
 * questions mean anything.
 */
#include "di/dirsoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "saved_model.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// startObjs runs before the base set-up, so the model is built on started objects. Tests that
// rebuild the model between cases call the PhysModelTest methods by name and so skip the additions
// made here.
class Sockets : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        PhysModelTest::SetUp();
    }
    void TearDown() override
    {
        // The current selection and the goto object may still point at an object of the test's
        // model, so they are cleared before the base class takes that model down.
        setCurSelection(nullptr);
        setGotoObject(nullptr);
        PhysModelTest::TearDown();
    }
    // The change inside a unit of work, backed out: the store must equal
    // what it was before.
    template <class Change> static void expectBackedOut(Change change)
    {
        // Earlier units are dropped first, and the note is taken before the new unit opens, so the
        // comparison is with the state just before the change. A change that went past the undo
        // log would show up as a difference.
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        change();
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    // The plug is held as a plain header, and the type in that header is what tells a port from a
    // link.
    static OBJTYPEID gender(const tagDIRSOC* socket) { return socket->lpDirPL->type; }
};

TEST_F(Sockets, GenderTurnsAnEmptyPortIntoAnEmptyLinkAndBackOut)
{
    tagDIR* dir = director(0x10, {1, 2});
    tagDIRSOC* socket = socketOf(dir, 1);
    tagHEADER* port = socket->lpDirPL;
    dirSoc_setGender(socket, TYPE_DIRPORT);
    EXPECT_EQ(socket->lpDirPL, port) << "the same gender leaves the plug";

    // Inside the lambda a failing ASSERT returns from the lambda only, so the back-out and the
    // store comparison still run.
    expectBackedOut([&] {
        dirSoc_setGender(socket, TYPE_DIRLINK);
        ASSERT_EQ(gender(socket), TYPE_DIRLINK);
        const auto* link = reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
        EXPECT_EQ(link->lpDirSoc, socket);
        // An empty link may have no member list at all or a list of size 0, and both count as
        // empty.
        EXPECT_TRUE(link->vlaSubs == nullptr || vla_size(link->vlaSubs) == 0);
    });
    // Backing out must bring back the very same port object at its old address, not merely another
    // empty port.
    EXPECT_EQ(socket->lpDirPL, port);
}

// Changing the gender replaces the plug, so it is allowed only while nothing depends on the old
// one. Three kinds of use are tried, each on a socket of its own: members in a link, a cable on a
// port, and an object above a port.
TEST_F(Sockets, GenderOfAPlugInUseIsAnInternalFailure)
{
    tagDIR* dir = director(0x10, {1, 2, 3});
    tagDIRLINK* link = dirLink(dir, 1);
    hang(link, cuInt_saveNew());
    EXPECT_INTERNAL_FAILURE(dirSoc_setGender(socketOf(dir, 1), TYPE_DIRPORT)) << "a link with members";
    tagDIRPORT* cabled = dirPort(dir, 2);
    cabled->cm.lpCable = cable_saveNew("C", CABLE_GRAY_FULL, "");
    EXPECT_INTERNAL_FAILURE(dirSoc_setGender(socketOf(dir, 2), TYPE_DIRLINK)) << "a port with a cable";
    tagDIRPORT* above = dirPort(dir, 3);
    hang(path_saveNew(0x20, INTTYPE_SERIAL), above);
    EXPECT_INTERNAL_FAILURE(dirSoc_setGender(socketOf(dir, 3), TYPE_DIRLINK)) << "a port hung below a path";
    // TYPE_DIR is the type of a director, not of a plug, so it is no gender to change to.
    EXPECT_INTERNAL_FAILURE(dirSoc_setGender(socketOf(dir, 3), TYPE_DIR));
}

// The same steps run on an ordinary socket (1) and on the cup (0xFE). In both, losing the last
// member clears the selection and the goto object. After that the ordinary socket gets a port
// again and its link is gone, while the cup keeps the same link with an empty list.
TEST_F(Sockets, TheLastCableEndLeavingALinkEndsItUnlessItIsTheCup)
{
    tagDIR* dir = director(0x10, {1, 0xFE}, "9032", 0xFE);
    for (int32_t number : {1, 0xFE}) {
        tagDIRSOC* socket = socketOf(dir, number);
        tagDIRLINK* link = dirLink(dir, number);
        tagCUINT* a = cuInt_saveNew();
        tagCUINT* b = cuInt_saveNew();
        hang(link, a);
        // With one member in the list, index 1 is the end, so b is appended behind a.
        dirLink_addSub(link, b, 1);
        // Selection and goto object both name the link, so the test can see when they are reset:
        // not while b remains, but as soon as the list is empty.
        setCurSelection(reinterpret_cast<tagHEADER*>(link));
        setGotoObject(reinterpret_cast<tagHEADER*>(link));
        dirLink_delSub(link, a);
        EXPECT_EQ(getCurSelection(), reinterpret_cast<tagHEADER*>(link)) << "a member is left";
        dirLink_delSub(link, b);
        EXPECT_EQ(getCurSelection(), nullptr);
        EXPECT_EQ(getGotoObject(), nullptr);
        if (dirSoc_isCUP(socket)) {
            ASSERT_EQ(socket->lpDirPL, reinterpret_cast<tagHEADER*>(link));
            EXPECT_EQ(vla_size(link->vlaSubs), 0);
            // Only the cup can be left with an empty link, so a caller has to rule that state out
            // before asking whether the socket is connected.
            EXPECT_INTERNAL_FAILURE(dirSoc_isConnected(socket)) << "an empty link is never asked";
        } else {
            EXPECT_EQ(gender(socket), TYPE_DIRPORT);
            EXPECT_FALSE(isLive(link));
        }
    }
}

// The list holds one member throughout the refusals. Inserting therefore accepts the indexes 0 and
// 1, and 2 and -1 are out of range, while replacing needs an existing entry and accepts only 0.
TEST_F(Sockets, TheLinkListRefusesWhatIsNotItsOwn)
{
    tagDIR* dir = director(0x10, {1});
    tagDIRLINK* link = dirLink(dir, 1);
    tagCUINT* member = cuInt_saveNew();
    hang(link, member);
    EXPECT_INTERNAL_FAILURE(dirLink_delSub(link, cuInt_saveNew())) << "not in the list";
    EXPECT_INTERNAL_FAILURE(dirLink_addSub(link, cuInt_saveNew(), 2)) << "beyond the size";
    EXPECT_INTERNAL_FAILURE(dirLink_addSub(link, cuInt_saveNew(), -1));
    EXPECT_INTERNAL_FAILURE(dirLink_addSub(link, path_saveNew(1, INTTYPE_SERIAL), 0)) << "a path is no cable end";
    EXPECT_INTERNAL_FAILURE(dirLink_putSub(link, 1, cuInt_saveNew()));
    // The cast hides from the compiler that this is a port; the call has to notice it from the
    // type in the object's header.
    EXPECT_INTERNAL_FAILURE(dirLink_addSub(reinterpret_cast<tagDIRLINK*>(dirPort(director(0x11, {1}), 1)), member, 0))
        << "a port is no link";
    tagCUINT* other = cuInt_saveNew();
    dirLink_putSub(link, 0, other);
    EXPECT_EQ(vla_get(link->vlaSubs, 0), reinterpret_cast<intptr_t>(other));
}

// Of 0x01, 0x80 and 0xFE only the first two get the flag. The result is 0x80, because the search
// prefers the flagged socket nearest the end, and 0xFE is passed over for lack of the flag.
TEST_F(Sockets, TheCupIsTheFlaggedSocketNearestTheEnd)
{
    tagDIR* dir = director(0x10, {0x01, 0x80, 0xFE});
    EXPECT_EQ(dir_findCUPDirSoc(dir), nullptr);
    EXPECT_EQ(dir_findInternalDirLink(dir), nullptr);
    socketOf(dir, 0x01)->wFlags |= DIRSOC_CUP;
    socketOf(dir, 0x80)->wFlags |= DIRSOC_CUP;
    EXPECT_EQ(dir_findCUPDirSoc(dir), socketOf(dir, 0x80));
    EXPECT_EQ(dir_findInternalDirLink(dir), nullptr) << "the CUP holds a port";
    // Asking for a link turns the plug of 0x80 from a port into a link, which is what makes an
    // internal link available. Socket 0x01 becomes a flagged link too, yet 0x80 still wins.
    tagDIRLINK* internal = dirLink(dir, 0x80);
    dirLink(dir, 0x01);
    EXPECT_EQ(dir_findInternalDirLink(dir), internal);
    EXPECT_EQ(dir_findDirSoc(dir, 0xFE), socketOf(dir, 0xFE));
    EXPECT_EQ(dir_findDirSoc(dir, 0x02), nullptr);
    EXPECT_EQ(dirPL_dirSoc(reinterpret_cast<tagHEADER*>(internal)), socketOf(dir, 0x80));
    // The way back from plug to socket exists for ports and links only; a director is refused by
    // its type.
    EXPECT_INTERNAL_FAILURE(dirPL_dirSoc(reinterpret_cast<tagHEADER*>(dir)));
}

// The number -1 stands for no address and gives NA. Small numbers are padded, so 10 gives 0A, and
// 0x100 would need a third digit and is refused.
TEST_F(Sockets, PortAddressesAreTwoHexDigits)
{
    EXPECT_STREQ(dirSoc_viewAddressStr(-1), "NA");
    EXPECT_STREQ(dirSoc_viewAddressStr(10), "0A");
    EXPECT_STREQ(dirSoc_viewAddressStr(0xFE), "FE");
    EXPECT_INTERNAL_FAILURE(dirSoc_viewAddressStr(0x100));
}

// Being connected asks only whether something is attached to the plug, while being logically
// connected asks whether the run leads to a real partner. A lone patchport satisfies the first
// alone, and adding a path above that patchport satisfies both. A link with a CU interface
// satisfies both at once.
TEST_F(Sockets, ConnectedAndLogicallyConnected)
{
    tagDIR* dir = director(0x10, {1, 2, 3});
    tagDIRSOC* socket = socketOf(dir, 1);
    EXPECT_FALSE(dirSoc_isConnected(socket));
    EXPECT_FALSE(dirSoc_isLogicallyConnected(socket));
    // A patchport that hangs from nothing: connected, but to nothing logical.
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    hang(patchport, dirPort(dir, 1));
    EXPECT_TRUE(dirSoc_isConnected(socket));
    EXPECT_FALSE(dirSoc_isLogicallyConnected(socket));
    hang(path_saveNew(0x20, INTTYPE_SERIAL), patchport);
    EXPECT_TRUE(dirSoc_isLogicallyConnected(socket));
    hang(dirLink(dir, 2), cuInt_saveNew());
    EXPECT_TRUE(dirSoc_isConnected(socketOf(dir, 2)));
    EXPECT_TRUE(dirSoc_isLogicallyConnected(socketOf(dir, 2)));
}

// Chains between two directors, through patchports.
TEST_F(Sockets, ChainsAreFollowedThroughPatchportsToTheOtherPortOrThePath)
{
    tagDIR* a = director(0x10, {1, 2});
    tagDIR* b = director(0x11, {1});
    tagDIRPORT* upper = dirPort(a, 1);
    tagDIRPORT* lower = dirPort(b, 1);
    chain(upper, lower, 2);
    // Both ports name their neighbouring connector in lpSuper, whichever end of the run they are
    // on. The direction of a walk therefore cannot be told from the port; it depends on whether
    // the connector has that port above it.
    auto* first = reinterpret_cast<tagCONNECTOR*>(upper->lpSuper);
    auto* second = reinterpret_cast<tagCONNECTOR*>(lower->lpSuper);
    EXPECT_EQ(dirPort_findChainedDirPort(upper), lower) << "the first connector has the port above: downwards";
    EXPECT_EQ(dirPort_findChainedDirPort(lower), upper);
    EXPECT_EQ(dirPort_findPath(lower), nullptr) << "a director port on the way";
    EXPECT_EQ(dirPort_getCableOwningDirPort(upper), lower) << "the port with the serial link";
    EXPECT_EQ(dirPort_getCableOwningDirPort(lower), lower);
    EXPECT_EQ(dirPort_getRealCableOwningDirPort(upper), reinterpret_cast<tagHEADER*>(lower));
    // The real cable owner depends on where cables are recorded. With none on the connectors, the
    // upper port's answer is the lower port; with one on the first connector, the answer is that
    // connector. The lower port holds the serial link itself and stays its own owner even when the
    // second connector has a cable.
    first->cm.lpCable = cable_saveNew("J", CABLE_MM_JUMPER, "");
    EXPECT_EQ(dirPort_getRealCableOwningDirPort(upper), reinterpret_cast<tagHEADER*>(first));
    second->cm.lpCable = cable_saveNew("K", CABLE_MM_JUMPER, "");
    EXPECT_EQ(dirPort_getRealCableOwningDirPort(lower), reinterpret_cast<tagHEADER*>(lower)) << "it holds the link";

    // The Via variant returns the same partner as the plain search and also reports whether the
    // given object lay on the run, the starting port included. Since met is still true when the
    // director is asked about, the false result shows that the flag is written on a miss as well.
    bool met = false;
    EXPECT_EQ(dirPort_findChainedDirPortVia(lower, first, &met), upper) << "upwards from the link holder";
    EXPECT_TRUE(met);
    EXPECT_EQ(dirPort_findChainedDirPortVia(upper, second, &met), lower) << "downwards from the other";
    EXPECT_TRUE(met);
    EXPECT_EQ(dirPort_findChainedDirPortVia(upper, a, &met), lower);
    EXPECT_FALSE(met);
    EXPECT_EQ(dirPort_findChainedDirPortVia(upper, upper, &met), lower);
    EXPECT_TRUE(met) << "the port itself";

    // Of the two chained ports one has to hold the serial link. Once the lower port loses it,
    // neither end does, and the owner cannot be determined.
    lower->cm.lpTamboLink = nullptr;
    EXPECT_INTERNAL_FAILURE(dirPort_getCableOwningDirPort(upper)) << "a chained partner without the serial link";

    // A patchport run that ends at a path is no chain.
    tagDIRPORT* toPath = dirPort(a, 2);
    tagPATH* p = path_saveNew(0x20, INTTYPE_SERIAL);
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    hang(p, patchport);
    hang(patchport, toPath);
    EXPECT_EQ(dirPort_findChainedDirPort(toPath), nullptr);
    EXPECT_EQ(dirPort_findPath(toPath), p);
    EXPECT_EQ(dirPort_getCableOwningDirPort(toPath), toPath);
    // Writing lpUpper directly goes round the checks of the normal calls and plants an object that
    // cannot stand in a patchport run, which the walk must detect.
    patchport->lpUpper = reinterpret_cast<tagHEADER*>(cuInt_saveNew());
    EXPECT_INTERNAL_FAILURE(dirPort_findChainedDirPort(toPath)) << "a CU interface on the way";
}

// A port accepts another port, a link or null above it, and the call returns the port it was
// given. Anything else is refused by the type found in the object, so a cast pointer to a director
// does not slip through.
TEST_F(Sockets, UpperObjectsOfAPortAreChecked)
{
    tagDIR* dir = director(0x10, {1, 2});
    tagDIRPORT* port = dirPort(dir, 1);
    tagDIRPORT* other = dirPort(director(0x11, {1}), 1);
    EXPECT_EQ(dirPort_setSuper(port, other), port);
    EXPECT_EQ(port->lpSuper, reinterpret_cast<tagHEADER*>(other));
    dirPort_setSuper(port, nullptr);
    EXPECT_EQ(port->lpSuper, nullptr);
    dirPort_setSuper(port, dirLink(dir, 2));
    EXPECT_INTERNAL_FAILURE(dirPort_setSuper(port, cuInt_saveNew()));
    EXPECT_INTERNAL_FAILURE(dirPort_setSuperDirPort(port, reinterpret_cast<tagDIRPORT*>(dir)));
}

// One permission question: the visualised configuration of a director with
// the ports 1 to 4 and the CUP on 0xFE.
struct Permission {
    const char* what;
    bool visualised;
    // Decides the question whenever the pair itself is left at 'D'.
    uint32_t defaultState;
    std::vector<std::pair<int32_t, int32_t>> partners; // entries as the host may load them
    std::vector<int32_t> blocked;
    uint32_t pairState; // of (A, B); 'D' leaves the default
    int32_t a, b;
    // Set when the caller insists on a dedicated connection; without a dedication the answer is
    // then no, even for a pair that is allowed.
    bool dedicatedRequired;
    bool permitted;
};

TEST_F(Sockets, PermissionFollowsTheRulesInTheirOrder)
{
    // The rows pin down which rule wins. With the entries 1 to 2 and 2 to 3, asking (1, 2)
    // succeeds because A's own partner is B, while asking (2, 1) fails because A's partner is 3.
    // The cup reaches an open port even when the pair is prohibited, but not a dedicated one, and
    // a blocked port beats the cup. The first row is never visualised, so its blocked port and
    // prohibited pair have no effect.
    const Permission cases[] = {
        {"no configuration: everything", false, 'P', {}, {1}, 'P', 1, 2, true, true},
        {"A dedicated to B, B elsewhere", true, 'A', {{1, 2}, {2, 3}}, {}, 'D', 1, 2, false, true},
        {"B dedicated to A, A elsewhere", true, 'A', {{1, 2}, {2, 3}}, {}, 'D', 2, 1, false, false},
        {"dedicated required, neither dedicated", true, 'A', {}, {}, 'A', 1, 2, true, false},
        {"dedicated required, A dedicated to B", true, 'A', {{1, 2}, {2, 1}}, {}, 'D', 1, 2, true, true},
        {"the CUP with an open port, pair prohibited", true, 'A', {}, {}, 'P', 0xFE, 3, false, true},
        {"an open port with the CUP", true, 'P', {}, {}, 'P', 3, 0xFE, false, true},
        {"the CUP with a dedicated port", true, 'A', {{3, 4}, {4, 3}}, {}, 'D', 0xFE, 3, false, false},
        {"default state with default 'P'", true, 'P', {}, {}, 'D', 1, 2, false, false},
        {"default state with default 'A'", true, 'A', {}, {}, 'D', 1, 2, false, true},
        {"pair allowed under default 'P'", true, 'P', {}, {}, 'A', 1, 2, false, true},
        {"pair prohibited", true, 'A', {}, {}, 'P', 1, 2, false, false},
        {"A blocked", true, 'A', {{1, 2}, {2, 1}}, {1}, 'A', 1, 2, false, false},
        {"B blocked, even for the CUP", true, 'A', {}, {3}, 'A', 0xFE, 3, false, false},
    };
    for (const Permission& c : cases) {
        tagDIR* dir = director(0x10, {1, 2, 3, 4, 0xFE}, "9032", 0xFE);
        if (c.visualised) {
            tagPORTCONFIGSET* set = visualise(dir, "BASE", c.defaultState);
            // Partners are written straight into the array, since setting a dedication through
            // portConfigSet_setPortDedicated also records the reverse direction, and the one-sided
            // entries needed here could not arise.
            for (auto [port, partner] : c.partners)
                set->alPartners[port] = partner;
            for (int32_t port : c.blocked)
                portConfigSet_setPortBlocked(set, port, true);
            portConfigSet_setPortConnectionState(set, c.a, c.b, c.pairState);
        }
        EXPECT_EQ(
            dir_isConnectionPermitted(socketOf(dir, c.a)->lpDirPL, socketOf(dir, c.b)->lpDirPL, c.dedicatedRequired),
            c.permitted)
            << c.what;
        // Each case needs director 0x10 in an empty model. The qualified calls rebuild only the
        // base model and leave the started objects alone.
        PhysModelTest::TearDown();
        PhysModelTest::SetUp();
    }
}

// Both ports must belong to one director and have numbers the matrix covers. The socket numbered
// -1 passes as long as nothing is visualised, because the answer is then given before any number
// is used; once a configuration is shown, the same question fails.
TEST_F(Sockets, PermissionOfImpossiblePairsIsAnInternalFailure)
{
    tagDIR* dir = director(0x10, {1, 2});
    tagDIRSOC* na = dirSoc_create(-1, dir);
    tagHEADER* other = socketOf(director(0x11, {1}), 1)->lpDirPL;
    EXPECT_TRUE(dir_isConnectionPermitted(na->lpDirPL, socketOf(dir, 1)->lpDirPL, false))
        << "without a configuration the number is not looked at";
    visualise(dir);
    EXPECT_INTERNAL_FAILURE(dir_isConnectionPermitted(na->lpDirPL, socketOf(dir, 1)->lpDirPL, false));
    EXPECT_INTERNAL_FAILURE(dir_isConnectionPermitted(socketOf(dir, 1)->lpDirPL, other, false));
}

// What a read file may hold: a socket without an address that a route
// reaches asks the permission with a port number the matrix does not have.
TEST_F(Sockets, ASocketInUseWithoutAnAddressIsFoundInAReadModel)
{
    // Two of these plugs are reached by something, the port below a path and the link with a CU
    // interface. The other two are unreached and may stand without an address.
    enum Plug { kUnconnectedPort, kPortBelowAPath, kLinkWithACuInterface, kEmptyLink };
    struct Case {
        const char* what;
        int32_t portNumber;
        uint16_t flags;
        Plug plug;
        // The last two rows differ only in the minor version. A flagged internal link without an
        // address is accepted up to 110/1499 and reported from 110/1500 on.
        int32_t savedVersion;
        int32_t savedMinor;
        bool sound;
    } cases[] = {
        {"an addressed port below a path", 0x20, 0, kPortBelowAPath, 185, 4550, true},
        {"an unaddressed port with nothing above", -1, 0, kUnconnectedPort, 185, 4550, true},
        {"an unaddressed empty link", -1, 0, kEmptyLink, 185, 4550, true},
        {"an unaddressed port below a path", -1, 0, kPortBelowAPath, 185, 4550, false},
        {"an unaddressed link with a CU interface", -1, 0, kLinkWithACuInterface, 185, 4550, false},
        {"a number past the ports below a path", 0x100, 0, kPortBelowAPath, 185, 4550, false},
        {"an older file's unaddressed internal link", -1, DIRSOC_NA_LINK, kLinkWithACuInterface, 110, 1499, true},
        {"the same internal link in a newer file", -1, DIRSOC_NA_LINK, kLinkWithACuInterface, 110, 1500, false},
    };
    // The saved versions are global, so the old values are kept here and put back at the end of
    // each case.
    const int32_t version = getSavedVersion();
    const int32_t minor = getSavedMinorVersion();
    for (const Case& c : cases) {
        tagDIR* dir = director(0x10, {1});
        tagDIRSOC* socket = dirSoc_create(c.portNumber, dir);
        socket->wFlags |= c.flags;
        setSavedVersion(c.savedVersion);
        setSavedMinorVersion(c.savedMinor);
        switch (c.plug) {
        case kUnconnectedPort:
            break;
        case kPortBelowAPath:
            hang(path_saveNew(0x20, INTTYPE_SERIAL), socket->lpDirPL);
            break;
        case kLinkWithACuInterface:
            // A CU interface can only hang below a link, so the gender has to change before hang
            // is called.
            dirSoc_setGender(socket, TYPE_DIRLINK);
            hang(socket->lpDirPL, cuInt_saveNew());
            break;
        case kEmptyLink:
            dirSoc_setGender(socket, TYPE_DIRLINK);
            break;
        }
        EXPECT_EQ(dir_reachedSocketsHaveAddresses(), c.sound) << c.what;
        setSavedVersion(version);
        setSavedMinorVersion(minor);
        PhysModelTest::TearDown();
        PhysModelTest::SetUp();
    }
}

// Built on the saved-model fixture instead of Sockets, because the model has to pass through a
// file and be read back.
class SocketsInFile : public kwbtest::SavedModelTest {};

// The read lets a socket without a port address stand where nothing reaches
// it; the visual warnings then ask whether the shown configuration blocks it.
TEST_F(SocketsInFile, AnUnaddressedSocketOfAVisualisedDirectorIsNotBlocked)
{
    kwbtest::ThrowingFatalEnd fatal;
    tagDIR* dir = director(0x10, {1});
    // Only port 1 is blocked. The two sockets added next, -1 and an empty link at 0x100, lie
    // outside the matrix but are reached by nothing, so the read must let them stand.
    portConfigSet_setPortBlocked(visualise(dir), 1, true);
    dirSoc_create(-1, dir);
    dirSoc_setGender(dirSoc_create(0x100, dir), TYPE_DIRLINK);
    ASSERT_TRUE(throughAFile("sockets.kwb"));
    ASSERT_TRUE(dir_reachedSocketsHaveAddresses());
    ASSERT_EQ(op_recordsOf(TYPE_DIRSOC).size(), 3u);
    // The sockets are fetched again from the store, as the pointers taken before the file was read
    // belong to the earlier model.
    for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC)) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(record);
        SCOPED_TRACE(socket->lPortNum);
        // Without a visualised configuration no socket counts as blocked, so the answers below
        // would prove nothing if it had been lost in the file.
        ASSERT_NE(socket->lpDir->lpVisPortConfigSet, nullptr);
        EXPECT_EQ(dirSoc_isBlocked(socket), socket->lPortNum == 1);
    }
    EXPECT_NE(kwbtest::imtText().find("socket of port number -1 has no port address, not blocked"), std::string::npos);
}

// Dedicating port 1 to 3 is seen from both ends. A dedication gives no partner when the other port
// has no socket (0x40), nor when the asking socket has no host port, as with the one created
// afterwards for port 4.
TEST_F(Sockets, BlockedAndDedicatedPortsOfTheVisualisedConfiguration)
{
    tagDIR* dir = director(0x10, {1, 2, 3});
    tagDIRSOC* one = socketOf(dir, 1);
    EXPECT_FALSE(dirSoc_isBlocked(one));
    EXPECT_EQ(dirSoc_getDedicatedDirSoc(one), nullptr);
    tagPORTCONFIGSET* set = visualise(dir);
    portConfigSet_setPortBlocked(set, 1, true);
    portConfigSet_setPortDedicated(set, 1, true, 3);
    portConfigSet_setPortDedicated(set, 2, true, 0x40); // a port the switch does not have
    EXPECT_TRUE(dirSoc_isBlocked(one));
    EXPECT_FALSE(dirSoc_isBlocked(socketOf(dir, 2)));
    EXPECT_EQ(dirSoc_getDedicatedDirSoc(one), socketOf(dir, 3));
    EXPECT_EQ(dirSoc_getDedicatedDirSoc(socketOf(dir, 3)), one);
    EXPECT_EQ(dirSoc_getDedicatedDirSoc(socketOf(dir, 2)), nullptr);
    EXPECT_EQ(dirPort_getDedicatedDirPL(dirPort(dir, 1)), socketOf(dir, 3)->lpDirPL);
    tagDIRSOC* unbound = dirSoc_create(4, dir);
    portConfigSet_setPortDedicated(set, 4, true, 1);
    EXPECT_EQ(dirSoc_getDedicatedDirSoc(unbound), nullptr) << "no host port, no partner";
}

// The configurations are created in an order that is neither alphabetical nor grouped by location,
// so the order seen in the combo must come from the filling. Index 0 is WEEKEND, 1 *ACTIVE*, 2
// BACKUP and 3 SAVED.
class VConfigCombo : public Sockets {
protected:
    void SetUp() override
    {
        Sockets::SetUp();
        HWND owner = kwbtest::makeTestWindow("Owner");
        combo = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 80, 20, owner, nullptr, nullptr,
                               nullptr);
        dir = director(0x10, {1});
        for (auto [id, location] : std::vector<std::pair<const char*, uint32_t>>{
                 {"WEEKEND", 'I'}, {"*ACTIVE*", 'S'}, {"BACKUP", 'I'}, {"SAVED", 'S'}})
            configs.push_back(host.switchConfig(dir->lpHSwitch, id, location));
    }
    LRESULT selected() const { return SendMessage(combo, CB_GETCURSEL, 0, 0); }
    // Each item carries the address of its configuration as item data, and the entry for none
    // carries 0.
    LRESULT data(LRESULT item) const { return SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0); }

    HWND combo = nullptr;
    tagDIR* dir = nullptr;
    std::vector<tagHSWITCHCONFIG*> configs;
};

TEST_F(VConfigCombo, InUpkoFirstThenInTheSwitchThenNone)
{
    // Passing false leaves out the configurations with location 'S', so only the two 'I' entries
    // and the one for none remain.
    dir_fillVConfigCombo(dir, combo, false);
    EXPECT_EQ(kwbtest::ScriptedUser::items(combo), (std::vector<std::string>{"(I) BACKUP", "(I) WEEKEND", "<none>"}));
    EXPECT_EQ(data(2), 0);
    EXPECT_EQ(selected(), 2) << "nothing visualised";
    dir->lpVisConfig = configs[0];
    // The combo has to be emptied first, since a filled one keeps its current choice and would not
    // move to the visualised configuration.
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    dir_fillVConfigCombo(dir, combo, true);
    EXPECT_EQ(kwbtest::ScriptedUser::items(combo),
              (std::vector<std::string>{"(I) BACKUP", "(I) WEEKEND", "(S) *ACTIVE*", "(S) SAVED", "<none>"}));
    EXPECT_EQ(data(1), reinterpret_cast<LRESULT>(configs[0]));
    EXPECT_EQ(selected(), 1) << "the visualised one";
    // A filled combo keeps its own choice.
    SendMessage(combo, CB_SETCURSEL, 3, 0);
    dir_fillVConfigCombo(dir, combo, true);
    // WEEKEND is still the visualised configuration, but the user's choice of SAVED survives the
    // second filling.
    EXPECT_EQ(data(selected()), reinterpret_cast<LRESULT>(configs[3]));
}

TEST_F(VConfigCombo, TheSelectionBecomesTheVisualisedConfigurationUnlogged)
{
    dir_fillVConfigCombo(dir, combo, true);
    // Item 0 is BACKUP, the first in sorted order, which was created third and is therefore
    // configs[2].
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_TRUE(dir_setVConfigFromCombo(dir, combo));
    undo_redoInProgressPrivate();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // A view setting: backing the unit out leaves it.
    EXPECT_EQ(dir->lpVisConfig, configs[2]);
    // The port configuration set is part of the configuration object, so both pointers have to
    // change together and are cleared together. The return value is true only when the setting
    // really changed.
    EXPECT_EQ(dir->lpVisPortConfigSet, &configs[2]->portConfigSet);
    EXPECT_FALSE(dir_setVConfigFromCombo(dir, combo)) << "the same one";
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(dir_setVConfigFromCombo(dir, combo)) << "no selection clears it";
    EXPECT_EQ(dir->lpVisConfig, nullptr);
    EXPECT_EQ(dir->lpVisPortConfigSet, nullptr);
    EXPECT_FALSE(dir_setVConfigFromCombo(dir, combo));
}

// The first cabled interface decides. The first controller has only segment 1 cabled, to the cup
// link, and is owned by the director. The second has segment 0 on an ordinary link, so its later
// interface on the cup link no longer counts. The third hangs directly below a path and has no
// owner.
TEST_F(Sockets, AControllerIsOwnedByTheDirectorWhoseCupLinkItHangsBelow)
{
    tagDIR* dir = director(0x10, {1, 0xFE}, "9032", 0xFE);
    tagCONTROLLER* internal = controller(subsystem(), 2);
    EXPECT_EQ(controller_findOwnerDir(internal), nullptr) << "nothing cabled";
    hang(dirLink(dir, 0xFE), cuInt(segment(internal, 1)));
    EXPECT_EQ(controller_findOwnerDir(internal), dir);
    tagCONTROLLER* plain = controller(subsystem(), 2);
    hang(dirLink(dir, 1), cuInt(segment(plain, 0)));
    hang(dir_findInternalDirLink(dir), cuInt(segment(plain, 1)));
    EXPECT_EQ(controller_findOwnerDir(plain), nullptr) << "its first cabled interface is on another link";
    tagCONTROLLER* direct = controller(subsystem());
    hang(path_saveNew(0x20, INTTYPE_SERIAL), cuInt(segment(direct, 0)));
    EXPECT_EQ(controller_findOwnerDir(direct), nullptr);
}

} // namespace
