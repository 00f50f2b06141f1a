// The checks of the import's fields: each reads its field's column of the
// current record (di/iefile.h), applies the field's kind ("Key" and
// "Required" refuse an empty value, "optional" and "IO" take the default,
// "EO" keeps it empty; compared ignoring case), checks the value and
// stores it in the field's value slot with its given flag and, for a key,
// in the record's key text. Each returns 0 when the value was taken and 1
// when it was refused, the refusal reported as the line's error.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <plat/core.h>

#include "di/iefile.h"
#include "di/tmgr.h"
#include "objs/fatal.h"

constexpr int32_t IE_FIELD_BUFFER = 255;

// A field's kind, told apart once from the catalogue's word for it (any
// case): "Key", "Required", "optional", "IO" or "EO".
enum class IeKind : uint8_t { Key, Required, Optional, ImportOnly, ExportOnly };
// A word of none of them is an internal failure (at compile time for the
// handlers, which take the catalogue's words as constants).
constexpr IeKind ieKindOf(LPCSTR kind)
{
    struct Word {
        LPCSTR text;
        IeKind kind;
    };
    constexpr Word kWords[] = {{"key", IeKind::Key},
                               {"required", IeKind::Required},
                               {"optional", IeKind::Optional},
                               {"io", IeKind::ImportOnly},
                               {"eo", IeKind::ExportOnly}};
    for (const Word& word : kWords) {
        size_t i = 0;
        while (word.text[i] != '\0' && (kind[i] | 0x20) == word.text[i])
            ++i;
        if (word.text[i] == '\0' && kind[i] == '\0')
            return word.kind;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// The refusals the checks share, out of line: most values pass.
int32_t ieField_refuseAbsent(LPCSTR fieldName, int32_t fileIndex, int32_t line);
int32_t ieField_refuseTooLong(LPCSTR fieldName, std::string_view value, int32_t width, int32_t fileIndex, int32_t line);

// Applies the kind to the column read: a required value must be there, an
// empty optional one takes the default; *defaulted tells whether it did.
inline int32_t ieField_kindApplied(std::string_view* read, IeKind kind, LPCSTR defaultText, BOOL* defaulted,
                                   LPCSTR fieldName, int32_t fileIndex, int32_t line)
{
    *defaulted = FALSE;
    switch (kind) {
    case IeKind::Key:
    case IeKind::Required:
        return read->empty() ? ieField_refuseAbsent(fieldName, fileIndex, line) : 0;
    case IeKind::ExportOnly:
        return 0;
    case IeKind::Optional:
    case IeKind::ImportOnly:
        // An empty default stands for itself: the value counts as defaulted.
        if (read->empty()) {
            if (defaultText != nullptr)
                *read = defaultText;
            *defaulted = TRUE;
        }
        return 0;
    }
    return 0;
}

// A key text holds IE_KEY_TEXT_WIDTH characters: a key field wider than
// that (TITLE's, which nothing looks up) keeps its first ones, any other
// longer key value (a number with many leading zeros) is refused.
inline int32_t ieField_setKey(LPSTR keyText, std::string_view value, bool widerField, LPCSTR fieldName,
                              int32_t fileIndex, int32_t line)
{
    if (value.size() > static_cast<size_t>(IE_KEY_TEXT_WIDTH) && !widerField)
        return ieField_refuseTooLong(fieldName, value, IE_KEY_TEXT_WIDTH, fileIndex, line);
    const size_t kept = std::min(value.size(), static_cast<size_t>(IE_KEY_TEXT_WIDTH));
    value.copy(keyText, kept);
    keyText[kept] = '\0';
    return 0;
}

// `read` is the field's column as the reader read it (di/iefile.h).
// keyText holds IE_KEY_TEXT_WIDTH + 1 characters. A key wider than it is
// cut to it when its field is (TITLE's), else refused. Inlined into each
// handler, which passes its field's constants: most columns are texts, and
// a call per column cost more than the check.
[[gnu::always_inline]] inline int32_t ieCheckText(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText,
                                                  IeKind kind, int32_t width, std::string_view read, LPSTR value,
                                                  int32_t* given, LPSTR keyText, BOOL present)
{
    BOOL defaulted = FALSE;
    if (ieField_kindApplied(&read, kind, defaultText, &defaulted, fieldName, fileIndex, line))
        return 1;
    if (read.size() > static_cast<size_t>(width))
        return ieField_refuseTooLong(fieldName, read, width, fileIndex, line);
    if (kind == IeKind::Key && ieField_setKey(keyText, read, width > IE_KEY_TEXT_WIDTH, fieldName, fileIndex, line))
        return 1;
    ieCopyText(value, read.data(), read.size());
    value[read.size()] = '\0';
    if (present)
        *given = 1;
    return 0;
}
// Refuses a value that is none of the words, which the message lists in
// their order.
int32_t ieField_refuseWord(LPCSTR fieldName, std::span<const std::string_view> words, int32_t fileIndex, int32_t line);

// The length of the word when the value, up to a zero in it, is the word
// as ie_sameText compares them; else -1.
inline int32_t ieField_wordLength(std::string_view word, std::string_view value)
{
    if (value.size() < word.size() || (value.size() > word.size() && value[word.size()] != '\0'))
        return -1;
    for (size_t i = 0; i < word.size(); ++i)
        if (ie_asciiLower(word[i]) != ie_asciiLower(value[i]))
            return -1;
    return static_cast<int32_t>(word.size());
}

// One of the words, ignoring case, stored as the file has it; an empty word
// matches an empty value. The words are the catalogue's, checked to fit
// the value's slot. Inlined into each handler, as the text check is.
[[gnu::always_inline]] inline int32_t ieCheckList(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText,
                                                  IeKind kind, std::span<const std::string_view> words,
                                                  std::string_view read, LPSTR value, int32_t* given)
{
    BOOL defaulted = FALSE;
    if (ieField_kindApplied(&read, kind, defaultText, &defaulted, fieldName, fileIndex, line))
        return 1;
    for (const std::string_view word : words) {
        const int32_t length = ieField_wordLength(word, read);
        if (length < 0)
            continue;
        ieCopyText(value, read.data(), static_cast<size_t>(length));
        value[length] = '\0';
        *given = defaulted ? 0 : 1;
        return 0;
    }
    return ieField_refuseWord(fieldName, words, fileIndex, line);
}
// Yes, Y or 1 store 1; No, N or 0 store 0 (any case).
int32_t ieCheckYesNo(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind,
                     std::string_view read, int32_t* value, int32_t* given);
// Decimal digits only; hexadecimal of 1 to 8 significant digits; either
// within the inclusive bounds.
int32_t ieCheckDecimal(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, int32_t low,
                       int32_t high, std::string_view read, int32_t* value, int32_t* given, LPSTR keyText);
int32_t ieCheckHex(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, int32_t low,
                   int32_t high, std::string_view read, int32_t* value, int32_t* given, LPSTR keyText);
// A decimal number (as gen_validateFloat takes it) within the bounds.
int32_t ieCheckFloat(LPCSTR fieldName, int32_t fileIndex, int32_t line, LPCSTR defaultText, IeKind kind, float low,
                     float high, std::string_view read, float* value, int32_t* given, LPSTR keyText);

// The import handler of a catalogue field: it checks the field's column of
// the current record, as read, with the field's constants. `present` is
// false for a field the header did not name (its value then reads empty).
using ieImportHandler = int32_t (*)(ieTableRecord* record, std::string_view read, BOOL present);
// By catalogue index; reached inline, without a call per column.
extern const std::array<ieImportHandler, IE_FIELD_COUNT> ieImportHandlers;
inline ieImportHandler ieHandlerOf(int32_t field)
{
    LOCALASSERT(field >= 0 && field < IE_FIELD_COUNT);
    return ieImportHandlers[static_cast<size_t>(field)];
}
