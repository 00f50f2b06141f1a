// The packed form in which a record store that spills writes a page of its
// records: the header's numbers and key text, and per field of the table its
// value (a text up to its zero) and its given flag. A slot holds every text
// at its greatest width, so a page written as it lies took some six times
// the bytes of the input it was read from; packed it takes about the bytes
// of the values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Appends the first `records` records of the page (slots of `slotSize`
// bytes) of the table to `out`.
void tmgrPack_write(int32_t tableId, const unsigned char* page, int32_t slotSize, int32_t records,
                    std::vector<unsigned char>& out);
// Fills the page from packed bytes: the number of records, or -1 when the
// bytes are not whole records of the table, or more than `maxRecords`.
int32_t tmgrPack_read(int32_t tableId, const unsigned char* bytes, size_t length, unsigned char* page, int32_t slotSize,
                      int32_t maxRecords);
