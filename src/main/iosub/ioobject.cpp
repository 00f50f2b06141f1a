/*
 * Splits type-model texts at the dash, upper-cases texts, reports index errors at a given source
 * place and copies user fields between records. Both label functions rest on partBeforeDash, so
 * they agree on which dash divides a text.
 */
#include "main/iosub/ioobject.h"

#include <cctype>

#include "objs/fatal.h"
#include "objs/pstring.h"

namespace {

std::string trimmed(const std::string& text, size_t from, size_t to)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Where labelBeforeDash's part starts and where it ends (the dash after it,
// or the end of the text).
std::pair<size_t, size_t> partBeforeDash(const std::string& text)
{
    // Leading dashes are skipped, and std::min turns a failed search into the text's length:
    // "-6639-A" gives start 1 and end 5, "6639" gives 0 and 4.
    const size_t start = std::min(text.find_first_not_of('-'), text.size());
    return {start, std::min(text.find('-', start), text.size())};
}

} // namespace

std::string labelBeforeDash(const std::string& text)
{
    const auto [start, end] = partBeforeDash(text);
    return trimmed(text, start, end);
}

std::string labelAfterDash(const std::string& text)
{
    const size_t end = partBeforeDash(text).second;
    // No dash follows the first part, so there is no second one.
    if (end >= text.size())
        return "";
    return trimmed(text, end + 1, text.size());
}

std::string ioUpper(std::string text)
{
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void ioObject_outOfBounds(const std::source_location& at)
{
    const char* slash = std::strrchr(at.file_name(), '/');
    LocalAssertFail(slash ? slash + 1 : at.file_name(), static_cast<int>(at.line()));
}

void ioCopyUserFields(tagHEADER* const (&from)[20], tagHEADER* (&to)[20])
{
    // A slot that is null or holds no string is passed over, so the target keeps what it has
    // there.
    for (size_t f = 0; f < std::size(from); ++f) {
        const tagHEADER* field = from[f];
        if (field == nullptr || !pstrIsClassCode(field->type))
            continue;
        const auto* text = reinterpret_cast<const tagPSTR*>(field);
        // A text that fills its slot has no end of its own there.
        const std::string value(string_text(text), string_size(text) - sizeof(tagPSTR) - 1);
        // value may carry NULs from a slot only partly filled; c_str() lets the text end at the
        // first.
        to[f] = &string_saveAndAddCut(value.c_str())->hdr;
    }
}
