// Values of the list columns that are not plain members of the row's
// record: the object lists ask for them by list name, column name and row
// object. Text results are borrowed (a constant, a text inside the record,
// a scratch string or a buffer of this module): use or copy them at once.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

const char* columns_getNonstandardTextValue(const char* list, const char* column, const void* object);
int32_t columns_getNonstandardBoolValue(const char* list, const char* column, const void* object);
// -1 where the kind has no value, 999999 where it is not available.
double columns_getNonstandardNumericValue(const char* list, const char* column, const void* object);
// User field 0-19 of a physical object (a host partition, switch or
// processor, or a machine, for the record that holds its fields); empty
// text when the field was never set.
const char* columns_getUserFieldTextValue(const void* object, int32_t field);
// True for the names of the partition-number columns: one or two
// hexadecimal digits.
bool columns_isPartitionNumberField(const char* column);

// The numeric value for a column whose value is not available.
constexpr double COLUMNS_NOT_AVAILABLE = 999999;

// Texts that several kinds share.
// The short text by which a list of related host objects names one: a
// CHPID's name, a CU's number, a device's number and suffix, a partition's
// or OS configuration's key name, a port's key. Empty for a deleted object.
const char* columns_shortText(const void* object);
// The short texts of the collection, sorted in place by short text and
// joined by single blanks, in a scratch string; cut at the last blank that
// fits a scratch string.
const char* columns_objectListText(OCL collection);
// The same for the elements of a link array (left as it is).
const char* columns_objectListTextOfArray(const struct tagVLA* array);
// The descriptor's identifier up to its first zero, with " [<validity>]"
// when it is not valid; empty for an absent descriptor. A scratch string.
const char* columns_descriptorIdText(const uint8_t* descriptor);
// A descriptor is present when its identifier does not begin with a zero.
bool columns_descriptorPresent(const uint8_t* descriptor);
// Class text (CPC or device table by the descriptor's flag), tag text
// ("%4.4X"); empty for an absent descriptor.
const char* columns_descriptorClassText(const uint8_t* descriptor);
const char* columns_descriptorTagText(const uint8_t* descriptor);
// The class text from the device table, whatever the descriptor's flag.
const char* columns_descriptorDeviceClassText(const uint8_t* descriptor);
// Bytes 0-3 as four groups of eight binary digits, each followed by a
// blank; a 32-bit word the same way.
const char* columns_descriptorStartBits(const uint8_t* descriptor);
const char* columns_statusBitText(uint32_t word);
