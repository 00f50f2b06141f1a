/*
 * Connects pairs of stored records through connectForImport and takes connections apart through
 * mcf_disconnect, checking the result, the text and the records after each step. A connection
 * reports through its bool and the text passed in, a disconnection through its integer. Both also
 * act on state outside the records they are given: the set of changed ports and the SCTC flag,
 * which the tests reset themselves. The last test runs both calls inside one unit of work and
 * backs it out.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/importconn.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "objs/comp.h"
#include "objs/oglobals.h"

namespace {

class ImportConn : public kwbtest::ConnectFixture {
protected:
    // Linkages need the default controller type.
    void SetUp() override
    {
        ConnectFixture::SetUp();
        subsystp_createDefault();
    }
    void TearDown() override
    {
        // The set outlives a test and is compared whole, so a port left in it would fail a later
        // comparison.
        mcf_changedPorts().clear();
        ConnectFixture::TearDown();
    }
};

TEST_F(ImportConn, ACuInterfaceIsTheLowerEndInEitherOrder)
{
    for (bool cuFirst : {true, false}) {
        SCOPED_TRACE(cuFirst);
        tagPATH* p = path();
        tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
        // Starts non-empty so that the check below proves a successful connection clears the text.
        std::string text = "stale";
        ASSERT_TRUE(cuFirst ? connectForImport(ci(cu), ci(p), -1, text) : connectForImport(ci(p), ci(cu), -1, text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(cu->lpSuper, hdr(p));
    }
}

TEST_F(ImportConn, TwoPathsAreLinkedAndOnlyNonCouplingOnesBecomeSerialCtc)
{
    struct Case {
        uint32_t type;
        uint16_t linkageClass;
    } cases[] = {{kwbtest::CHPID_CFS, 128}, {3, 256}};
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tagPATH* p1 = chpidPath(number++, c.type);
        tagPATH* p2 = chpidPath(number++, c.type);
        // The flag is cleared for each pair, so a value left from earlier cannot pass for this
        // one's. The counter gives every path its own number: 10 and 11 hex, then 12 and 13.
        setSCTCChanged(0);
        std::string text;
        ASSERT_TRUE(connectForImport(ci(p1), ci(p2), -1, text));
        EXPECT_EQ(path_getLinkageController(p2)->wClass, c.linkageClass);
        EXPECT_EQ(getSCTCChanged() != 0, c.linkageClass == 256);
    }
}

TEST_F(ImportConn, ADirectorSocketRecordsItsHostPort)
{
    tagDIR* dir = director(0x61);
    tagDIRSOC* s = socket(dir, 0x05);
    s->lpHPort = host.port(dir->lpHSwitch, 0x05);
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    std::string text;
    ASSERT_TRUE(connectForImport(ci(s), ci(cu), -1, text));
    EXPECT_EQ(mcf_changedPorts(), (std::set<tagHPORT*>{s->lpHPort}));
}

TEST_F(ImportConn, ARefusalIsTheErrorText)
{
    tagPATH* serving = path(0x12, INTTYPE_SERIAL);
    std::string text = "stale";
    ASSERT_TRUE(connectForImport(ci(cuIntOfType(INTTYPE_SERIAL)), ci(serving), -1, text));
    text = "stale";
    // The path already serves a serial interface when the parallel one is offered.
    EXPECT_FALSE(connectForImport(ci(cuIntOfType(INTTYPE_PARALLEL)), ci(serving), -1, text));
    EXPECT_EQ(text, fmt(7342));
}

TEST_F(ImportConn, MismatchDisconnectionAnswersByWhatItFinds)
{
    tagPATH* p = path();
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    std::string text;
    ASSERT_TRUE(connectForImport(ci(cu), ci(p), -1, text));
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCUINT* loose = cuIntOfType(INTTYPE_SERIAL);

    // 0 does not prove that something was disconnected: the converter and the loose interface,
    // which this test never connects, give it just as the connected one does. Hence the separate
    // isConnected check on that one.
    EXPECT_EQ(mcf_disconnect("C", 0, phys(converter), nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(mcf_disconnect("CAB.P.01", 0, phys(pp(0)), nullptr, 0, nullptr, 0), -1)
        << "a patchport name without a side suffix names no interface";
    EXPECT_EQ(mcf_disconnect("CAB.P.01.front", 0, phys(pp(0)), nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(mcf_disconnect("L", 0, phys(loose), nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(mcf_disconnect("I", 0, phys(cu), phys(pp(1)), 0, nullptr, 0), 0);
    EXPECT_FALSE(ci(cu).isConnected());
    EXPECT_TRUE(mcfDisconnectHints()[0].isNull()) << "the hints last one call";
}

TEST_F(ImportConn, BackingOutTheUnitRestoresTheStore)
{
    tagPATH* p = path();
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    dropUnits();
    // Noted with both records made but not yet joined, and before the unit opens, so the back-out
    // must return to exactly this state.
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    std::string text;
    ASSERT_TRUE(connectForImport(ci(p), ci(cu), -1, text));
    EXPECT_EQ(mcf_disconnect("I", 0, phys(cu), nullptr, 0, nullptr, 0), 0);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

} // namespace
