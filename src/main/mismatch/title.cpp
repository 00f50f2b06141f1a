// The diagram's title and footnotes.
#include <cstring>

#include "main/mismatch/apply.h"
#include "objs/oglobals.h"

// Passes a modified title or footnote to the setter its attribute name selects, and fails the
// mismatch for other names; a missing new value is written as empty text.
int32_t applyTitleMismatch(s_mismatch* m)
{
    if (m->kind != MISMATCH_ATTRIBUTE || m->verb != MISMATCH_MODIFY) {
        mcf_traceSkipped("applyTitleMismatch", m);
        return 0;
    }
    const char* name = mcf_attributeName(m);
    const char* value = m->newValue != nullptr ? m->newValue : "";
    // Success is set ahead for the three known names; the last branch overwrites it with the
    // failure.
    m->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    if (name != nullptr && std::strcmp(name, "Title") == 0)
        setChartTitle(value);
    else if (name != nullptr && std::strcmp(name, "Footnote 1") == 0)
        setChartFoot1(value);
    else if (name != nullptr && std::strcmp(name, "Footnote 2") == 0)
        setChartFoot2(value);
    else {
        m->resolution = MISMATCH_RESOLUTION_FAILED;
        mcf_setMismatchMessage(m, "Attribute '%s' is not supported", name != nullptr ? name : "");
        return -1;
    }
    return 0;
}
