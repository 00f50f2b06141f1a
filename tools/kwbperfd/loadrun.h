// A load of the query function against the stand-in, shared by the load
// test and the benchmark: calls of many requests of one text path, every
// n-th of them answered with a reply that closes the connection.
#pragma once

#include "replytable.h"

struct DxrConnect;

namespace kwbperfd {

// The table of such a run: the closing reply for the resource "C".
ReplyTable closingTable();

// `calls` calls of `perCall` requests on `connect`, request number i (over
// all calls) for the resource "C" when i % closeEvery == closeEvery - 1.
// The number of requests answered with status 0; a call that does not
// return 0 ends the run.
int runClosingLoad(DxrConnect& connect, int calls, int perCall, int closeEvery);

} // namespace kwbperfd
