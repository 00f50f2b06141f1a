/*
 * Builds the texts shown for a machine or partition from their records, falling back to another
 * field where a name is empty or system names are switched off. Some results lie in scratch
 * strings and others come straight from an accessor, so a caller should read them soon and not
 * free them.
 */
#include "graf/machpaint.h"

#include <cstring>

#include "di/iocluster.h"
#include "di/machine.h"
#include "di/phystext.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/safestr.h"

namespace {

constexpr int32_t PREF_SYSTEM_NAME_IN_DIAGRAM = 32;

bool systemNamesShown()
{
    return getGlobalFlagWithDefault(PREF_SYSTEM_NAME_IN_DIAGRAM, 1) != 0;
}

// A text field of a record into a scratch string, read no further than the
// field even when a file left it unterminated.
template <size_t N> const char* scratchOf(const char (&field)[N])
{
    LPSTR text = RingString(0);
    // A field of N bytes with no terminator gives length N, and the zero below then lands at
    // text[N], so the scratch string must hold more than N bytes.
    const size_t length = strnlen(field, N);
    std::memcpy(text, field, length);
    text[length] = '\0';
    return text;
}

} // namespace

const char* machine_displayName(const tagMACHINE* machine)
{
    const char* name = "";
    if (systemNamesShown() && machine_firstCurrentHProc(machine))
        name = machine_szSystemName(machine);
    // Reached with an empty name when system names are off, when the machine has no current
    // processor, or when its system name is blank.
    if (!*name)
        name = machine_szId(machine);
    LPSTR text = RingString(0);
    safe_lstrcpyWithTrunc(text, name, RINGSTRING_SIZE);
    safe_lstrcatWithTrunc(text, " ", RINGSTRING_SIZE);
    safe_lstrcatWithTrunc(text, machine_szTypeAndModel(machine), RINGSTRING_SIZE);
    return text;
}

const char* lpar_displayName(const tagLPAR* lpar)
{
    if (lpar_isIOCluster(lpar))
        return scratchOf(lpar->szClusterName);
    if (systemNamesShown()) {
        const char* name = lpar_szSystemName(lpar);
        if (*name)
            return name;
    }
    return lpar_szPartitionLabel(lpar);
}

const char* machine_description(const tagMACHINE* machine)
{
    const tagHPROC* proc = machine_firstCurrentHProc(machine);
    if (!proc) {
        LPSTR text = RingString(0);
        text[0] = '\0';
        return text;
    }
    return scratchOf(proc->szLocation);
}
