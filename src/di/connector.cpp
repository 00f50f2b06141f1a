#include "di/connector.h"

#include "di/cmint.h"
#include "objs/calllog.h"
#include "physrec.h"

namespace {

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
    cmInt_setType(&connector->cm, kind == CONNECTOR_PARALLEL_TO_SERIAL ? INTTYPE_PARALLEL : INTTYPE_SERIAL);
    return connector;
}

void connector_destroy(tagCONNECTOR* connector)
{
    PHYSREC_CHECK(connector, TYPE_CONNECTOR);
    physrec_save(connector);
    physrec_freeUserFields(connector->lpUserFields);
    if (connector_getLastDisconnected(connector->wKind) == connector) {
        connector_saveLastData();
        connector_clearLastDisconnected(connector->wKind);
    }
    LOCALASSERT(connector->cm.lpCable == nullptr);
    physrec_free(connector);
}

bool ConnectorUsedIs(const tagCONNECTOR* connector)
{
    PHYSREC_CHECK(connector, TYPE_CONNECTOR);
    return connector->lpUpper != nullptr;
}

tagCONNECTOR* connector_getLastDisconnected(uint16_t kind)
{
    return slot(kind);
}

void connector_setLastDisconnected(tagCONNECTOR* connector)
{
    PHYSREC_CHECK(connector, TYPE_CONNECTOR);
    connector_saveLastData();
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

void connector_saveLastData()
{
    for (uint16_t kind : {CONNECTOR_PARALLEL_TO_SERIAL, CONNECTOR_SERIAL_TO_PARALLEL, CONNECTOR_PATCHPORT})
        undo_saveData(&slot(kind), sizeof(tagCONNECTOR*));
}

void ConnectorLastDisconnectedUpdate(uint16_t kind)
{
    connector_saveLastData();
    tagCONNECTOR*& remembered = slot(kind);
    if (remembered != nullptr && ConnectorUsedIs(remembered))
        remembered = nullptr;
}
