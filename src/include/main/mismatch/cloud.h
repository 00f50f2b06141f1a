// The connection cloud of a mismatch resolution: the connections whose
// local variant the user chose, gathered from the CONNECT mismatches for
// the connect engine, with the converters' other sides brought in; and the
// queries of the connection graphs the connection family asks.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "di/mcfcloud.h"
#include "di/mismatch.h"

class KComp_List;

// Builds the cloud and makes it current: 0, -1 when a mismatch was faulty
// (each is failed with its message), -2 when no cloud can be made.
int32_t mcf_createConnectionCloud(KComp_List* mismatches);
// Appends one member unless its source is in the cloud already (traced);
// 0, -1 when the member cannot be made: a name or type longer than the
// cloud's texts fails the mismatch.
int32_t mcf_AppendConnection(McfConnectionCloud* cloud, std::set<std::string>& sources, s_mismatch* m,
                             const std::string& sourceType, const std::string& sourceName,
                             const std::string& targetType, const std::string& targetName, int32_t permanent);
// Deletes the current cloud; 0.
int32_t mcf_deleteConnectionCloud();

// The connection graphs of the automatic selection, side 1 local and 2
// master; the current selection context must exist.
int32_t mcf_isConnectionSource(int side, const char* type, const char* name);
int32_t mcf_isConnectionTarget(int side, const char* type, const char* name);
// 0 with the type and name of the target below type:name, or -1 with both
// empty.
int32_t mcf_getConnectionTarget(int side, std::string& targetType, std::string& targetName, const char* type,
                                const char* name);
bool mcf_patchportChainTest(int side, const char* patchportName);
// The name of the patchport's other side.
const std::string& mcf_otherPatchportSide(std::string& otherName, const char* patchportName);
// 0 with the name of the converter's serial interface.
int32_t mcf_converterSerialOut(std::string& serialName, const char* converterName);
