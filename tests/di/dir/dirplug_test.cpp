/*
 * Director sockets are created directly and their plugs wired by hand to see how a socket switches
 * between port and link, how a chain is followed through a connector, and how a CHPID reaches a
 * socket through its path. A cable has a pointer at each end, so the tests set both before asking.
 * Misuse is expected to end in an internal failure, not in a return value.
 */
#include "di/dirsoc.h"

#include <gtest/gtest.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/find.h"
#include "di/join.h"
#include "phys_model.h"

namespace {

class DirectorPlugs : public kwbtest::PhysTest {
protected:
    // Works for records that begin with their header, since the address is reinterpreted without
    // an offset.
    static tagHEADER* hdr(void* record) { return static_cast<tagHEADER*>(record); }
};

TEST_F(DirectorPlugs, AnEmptiedLinkTurnsBackIntoAPortUnlessItIsTheCupSocket)
{
    tagDIR* dir = dir_saveNew();
    // The flags double as the socket number below, which gives the two sockets of this one
    // director different numbers.
    for (uint16_t flags : {uint16_t{1}, uint16_t{1 | DIRSOC_CUP}}) {
        tagDIRSOC* socket = dirSoc_create(static_cast<int32_t>(flags), dir);
        socket->wFlags = flags;
        dirSoc_setGender(socket, TYPE_DIRLINK);
        // The plug is read after the change of gender, because that is when the socket holds a
        // link.
        auto* link = reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
        ASSERT_EQ(link->hdr.type, TYPE_DIRLINK);
        tagCUINT* a = cuInt_saveNew();
        tagCUINT* b = cuInt_saveNew();
        dirLink_addSub(link, a, 0);
        // Inserted at position 0 as well, so it pushes the first one back: the order is now b, a.
        dirLink_addSub(link, b, 0);
        EXPECT_EQ(vla_get(link->vlaSubs, 0), reinterpret_cast<intptr_t>(b));
        // Two entries are held, so position 3 lies outside the list.
        EXPECT_INTERNAL_FAILURE(dirLink_addSub(link, a, 3)) << "beyond the count";
        EXPECT_INTERNAL_FAILURE(dirLink_addSub(link, dir, 0)) << "no cable end";
        dirLink_delSub(link, a);
        // One end is still attached, so the link stays a link.
        EXPECT_EQ(socket->lpDirPL->type, TYPE_DIRLINK);
        EXPECT_INTERNAL_FAILURE(dirLink_delSub(link, a)) << "not a head any more";
        dirLink_delSub(link, b);
        // Removing the last end turns a plain socket's plug back into a port, so the link pointer
        // must not be used from here on; the CUP socket keeps its link.
        EXPECT_EQ(socket->lpDirPL->type, dirSoc_isCUP(socket) ? TYPE_DIRLINK : TYPE_DIRPORT);
    }
}

TEST_F(DirectorPlugs, ChainedPortsAreFoundThroughPatchportsInEitherDirection)
{
    tagDIR* dir = dir_saveNew();
    auto* upper = reinterpret_cast<tagDIRPORT*>(dirSoc_create(1, dir)->lpDirPL);
    auto* lower = reinterpret_cast<tagDIRPORT*>(dirSoc_create(2, dir)->lpDirPL);
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    // The connector names both ports and both ports name the connector as their super. The search
    // goes from a port to the connector and takes the end it did not come from.
    patchport->lpUpper = hdr(upper);
    patchport->lpLower = hdr(lower);
    dirPort_setSuper(upper, patchport);
    dirPort_setSuper(lower, patchport);
    EXPECT_EQ(dirPort_findChainedDirPort(upper), lower) << "downwards";
    EXPECT_EQ(dirPort_findChainedDirPort(lower), upper) << "upwards";
    // The owner is the port that holds the serial link; with none on either side there is no
    // answer to give.
    EXPECT_INTERNAL_FAILURE(dirPort_getCableOwningDirPort(lower)) << "neither holds the serial link";
    lower->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
    // Asked from either end, the answer is the port with the link.
    EXPECT_EQ(dirPort_getCableOwningDirPort(upper), lower);
    EXPECT_EQ(dirPort_getCableOwningDirPort(lower), lower);

    tagPATH* p = path_saveNew(1, 2);
    // A path above the port ends the chain, so the search returns null and does not fail.
    dirPort_setSuper(upper, p);
    EXPECT_EQ(dirPort_findChainedDirPort(upper), nullptr);
    EXPECT_INTERNAL_FAILURE(dirPort_setSuper(upper, cuInt_saveNew()));
}

// Adds processors and CHPIDs to the physical records, which the lookup from the host side needs.
class DirectorSockets : public kwbtest::PhysModelTest {};

TEST_F(DirectorSockets, AChpidFindsTheSocketOfItsPathsDirectorPort)
{
    tagHPROC* proc = host.proc("P", true);
    // Both 0 and 1 are needed because the spanned CHPID further down has an instance in each.
    host.cs(proc, 0);
    host.cs(proc, 1);
    tagDIR* dir = dir_saveNew();
    tagDIRSOC* socket = dirSoc_create(0x21, dir);
    auto* port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);

    tagHCHPID* plain = host.chpid(proc, 0x10, 0);
    tagPATH* p = path_saveNew(0x10, 2);
    HChpid_bindToPath(plain, p);
    // Being bound to a path is not enough; the path must also lead to a port.
    EXPECT_EQ(HChpid_getConnectedDirSoc(plain), nullptr) << "nothing cabled";
    // Sets the way down from path to port; the next line sets the way back up.
    logcableSrc_insertSubCmInt(p, port, 0);
    port->lpSuper = reinterpret_cast<tagHEADER*>(p);
    EXPECT_EQ(HChpid_getConnectedDirSoc(plain), socket);

    // A spanned CHPID answers for the first instance that reaches a port.
    tagHCHPID* span0 = host.chpid(proc, 0x40, 0, 17, 4, 0xC0);
    tagHCHPID* span1 = host.chpid(proc, 0x40, 1, 17, 4, 0xC0);
    // This instance gets a path of its own that leads nowhere, so its answer has to come from the
    // other instance.
    HChpid_bindToPath(span0, path_saveNew(0x40, 2));
    tagPATH* spanPath = path_saveNew(0x41, 2);
    HChpid_bindToPath(span1, spanPath);
    tagDIRSOC* spanSocket = dirSoc_create(0x22, dir);
    auto* spanPort = reinterpret_cast<tagDIRPORT*>(spanSocket->lpDirPL);
    logcableSrc_insertSubCmInt(spanPath, spanPort, 0);
    spanPort->lpSuper = reinterpret_cast<tagHEADER*>(spanPath);
    // Asked of the instance without cabling, the lookup goes on to the second one and returns
    // socket 0x22.
    EXPECT_EQ(HChpid_getConnectedDirSoc(span0), spanSocket);
    EXPECT_EQ(HChpidSpanned_getConnectedDirSoc(span1), spanSocket);
}

} // namespace
