// A difference between the configuration and its master configuration, as
// the compare finds it: one object, sub-object, attribute or user-field name
// with the local, the master and the selected value. The compare owns the
// records; the mismatch list and its trace read them.
#pragma once

#include <cstdint>
#include <string>

enum : uint8_t { MISMATCH_OBJECT = 0, MISMATCH_SUBOBJECT = 1, MISMATCH_ATTRIBUTE = 2, MISMATCH_UFINAME = 3 };
enum : uint8_t { MISMATCH_ADD = 0, MISMATCH_DELETE = 1, MISMATCH_MODIFY = 2 };
// Resolution flags.
constexpr uint8_t MISMATCH_RES_ADD = 0x1;
constexpr uint8_t MISMATCH_RES_DELETE = 0x2;
constexpr uint8_t MISMATCH_RES_MODIFY = 0x4;
enum : uint8_t { MISMATCH_SEL_LOCAL = 1, MISMATCH_SEL_MASTER = 2, MISMATCH_SEL_MIXED = 3 };
enum : uint8_t { MISMATCH_DSTATE_DEFAULT = 0, MISMATCH_DSTATE_HIGH = 1, MISMATCH_DSTATE_DISABLE = 2 };

// The resolution status of a mismatch, as the apply records it.
enum : uint8_t {
    MISMATCH_RESOLUTION_INITIAL = 0,
    MISMATCH_RESOLUTION_NOT_IMPLEMENTED = 1,
    MISMATCH_RESOLUTION_NOT_ATTEMPTED = 2,
    MISMATCH_RESOLUTION_SUCCEEDED = 3,
    MISMATCH_RESOLUTION_IMPLICIT = 4,
    MISMATCH_RESOLUTION_FAILED = 5,
    MISMATCH_RESOLUTION_MCF_SELECTED = 6
};

// The old side of the compare is the master configuration, the new side the
// local one. Texts are the compare context's; `message` is the apply's own.
struct s_mismatch {
    uint8_t kind;
    uint8_t verb;
    // Resolution flags: which verbs the resolution may carry out.
    uint8_t pmrStatus;
    // The mismatch of the object an attribute or sub-object belongs to.
    const s_mismatch* parent;
    // The export table of the object: "CABINET", "CONNECT", ...
    const char* table;
    // The object's key.
    const char* name;
    // Either may be null. A user field's name begins with "ufi" and holds
    // its title after the first "=".
    const char* oldColumn;
    const char* newColumn;
    const char* oldValue;
    const char* newValue;
    // The ring of mismatches selected together.
    s_mismatch* next;
    // Of a connection: the target's table and name (the name names the
    // source), and the source's table. Any may be null.
    const char* targetType;
    const char* target;
    uint8_t selection;
    uint8_t displayState;
    uint8_t resolution;
    uint32_t id;
    char* message;
    const char* sourceType;
    const char* masterTargetType;
    const char* masterTarget;
    float transmitLoss;
    float receiveLoss;
};

// The object mismatch an attribute or sub-object belongs to, through its
// parents; the mismatch itself when it has none.
inline const s_mismatch* mismatch_top(const s_mismatch* m)
{
    while (m->parent != nullptr)
        m = m->parent;
    return m;
}

// Writes the mismatch as one line of the in-memory trace.
void mcfDumpMismatch(const s_mismatch* mismatch);

// Replaces the mismatch's message with the text, cut to 1023 characters.
void mismatch_setMessage(s_mismatch* m, const std::string& text);
