// Which copy of the socket classes a file is built against. The transport
// and the performance client both compile these classes, each into an
// inline namespace of its own: a process that loads both libraries holds two
// distinct sets of classes, each with its own state (exception log hook,
// local-host record, send limit), and neither library's calls bind to the
// other's definitions. The performance client, and code built against its
// copy, define KWB_SOCKETS_OF_PERF; everything else takes the transport's.
#pragma once

#if defined(KWB_SOCKETS_OF_PERF)
#define KWB_SOCKET_COPY perfsockets
#else
#define KWB_SOCKET_COPY transportsockets
#endif
