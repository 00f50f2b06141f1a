/*
 * Checks what happens when the import breaks an existing connection to make room for another. Most
 * disconnections are noted in DisconnectList and turned into messages when report() runs, because
 * the interface may yet get its old partner back. A string interface is the exception and is
 * reported at once. The last test checks that the host port behind a freed director socket is
 * offered for a port link again.
 */
#include "di/impconn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/importconn.h"
#include "import_fixture.h"
#include "objs/oclcpp.h"

namespace {

using Strings = std::vector<std::string>;

class Disconnections : public kwbtest::ImportTablesTest {
protected:
    void TearDown() override
    {
        // The list is shared by the whole process, so entries left in it would turn up in the next
        // test's report.
        DisconnectList::destroyInstance();
        ImportTablesTest::TearDown();
    }
    static void connect(const ConnectionInterface& upper, const ConnectionInterface& lower)
    {
        std::string error;
        // A failed ASSERT leaves this helper only. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(connectForImport(upper, lower, 0, error)) << error;
    }
    // A serial CU interface of a controller of its own.
    static ConnectionInterface controllerInterface()
    {
        // Each call makes a new subsystem and controller, so no two interfaces obtained here are
        // the same.
        return ConnectionInterface(PhysModelTest::cuInt(segment(controller(subsystem(), 1), 0)));
    }
    static constexpr const char* kReason = "to accommodate this connection";
};

TEST_F(Disconnections, OnlyAnInterfaceThatEndsWithAnotherPartnerIsReported)
{
    const ConnectionInterface back(path(0x10)), moved(path(0x11));
    const ConnectionInterface oldPartner = controllerInterface(), movedFrom = controllerInterface(),
                              movedTo = controllerInterface();
    connect(back, oldPartner);
    connect(moved, movedFrom);
    // The names are taken while the connection still stands, as the expected message speaks of the
    // old partner.
    const std::string movedName = moved.getShortName();
    const std::string fromName = movedFrom.getShortName();
    impconn_disconnectInterface(back, 0, 12, kReason);
    impconn_disconnectInterface(moved, 0, 13, kReason);
    impconn_disconnectInterface(controllerInterface(), 0, 14, kReason);
    EXPECT_FALSE(back.isConnected());
    EXPECT_EQ(DisconnectList::instance().entries().size(), 2u) << "an unconnected interface is not noted";
    // Back with its old partner, this interface has lost nothing in the end and is left out of the
    // report.
    connect(back, oldPartner);
    connect(moved, movedTo);
    EXPECT_TRUE(messages().empty()) << "reported only at the end";
    DisconnectList::instance().report();
    EXPECT_EQ(messages(), Strings{"Disconnected " + movedName + " from " + fromName + ". Reason: " + kReason + "."});
    // The line is the one handed over with the disconnection, 13 for the interface that moved.
    EXPECT_EQ(messageLines(), std::vector<int32_t>{13});
}

TEST_F(Disconnections, AStringInterfaceIsDetachedAndReportedAtOnce)
{
    tagCONTROLLER* c = controller(subsystem(), 1);
    tagDEVINT* devInt = PhysModelTest::devInt(segment(c, 0));
    tagHOS* hos = string({}, devInt);
    auto* hosInt = first<tagHOSINT>(hos->vlaHosInts);
    const std::string devName = shortName(devInt), hosName = shortName(hosInt);
    auto* object = reinterpret_cast<tagPHYSOBJ*>(hosInt);
    impconn_disconnectObject(object, 0, 21, "because");
    EXPECT_EQ(hosInt->lpDevInt, nullptr);
    impconn_disconnectObject(object, 0, 22, "because");
    EXPECT_EQ(messageLines(), std::vector<int32_t>{21}) << "one attached to nothing is left alone";
    ASSERT_EQ(messages().size(), 1u);
    // rfind with position 0 tests whether the text starts with the word.
    EXPECT_EQ(messages()[0].rfind("Disconnected ", 0), 0u) << messages()[0];
    EXPECT_NE(messages()[0].find(". Reason: because."), std::string::npos) << messages()[0];
    EXPECT_TRUE(DisconnectList::instance().entries().empty());
}

TEST_F(Disconnections, AFreedDirectorSocketMakesItsHostPortAPortLinkCandidate)
{
    tagDIR* dir = director(0x0B, {0x10});
    tagDIRSOC* socket = socketOf(dir, 0x10);
    dirPort(dir, 0x10);
    const ConnectionInterface cu = controllerInterface();
    connect(ConnectionInterface(socket), cu);
    // The connection is broken from the controller's side, yet the socket at the other end must be
    // freed as well.
    impconn_disconnectInterface(cu, 0, 5, kReason);
    OclTemplate<tagHPORT> candidates(4);
    ASSERT_EQ(import_getPortLinkCandidates(candidates.getOclRef()), 1);
    // The candidate is the host port behind the socket, not the socket itself.
    EXPECT_EQ(candidates.at(0), socket->lpHPort);
}

} // namespace
