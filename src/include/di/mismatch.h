// A difference between the configuration and its master configuration, as
// the compare finds it: one object, sub-object, attribute or user-field name
// with the local, the master and the selected value. The compare owns the
// records; the mismatch list and its trace read them.
#pragma once

#include <cstdint>

enum : uint8_t { MISMATCH_OBJECT = 0, MISMATCH_SUBOBJECT = 1, MISMATCH_ATTRIBUTE = 2, MISMATCH_UFINAME = 3 };
enum : uint8_t { MISMATCH_ADD = 0, MISMATCH_DELETE = 1, MISMATCH_MODIFY = 2 };
// Resolution flags.
constexpr uint8_t MISMATCH_RES_ADD = 0x1;
constexpr uint8_t MISMATCH_RES_DELETE = 0x2;
constexpr uint8_t MISMATCH_RES_MODIFY = 0x4;
enum : uint8_t { MISMATCH_SEL_LOCAL = 1, MISMATCH_SEL_MASTER = 2, MISMATCH_SEL_MIXED = 3 };
enum : uint8_t { MISMATCH_DSTATE_DEFAULT = 0, MISMATCH_DSTATE_HIGH = 1, MISMATCH_DSTATE_DISABLE = 2 };

struct s_mismatch {
    uint8_t kind;
    uint8_t verb;
    uint8_t resolution;
    uint8_t selection;
    uint8_t defaultState;
    uint32_t number;
    // The mismatch of the object an attribute belongs to.
    const s_mismatch* parent;
    // The export table of the object: "CABINET", "CONNECT", ...
    const char* tableName;
    const char* objectText;
    // Either may be null. A user field's text begins with "ufi" and holds
    // its value after the first "=".
    const char* attributeName;
    const char* userFieldText;
    const char* masterValue;
    const char* localValue;
    // Of a connection: the source's table (the object text names the
    // source), and the target's table and name. Any may be null.
    const char* sourceType;
    const char* targetType;
    const char* target;
};

// Writes the mismatch as one line of the in-memory trace.
void mcfDumpMismatch(const s_mismatch* mismatch);
