// The connections that the resolution of master-configuration-file
// mismatches takes over: the compare gathers them in the current connection
// cloud, with the import's key index filled and mismatch resolution
// running, and the connection engine makes them as it makes a CONNECT
// table's, tracing what the import would list.
#pragma once

#include <cstdint>
#include <string>

// Makes the current cloud's connections; a member that is not made fails
// its mismatch with the reason. Without a cloud, only the trace line that
// there are none.
void mcf_connect();
// Creates the generic converter that a converter name ("S->P #3") asks
// for, filed in the key index under its label, unless the index already
// holds one under the name; a name longer than a label is traced instead.
void mcf_CreateConverter(const std::string& name);
// Traces every member of the current cloud; the number of members, 0
// without a cloud.
int32_t testMcfConnectionCloud();
