// The channel-path requests. So far only the family's reply, which the text
// requests of a processor (hi/rhiocp.h) keep until rhCPI_release; the
// family's own requests grow here.
#pragma once

#include <cstdint>

// 1 while the family holds a reply.
int32_t rhCPI_holdsReply();
// Keeps a reply buffer of the call path (capacity: its record bytes) as the
// family's reply; the family must hold none.
void rhCPI_holdReply(uint8_t* buffer, uint32_t capacity);
// Frees the family's reply; harmless with none held.
int32_t rhCPI_release();
