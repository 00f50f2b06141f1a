// The mapping of host records (local form) onto their LH records: one table
// per record type of the LH fields in order, each with the host field that
// feeds it, and for the records with entries where their count, the
// entries and the entries' own fields lie. The translators of both
// directions read the same tables.
#pragma once

#include <cstdint>

// The trace class of the record walks.
constexpr int32_t TRACE_RECORD_WALK = 40000;

enum LHFIELDKIND : uint8_t {
    LHF_INT,      // 32-bit integer
    LHF_CHAR_INT, // the host's one-character field, sign-extended
    LHF_CHAR,     // one byte as it is
    LHF_TEXT,     // w characters into a terminated field of w + 1
    LHF_BYTES,    // w bytes as they are
    LHF_JOINED,   // a text of 8 characters at host and 8 more at host2
};

// Fields translated only under a condition.
enum LHFIELDWHEN : uint8_t {
    LHW_ALWAYS,
    LHW_LONG_RECORD, // host to LH: only from a host record longer than 112 bytes
    LHW_MUA_AWARE,   // both ways: only when the host knows multi-user access
    LHW_LEVEL_9,     // both ways: only when the host offers level 9
};

struct LHField {
    uint16_t lh;
    uint16_t host;
    uint8_t kind;
    uint8_t when;
    uint16_t width;  // characters of a text, bytes of a bytes field
    uint16_t repeat; // the field repeated this often
    uint16_t lhStride;
    uint16_t hostStride;
    uint16_t host2; // the second half of a joined text
};

constexpr uint16_t LH_NO_FIELD = 0xFFFF;

// The entries of a record: as many as its count says (plus a second count
// where two are added), but never more than lie wholly inside the host
// record, nor more than `max` where one is set.
struct LHEntries {
    uint16_t hostCount;
    uint16_t hostCount2; // LH_NO_FIELD for none
    uint16_t lhCount;    // where the entries taken are counted, LH_NO_FIELD for none
    uint16_t hostFirst;
    uint16_t hostSize;
    uint16_t lhFirst;
    uint16_t lhSize;
    uint16_t max;       // 0: no limit but the record
    bool refuseOverMax; // more than max: none taken and RH_RC_TOO_MANY
    uint16_t lhMinimum; // the LH record has room for at least this many
    const LHField* fields;
    uint32_t fieldCount;
};

struct LHMap {
    char code[5];
    int32_t lhType;  // 1 to 32, or -1 for the records without an LH type number
    uint32_t lhSize; // with room for lhMinimum entries where there are entries
    const LHField* fields;
    uint32_t fieldCount;
    const LHEntries* entries; // null for none
};

// The map of a 4-character record code; null for a code without one.
const LHMap* rhLHMapOf(const char* code);
