/*
 * Creates and frees connector records, which are patchports or one of two kinds of converter, and
 * answers questions about their links and their place in the diagram. One static slot per kind can
 * remember a disconnected connector; the slots take part in undo and are cleared when the
 * remembered record is destroyed or used again. The layout functions work from the logical
 * position alone and fall back on its zone when the exact position is unknown.
 */
#include "di/connector.h"

#include "cmrec.h"
#include "di/cmint.h"
#include "di/path.h"
#include "objs/calllog.h"
#include "objs/imt.h"
#include "physrec.h"

namespace {

constexpr int32_t CONNECTOR_TRACE = 70000;

// Returns a reference, so callers can assign to the slot and undo can save it by address. Any
// other kind is a program error.
tagCONNECTOR*& slot(uint16_t kind)
{
    static tagCONNECTOR* slots[3] = {};
    switch (kind) {
    case CONNECTOR_PATCHPORT:
        return slots[0];
    case CONNECTOR_SERIAL_TO_PARALLEL:
        return slots[1];
    case CONNECTOR_PARALLEL_TO_SERIAL:
        return slots[2];
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

tagCONNECTOR* connector_saveNew(uint16_t kind)
{
    LOCALASSERT(kind == CONNECTOR_PATCHPORT || kind == CONNECTOR_SERIAL_TO_PARALLEL ||
                kind == CONNECTOR_PARALLEL_TO_SERIAL);
    auto* connector = physrec_new<tagCONNECTOR>(TYPE_CONNECTOR);
    connector->wKind = kind;
    // The type matches the side that faces up: a parallel-to-serial converter hangs in a parallel
    // chain with its serial end below, so it is parallel here.
    cmInt_setType(&connector->cm, kind == CONNECTOR_PARALLEL_TO_SERIAL ? INTTYPE_PARALLEL : INTTYPE_SERIAL);
    return connector;
}

void connector_destroy(tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    // A chain that still held it would point at a freed record.
    LOCALASSERT(connector->lpUpper == nullptr && connector->lpLower == nullptr);
    // The record is saved while it is still whole, before its user fields and then the record
    // itself are freed.
    physrec_save(connector);
    physrec_freeUserFields(connector->lpUserFields);
    // The slot must not outlive the record. It is saved before it is cleared, because clearing
    // alone does not save it for undo.
    if (connector_getLastDisconnected(connector->wKind) == connector) {
        connector_saveLastData();
        connector_clearLastDisconnected(connector->wKind);
    }
    LOCALASSERT(connector->cm.lpCable == nullptr);
    physrec_free(connector);
}

// Only the upper link counts; a connector with just a lower link is not in use.
bool ConnectorUsedIs(const tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    return connector->lpUpper != nullptr;
}

tagCONNECTOR* connector_getLastDisconnected(uint16_t kind)
{
    return slot(kind);
}

void connector_setLastDisconnected(tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    connector_saveLastData();
    // A patchport is accepted but not remembered. Only converters get into a slot, and only while
    // nothing is linked above them.
    if (connector->wKind == CONNECTOR_PATCHPORT)
        return;
    LOCALASSERT(physObj_isConverter(connector) && !ConnectorUsedIs(connector));
    slot(connector->wKind) = connector;
}

void connector_clearLastDisconnected(uint16_t kind)
{
    slot(kind) = nullptr;
}

void connector_clearAllConnectorLists()
{
    // A new configuration's reset steps are followed through the call log.
    calllog_record("connector_clearAllConnectorLists");
    for (uint16_t kind : {CONNECTOR_SERIAL_TO_PARALLEL, CONNECTOR_PARALLEL_TO_SERIAL, CONNECTOR_PATCHPORT})
        connector_clearLastDisconnected(kind);
}

// Saves all three slots whatever the kind, so callers need not know which one will change. It has
// to run before the change.
void connector_saveLastData()
{
    for (uint16_t kind : {CONNECTOR_PARALLEL_TO_SERIAL, CONNECTOR_SERIAL_TO_PARALLEL, CONNECTOR_PATCHPORT})
        undo_saveData(&slot(kind), sizeof(tagCONNECTOR*));
}

void ConnectorLastDisconnectedUpdate(uint16_t kind)
{
    connector_saveLastData();
    tagCONNECTOR*& remembered = slot(kind);
    // A remembered converter that has an upper link again is no longer available, so its slot is
    // emptied.
    if (remembered != nullptr && ConnectorUsedIs(remembered))
        remembered = nullptr;
}

// A patchport that is not installed is never in use. With requireConnection 0 being installed is
// enough; otherwise its logical upper end must also be one of the types below.
int32_t patchportInUse(const tagCONNECTOR* patchport, int32_t requireConnection)
{
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    if ((patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0)
        return 0;
    if (requireConnection == 0)
        return 1;
    const tagHEADER* upper = cmInt_logSuper(patchport);
    switch (cmrec_type(upper)) {
    case TYPE_FREE:
        return 0;
    case TYPE_CUINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_LINK:
    case TYPE_PATH:
        return 1;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Picks the end of the chain that stands for the connector. This is the upper one, except for a
// serial-to-parallel converter or when the upper end is a link or a parallel path; then it is the
// lower one. Null means there is no such end.
tagHEADER* connector_getLogInterface(const tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    if (connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL)
        return cmInt_logSub(connector);
    tagHEADER* upper = cmInt_logSuper(connector);
    if (upper == nullptr)
        return nullptr;
    if (upper->type == TYPE_LINK || (upper->type == TYPE_PATH && path_isParallel(cmrec_as<tagPATH>(upper))))
        return cmInt_logSub(connector);
    return upper;
}

// Positions 2 to 19 are zone 0, 20 to 37 zone 1, 38 to 55 zone 2, 56 to 73 zone 3, 74 to 93 zone 4
// and higher ones zone 5. Anything below 2 fails the first test and lands in zone 1.
int32_t connector_zone(const tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    const int32_t p = connector->lLogicalPos;
    if (1 < p && p < 20)
        return 0;
    if (p < 38)
        return 1;
    if (p <= 55)
        return 2;
    if (p <= 73)
        return 3;
    return p > 93 ? 5 : 4;
}

int32_t connector_GetLaneType(const tagCONNECTOR* connector)
{
    RECORD_CHECK(connector, TYPE_CONNECTOR);
    switch (connector->lLogicalPos) {
    case 2:
    case 17:
    case 18:
    case 19:
        return 0;
    case 20:
    case 21:
    case 22:
    case 37:
        return 2;
    case 38:
    case 53:
    case 54:
    case 55:
        return 3;
    case 56:
    case 71:
    case 72:
    case 73:
        return 6;
    case 76:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 111:
        return 7;
    default:
        // A position no layout writes, read from a file: the lane kind of
        // its zone, so that the diagram is still drawn.
        static constexpr int32_t ZONE_LANE_TYPES[] = {0, 2, 3, 6, 7, 7};
        obuTrace(CONNECTOR_TRACE, __FILE__, __LINE__, "connector %.16s at unknown position %d: lane type of zone %d",
                 connector->szName, connector->lLogicalPos, connector_zone(connector));
        return ZONE_LANE_TYPES[connector_zone(connector)];
    }
}

// Gives 1 or 0 for any position. Position 74, for example, has no exact answer, lies in zone 4 and
// yields 0.
int32_t ConverterIsBelow(const tagCONNECTOR* converter)
{
    const int32_t below = converter_laneBelow(converter);
    if (below >= 0)
        return below;
    // As for the lane kind: the side of its zone.
    const int32_t zone = connector_zone(converter);
    obuTrace(CONNECTOR_TRACE, __FILE__, __LINE__, "converter %.16s at unknown position %d: side of zone %d",
             converter->szName, converter->lLogicalPos, zone);
    return zone == 0 || zone == 2 ? 1 : 0;
}

// Returns -1 where no side is defined: below 2, at 74 and 75, and above 111. Callers must test for
// it before using the result as a yes or no.
int32_t converter_laneBelow(const tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    const int32_t p = converter->lLogicalPos;
    if (2 <= p && p <= 19)
        return 1;
    if (20 <= p && p <= 37)
        return 0;
    if (38 <= p && p <= 55)
        return 1;
    if (56 <= p && p <= 73)
        return 0;
    if (76 <= p && p <= 111)
        return 0;
    return -1;
}
