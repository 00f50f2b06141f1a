// The ends of a CONNECT mismatch as model records: the physical object a
// side names, the object directly connected to a source, and the cable end
// that owns the connection's cable and fibre link. Nothing here changes the
// model; what is not found is traced and answered with none.
#pragma once

#include <string>

#include "di/mismatch.h"
#include "objs/records.h"

// The object a connection end of the table names; none for a table whose
// ends are no objects.
tagHEADER* findInHashTable(const char* name, const char* table);
// The object directly connected to the source: the target when its own
// name finds it, else what the source's cable leads to.
tagHEADER* getConnectionTarget(const char* sourceType, const char* sourceName, const char* targetType,
                               const char* targetName);
// Where the search for the cable owner starts: the target for a converter
// source or a string-interface target, else the source.
tagHEADER* getPhysicalObject(const char* sourceName, const char* sourceType, const char* targetName,
                             const char* targetType);
// The cable end that owns the connection's cable, side 1 with the local
// target, side 2 with the master's.
tagCMINT* getCableOwner(const s_mismatch* m, int side);
// A daisy-chained outgoing interface: a converter, CU, crossbar or string
// interface whose name's last component begins with "out".
bool mcf_isOutgoingInterface(const char* sourceType, const char* sourceName);
// A converter name without the " <from ...>" part that names what feeds it.
std::string mcf_converterEndName(const char* name);
