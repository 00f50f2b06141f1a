#include "ppformat.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

enum Proxy { NAME, CABINET, PANEL, GROUP, PORT, ROW, COLUMN };

struct ProxyName {
    const char* text;
    Proxy proxy;
};

// Tried in this order: the first that the text begins with.
constexpr ProxyName kCabinetProxies[] = {{"NAME", NAME}, {"CABINET", CABINET}, {"PANEL", PANEL},  {"GROUP", GROUP},
                                         {"PORT", PORT}, {"ROW", ROW},         {"COLUMN", COLUMN}};
// NAME, ROW and COLUMN are missing here, so a legacy format that uses them is refused.
constexpr ProxyName kLegacyProxies[] = {{"CABINET", CABINET}, {"PANEL", PANEL}, {"GROUP", GROUP}, {"PORT", PORT}};

// The five qualifier sets: numbering base, horizontal and vertical
// direction, order, scope. The first letter of each is its default.
enum QualifierSet { BASE, HORIZONTAL, VERTICAL, ORDER, SCOPE, SETS };
// No letter occurs in two sets, so a single letter is enough to tell which set is meant.
constexpr const char* kQualifierSets[SETS] = {"01", "LR", "TB", "HV", "GPC"};

const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ"; // 24: no I, no O
constexpr int32_t kMaxWidth = 4;

std::string printed(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Letters: each further letter covers the next power of 24.
std::string letters(int64_t value)
{
    // The loop finds the length by subtracting the count of all shorter texts; the rest is then
    // written in base 24. So 0 gives "A", 23 "Z", 24 "AA", 599 "ZZ" and 600 "AAA". The value must
    // not be negative, as it indexes kLetters.
    int32_t count = 1;
    for (int64_t power = 24; value >= power; power *= 24) {
        value -= power;
        ++count;
    }
    std::string text(static_cast<size_t>(count), 'A');
    for (int32_t i = count - 1; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kLetters[value % 24];
        value /= 24;
    }
    return text;
}

// A width is a minimum and cuts nothing. Numbers are filled with zeros because the width is also
// passed as the precision: 7 with width 3 gives "007", and 10 in hexadecimal with width 2 gives
// "0A". Letters are filled with "_", so 0 with width 3 gives "__A".
std::string converted(int64_t value, char conversion, int32_t width)
{
    switch (conversion) {
    case 'x':
        return width > 0 ? printed("%*.*llX", width, width, static_cast<long long>(value))
                         : printed("%llX", static_cast<long long>(value));
    case 'c': {
        std::string text = letters(value);
        if (static_cast<int32_t>(text.size()) < width)
            text.insert(0, static_cast<size_t>(width) - text.size(), '_');
        return text;
    }
    default:
        return width > 0 ? printed("%*.*lld", width, width, static_cast<long long>(value))
                         : printed("%lld", static_cast<long long>(value));
    }
}

class Formatter {
public:
    Formatter(const char* format, const PPPlace& place, size_t limit = PPFORMAT_MAX_LABEL)
        : format_(format), place_(place), limit_(limit)
    {
    }

    bool run(char (&label)[PPFORMAT_MAX_LABEL + 1], PPError* error)
    {
        std::string text;
        const bool ok = run(&text, error);
        // Fits only because the limit is then PPFORMAT_MAX_LABEL; a Formatter with a larger limit
        // must use the string overload.
        std::memcpy(label, text.c_str(), text.size() + 1);
        return ok;
    }
    bool run(std::string* label, PPError* error)
    {
        const bool ok = read();
        *label = ok ? label_ : std::string();
        // The error is written only on failure, so the caller's value is untouched after a
        // success.
        if (!ok && error != nullptr)
            *error = error_;
        return ok;
    }

private:
    bool legacy() const { return place_.dialect == PPDialect::Legacy; }

    bool fail(size_t position, std::string text)
    {
        error_.text = std::move(text);
        error_.position = static_cast<int32_t>(position);
        return false;
    }

    // The only place where the label grows, so the limit holds at every step: 14 characters plus 2
    // pass, plus 3 are refused. The position is where the piece starts in the format.
    bool append(const std::string& piece, size_t position)
    {
        if (label_.size() + piece.size() > limit_) {
            const char* text =
                legacy() ? "Format string causes one or more patchport labels to exceed the maximum length of %d"
                         : "Format string may cause one or more patchport labels to exceed the maximum "
                           "length of %d";
            return fail(position, printed(text, PPFORMAT_MAX_LABEL));
        }
        label_ += piece;
        return true;
    }

    bool read()
    {
        size_t i = 0;
        while (format_[i] != '\0') {
            const char c = format_[i];
            if (c == '%') {
                if (!proxy(i))
                    return false;
            } else if (c == '\\') {
                const char next = format_[i + 1];
                // The end of the string is tested first, because strchr would find the terminator
                // and accept a lone "\" at the end.
                if (next == '\0' || std::strchr("%{}\\", next) == nullptr) {
                    const char shown[2] = {next, '\0'};
                    return fail(i, printed("Found invalid character sequence '\\%s'.  Only '%%', '{', '}', and '\\' "
                                           "characters may immediately follow a '\\'.",
                                           shown));
                }
                if (!append(std::string(1, next), i))
                    return false;
                i += 2;
            } else if (c == '{') {
                // A comment ends at the first "}", even behind a "\", and does not nest. A "}"
                // outside a comment is copied like a plain character.
                const char* close = std::strchr(format_ + i, '}');
                if (close == nullptr)
                    return fail(i, "Found a '{' comment delimiter without a corresponding '}'");
                i = static_cast<size_t>(close - format_) + 1;
            } else {
                if (!append(std::string(1, c), i))
                    return false;
                ++i;
            }
        }
        return true;
    }

    std::string validProxies() const
    {
        std::string list;
        if (legacy()) {
            for (const ProxyName& p : kLegacyProxies)
                list += std::string(p.text) + " ";
        } else {
            for (const ProxyName& p : kCabinetProxies)
                list += std::string(p.text) + " ";
        }
        return list;
    }

    // Matches a prefix, in capitals only. What follows the name is left to the caller: "PORTS" is
    // found as PORT and then refused at the "S".
    const ProxyName* nameAt(size_t i) const
    {
        const ProxyName* first = legacy() ? kLegacyProxies : kCabinetProxies;
        const size_t count = legacy() ? std::size(kLegacyProxies) : std::size(kCabinetProxies);
        for (size_t n = 0; n < count; ++n) {
            if (std::strncmp(format_ + i, first[n].text, std::strlen(first[n].text)) == 0)
                return &first[n];
        }
        return nullptr;
    }

    // The proxy opened at i; i ends behind its closing "%".
    bool proxy(size_t& i)
    {
        // The parts come in a fixed order: "%3cPORT/R%" is width 3, conversion "c", proxy PORT and
        // qualifier "R". The offset of the "%" is kept for reporting a label that grows too long.
        const size_t start = i++;
        const size_t widthStart = i;
        while (std::isdigit(static_cast<unsigned char>(format_[i])))
            ++i;
        const std::string widthText(format_ + widthStart, i - widthStart);
        char conversion = 'd';
        bool conversionGiven = false;
        // Conversions are lower case and proxy names upper case, so the "C" of CABINET is not
        // taken for a conversion.
        if (format_[i] == 'd' || format_[i] == 'x' || format_[i] == 'c') {
            conversion = format_[i++];
            conversionGiven = true;
        }
        const ProxyName* name = nameAt(i);
        if (name == nullptr) {
            const size_t length = std::strcspn(format_ + i, "/%");
            if (length == 0)
                return fail(i, printed("A valid proxy should follow the '%%' character\n\nValid proxies are %s",
                                       validProxies().c_str()));
            return fail(i, printed("Found '%*.*s' when expecting a valid proxy\n\nValid proxies are %s",
                                   static_cast<int>(length), static_cast<int>(length), format_ + i,
                                   validProxies().c_str()));
        }
        i += std::strlen(name->text);
        if (name->proxy == NAME || name->proxy == CABINET)
            return nameProxy(*name, start, widthStart, !widthText.empty() || conversionGiven, i);

        // More than four digits is too wide whatever they say.
        const int32_t width = widthText.size() > 4 ? kMaxWidth + 1 : std::atoi(widthText.c_str());
        // Without digits the width is 0, which means no padding. "0003" counts as 3, but "00003"
        // has five digits and is refused.
        if (width > kMaxWidth)
            return fail(widthStart,
                        printed("Invalid width specification of %s for proxy %s.  Please use a width no greater than 4",
                                widthText.c_str(), name->text));
        char chosen[SETS] = {};
        // A "/" at the very end leaves the loop, and the check below then reports it as the
        // unexpected character.
        while (format_[i] == '/') {
            const char letter = format_[i + 1];
            if (letter == '\0')
                break;
            if (!qualifier(*name, letter, conversion, chosen, i + 1))
                return false;
            i += 2;
        }
        if (format_[i] != '%') {
            const std::string found = format_[i] == '\0' ? "end of string" : std::string(1, format_[i]);
            return fail(i, printed("Found '%s' when expecting '%%' or a qualifier following the %s proxy.",
                                   found.c_str(), name->text));
        }
        ++i;
        // The panel ID goes in as text, so a width, conversion or qualifier is checked but does
        // not change it. The worst case counts two characters for it.
        if (name->proxy == PANEL && !legacy())
            return append(place_.worstCase ? "  " : place_.panelId, start);
        return append(converted(number(name->proxy, chosen), conversion, width), start);
    }

    // NAME and CABINET give the same text and take no qualifiers: a "/" is refused here because
    // only "%" may follow.
    bool nameProxy(const ProxyName& name, size_t start, size_t widthStart, bool specified, size_t& i)
    {
        if (specified)
            return fail(widthStart,
                        printed("Width or conversion specifications are not valid for %s proxy", name.text));
        if (format_[i] == '\0')
            return fail(i, printed("Could not find '%%' character to terminate the %s proxy", name.text));
        if (format_[i] != '%')
            return fail(
                i, printed("Found '%c' when expecting a '%%' character to end the %s proxy", format_[i], name.text));
        ++i;
        return append(place_.name, start);
    }

    bool qualifier(const ProxyName& name, char letter, char conversion, char (&chosen)[SETS], size_t at)
    {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        int32_t set = 0;
        // The caller has ruled out a null letter, which strchr would otherwise find at the end of
        // the first set.
        while (set < SETS && std::strchr(kQualifierSets[set], upper) == nullptr)
            ++set;
        if (set == SETS)
            return fail(at, printed("Found invalid qualifier '%c' for proxy %s", letter, name.text));
        const char before = chosen[set];
        if (before != '\0' && std::toupper(static_cast<unsigned char>(before)) == upper)
            return fail(at, printed("Qualifier '%c' has been specified twice for proxy %s", letter, name.text));
        if (before != '\0')
            return fail(at,
                        printed("Found conflicting qualifiers '%c' and '%c' for proxy %s", letter, before, name.text));
        // Letters have no zero or one to start from, so a numbering base makes sense only for
        // digits.
        if (set == BASE && conversion == 'c')
            return fail(at, printed("Qualifier '%c' is not appropriate for the alphabetical conversion of proxy %s",
                                    letter, name.text));
        // In both dialects this leaves PORT as the only proxy that accepts "G".
        const bool groupScopeRefused =
            upper == 'G' && (name.proxy == PANEL || name.proxy == GROUP || (!legacy() && name.proxy != PORT));
        if (set == SCOPE && (groupScopeRefused || (upper == 'P' && name.proxy == PANEL)))
            return fail(at, printed("Qualifier '%c' is not appropriate for proxy %s", letter, name.text));
        // Kept as typed so that messages can quote it; given turns it into a capital when it is
        // used.
        chosen[set] = letter;
        return true;
    }

    static char given(const char (&chosen)[SETS], int32_t set, char fallback)
    {
        return chosen[set] != '\0' ? static_cast<char>(std::toupper(static_cast<unsigned char>(chosen[set])))
                                   : fallback;
    }

    int64_t number(Proxy proxy, const char (&chosen)[SETS]) const
    {
        // The default scope depends on the proxy: "C" for PANEL, "G" for PORT and "P" for the
        // others.
        const char scope = given(chosen, SCOPE, proxy == PANEL ? 'C' : proxy == PORT ? 'G' : 'P');
        const bool right = given(chosen, HORIZONTAL, 'L') == 'R';
        const bool bottom = given(chosen, VERTICAL, 'T') == 'B';
        const bool vertical = given(chosen, ORDER, 'H') == 'V';
        const int64_t base = given(chosen, BASE, '0') == '1' ? 1 : 0;
        if (legacy())
            return legacyNumber(proxy, scope, right, bottom, vertical) + base;
        if (place_.worstCase)
            return worstCase(proxy, scope) + base;
        // Each case describes a grid of h rows and w columns and the place (y, x) in it, counted
        // from 0. A group is a column here, so GROUP numbers columns and PORT in scope "G" counts
        // the rows within one.
        int64_t h = 1, w = 1, y = 0, x = 0;
        const PPPlace& p = place_;
        switch (proxy) {
        case GROUP:
            if (scope == 'C')
                h = p.panelCount, w = p.maxColumns, y = p.panelIndex, x = p.column;
            else
                h = 1, w = p.columns, y = 0, x = p.column;
            break;
        // In scope "C" every row counts as wide as the widest panel, so ports of narrower panels
        // leave gaps but never share a number.
        case PORT:
            if (scope == 'G')
                h = p.rows, w = 1, y = p.row, x = 0;
            else if (scope == 'P')
                h = p.rows, w = p.columns, y = p.row, x = p.column;
            else
                h = p.totalRows, w = p.maxColumns, y = p.rowsBefore + p.row, x = p.column;
            break;
        case ROW:
            if (scope == 'C')
                h = p.totalRows, w = 1, y = p.rowsBefore + p.row, x = 0;
            else
                h = p.rows, w = 1, y = p.row, x = 0;
            break;
        default: // COLUMN
            h = 1, w = scope == 'C' ? p.maxColumns : p.columns, y = 0, x = p.column;
            break;
        }
        if (bottom)
            y = h - y - 1;
        if (right)
            x = w - x - 1;
        // With 4 rows and 6 columns, the port at row 1, column 2 in scope "P" is 2 + 1 * 6 = 8
        // across, or 1 + 2 * 4 = 9 down. Counted from the bottom, y becomes 4 - 1 - 1 = 2 and the
        // number across is 14.
        return (vertical ? y + x * h : x + y * w) + base;
    }

    // The largest numbers a panel of 99 rows and columns can have.
    static int64_t worstCase(Proxy proxy, char scope)
    {
        // 9801 is 99 * 99, and the values for scope "C" are a hundred times those for "P".
        switch (proxy) {
        case GROUP:
            return scope == 'C' ? 9900 : 99;
        case PORT:
            return scope == 'G' ? 99 : scope == 'P' ? 9801 : 980100;
        default:
            return 99;
        }
    }

    // Counting from the bottom mirrors the shelf and the channel, from the right the group. With 2
    // shelves, 3 groups and 4 channels, the port at shelf 1, group 0, channel 2 in scope "C" is 0
    // + 1 * 12 + 2 * 3 = 18 across, where a whole shelf comes first, and 2 + 0 + 1 * 4 = 6 down,
    // where a group runs through all shelves.
    int64_t legacyNumber(Proxy proxy, char scope, bool right, bool bottom, bool vertical) const
    {
        const PPPlace& p = place_;
        const int64_t s = bottom ? p.shelves - p.shelf - 1 : p.shelf;
        const int64_t g = right ? p.groups - p.group - 1 : p.group;
        const int64_t ch = bottom ? p.channels - p.channel - 1 : p.channel;
        const int64_t S = p.shelves, G = p.groups, N = p.channels;
        switch (proxy) {
        case PANEL:
            return s;
        case GROUP:
            if (scope == 'P')
                return g;
            return vertical ? s + g * S : g + s * G;
        default: // PORT
            if (scope == 'G')
                return ch;
            if (scope == 'P')
                return vertical ? ch + g * N : g + ch * G;
            return vertical ? ch + g * S * N + s * N : g + s * G * N + ch * G;
        }
    }

    const char* format_;
    // Held by reference, so the place must outlive the Formatter.
    const PPPlace& place_;
    size_t limit_;
    std::string label_;
    PPError error_;
};

} // namespace

bool ppformat_format(const char* format, const PPPlace& place, char (&label)[PPFORMAT_MAX_LABEL + 1], PPError* error)
{
    // A null format counts as an empty one and gives an empty label, not an error.
    return Formatter(format != nullptr ? format : "", place).run(label, error);
}

bool ppformat_formatAnyLength(const char* format, const PPPlace& place, std::string* label, PPError* error)
{
    // With npos as the limit, the length check in append cannot fail.
    return Formatter(format != nullptr ? format : "", place, std::string::npos).run(label, error);
}

std::string ppformat_findPanelProxy(const char* format)
{
    // Each proxy is stepped over whole, so its closing "%" is not taken for the start of another:
    // "{%PANEL%}A%2PANEL/1%" skips the comment and gives "%2PANEL/1%". An unclosed comment or
    // proxy ends the search. The format must not be null.
    for (size_t i = 0; format[i] != '\0';) {
        if (format[i] == '\\') {
            i += format[i + 1] != '\0' ? 2 : 1;
        } else if (format[i] == '{') {
            const char* close = std::strchr(format + i, '}');
            if (close == nullptr)
                break;
            i = static_cast<size_t>(close - format) + 1;
        } else if (format[i] == '%') {
            const char* close = std::strchr(format + i + 1, '%');
            if (close == nullptr)
                break;
            std::string proxy(format + i, static_cast<size_t>(close - format) + 1 - i);
            if (proxy.find("PANEL") != std::string::npos)
                return proxy;
            i = static_cast<size_t>(close - format) + 1;
        } else {
            ++i;
        }
    }
    return {};
}
