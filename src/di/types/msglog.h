// The message log of the physical description file reader: one
// process-wide ordered list of texts, each a private copy that the log owns.
// Null (no list) before the first msglog_init and after msglog_clear.
#pragma once

#include <cstdint>

// Empties the log and starts a new list.
void msglog_init();
// Frees every text and the list; nothing happens when there is none.
void msglog_clear();
// Inserts a copy of text at position (negative: at the end) and returns the
// position; -1 and no change for a position beyond the count.
int32_t msglog_insert(const char* text, int32_t position);
int32_t msglog_count();
// The text at index; null for an index outside the log.
const char* msglog_get(int32_t index);
