// Group actions: while one is open, requests are queued instead of sent.
// No caller opens a group yet; the queue must be empty when it ends.
#pragma once

#include <cstdint>

int32_t rhGroupActionIsOpen();
void rhGroupActionBegin();
// Queues a copy of the request buffer with its parameter bytes.
void rhGroupActionQueue(const uint8_t* request, uint32_t parameterLength);
uint32_t rhGroupActionQueued();
// Ends the group; queued requests are an internal failure, before anything
// is sent.
void rhGroupActionEnd();
