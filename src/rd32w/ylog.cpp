/*
 * Writes one log line per message: an expanded prefix, the formatted message and a newline. write
 * and the class writers all end in vwrite, which hands the message to the call-back, then applies
 * the file, mask and skip count tests, and only then expands the prefix. The object takes no lock,
 * so threads sharing one need their own.
 */
#include "ylog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/kernel.h>

namespace {

// Wider fills than this come only from a broken template.
constexpr int maxFieldWidth = 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The template is plain text: "%%" is one "%", any other "%" stays as it is.
std::string collapsePercents(const char* text)
{
    // "100%%" gives "100%" and "%%%" gives "%%"; at the last character p[1] is the terminator, so
    // the look ahead stays inside the text.
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%')
            ++p;
    }
    return out;
}

void appendAligned(std::string& out, const std::string& value, int width, bool left)
{
    // Compared before subtracting, since the sizes are unsigned and a value longer than the width
    // would wrap; such a value is written whole, never cut.
    const size_t fill = static_cast<size_t>(width) > value.size() ? static_cast<size_t>(width) - value.size() : 0;
    if (!left)
        out.append(fill, ' ');
    out += value;
    if (left)
        out.append(fill, ' ');
}

// The value of one code letter; false for a letter that is no code.
bool codeValue(char letter, const char* function, const char* file, std::string& value)
{
    const std::string name = function ? function : "";
    // For "run(int)" the letter C gives the whole name, c gives "run" and p gives "(int)". Without
    // a parenthesis open is npos, so c gives the whole name and p nothing.
    const size_t open = name.find('(');
    char text[32];
    SYSTEMTIME now;
    switch (letter) {
    case 'C':
        value = name;
        return true;
    case 'c':
        value = name.substr(0, open);
        return true;
    case 'p':
        if (open == std::string::npos) {
            value.clear();
        } else {
            const size_t close = name.find(')', open);
            value = name.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
        }
        return true;
    case 'f':
        value = file ? file : "";
        return true;
    case 'd':
        GetLocalTime(&now);
        snprintf(text, sizeof text, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
        value = text;
        return true;
    case 't':
        GetLocalTime(&now);
        snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
        value = text;
        return true;
    default:
        return false;
    }
}

std::string expandPrefix(const char* prefixTemplate, const char* function, const char* file)
{
    const std::string text = collapsePercents(prefixTemplate);
    std::string out;
    bool left = false; // a sign holds for the codes after it
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        // A code is $, an optional sign, an optional width and a letter: "$-8c" writes "main" and
        // four blanks, and a later "$8c" is still left-aligned until a "+" comes.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            left = text[j++] == '-';
        int width = 0;
        // Capped after each digit, so that a long run of digits cannot overflow the int: 99999
        // goes 9, 99, 999, 1024, 1024.
        for (; j < text.size() && isDigit(text[j]); ++j)
            width = std::min(width * 10 + (text[j] - '0'), maxFieldWidth);
        // A $ with no letter after it ends the prefix and is dropped with its sign and width.
        if (j >= text.size())
            break;
        std::string value;
        if (codeValue(text[j], function, file, value)) {
            appendAligned(out, value, width, left);
        } else {
            // An unknown letter comes out with its $ but without sign and width, so "$5q" gives
            // "$q".
            out += '$';
            out += text[j];
        }
        i = j;
    }
    return out;
}

uint32_t letterBit(char letter)
{
    switch (letter) {
    case 'X':
    case 'x':
        return ylogException;
    case 'I':
    case 'i':
        return ylogInformation;
    case 'E':
    case 'e':
        return ylogError;
    case 'F':
    case 'f':
        return ylogSpare;
    case 'C':
    case 'c':
        return ylogCredential;
    case 'D':
    case 'd':
        return ylogDebug;
    case 'M':
    case 'm':
        return ylogExceptionDebug;
    default:
        return 0;
    }
}

} // namespace

t_ylog::t_ylog() : t_ylog(stdout, false) {}

t_ylog::t_ylog(FILE* file, bool owned, const char* prefixTemplate) : file_(file), owned_(owned)
{
    // Copied, so the caller's template need not outlive the constructor; cut to 255 characters,
    // and empty for null.
    snprintf(prefix_, sizeof prefix_, "%s", prefixTemplate ? prefixTemplate : "");
}

t_ylog::~t_ylog()
{
    if (owned_ && file_)
        fclose(file_);
}

int t_ylog::write(uint32_t messageClass, const char* functionName, const char* sourceFile, int32_t line,
                  const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vwrite(messageClass, functionName, sourceFile, line, format, args);
    va_end(args);
    return n;
}

int t_ylog::vwrite(uint32_t messageClass, const char* functionName, const char* sourceFile, int32_t line,
                   const char* format, va_list args)
{
    if (callback_) {
        // The call-back may use up its argument list, and args is needed again for the file, hence
        // the copy. A mask or skip count set by the call-back already holds for this message, as
        // both are tested afterwards.
        va_list copy;
        va_copy(copy, args);
        callback_(userData_, this, messageClass, functionName, sourceFile, line, format, copy);
        va_end(copy);
    }
    if (!file_ || !isEnabled(messageClass))
        return 0;
    // Only messages that have a file and pass the mask use up the count: with 2 set, the third
    // such message is the first one written.
    if (skipCount_ > 0) {
        --skipCount_;
        return 0;
    }
    currentFunction_ = functionName;
    currentFile_ = sourceFile;
    const std::string prefix = expandPrefix(prefix_, currentFunction_, currentFile_);
    // Write failures are not reported: the log has nobody to tell.
    int written = fputs(prefix.c_str(), file_) >= 0 ? static_cast<int>(prefix.size()) : 0;
    va_list copy;
    va_copy(copy, args);
    const int message = vfprintf(file_, format, copy);
    va_end(copy);
    if (message > 0)
        written += message;
    if (fputc('\n', file_) != EOF)
        ++written;
    // Flushed per line, so that the last messages are not left in the buffer if the process dies.
    fflush(file_);
    currentFunction_ = nullptr;
    currentFile_ = nullptr;
    return written;
}

// The writers differ in their class alone and go to vwrite directly, so overriding one of these
// virtual methods does not affect write.
#define KWB_YLOG_CLASS_WRITER(name, messageClass)                                                                      \
    int t_ylog::name(const char* functionName, const char* sourceFile, int32_t line, const char* format, ...)          \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        const int n = vwrite(messageClass, functionName, sourceFile, line, format, args);                              \
        va_end(args);                                                                                                  \
        return n;                                                                                                      \
    }

KWB_YLOG_CLASS_WRITER(information, ylogInformation)
KWB_YLOG_CLASS_WRITER(error, ylogError)
KWB_YLOG_CLASS_WRITER(spare, ylogSpare)
KWB_YLOG_CLASS_WRITER(credential, ylogCredential)
KWB_YLOG_CLASS_WRITER(debug, ylogDebug)
KWB_YLOG_CLASS_WRITER(exceptionDebug, ylogExceptionDebug)
#undef KWB_YLOG_CLASS_WRITER

void t_ylog::setMaskLetters(const char* letters)
{
    // Starts from nothing: "xE" gives 1 | 4 = 5, while null or an empty text stops all output to
    // the file.
    mask_ = 0;
    for (const char* p = letters; p && *p != '\0'; ++p)
        mask_ |= letterBit(*p);
}

void t_ylog::setCallback(t_ylogCallback callback, void* userData)
{
    callback_ = callback;
    userData_ = userData;
}
