#include "rh0log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "objs/bebytes.h"
#include "plat/kernel.h"
#include "rd32w/ebcdic.h"
#include "rh0session.h"

namespace {

// The names the dump knows: codes 1 to 52 and 57.
const char* const kFunctionNames[] = {
    nullptr,          "HRB_SETUP",      "HRB_TERMINATE", "HRB_RECOVERY",    "HRB_DEFINE",    "HRB_OPEN",
    "HRB_CLOSE",      "HRB_COPY",       "HRB_IDELETE",   "HRB_IVIEW",       "HRB_IGET",      "HRB_DGET",
    "HRB_MGET",       "HRB_INITCHANGE", "HRB_COMMIT",    "HRB_BACKOUT",     "HRB_GET",       "HRB_ADD",
    "HRB_UPDATE",     "HRB_DELETE",     "HRB_CONNECT",   "HRB_DISCONNECT",  "HRB_GETLINK",   "HRB_PUTLINK",
    "HRB_REPEAT",     "HRB_APPEND_ACT", "HRB_ACTIVATE",  "HRB_MIGRATE",     "HRB_MAKE_PROD", "HRB_MAKE_RUSK",
    "HRB_MAKE_PLOVE", "HRB_SWIT_PLOVE", "HRB_MAKE_TEW3", "HRB_MAKE_REPORT", "HRB_IMPORT",    "HRB_EXPORT",
    "HRB_BUILD_RIO",  "HRB_QUERY",      "HRB_SHOWPATH",  "HRB_PROMPT",      "HRB_CHECK",     "HRB_HELP",
    "HRB_ACT_STATUS", "HRB_ICOMPARE",   "HRB_ICSSOS",    "HRB_IMIGRATE",    "HRB_SAVE",      nullptr,
    "HRB_QRY_PLOVE",  "HRB_UPD_PLOVE",  "HRB_QRY_IPL",   "HRB_UPD_IPL",     "HRB_QRY_OCF",
};
constexpr uint32_t HRB_SET = 57;

// Offsets in the request block, which follows the 256-byte frame.
constexpr uint32_t HRB_OFFSET = 256;

struct TextField {
    const char* name;
    uint32_t offset;
    uint32_t width;
};
const TextField kTextFields[] = {
    {"HRB_USE_UPKO", 8, 44},
    {"HRB_OBJ_NAME", 68, 8},
    {"HRB_SOBJ_NAME", 188, 8},
    {"HRB_APPLICATION", 480, 32},
};

struct NumberField {
    const char* name;
    uint32_t offset;
};
const NumberField kNumberFields[] = {
    {"HRB_OBJ_CODE", 64},  {"HRB_OBJ_NR", 76},     {"HRB_SOBJ_CODE", 184},   {"HRB_SOBJ_NR", 196},
    {"HRB_DATA_NR", 684},  {"HRB_DATA_SIZE", 688}, {"HRB_DATA_MAXS", 692},   {"HRB_MSG_NR", 696},
    {"HRB_MSG_SIZE", 700}, {"HRB_MSG_MAXS", 704},  {"HRB_RETURN_CODE", 728}, {"HRB_REASON_CODE", 732},
};
constexpr uint32_t HRB_FUNCTION_OFFSET = 56;

bool logging(const rh0Session& session)
{
    return session.rhomlog && session.logLine;
}

// "_rhom%03d.log": only the first three digits of the number name the file.
constexpr size_t kLogNameSize = 16;
void logFileName(const rh0Session& session, char* name)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03u", session.sessionNumber);
    std::snprintf(name, kLogNameSize, "_rhom%.3s.log", digits);
}

// Writes the line buffer by opening, appending and closing the log; a log
// that cannot be opened loses the line.
void writeLine(rh0Session& session, bool restart)
{
    char name[kLogNameSize];
    logFileName(session, name);
    if (FILE* out = plat_fopen(name, restart ? "w" : "a")) {
        std::fputs(session.logLine, out);
        std::fclose(out);
    }
}

void formatLine(rh0Session& session, const char* format, ...) __attribute__((format(printf, 2, 3)));
void formatLine(rh0Session& session, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(session.logLine, session.logLineSize, format, args);
    va_end(args);
}

// A text field of the reply block converted to ASCII up to its first zero;
// shown in the X'..' form when a character before that is not printable.
void formatText(const uint8_t* field, uint32_t width, char* out, size_t size)
{
    char text[64];
    uint32_t length = 0;
    bool printable = true;
    for (; length < width && field[length] != 0; ++length) {
        text[length] = static_cast<char>(ascii(field[length]));
        const unsigned char c = static_cast<unsigned char>(text[length]);
        if (c < 0x20 || c > 0x7E)
            printable = false;
    }
    if (printable) {
        std::snprintf(out, size, "\"%.*s\"", static_cast<int>(length), text);
        return;
    }
    size_t used = static_cast<size_t>(std::snprintf(out, size, "X'"));
    for (uint32_t i = 0; i < length && used < size; ++i)
        used += static_cast<size_t>(
            std::snprintf(out + used, size - used, i ? " %02X" : "%02X", static_cast<unsigned char>(text[i])));
    if (used < size)
        std::snprintf(out + used, size - used, "'");
}

} // namespace

const char* rh0_functionName(uint32_t code, char* scratch, uint32_t size)
{
    const uint32_t known = sizeof kFunctionNames / sizeof kFunctionNames[0];
    if (code < known && kFunctionNames[code])
        return kFunctionNames[code];
    if (code == HRB_SET)
        return "HRB_SET";
    std::snprintf(scratch, size, "unknown HRB_FUNCTION: %u", code);
    return scratch;
}

void rh0log_entry(rh0Session& session, const char* function, const char* text, bool restart)
{
    if (!logging(session))
        return;
    formatLine(session, "\n%-5s %-17s %s\n", "entry", function, text ? text : "");
    writeLine(session, restart);
}

void rh0log_msg(rh0Session& session, const char* function, const char* format, ...)
{
    if (!logging(session))
        return;
    char message[RH0_LOG_LINE_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    formatLine(session, "%-5s %-17s %s\n", "msg", function, message);
    writeLine(session, false);
}

void rh0log_exit(rh0Session& session, const char* function, int32_t rc)
{
    if (!logging(session))
        return;
    formatLine(session, "%-5s %-17s rc = %d\n", "exit", function, rc);
    writeLine(session, false);
}

void rh0log_hrb(rh0Session& session, const uint8_t* reply)
{
    if (!logging(session) || !session.exitLog)
        return;
    const uint8_t* hrb = reply + HRB_OFFSET;
    char scratch[48];
    formatLine(session, "%-5s %-15s = %s\n", "homx", "HRB_FUNCTION",
               rh0_functionName(be_get32(hrb + HRB_FUNCTION_OFFSET), scratch, sizeof scratch));
    writeLine(session, false);
    for (const TextField& field : kTextFields) {
        char value[256];
        formatText(hrb + field.offset, field.width, value, sizeof value);
        formatLine(session, "%-5s %-15s = %s\n", "homx", field.name, value);
        writeLine(session, false);
    }
    for (const NumberField& field : kNumberFields) {
        formatLine(session, "%-5s %-15s = %u\n", "homx", field.name, be_get32(hrb + field.offset));
        writeLine(session, false);
    }
}
