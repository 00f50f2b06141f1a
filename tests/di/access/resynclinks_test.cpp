/*
 * Builds small plants, lists host links as new and checks which of them the resynchronisation
 * turns into cables: port to CHPID, CU to port, port to port, and sender to receiver CHPID. Most
 * tests fill the shared sets from hiRefresh_newLinkSets, run the matching connect step and read
 * the result back through ConnectionInterface. The sets keep their links after a step, so a test
 * that runs one twice frees them in between. The port-CHPID step also obeys a mode in the profile,
 * which must be written before the call, and its log is compared with stored files. Two CU tests
 * pass a list of their own to get a return code.
 */
#include "di/resynclinks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "di/cable.h"
#include "di/connect.h"
#include "di/join2.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "objs/obuhcp.h"
#include "objs/profile.h"
#include "physrec.h"
#include "plat/ini.h"
#include "resync_fixture.h"
#include "type_list.h"

namespace {

constexpr uint32_t kCNC = 3;
// A CHPID type that reaches parallel control units through a converter.
constexpr uint32_t kCVC = 5;

class PortChpidLinks : public kwbtest::ResyncTest {
protected:
    void SetUp() override
    {
        ResyncTest::SetUp();
        proc_ = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {proc_});
        chpid_ = host.chpid(proc_, 0x20, 0, kCNC);
        path(chpid_);
        // The director starts with bare sockets. A test adds a director port with dirPort, or
        // cabled, where it wants something to connect.
        dir_ = director(1, {0x10, 0x11, 0x12});
    }
    // The tests turn the mode on with "yes", "true" or "1" and off with "0", "no" or an empty
    // value.
    static void reconnectMode(const char* value)
    {
        WritePrivateProfileString("KWB", "ResyncPortChpidPhysReconnect", value, getProfileName());
    }
    static std::string logPath()
    {
        char folder[MAX_PATH + 16] = {};
        getUserSpecificApplicationDirectory(folder, TRUE);
        return std::string(folder) + RESYNC_LOG_NAME;
    }
    static std::string readLog()
    {
        // Binary mode keeps the line ends as they are, so the comparison with the stored log is
        // byte for byte. A log that does not exist reads as empty text.
        std::ifstream in(logPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    tagHPORT* hport(int32_t number) { return socketOf(dir_, number)->lpHPort; }
    // The director port of the socket cabled to the path with a labelled cable.
    tagDIRPORT* cabled(int32_t port, tagPATH* to, const char* label)
    {
        tagDIRPORT* plug = dirPort(dir_, port);
        EXPECT_TRUE(cmInt_connectPhysically(&plug->cm, reinterpret_cast<tagPHYSOBJ*>(to), -1, nullptr));
        // Without a label the port is connected but gets no cable record. The label is what lets a
        // test see later whether the same cable was used again.
        if (label != nullptr) {
            physrec_save(&plug->cm);
            cable_assign(cable_saveNew(label, CABLE_MM_JUMPER, ""), &plug->cm);
        }
        return plug;
    }
    static void expectLog(const char* golden)
    {
        std::ifstream in(std::string(KWB_RESYNC_LOGS) + golden, std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(readLog(), expected.str()) << golden;
    }
    // This only lists the link; nothing is cabled until the connect step runs.
    void linkNew(tagHPORT* port, tagHCHPID* chpid) { newLink(hiRefresh_newLinkSets().hportHChpid, port, chpid); }

    tagHPROC* proc_ = nullptr;
    tagHCHPID* chpid_ = nullptr;
    tagDIR* dir_ = nullptr;
};

// With the mode off nothing already cabled moves and no log is written;
// a free port is cabled to the path.
TEST_F(PortChpidLinks, WithTheModeOffACabledPortStaysAndAFreeOneIsCabled)
{
    // Each round uses the same director and CHPID, so it has to end with both sockets disconnected
    // and the link sets empty.
    for (const char* off : {"0", "no", ""}) {
        SCOPED_TRACE(off);
        // A log left from earlier would make the check for no log fail for the wrong reason.
        std::remove(logPath().c_str());
        reconnectMode(off);
        tagHCHPID* other = host.chpid(proc_, 0x30, 0, kCNC);
        // Port 0x10 is taken by another CHPID while the new link claims it for chpid_. With the
        // mode off the old cable wins and chpid_ stays free for the second half.
        tagDIRPORT* taken = cabled(0x10, path(other), "C0");
        linkNew(hport(0x10), chpid_);
        EXPECT_EQ(resync_connectNewHPortHChpidLinks().reconnected, 0u);
        EXPECT_EQ(ConnectionInterface(taken->lpDirSoc).getLogicalConnection(), ConnectionInterface(other->lpPath));
        EXPECT_FALSE(ConnectionInterface(chpid_->lpPath).hasLogicalConnection());
        EXPECT_FALSE(std::ifstream(logPath()).good()) << "no log without the mode";

        // Without this the link to port 0x10 would be handled again together with the one to 0x12.
        hiRefresh_freeSets();
        tagDIRPORT* free = dirPort(dir_, 0x12);
        linkNew(hport(0x12), chpid_);
        resync_connectNewHPortHChpidLinks();
        EXPECT_EQ(ConnectionInterface(free->lpDirSoc).getLogicalConnection(), ConnectionInterface(chpid_->lpPath));
        disconnectPhysically(ConnectionInterface(free->lpDirSoc));
        disconnectPhysically(ConnectionInterface(taken->lpDirSoc));
        hiRefresh_freeSets();
    }
}

// The CHPID's cable to another port moves to the new port with its label.
TEST_F(PortChpidLinks, WithTheModeOnTheChpidMovesToTheNewPortOnItsOldCable)
{
    reconnectMode("yes");
    // The CHPID hangs on port 0x11 while the host now names 0x10, so the step has to free 0x11
    // before it can use the new port.
    tagDIRPORT* old = cabled(0x11, chpid_->lpPath, "C1");
    tagDIRPORT* target = dirPort(dir_, 0x10);
    linkNew(hport(0x10), chpid_);
    const ResyncReconnectCounts counts = resync_connectNewHPortHChpidLinks();
    EXPECT_EQ(counts.considered, 1u);
    EXPECT_EQ(counts.reconnected, 1u);
    EXPECT_EQ(ConnectionInterface(target->lpDirSoc).getLogicalConnection(), ConnectionInterface(chpid_->lpPath));
    EXPECT_FALSE(ConnectionInterface(old->lpDirSoc).hasLogicalConnection());
    ASSERT_NE(target->cm.lpCable, nullptr);
    EXPECT_STREQ(target->cm.lpCable->szName, "C1");
    // A cable that is only kept for later remembers its last connection. Null here shows that it
    // was put to use again and not merely renamed.
    EXPECT_EQ(target->cm.lpCable->lpLastConnection, nullptr) << "in use again, no longer kept";
    expectLog("moved.log");
}

TEST_F(PortChpidLinks, WhatStandsInTheWayIsLoggedAndCounted)
{
    reconnectMode("true");
    // Already right.
    cabled(0x10, chpid_->lpPath, nullptr);
    linkNew(hport(0x10), chpid_);
    // Cabled for good to another port.
    tagHCHPID* fixed = host.chpid(proc_, 0x21, 0, kCNC);
    tagDIRPORT* permanent = cabled(0x11, path(fixed), "C2");
    // The permanent mark is what stops the move: the mode is on and port 0x12 is free.
    setConnectionPermanent(ConnectionInterface(permanent->lpDirSoc), true);
    dirPort(dir_, 0x12);
    linkNew(hport(0x12), fixed);
    // Used between processors.
    tagHCHPID* ctc = host.chpid(proc_, 0x22, 0, kCNC);
    path(ctc);
    // The link to a CTC unit is what makes the CHPID count as used between processors. Port 0x12
    // is still free at this point because the permanent link before it was refused.
    host.cuChpid(host.cu(0x4000, "SCTC"), ctc);
    linkNew(hport(0x12), ctc);
    const ResyncReconnectCounts counts = resync_connectNewHPortHChpidLinks();
    // Three links are considered and each ends in a different counter, so one is already correct,
    // one permanent and one CTC, with none left to reconnect.
    EXPECT_EQ(counts.considered, 3u);
    EXPECT_EQ(counts.alreadyCorrect, 1u);
    EXPECT_EQ(counts.failedPermanent, 1u);
    EXPECT_EQ(counts.rejectedCTC, 1u);
    EXPECT_EQ(counts.reconnected, 0u);
    EXPECT_EQ(ConnectionInterface(permanent->lpDirSoc).getLogicalConnection(), ConnectionInterface(fixed->lpPath));
    expectLog("refused.log");
}

TEST_F(PortChpidLinks, OnlyTheLowestCssInstanceOfASpannedChpidIsConnected)
{
    reconnectMode("1");
    tagHPROC* xmp = host.proc("XMP1", true);
    host.cs(xmp, 0);
    host.cs(xmp, 1);
    machine(MACHINE_STYLE_CORVELL, {xmp});
    setCurrentView(xmp);
    tagHCHPID* css0 = host.chpid(xmp, 0x40, 0, kCNC, CHPID_ACCESS_SPAN, 0xC0);
    tagHCHPID* css1 = host.chpid(xmp, 0x40, 1, kCNC, CHPID_ACCESS_SPAN, 0xC0);
    path(css0);
    path(css1);
    dirPort(dir_, 0x10);
    // The link names the CSS 1 instance. It is rejected and counted, and not passed on to CSS 0,
    // so the socket stays without a connection.
    linkNew(hport(0x10), css1);
    const ResyncReconnectCounts counts = resync_connectNewHPortHChpidLinks();
    EXPECT_EQ(counts.rejectedSpanned, 1u);
    EXPECT_FALSE(ConnectionInterface(socketOf(dir_, 0x10)).hasLogicalConnection());
    expectLog("spanned.log");
}

// A port whose socket carries a director link to a CU interface without CU
// links is freed and becomes a director port again.
TEST_F(PortChpidLinks, ADirectorLinkToAFreeCuInterfaceIsTakenApartFirst)
{
    reconnectMode("1");
    // No CU is joined to this controller's segment, so the interface carries no CU links and the
    // port may be taken away from it.
    tagCONTROLLER* c = controller(subsystem());
    tagDIRSOC* socket = socketOf(dir_, 0x10);
    dirPort(dir_, 0x10);
    ASSERT_TRUE(doConnectPhysically(ConnectionInterface(cuInt(segment(c, 0))), ConnectionInterface(socket), -1, false,
                                    nullptr, nullptr));
    // Connecting the CU interface turns the director port made above into a director link; the
    // test means nothing unless that has happened.
    ASSERT_EQ(socket->lpDirPL->type, TYPE_DIRLINK);
    linkNew(hport(0x10), chpid_);
    EXPECT_EQ(resync_connectNewHPortHChpidLinks().reconnected, 1u);
    // The record on the socket has to change back to a director port before it can be cabled to
    // the path.
    EXPECT_EQ(socket->lpDirPL->type, TYPE_DIRPORT);
    EXPECT_EQ(ConnectionInterface(socket).getLogicalConnection(), ConnectionInterface(chpid_->lpPath));
    EXPECT_FALSE(ConnectionInterface(cuInt(segment(c, 0))).hasLogicalConnection());
    expectLog("dirlink.log");
}

// The log is made anew without following a link in its place; when it
// cannot be had the reconnects happen all the same.
TEST_F(PortChpidLinks, ALogThatCannotBeOpenedWritesNothingAndTheReconnectsStillHappen)
{
    reconnectMode("1");
    const std::string target = logPath() + ".target";
    {
        // The braces end the stream's life at once, so the text is on disk before the link to it
        // is made.
        std::ofstream(target) << "untouched";
    }
    // The link can only be created where no file exists, so a log from an earlier test is removed
    // first.
    std::remove(logPath().c_str());
    ASSERT_EQ(symlink(target.c_str(), logPath().c_str()), 0);
    cabled(0x11, chpid_->lpPath, "C1");
    tagDIRPORT* port = dirPort(dir_, 0x10);
    linkNew(hport(0x10), chpid_);
    EXPECT_EQ(resync_connectNewHPortHChpidLinks().reconnected, 1u);
    EXPECT_EQ(ConnectionInterface(port->lpDirSoc).getLogicalConnection(), ConnectionInterface(chpid_->lpPath));
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    // Had the log been opened through the link, this text would have been replaced or added to.
    EXPECT_EQ(text, "untouched");
    // The link itself is removed so that later tests can create their log at this path.
    std::remove(logPath().c_str());
    std::remove(target.c_str());
}

// Link data the plant contradicts skips that link, counted against the
// port, and the run goes on.
TEST_F(PortChpidLinks, APortBoundToNoSocketIsSkippedAndTheNextLinkIsCabled)
{
    reconnectMode("1");
    // This port is made on the host side only and has no socket on a director, so there is nothing
    // to cable from.
    tagHPORT* loose = host.port(host.hswitch(2), 0x05);
    linkNew(loose, chpid_);
    tagDIRPORT* port = dirPort(dir_, 0x10);
    linkNew(hport(0x10), chpid_);
    const ResyncReconnectCounts counts = resync_connectNewHPortHChpidLinks();
    // Both links name the same CHPID. The first fails at its port and must leave the CHPID free,
    // so the two considered split into one failure and one reconnect.
    EXPECT_EQ(counts.considered, 2u);
    EXPECT_EQ(counts.failedPort, 1u);
    EXPECT_EQ(counts.reconnected, 1u);
    EXPECT_EQ(ConnectionInterface(port->lpDirSoc).getLogicalConnection(), ConnectionInterface(chpid_->lpPath));
    expectLog("unbound.log");
}
} // namespace

namespace {

// Gives the tests one host CU in a segment of its own, because the choice of an interface depends
// on the CUs in the segment and on whether they are all marked added.
class CuIntChoice : public kwbtest::ResyncTest {
protected:
    void SetUp() override
    {
        ResyncTest::SetUp();
        sub_ = subsystem();
        controller_ = controller(sub_, 1);
        segment_ = segment(controller_, 0);
        cu_ = host.cu(0x1000);
        HCu_joinToSegment(cu_, segment_);
    }
    int32_t adapters() const { return vla_size(segment_->vlaCAs); }

    tagSUBSYSTEM* sub_ = nullptr;
    tagCONTROLLER* controller_ = nullptr;
    tagSEGMENT* segment_ = nullptr;
    tagHCU* cu_ = nullptr;
};

// The fixture's segment has one adapter with one serial interface.
TEST_F(CuIntChoice, AFreeInterfaceOfTheTypeElseARetypedAdapterElseANewOne)
{
    tagCUINT* first = cuInt(segment_);
    // The number 2 is the serial interface type here. The free interface already fits, so it is
    // returned as it is and no adapter is added.
    EXPECT_EQ(segment_findOrAddCuInt(segment_, 2), first) << "free and serial";
    EXPECT_EQ(adapters(), 1);

    // The existing interface is free but of another type, and cu_ is not marked added, so its
    // adapter may not be changed. A second adapter is made, which brings the count from 1 to 2.
    tagCUINT* parallel = segment_findOrAddCuInt(segment_, 1);
    ASSERT_NE(parallel, nullptr);
    EXPECT_NE(parallel, first) << "an old CU keeps its adapter's type";
    EXPECT_EQ(adapters(), 2);
    EXPECT_EQ(parallel->cm.lInterfaceType, 1);
    EXPECT_EQ(first->cm.lInterfaceType, 2);

    // Marking the only CU as added lifts that restriction. The next request asks for a third type,
    // which neither adapter has, and changes the first adapter instead of adding one, so the count
    // stays at 2.
    markAdded(cu_);
    tagCUINT* other = segment_findOrAddCuInt(segment_, 4);
    EXPECT_EQ(other, first) << "every CU new: the first free adapter takes the type";
    EXPECT_EQ(first->cm.lInterfaceType, 4);
    EXPECT_EQ(adapters(), 2);
}

TEST_F(CuIntChoice, ThirtyTwoAdaptersInUseGiveNone)
{
    tagDIR* dir = director(1, {0x10});
    tagDIRLINK* link = dirLink(dir, 0x10);
    // The segment starts with one adapter, so this adds 31 more.
    while (adapters() < 32)
        cuInt_addToCA(CA_addToSegment(segment_, "CA"), "A", 0, 2);
    // Each adapter's first interface is hung on the same director link, so none is free. With 32
    // adapters present no further one may be added either, and the call has to return null.
    for (int32_t a = 0; a < adapters(); ++a)
        hang(link, first<tagCUINT>(reinterpret_cast<tagCA*>(vla_get(segment_->vlaCAs, a))->vlaCuInts));
    EXPECT_EQ(segment_findOrAddCuInt(segment_, 2), nullptr);
    EXPECT_EQ(adapters(), 32);
}

// Inherits the CU placed in a segment, since a CU-port link is cabled from the segment and not
// from the CU record.
class CuPortLinks : public CuIntChoice {
protected:
    void linkNew(tagHCU* cu, tagHPORT* port) { newLink(hiRefresh_newLinkSets().hcuHPort, cu, port); }
};

TEST_F(CuPortLinks, TheCuSegmentIsCabledToAFreeSocketButNotToItsCup)
{
    tagDIR* dir = director(1, {0x10, 0xFE}, "9032", 0xFE);
    dirPort(dir, 0x10);
    dirPort(dir, 0xFE);
    // The link to the internal port 0xFE is listed first, so the test also shows that refusing it
    // does not stop the link to 0x10.
    linkNew(cu_, socketOf(dir, 0xFE)->lpHPort);
    linkNew(cu_, socketOf(dir, 0x10)->lpHPort);
    resync_connectNewHCuHPortLinks();
    EXPECT_EQ(ConnectionInterface(cuInt(segment_)).getLogicalConnection(), ConnectionInterface(socketOf(dir, 0x10)));
    EXPECT_FALSE(ConnectionInterface(socketOf(dir, 0xFE)).hasLogicalConnection());
    // The segment's own interface was free, so the refused link must not have added an adapter
    // either.
    EXPECT_EQ(vla_size(segment_->vlaCAs), 1);
}

// A socket whose port is cabled already, and a CU placed nowhere, are left.
TEST_F(CuPortLinks, ATakenSocketOrAnUnplacedCuIsLeftAlone)
{
    tagDIR* dir = director(1, {0x10});
    tagHCHPID* chpid = host.chpid(host.proc("P1"), 0x20, 0, kCNC);
    machine(MACHINE_STYLE_CORVELL, {chpid->lpChpidProc});
    tagDIRPORT* taken = dirPort(dir, 0x10);
    ASSERT_TRUE(cmInt_connectPhysically(&taken->cm, reinterpret_cast<tagPHYSOBJ*>(path(chpid)), -1, nullptr));
    // The list starts as a null handle, newLink fills it, and the test has to delete it itself
    // because it is not one of the shared sets.
    OCL listed = nullptr;
    newLink(listed, cu_, socketOf(dir, 0x10)->lpHPort);
    // This CU is in no segment. Its link names the same taken socket, so both reasons for leaving
    // a link are present here.
    newLink(listed, host.cu(0x2000), socketOf(dir, 0x10)->lpHPort);
    EXPECT_EQ(resync_connectListedHCuHPortLinks(listed), 0) << "a link the rule leaves is no failure";
    ocl_del(listed);
    EXPECT_FALSE(ConnectionInterface(cuInt(segment_)).hasLogicalConnection());
    EXPECT_EQ(ConnectionInterface(taken->lpDirSoc).getLogicalConnection(), ConnectionInterface(chpid->lpPath));
}

// A CU whose CHPID on the director needs a converter takes a parallel
// interface, which the plant refuses below a director link that a serial
// interface hangs from: the list's code says so, and its other link is
// cabled still.
TEST_F(CuPortLinks, AConnectionThePlantRefusesIsTheListsCode)
{
    tagDIR* dir = director(1, {0x10, 0x11});
    // A serial interface already hangs from the director link on 0x10, and that is what makes a
    // parallel one unwelcome there.
    hang(dirLink(dir, 0x10), cuInt(segment(controller(sub_, 1), 0)));
    dirPort(dir, 0x11);
    tagHCHPID* chpid = host.chpid(host.proc("P1"), 0x20, 0, kCVC);
    // The CHPID is tied to port 0x11 of the same director, and the CU is linked to it next.
    // Through these two links the step learns that this CU needs a parallel interface.
    chpid->lpHPort = socketOf(dir, 0x11)->lpHPort;
    host.cuChpid(cu_, chpid);
    OCL listed = nullptr;
    // The link bound to fail is listed first, so a step that stopped at the first error would
    // never cable port 0x11.
    newLink(listed, cu_, socketOf(dir, 0x10)->lpHPort);
    newLink(listed, cu_, socketOf(dir, 0x11)->lpHPort);
    EXPECT_EQ(resync_connectListedHCuHPortLinks(listed), HI_RC_NO_LINK);
    ocl_del(listed);
    kwbtest::TypeList reached;
    segment_dirLinkSet(segment_, reached.handle());
    // Only the link on 0x11 is reached, so the refused attempt on 0x10 left nothing behind. The
    // director port made there has become a director link.
    EXPECT_EQ(reached.records<tagDIRLINK>(),
              std::vector<tagDIRLINK*>{reinterpret_cast<tagDIRLINK*>(socketOf(dir, 0x11)->lpDirPL)});
}

class PortPortLinks : public kwbtest::ResyncTest {};

TEST_F(PortPortLinks, AFreeDirectorPortIsCabledToAFreeSocketAndTakenOnesStay)
{
    tagDIR* a = director(1, {0x10, 0x11});
    tagDIR* b = director(2, {0x20, 0x21});
    dirPort(a, 0x10);
    dirPort(b, 0x20);
    // This is a reference, so newLink fills the shared set that the step reads, not a copy of its
    // handle.
    OCL& set = hiRefresh_newLinkSets().hportHPort;
    newLink(set, socketOf(a, 0x10)->lpHPort, socketOf(b, 0x20)->lpHPort);
    resync_connectNewHPortHPortLinks();
    EXPECT_EQ(ConnectionInterface(socketOf(a, 0x10)).getLogicalConnection(), ConnectionInterface(socketOf(b, 0x20)));

    // The first pair is connected by now; the set is freed so that the second run sees only the
    // new link.
    hiRefresh_freeSets();
    dirPort(a, 0x11);
    // Socket 0x20 was taken by the first run. The free port on 0x11 therefore has nowhere to go
    // and must stay unconnected.
    newLink(hiRefresh_newLinkSets().hportHPort, socketOf(a, 0x11)->lpHPort, socketOf(b, 0x20)->lpHPort);
    resync_connectNewHPortHPortLinks();
    EXPECT_FALSE(ConnectionInterface(socketOf(a, 0x11)).hasLogicalConnection());
}

class CFPairs : public kwbtest::ResyncTest {
protected:
    // The receiver and sender CHPID types. The step has to tell them apart by type, since the
    // order in a link says nothing about the role.
    static constexpr uint32_t kCFR = 7;
    static constexpr uint32_t kCFS = 8;
};

// The receiver goes second whichever way the host named the pair; a pair
// of processors out of the view stays uncabled.
TEST_F(CFPairs, APairInTheViewIsJoinedSenderFirstAndOneOutsideIsSkipped)
{
    subsystp_createDefault();
    tagHPROC* proc = host.proc("P1");
    tagHPROC* other = host.proc("P2");
    machine(MACHINE_STYLE_CORVELL, {proc, other});
    // Both processors are in one machine, but only P1's view is current, and that is why the pair
    // on P2 is skipped.
    setCurrentView(proc);
    tagHCHPID* sender = host.chpid(proc, 0x30, 0, kCFS);
    tagHCHPID* receiver = host.chpid(proc, 0x31, 0, kCFR);
    tagHCHPID* outSender = host.chpid(other, 0x32, 0, kCFS);
    tagHCHPID* outReceiver = host.chpid(other, 0x33, 0, kCFR);
    for (tagHCHPID* chpid : {sender, receiver, outSender, outReceiver})
        path(chpid);
    OCL& set = hiRefresh_newLinkSets().cfHChpidHChpid;
    // The receiver is named first on purpose. Taking the link's own order would put it on the
    // sender's side.
    newLink(set, receiver, sender);
    newLink(set, outReceiver, outSender);
    resync_connectCFChpids();
    // The join is read from the sender's path and must lead to the receiver's. The second pair has
    // paths and types just as good, so only the view can explain its null.
    EXPECT_EQ(path_otherCFPath(sender->lpPath), receiver->lpPath);
    EXPECT_EQ(path_otherCFPath(outSender->lpPath), nullptr);
}

} // namespace
