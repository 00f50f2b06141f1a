#include "di/ieoptions.h"

#include <cctype>

#include <plat/ini.h>
#include <plat/text.h>

#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

constexpr char kDelimiterKey[] = "IEDELIMITER";
constexpr char kConcatenatorKey[] = "IECONCATENATOR";
constexpr char kFieldNamesKey[] = "IEADDFIELDNAMES";
constexpr char kDefaultDelimiter = ',';
constexpr char kDefaultConcatenator = '.';
// The settings file cannot keep a bare tab, so a tab is written as these two
// characters; an empty value stands for a tab too.
constexpr char kTabText[] = "\\t";

struct Options {
    char delimiter = kDefaultDelimiter;
    char concatenator = kDefaultConcatenator;
    BOOL fieldNames = FALSE;
    BOOL csv = FALSE;
    BOOL comparing = FALSE;
    bool loaded = false;
};

Options& options()
{
    static Options o;
    return o;
}

bool fixedForms()
{
    return options().comparing || getInMcfMismatchResolution();
}

// Characters that the reader takes for something else than a separator.
bool splitsWrongly(char c)
{
    return c == '\0' || c == '"' || c == '\'' || c == ' ' || c == '\r' || c == '\n';
}

bool usableDelimiter(char delimiter, char concatenator)
{
    return !splitsWrongly(delimiter) && delimiter != concatenator;
}

bool usableConcatenator(char concatenator, char delimiter)
{
    return !splitsWrongly(concatenator) && concatenator != '(' && concatenator != ')' && concatenator != delimiter;
}

void readSetting(LPCSTR key, LPCSTR def, char (&value)[17])
{
    GetPrivateProfileString(getINISectionName(), key, def, value, sizeof value, getProfileName());
}

BOOL writeSetting(LPCSTR key, LPCSTR value)
{
    return WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
}

Options& loaded()
{
    Options& o = options();
    if (o.loaded)
        return o;
    char value[17];
    readSetting(kDelimiterKey, ",", value);
    char delimiter = value[0] == '\0' || lstrcmpi(value, kTabText) == 0 ? '\t' : value[0];
    readSetting(kConcatenatorKey, ".", value);
    char concatenator = value[0] == '\0' ? kDefaultConcatenator : value[0];
    if (splitsWrongly(delimiter))
        delimiter = kDefaultDelimiter;
    if (!usableConcatenator(concatenator, '\0'))
        concatenator = kDefaultConcatenator;
    if (delimiter == concatenator) {
        delimiter = kDefaultDelimiter;
        concatenator = kDefaultConcatenator;
    }
    o.delimiter = delimiter;
    o.concatenator = concatenator;
    readSetting(kFieldNamesKey, "Y", value);
    o.fieldNames = std::toupper(static_cast<unsigned char>(value[0])) == 'Y';
    o.loaded = true;
    return o;
}

} // namespace

char ieGetDelimiter()
{
    return fixedForms() ? kDefaultDelimiter : loaded().delimiter;
}

char ieGetConcatenator()
{
    return fixedForms() ? kDefaultConcatenator : loaded().concatenator;
}

BOOL ieGetFieldNames()
{
    return fixedForms() ? TRUE : loaded().fieldNames;
}

BOOL ieGetUseFileTypeCSV()
{
    return fixedForms() ? FALSE : options().csv;
}

BOOL ieSetDelimiter(char delimiter)
{
    Options& o = loaded();
    if (!usableDelimiter(delimiter, o.concatenator))
        return FALSE;
    o.delimiter = delimiter;
    const char text[2] = {delimiter, '\0'};
    return writeSetting(kDelimiterKey, delimiter == '\t' ? kTabText : text);
}

BOOL ieSetConcatenator(char concatenator)
{
    Options& o = loaded();
    if (!usableConcatenator(concatenator, o.delimiter))
        return FALSE;
    o.concatenator = concatenator;
    const char text[2] = {concatenator, '\0'};
    return writeSetting(kConcatenatorKey, text);
}

BOOL ieSetFieldNames(BOOL on)
{
    Options& o = loaded();
    o.fieldNames = on ? TRUE : FALSE;
    return writeSetting(kFieldNamesKey, on ? "Y" : "N");
}

BOOL ieSetUseFileTypeCSV(BOOL on)
{
    options().csv = on ? TRUE : FALSE;
    return on;
}

BOOL ieSetKWBComparing(BOOL on)
{
    options().comparing = on ? TRUE : FALSE;
    return on;
}

BOOL ieGetKWBComparing()
{
    return options().comparing;
}

void ieForgetOptions()
{
    options() = Options{};
}
