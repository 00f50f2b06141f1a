// The logical link table: each record's Target names the lower end of a
// serial connection, and its two losses go onto that connection's serial
// link. The connections themselves come from the CONNECT table, applied
// just before.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/impconn.h"
#include "di/tmgr.h"
#include "objs/records.h"
#include "objs/recordset.h"

// The LOGLINK fields the import reads.
struct LoglinkFields {
    int32_t target;
    int32_t targetType;
    int32_t transmitLoss;
    int32_t receiveLoss;
};
const LoglinkFields& loglink_fields();

// Every LOGLINK record in input order under the driver's progress message:
// its Target resolved and checked, a target met before refused with the
// earlier record's file and line, each given loss put on the serial link.
void import_applyLoglinkTable();
// The Target as a CONNECT side, among the seven kinds a LOGLINK Target may
// be (no CDI, no XCUI); each failure a record error.
bool impconn_resolveLoglinkTarget(const ieTableRecord* record, ConnectionNode& node);
// Whether the node may carry a loss: a CHPID of a linkage pair, a port
// connected through a director port, a CU interface below another, or a
// chain start of the configuration (the set given); else a record error.
bool impconn_checkLoglinkTarget(const ieTableRecord* record, const ConnectionNode& node, const RecordSet& validTargets);
// The serial link at the target; none, with the reason reported as a
// warning on the field when the value is not 0.
tagTAMBOLINK* impconn_findSerialLink(const ConnectionNode& node, const ieTableRecord* record, float value,
                                     LPCSTR fieldName);
