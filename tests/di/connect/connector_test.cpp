/*
 * Checks what a new connector starts with, how the last disconnected converter of a kind is
 * remembered and forgotten, and when a connector may not be destroyed. The memory is kept outside
 * the connectors, so the fixture empties it before the base fixture tears down.
 */
#include "di/connector.h"

#include <gtest/gtest.h>

#include "di/cmint.h"
#include "di/newdel.h"
#include "phys_fixture.h"

namespace {

class Connectors : public kwbtest::PhysTest {
protected:
    void TearDown() override
    {
        connector_clearAllConnectorLists();
        PhysTest::TearDown();
    }
};

TEST_F(Connectors, TheKindSetsTheInterfaceType)
{
    struct Case {
        uint16_t kind;
        int32_t type;
    } cases[] = {{CONNECTOR_PATCHPORT, INTTYPE_SERIAL},
                 {CONNECTOR_SERIAL_TO_PARALLEL, INTTYPE_SERIAL},
                 {CONNECTOR_PARALLEL_TO_SERIAL, INTTYPE_PARALLEL}};
    for (const Case& c : cases) {
        tagCONNECTOR* connector = connector_saveNew(c.kind);
        EXPECT_EQ(connector->wKind, c.kind);
        EXPECT_EQ(connector->cm.lInterfaceType, c.type) << c.kind;
    }
    // 2 is none of the three kinds above and ends in an internal failure instead of some default
    // interface type.
    EXPECT_INTERNAL_FAILURE(connector_saveNew(2));
}

TEST_F(Connectors, AConverterIsRememberedUntilItIsUsedOrDestroyed)
{
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    connector_setLastDisconnected(converter);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), converter);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_PARALLEL_TO_SERIAL), nullptr);

    ConnectorLastDisconnectedUpdate(CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), converter) << "still unused";
    // An upper end alone makes the converter count as used; the same update left it remembered
    // before it had one.
    converter->lpUpper = reinterpret_cast<tagHEADER*>(path_saveNew(1, 2));
    ConnectorLastDisconnectedUpdate(CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_SERIAL_TO_PARALLEL), nullptr);
    EXPECT_INTERNAL_FAILURE(connector_setLastDisconnected(converter)) << "in use";

    tagCONNECTOR* other = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    connector_setLastDisconnected(other);
    // Destroying a remembered converter must also forget it, or the next lookup would hand out a
    // record that is no longer live.
    connector_destroy(other);
    EXPECT_FALSE(isLive(other));
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_PARALLEL_TO_SERIAL), nullptr);
    // An unknown kind fails, whereas a known kind with nothing remembered gives null.
    EXPECT_INTERNAL_FAILURE(connector_getLastDisconnected(7));
}

TEST_F(Connectors, APatchportIsNeverRemembered)
{
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    connector_setLastDisconnected(patchport);
    EXPECT_EQ(connector_getLastDisconnected(CONNECTOR_PATCHPORT), nullptr);
}

TEST_F(Connectors, ACabledConnectorIsNotDestroyed)
{
    tagCONNECTOR* connector = connector_saveNew(CONNECTOR_PATCHPORT);
    // The cable pointer alone blocks destruction; the test connects neither end.
    connector->cm.lpCable = record<tagCABLE>(TYPE_CABLE);
    EXPECT_INTERNAL_FAILURE(connector_destroy(connector));
}

} // namespace
