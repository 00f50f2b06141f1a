// The titles of the user fields: the table "UFINM" has one row per field,
// named "User Field " and its number.
#include <cstdlib>
#include <cstring>

#include "main/mismatch/apply.h"
#include "objs/oglobals.h"

int32_t applyUfiNameMismatch(s_mismatch* m)
{
    if (m->kind == MISMATCH_OBJECT) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    if (m->kind != MISMATCH_UFINAME || m->verb != MISMATCH_MODIFY) {
        mcf_traceSkipped("applyUfiNameMismatch", m);
        return 0;
    }
    // The configuration holds 20 titles; another number names none of them.
    const char* digits = m->name + std::strlen("User Field ");
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || number < 1 || number > OBJ_USER_FIELD_TITLES) {
        m->resolution = MISMATCH_RESOLUTION_FAILED;
        mcf_setMismatchMessage(m, "unknown object value: \"%s\"", m->name);
        return -1;
    }
    // A title holds 32 characters; a longer one is cut.
    char* title = getSZUserFieldTitle(static_cast<int32_t>(number - 1));
    const char* value = m->newValue != nullptr ? m->newValue : "";
    std::strncpy(title, value, OBJS_USER_FIELD_TITLE_SIZE - 1);
    title[OBJS_USER_FIELD_TITLE_SIZE - 1] = '\0';
    setChanged(1);
    m->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    return 0;
}
