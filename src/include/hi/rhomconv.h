// Conversion of request blocks and HOM record streams between local form
// (little-endian, ASCII) and host form (big-endian, EBCDIC), in place, by
// one declarative table of the record formats.
#pragma once

#include <cstdint>

// Direction codes: 1 converts towards the workstation, any other value
// towards the host.
constexpr int32_t RHOM_TO_HOST = 0;
constexpr int32_t RHOM_TO_LOCAL = 1;

// Results of a stream conversion.
constexpr uint32_t RHOM_CONV_OK = 0;
constexpr uint32_t RHOM_CONV_UNKNOWN_TYPE = 991;
constexpr uint32_t RHOM_CONV_NO_CONVERTER = 992;
// A length of 0, or a record, list, entry or text reaching beyond its
// record or the stream.
constexpr uint32_t RHOM_CONV_BAD_LENGTH = 993;
// A storage descriptor of an "LSCI" that is not what it should be.
constexpr uint32_t RHOM_CONV_BAD_DESCRIPTOR = 0xFFFFFFFF;

// Which directions a record type travels in.
enum HOMTRAVEL : uint8_t {
    HOMTRAVEL_NONE = 0,
    HOMTRAVEL_TO_HOST = 1,
    HOMTRAVEL_TO_LOCAL = 2,
    HOMTRAVEL_BOTH = 3,
};

struct HOMField;
class HOMConv;

// One record type: its fixed fields, and for the types whose layout depends
// on counts, offsets, flags or the host's support level a handler that
// converts the rest.
struct HOMRecordFormat {
    char type[5];
    uint32_t size; // base size
    uint8_t travels;
    uint8_t lhType; // local-host record type, 0 for none
    const HOMField* fields;
    uint32_t fieldCount;
    void (*special)(HOMConv& conv);
};

// The table, sorted by the type codes' bytes, and its entry count.
extern const HOMRecordFormat rhomConverterTable[];
extern const uint32_t rhomConverterCount;

// Looks up the record's first 4 bytes: 0 and the entry, or -1 and null.
int32_t rhomFindConverter(const uint8_t* record, const HOMRecordFormat** entry);

// Converts `length` bytes of records from `stream` in the direction given.
uint32_t rhomConvertRecords(uint8_t* stream, uint32_t length, int32_t direction);
// The same on the host's side, for the stand-in host: a request's records
// are read into local form (RHOM_TO_LOCAL) and a reply's put into host form
// (RHOM_TO_HOST), each by the rules of the way the records travel.
uint32_t rhomServeRecords(uint8_t* stream, uint32_t length, int32_t direction);

// Converts the request block's integers and texts; the DAI fields, the
// token and the reserved areas travel unchanged.
void rhomConvertHRB(uint8_t* hrb, int32_t direction);

// Converts the zero-terminated text in place from ASCII to EBCDIC with the
// session library's field converter; returns the text.
char* rhCvtASCIItoEBCDIC(char* text);
char* rhCvtEBCDICtoASCII(char* text);
