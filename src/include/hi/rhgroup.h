// Group actions: while one is open, requests are queued instead of sent.
// No caller opens a group yet; the queue must be empty when it ends.
#pragma once

#include <cstdint>

int32_t rhGroupActionIsOpen();
// While one lives, the call path sends even inside an open group: builders
// take it for the requests that always go out at once (deletes, ranges,
// multiples, "get all"), the single-record ones queue themselves.
class RhSendAtOnce {
public:
    RhSendAtOnce();
    ~RhSendAtOnce();
    RhSendAtOnce(const RhSendAtOnce&) = delete;
    RhSendAtOnce& operator=(const RhSendAtOnce&) = delete;
};
// 1 when the next request is to be queued: a group is open and no builder
// sends at once.
int32_t rhGroupActionQueues();
// Opens a group for about `expected` requests; one may not be open.
int32_t rhGroupActionStart(uint32_t expected);
// Queues a copy of the request buffer with its parameter bytes.
uint32_t rhGroupActionQueue(const uint8_t* request, uint32_t parameterLength);
uint32_t rhGroupActionQueued();
// Ends the group; queued requests are an internal failure, before anything
// is sent.
int32_t rhGroupActionEnd(uint32_t* count);
// 1 when an IDI record's function code reports a delete.
int32_t rhIDIFunc_isDelete(uint32_t function);
