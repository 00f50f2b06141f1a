#include "di/fields.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "di/gentext.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "objs/fatal.h"
#include "objs/kwbctype.h"
#include "objs/pstring.h"

namespace {

// Refuses the record at its line; the check's result.
int32_t refuse(const std::string& text, int32_t fileIndex, int32_t line)
{
    ieErrMgr_lineError(text.c_str(), fileIndex, line);
    return 1;
}

} // namespace

int32_t ieField_refuseTooLong(LPCSTR fieldName, std::string_view value, int32_t width, int32_t fileIndex, int32_t line)
{
    return refuse(std::string("Field ") + fieldName + " contains too many characters: '" + std::string(value) +
                      "'. The maximum length for this field is " + std::to_string(width) + ".",
                  fileIndex, line);
}

int32_t ieField_refuseAbsent(LPCSTR fieldName, int32_t fileIndex, int32_t line)
{
    return refuse(std::string("Field ") + fieldName + " is absent. This is a required field.", fileIndex, line);
}

namespace {

std::string hexText(int32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(static_cast<uint32_t>(number)));
    return text;
}

// "%f" of the C locale, whatever the process's.
std::string fixedText(float number)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(number), std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
}

struct YesNoWord {
    LPCSTR text;
    int32_t value;
};
constexpr YesNoWord kYesNoWords[] = {{"Yes", 1}, {"Y", 1}, {"1", 1}, {"No", 0}, {"N", 0}, {"0", 0}};

// What every check passes on to the messages.
struct Field {
    LPCSTR name;
    int32_t fileIndex;
    int32_t line;
    LPCSTR defaultText;
    IeKind kind;
};

std::string numberMessage(LPCSTR fieldName, LPCSTR what, LPCSTR value, const std::string& expecting)
{
    return std::string("Field ") + fieldName + " contains " + what + ": '" + value + "'. Expecting " + expecting + ".";
}

// The value with its kind applied, as a text of its own for the checks
// that compare or parse it.
struct Read {
    char value[IE_FIELD_BUFFER];
    BOOL defaulted = FALSE;

    int32_t take(std::string_view read, const Field& f)
    {
        if (ieField_kindApplied(&read, f.kind, f.defaultText, &defaulted, f.name, f.fileIndex, f.line))
            return 1;
        // The reader reads no longer column, and no default is as long.
        LOCALASSERT(read.size() < sizeof value);
        read.copy(value, read.size());
        value[read.size()] = '\0';
        return 0;
    }
};

// The number checks: a non-empty value is parsed (an empty message: taken),
// then the key text, the value (0 when empty) and its given flag are set.
template <class T, class Parse>
int32_t checkNumber(const Field& f, std::string_view text, T* value, int32_t* given, LPSTR keyText, Parse parse)
{
    Read read;
    if (read.take(text, f))
        return 1;
    T number{};
    if (read.value[0] != '\0') {
        const std::string refused = parse(read.value, number);
        if (!refused.empty())
            return refuse(refused, f.fileIndex, f.line);
    }
    if (f.kind == IeKind::Key && ieField_setKey(keyText, read.value, false, f.name, f.fileIndex, f.line))
        return 1;
    *value = number;
    *given = read.defaulted ? 0 : 1;
    return 0;
}

} // namespace

int32_t ieField_refuseWord(LPCSTR fieldName, std::span<const std::string_view> words, int32_t fileIndex, int32_t line)
{
    std::string message = std::string("Field ") + fieldName + " is invalid. Valid values are ";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            message += words.size() == 2 ? " or " : (i + 1 == words.size() ? ", or " : ", ");
        message += "'" + std::string(words[i]) + "'";
    }
    return refuse(message + ".", fileIndex, line);
}

int32_t ieCheckYesNo(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind,
                     std::string_view text, int32_t* value, int32_t* given)
{
    Read read;
    if (read.take(text, {fieldName, fileIndex, line, defaultText, kind}))
        return 1;
    for (const YesNoWord& word : kYesNoWords) {
        if (ie_sameText(read.value, word.text)) {
            *value = word.value;
            *given = read.defaulted ? 0 : 1;
            return 0;
        }
    }
    return refuse(std::string("Field ") + fieldName +
                      " is invalid. Valid values are 'Yes', 'Y', 'No', 'N', '1' and '0'.",
                  fileIndex, line);
}

int32_t ieCheckDecimal(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, int32_t low,
                       int32_t high, std::string_view text, int32_t* value, int32_t* given, LPSTR keyText)
{
    const Field field{fieldName, fileIndex, line, defaultText, kind};
    return checkNumber(field, text, value, given, keyText, [&](LPCSTR text, int32_t& number) -> std::string {
        // Made only for a message: most values pass.
        const auto expecting = [&] {
            return "a numeric value between " + std::to_string(low) + " and " + std::to_string(high);
        };
        int64_t read = 0;
        for (LPCSTR p = text; *p != '\0'; ++p) {
            if (!kwb_isdigit(*p))
                return numberMessage(fieldName, "unrecognizable data", text, expecting());
            // Past the 32-bit range it only has to stay out of the bounds.
            read = std::min<int64_t>(read * 10 + (*p - '0'), INT64_C(1) << 40);
        }
        if (read < low || read > high)
            return numberMessage(fieldName, "invalid data", text, expecting());
        number = static_cast<int32_t>(read);
        return {};
    });
}

int32_t ieCheckHex(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, int32_t low,
                   int32_t high, std::string_view text, int32_t* value, int32_t* given, LPSTR keyText)
{
    const Field field{fieldName, fileIndex, line, defaultText, kind};
    return checkNumber(field, text, value, given, keyText, [&](LPCSTR text, int32_t& number) -> std::string {
        const auto expecting = [&] { return "a hex value between " + hexText(low) + " and " + hexText(high); };
        LPCSTR digits = text;
        while (*digits == ' ')
            ++digits;
        while (*digits == '0')
            ++digits;
        // Zeros alone are the number 0.
        if (*digits == '\0' && digits > text && digits[-1] == '0')
            --digits;
        const uint32_t converted = aToUnsignedLong(digits);
        if (converted == 0xFFFFFFFFu && !ie_sameText(digits, "FFFFFFFF"))
            return numberMessage(fieldName, "unrecognizable data", text, expecting());
        // From 80000000 up the signed number is below every minimum.
        number = static_cast<int32_t>(converted);
        if (number < low || number > high)
            return numberMessage(fieldName, "invalid data", text, expecting());
        return {};
    });
}

int32_t ieCheckFloat(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, float low,
                     float high, std::string_view text, float* value, int32_t* given, LPSTR keyText)
{
    const Field field{fieldName, fileIndex, line, defaultText, kind};
    return checkNumber(field, text, value, given, keyText, [&](LPCSTR text, float& number) -> std::string {
        if (LPCSTR refused = gen_validateFloat(text, &number))
            return std::string("Field ") + fieldName + " is invalid: " + refused + ".";
        if (number < low || number > high)
            return numberMessage(fieldName, "invalid data", text,
                                 "a floating point value between " + fixedText(low) + " and " + fixedText(high));
        return {};
    });
}
