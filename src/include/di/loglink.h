// The logical link table: each record's Target names the lower end of a
// serial connection, and its two losses go onto that connection's serial
// link. The connections themselves come from the CONNECT table, applied
// just before.
#pragma once

#include <cstdint>
#include <optional>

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
// The chain starts of the configuration, asked target by target: a target
// is mostly found to start a chain from the sources above it, and the walk
// over every path, link, interface and connector is made only when one is
// not, once for the table.
class LoglinkChainStarts {
public:
    bool contains(const void* object);

private:
    std::optional<RecordSet> all_;
};
// Whether the node may carry a loss: a CHPID of a linkage pair, a port
// connected through a director port, a CU interface below another, or a
// chain start of the configuration; else a record error.
bool impconn_checkLoglinkTarget(const ieTableRecord* record, const ConnectionNode& node, LoglinkChainStarts& starts);
// The serial link at the target; none, with the reason reported as a
// warning on the field when the value is not 0.
tagTAMBOLINK* impconn_findSerialLink(const ConnectionNode& node, const ieTableRecord* record, float value,
                                     LPCSTR fieldName);
