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

// The same form record by record, for a store that keeps its pages packed
// in memory too: a page is the count of its records, then the records.
void tmgrPack_count(int32_t records, std::vector<unsigned char>& out);
// Appends one record of the table (a slot's bytes) packed.
void tmgrPack_record(int32_t tableId, const unsigned char* record, std::vector<unsigned char>& out);
// The count that leads a page: the bytes it takes, or 0 when they hold none.
size_t tmgrPack_readCount(const unsigned char* bytes, size_t length, int32_t* records);
// Unpacks the record that begins at `bytes` into the slot `record`: its
// header and every value; what lies past a text's zero keeps what it held.
// The bytes it took, or 0 when they do not begin with a whole record of the
// table.
size_t tmgrPack_unpackRecord(int32_t tableId, const unsigned char* bytes, size_t length, unsigned char* record);
// The key text of the packed record that begins at `bytes`, where it lies;
// the record must be whole (checked when its page was read back).
const char* tmgrPack_key(const unsigned char* bytes, size_t length);
