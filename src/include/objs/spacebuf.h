// Space buffers: heap memory (not model data) from which short texts and
// small byte runs are carved without individual frees; the whole chain is
// freed at once. The owner keeps one pointer, to the newest block.
#pragma once

#include <cstdint>

constexpr int32_t SPACEBUF_DATA = 15000;
constexpr uint16_t SPACEBUF_ACTIVE = 8354;
constexpr uint16_t SPACEBUF_FULL = 8355;

struct spacebuf {
    spacebuf* previous; // the block that filled up before this one
    int32_t used;       // bytes handed out from data
    char data[SPACEBUF_DATA];
    uint16_t check; // SPACEBUF_ACTIVE on the newest block, SPACEBUF_FULL on older ones
};

void spacebuf_new(spacebuf** handle);
// n bytes (0 to 15000), unaligned; a request that does not fit starts a new block.
void* spacebuf_allocBytes(spacebuf** handle, int32_t n);
char* spacebuf_allocString(spacebuf** handle, const char* text);
void spacebuf_delete(spacebuf** handle);
