/*
 * Fills fixed-size error blocks for failed calls and later turns such a block into message text.
 * Filling copies the caller's error stack into a process-wide list and leaves only a number in the
 * block. Formatting finds the entries by that number, prints them and drops them, so a stack
 * appears in one message at most. The first code of a stack can therefore be read only before its
 * message is formatted.
 */
#include "yerrblk.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "ycalllog.h"

namespace {

// When one more stack arrives the oldest is dropped; a block still holding its number is then
// formatted without the stack section.
constexpr size_t keptStacks = 16;

struct KeptStack {
    uint32_t id;
    std::vector<t_yerr> entries;
};

// Process-wide, newest last.
std::deque<KeptStack> kept;
uint32_t lastId = 0;

uint32_t keep(const t_yestk& stack)
{
    KeptStack copy{0, {}};
    for (const t_yerr* e = stack.first(); e; e = e->next) {
        // The copy's links would still point into the caller's stack, so both are cleared; the
        // vector keeps the order.
        copy.entries.push_back(*e);
        copy.entries.back().prev = nullptr;
        copy.entries.back().next = nullptr;
    }
    // An empty stack is never kept, which lets yerrblk_firstCode take the front entry unchecked.
    if (copy.entries.empty())
        return 0;
    // 0 means "no stack" in a block, so the count goes from 4294967295 to 1.
    if (++lastId == 0)
        lastId = 1;
    copy.id = lastId;
    if (kept.size() == keptStacks)
        kept.pop_front();
    kept.push_back(std::move(copy));
    return lastId;
}

std::deque<KeptStack>::iterator keptStack(uint32_t id)
{
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->id == id)
            return it;
    return kept.end();
}

void setField(char* to, size_t size, const char* text)
{
    // Text that does not fit is cut and still ends in a NUL; null gives an empty field.
    std::snprintf(to, size, "%s", text ? text : "");
}

// A format that the three argument texts can fill: no conversion but "%s"
// (at most three) and "%%".
bool isArgumentFormat(const std::string& format)
{
    int texts = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 >= format.size())
            return false;
        if (format[i + 1] == 's')
            ++texts;
        else if (format[i + 1] != '%')
            return false;
        // Steps over the second character, so "%%s" is a percent sign and a plain "s", not an
        // argument.
        ++i;
    }
    return texts <= 3;
}

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string messageLine(const BusC3Error& error)
{
    const std::string format = yblockText(error.messageFormat);
    if (format.empty() || !isArgumentFormat(format))
        return yblockText(error.operation) + " failed";
    const std::string a = yblockText(error.arguments[0]), b = yblockText(error.arguments[1]),
                      c = yblockText(error.arguments[2]);
    char line[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Checked above: only "%s" conversions, no more than the three texts.
    std::snprintf(line, sizeof line, format.c_str(), a.c_str(), b.c_str(), c.c_str());
#pragma GCC diagnostic pop
    return line;
}

// The source file's name alone: the user is not shown where the build kept
// it.
std::string fileName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stackSection(const std::vector<t_yerr>& entries)
{
    std::string out = "\nerror stack:\n";
    for (const t_yerr& e : entries) {
        std::string operation = yblockText(e.functionName);
        // "open(name)" becomes "open"; without a parenthesis find gives npos and the whole name
        // stays.
        operation = operation.substr(0, operation.find('('));
        out += printed("%s(%d) %s, rc=%d: %s\n", fileName(yblockText(e.sourceFile)).c_str(), e.line, operation.c_str(),
                       e.code, yblockText(e.message).c_str());
    }
    return out;
}

} // namespace

void yerrblk_fill(BusC3Error& error, int32_t code, const char* location, const char* operation, const t_yestk* stack)
{
    // Explanation, message format and arguments start as zero bytes, so a caller sets them after
    // this call.
    std::memset(&error, 0, sizeof error);
    error.code = code;
    error.kind = 1;
    error.spare = 0;
    error.errorStack = stack ? keep(*stack) : 0;
    setField(error.location, sizeof error.location, location);
    setField(error.operation, sizeof error.operation, operation);
}

bool yerrblk_firstCode(const BusC3Error& error, int32_t& code)
{
    // Looks without removing the stack; on false the caller's code is left unchanged.
    auto it = error.errorStack ? keptStack(error.errorStack) : kept.end();
    if (it == kept.end())
        return false;
    code = it->entries.front().code;
    return true;
}

int32_t yerrblk_message(int32_t code, char* buffer, int32_t bufferLength, BusC3Error* error)
{
    ycalllog_write("%s -- entry\n", "BusC3Message");
    ycalllog_write("%s -- entry, caller's buffer length = %d\n", "fmt2dxrerr", bufferLength);
    // Returning here leaves the kept stack in place for a later call with a usable buffer.
    if (!buffer || bufferLength < 1)
        return 0;
    // The block's code wins over the parameter; 7 gives "QAVX007E".
    std::string text = printed("QAVX%03dE: host communication error --", error ? error->code : code);
    if (error) {
        ycalllog_write("DisFmtErr -- formatting message\n");
        text += "\n" + yblockText(error->explanation) + "\n\n";
        text += "Internal Description:\n";
        text += "message          = " + messageLine(*error) + "\n";
        text += "location            = " + yblockText(error->location) + "\n";
        text += printed("return code      = %d\n", error->code);
        auto it = error->errorStack ? keptStack(error->errorStack) : kept.end();
        if (it != kept.end()) {
            text += stackSection(it->entries);
            // The stack goes even if the buffer proves too short to show it.
            kept.erase(it);
        }
        error->errorStack = 0;
    }
    // One byte is reserved for the NUL: a length of 10 takes at most 9 characters, and the result
    // counts those copied, not the full text.
    const size_t length = std::min(text.size(), static_cast<size_t>(bufferLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    ycalllog_write("%s -- returning total actual message length = %d\n", "fmt2dxrerr", static_cast<int>(length));
    ycalllog_write("%s -- normal exit\n\n", "BusC3Message");
    return static_cast<int32_t>(length);
}
