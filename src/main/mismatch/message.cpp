// What every family leaves in a mismatch besides its resolution: the
// message, and the trace of a mismatch it does not take.
#include <cstdarg>
#include <cstring>
#include <string>

#include "main/compare/errmsg.h"
#include "main/mismatch/apply.h"
#include "objs/imt.h"

namespace {

const char* kindText(uint8_t kind)
{
    static const char* const texts[] = {"obj", "sobj", "attr", "ufinm"};
    return kind < 4 ? texts[kind] : "???";
}

const char* verbText(uint8_t verb)
{
    static const char* const texts[] = {"add", "del", "mod"};
    return verb < 3 ? texts[verb] : "???";
}

const char* textOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

void mcf_setMismatchMessage(s_mismatch* m, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = KComp_VFormat(format, args);
    va_end(args);
    mismatch_setMessage(m, text);
}

void mcf_traceSkipped(const char* routine, const s_mismatch* m)
{
    imt_printf("%s\n\n--- this mismatch skipped ---\ntype: %s (%s) - kind: %-5s - verb: %-3s", routine,
               textOrEmpty(m->table), textOrEmpty(m->name), kindText(m->kind), verbText(m->verb));
}

const char* mcf_attributeName(const s_mismatch* m)
{
    // The old column name wins when both are set; the result is null when neither is.
    return m->oldColumn != nullptr ? m->oldColumn : m->newColumn;
}
