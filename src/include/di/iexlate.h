// Translation between the number codes that the model keeps and the fixed
// words that the table files show, one table per such field. The export
// turns codes into words; the import turns words that its field checks have
// accepted back into codes. Words compare ignoring case, codes exactly, and
// the first matching row wins.
#pragma once

#include <cstdint>

constexpr int32_t IEXLATE_TABLE_COUNT = 16;
constexpr int32_t IEXLATE_MAX_ROWS = 10;
constexpr int32_t IEXLATE_TEXT_WIDTH = 24;

struct ieXlateRow {
    const char* text;
    int32_t code;
};

struct ieXlateTable {
    int32_t id;
    int32_t rowCount;
    ieXlateRow rows[IEXLATE_MAX_ROWS];
};

// An id outside 0 to 15 is an internal failure.
const ieXlateTable* iexlate_getTable(int32_t tableId);
// A word or a code that no row holds is an internal failure: the model and
// the tables disagree.
int32_t iexlate_toCode(int32_t tableId, const char* text);
const char* iexlate_toText(int32_t tableId, int32_t code);
// The word of the code, null when no row holds it (a code read from a
// file that the tables do not know).
const char* iexlate_findText(int32_t tableId, int32_t code);

// One pair per translated field, by the table and field it serves.
#define IEXLATE_FIELD(name, id)                                                                                        \
    inline int32_t xlate##name##_toCode(const char* text)                                                              \
    {                                                                                                                  \
        return iexlate_toCode(id, text);                                                                               \
    }                                                                                                                  \
    inline const char* xlate##name##_toText(int32_t code)                                                              \
    {                                                                                                                  \
        return iexlate_toText(id, code);                                                                               \
    }
IEXLATE_FIELD(CabinetPosition, 0)
IEXLATE_FIELD(CableType, 1)
IEXLATE_FIELD(CciInterfaceType, 2)
IEXLATE_FIELD(ChpidInterfaceType, 3)
IEXLATE_FIELD(ConnectSourceType, 4)
IEXLATE_FIELD(ConnectTargetType, 5)
IEXLATE_FIELD(ControllerDisplayClass, 6)
IEXLATE_FIELD(ConverterType, 7)
IEXLATE_FIELD(ConverterPosition, 8)
IEXLATE_FIELD(DevImageLinkType, 9)
IEXLATE_FIELD(LoglinkSourceType, 10)
IEXLATE_FIELD(LoglinkTargetType, 11)
IEXLATE_FIELD(PatchportPosition, 12)
IEXLATE_FIELD(PortInterfaceType, 13)
IEXLATE_FIELD(ProcStyle, 14)
IEXLATE_FIELD(ProcStatus, 15)
#undef IEXLATE_FIELD
