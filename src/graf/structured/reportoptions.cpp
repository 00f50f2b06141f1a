/*
 * Reads report options from a profile section and writes them back, including the text formats of
 * limitation lists and user-field numbers. Tables tie option members to their profile keys and
 * dialog controls, so reading and writing mostly loop over them. Output and scope are read first,
 * because they decide whether the diagram switches are read at all. A list value "*" and the words
 * of unreadable lists go into one shared state object, which writing consults for its object
 * counts. User fields have a separate read call and are mirrored in a global bit set.
 */
#include "graf/reportoptions.h"

#include <plat/ini.h>

#include <memory>

#include "graf/generatecd.h"
#include "graf/graf.h"
#include "objs/objlayout.h"
#include "reportoptstate.h"

// Row order is the kind number: the same index selects limitNames, notLimited and the shared
// state's arrays, so rows and kinds must stay in step.
const ReportLimitKindInfo REPORT_LIMIT_KINDS[LIMIT_KIND_COUNT] = {
    {RPT_IDC_PROC_LIST, RPT_IDC_PROC_NOT_LIMITED, RPT_IDC_PROC_LIMITED, "LimitProcessor", "Processors", "processors",
     "Processors"},
    {RPT_IDC_SWITCH_LIST, RPT_IDC_SWITCH_NOT_LIMITED, RPT_IDC_SWITCH_LIMITED, "LimitSwitch", "Switch", "switches",
     "Switches"},
    {RPT_IDC_CTRL_LIST, RPT_IDC_CTRL_NOT_LIMITED, RPT_IDC_CTRL_LIMITED, "LimitController", "Controller", "controllers",
     "Controllers"},
    {RPT_IDC_CAB_LIST, RPT_IDC_CAB_NOT_LIMITED, RPT_IDC_CAB_LIMITED, "LimitCabinet", "Cabinet",
     "cabinets or general boxes", "Cabinets/General Boxes"},
    {RPT_IDC_XBAR_LIST, RPT_IDC_XBAR_NOT_LIMITED, RPT_IDC_XBAR_LIMITED, "LimitCrossbar", "Crossbar",
     "crossbar switches", "Crossbar Switches"},
};

const ReportSwitchInfo REPORT_SWITCHES[REPORT_SWITCH_COUNT] = {
    {&ReportOptions::titlePage, "TitlePage", RPT_IDC_TITLE_PAGE},
    {&ReportOptions::processor, "Processor", RPT_IDC_PROCESSOR},
    {&ReportOptions::chpid, "CHPID", RPT_IDC_CHPID},
    {&ReportOptions::ctc, "CTC", RPT_IDC_CTC},
    {&ReportOptions::fiber, "Fiber", RPT_IDC_FIBER},
    {&ReportOptions::usedCables, "UsedCables", RPT_IDC_USED_CABLES},
    {&ReportOptions::unusedCables, "UnusedCables", RPT_IDC_UNUSED_CABLES},
    {&ReportOptions::switchReport, "SwitchReport", RPT_IDC_SWITCH_REPORT},
    {&ReportOptions::controllerReport, "ControllerReport", RPT_IDC_CONTROLLER_REPORT},
    {&ReportOptions::stringReport, "StringReport", RPT_IDC_STRING_REPORT},
    {&ReportOptions::crossbarReport, "CrossbarReport", RPT_IDC_CROSSBAR_REPORT},
    {&ReportOptions::cabinetFront, "CabinetFront", RPT_IDC_CABINET_FRONT},
    {&ReportOptions::cabinetBack, "CabinetBack", RPT_IDC_CABINET_BACK},
    {&ReportOptions::index, "Index", RPT_IDC_INDEX},
};

const ReportSwitchInfo REPORT_DIAGRAMS[REPORT_DIAGRAM_COUNT] = {
    {&ReportOptions::switchDiagram, "SwitchDiagram", RPT_IDC_SWITCH_DIAGRAM},
    {&ReportOptions::controllerDiagram, "ControllerDiagram", RPT_IDC_CONTROLLER_DIAGRAM},
    {&ReportOptions::stringDiagram, "StringDiagram", RPT_IDC_STRING_DIAGRAM},
    {&ReportOptions::crossbarDiagram, "CrossbarDiagram", RPT_IDC_CROSSBAR_DIAGRAM},
};

namespace {

// In this table and the next, positions equal the values stored in output and scope: reading
// assigns the index and writing looks the word up by it.
constexpr const char* OUTPUT_WORDS[] = {"XML", "CSV", "PRINTER"};
constexpr const char* SCOPE_WORDS[] = {"All", "Visible", "Selected", "Limited"};
// A piece of `UserFields` with more digits could overflow; it counts as 1.
constexpr int32_t USER_FIELD_MAX_DIGITS = 9;

// The value of the key, at most limit characters; false when it is missing
// or begins with a question mark, which counts as missing.
bool readValue(LPCSTR section, LPCSTR file, LPCSTR key, size_t limit, std::string& value)
{
    std::unique_ptr<char[]> buffer(new char[limit + 1]);
    // The default "?" tells a missing key from an empty one: "Title=" yields an empty title, while
    // no Title key at all yields "Untitle".
    GetPrivateProfileString(section, key, "?", buffer.get(), static_cast<DWORD>(limit + 1), file);
    value = buffer.get();
    return value.empty() || value[0] != '?';
}

// The index of the word the value is exactly, or -1.
template <size_t N> int32_t wordIndex(const std::string& value, const char* const (&words)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (value == words[i])
            return static_cast<int32_t>(i);
    return -1;
}

bool isBlank(char c)
{
    return c == ' ';
}

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string trimmedWhite(const std::string& text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isWhite(text[b]))
        ++b;
    while (e > b && isWhite(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// The 1-based user-field number of one piece of `UserFields`: its decimal
// value after leading blanks, 1 when there is none, it is below 1 or it has
// more digits than are read.
int32_t userFieldNumber(const std::string& piece)
{
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t'))
        ++i;
    // A sign is accepted, but a negative number counts as 1: "+3" gives 3, "-3" gives 1, and
    // "12abc" gives 12.
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    int32_t value = 0;
    int32_t digits = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        if (++digits > USER_FIELD_MAX_DIGITS)
            return 1;
        value = value * 10 + (piece[i] - '0');
    }
    return digits == 0 || negative || value < 1 ? 1 : value;
}

} // namespace

ReportOptionsState& reportOptions_state()
{
    static ReportOptionsState state;
    return state;
}

ReportOptions::ReportOptions() : title("Untitle")
{
    for (int32_t n = 1; n <= OBJ_USER_FIELD_COUNT; ++n)
        userFields.push_back(std::to_string(n));
}

// Returns how many limitation lists could not be read; the shared state then holds their words.
// The user fields are left alone; readUserFields reads them.
int32_t ReportOptions::readFromFile(LPCSTR section, LPCSTR file)
{
    std::string value;
    title = readValue(section, file, "Title", REPORT_TEXT_MAX, value) ? value : "Untitle";
    note1 = readValue(section, file, "Note1", REPORT_TEXT_MAX, value) ? value : "";
    note2 = readValue(section, file, "Note2", REPORT_TEXT_MAX, value) ? value : "";
    // An unknown word, one in another letter case too, keeps what was set.
    if (!readValue(section, file, "Output", 254, value))
        output = REPORT_OUTPUT_PRINTER;
    else if (int32_t word = wordIndex(value, OUTPUT_WORDS); word >= 0)
        output = word;
    if (!readValue(section, file, "Scope", 254, value))
        scope = REPORT_SCOPE_VISIBLE;
    else if (int32_t word = wordIndex(value, SCOPE_WORDS); word >= 0)
        scope = word;
    // Must follow the reading of output and scope. With output CSV or scope Limited the keys are
    // ignored and the four switches go off, rather than keeping older values.
    for (const ReportSwitchInfo& diagram : REPORT_DIAGRAMS) {
        if (reportOptions_diagramsApply(output, scope))
            readYesNo(section, file, this->*diagram.flag, diagram.key);
        else
            this->*diagram.flag = false;
    }
    for (const ReportSwitchInfo& report : REPORT_SWITCHES)
        readYesNo(section, file, this->*report.flag, report.key);
    ReportOptionsState& state = reportOptions_state();
    state.problemWords.clear();
    int32_t problems = 0;
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind) {
        const ReportLimitKindInfo& info = REPORT_LIMIT_KINDS[kind];
        if (!readLimitList(section, file, limitNames[kind], info.key, notLimited[kind], state.selectAll[kind])) {
            ++problems;
            state.problemWords += info.problemWord;
        }
    }
    return problems;
}

// Sorts the value into three forms: empty or beginning with "-" is not limited, beginning with "*"
// chooses every object, and anything else is a list of names. The results are reset first, so
// nothing of an earlier read remains.
bool ReportOptions::readLimitList(LPCSTR section, LPCSTR file, std::vector<std::string>& names, LPCSTR key,
                                  bool& notLimited, bool& selectAll)
{
    notLimited = false;
    selectAll = false;
    names.clear();
    // Read with an empty default: a missing list is not limited, and a name
    // that begins with a question mark stays a name.
    std::string value;
    for (uint32_t size = 256;; size *= 2) {
        std::unique_ptr<char[]> buffer(new char[size]);
        DWORD length = GetPrivateProfileString(section, key, "", buffer.get(), size, file);
        // A truncated value comes back with length size - 1, so only a shorter result is known to
        // be whole. A value of exactly 255 characters is therefore read again with 512.
        if (length + 1 < size) {
            value = buffer.get();
            break;
        }
        // At the largest size the list counts as a problem, and the kind is left not limited
        // rather than limited to a cut list.
        if (size >= REPORT_LIMIT_VALUE_MAX) {
            notLimited = true;
            return false;
        }
    }
    if (value.empty() || value[0] == '-') {
        notLimited = true;
        return true;
    }
    if (value[0] == '*') {
        selectAll = true;
        return true;
    }
    // The profile reader dropped the enclosing quotes of a written list.
    const std::string text = "\"" + value + "\"";
    // A file value "A","B" arrives as A","B and is whole again here.
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        std::string item;
        if (!nextListItem(item, cursor)) {
            // One bad item drops the names before it too, so that no half-read list limits the
            // report.
            names.clear();
            notLimited = true;
            selectAll = false;
            return false;
        }
        names.push_back(std::move(item));
    }
    return true;
}

// Takes one item, either quoted or bare up to the next comma, and moves the cursor past its comma.
// On failure the cursor stays where it was. With the text "A ""B""","C" the first call gives A "B"
// and leaves the cursor at "C".
bool ReportOptions::nextListItem(std::string& item, const char*& cursor)
{
    const char* p = cursor;
    while (isBlank(*p))
        ++p;
    std::string raw;
    if (*p == '"' || *p == '\'') {
        const char quote = *p++;
        for (;; ++p) {
            if (*p == '\0')
                return false;
            // A doubled quote stands for one quote character in the name; a single one ends the
            // item. p[1] is at worst the terminator.
            if (*p == quote) {
                if (p[1] != quote)
                    break;
                ++p;
            }
            raw += *p;
        }
        ++p;
        while (isBlank(*p))
            ++p;
        if (*p != ',' && *p != '\0')
            return false;
    } else {
        while (*p != ',' && *p != '\0')
            raw += *p++;
    }
    item = trimmedWhite(raw);
    if (*p == ',')
        ++p;
    cursor = p;
    return true;
}

void ReportOptions::readYesNo(LPCSTR section, LPCSTR file, bool& flag, LPCSTR key)
{
    std::string value;
    // A missing key means yes. A value that is there counts by its first letter, so "Yes" and "y"
    // are on, while "1" and an empty value are off.
    flag = !readValue(section, file, key, 15, value) || value[0] == 'Y' || value[0] == 'y';
}

// Fills both userFields and the global bit set, where field n is bit n - 1. "1, 3" gives the
// strings 1 and 3 and the mask 5.
void ReportOptions::readUserFields(LPCSTR section, LPCSTR file)
{
    char buffer[REPORT_USER_FIELDS_MAX + 1];
    GetPrivateProfileString(section, "UserFields", "", buffer, sizeof buffer, file);
    const std::string value = buffer;
    userFields.clear();
    if (value.empty()) {
        setGnReportSet(-1);
        for (int32_t n = 1; n <= OBJ_USER_FIELD_COUNT; ++n)
            userFields.push_back(std::to_string(n));
        return;
    }
    uint32_t mask = 0;
    for (size_t start = 0; start <= value.size();) {
        size_t comma = value.find(',', start);
        const size_t end = comma == std::string::npos ? value.size() : comma;
        const std::string piece = value.substr(start, end - start);
        // Without this test a blank piece, such as the one after a trailing comma, would count as
        // field 1.
        if (!trimmedWhite(piece).empty()) {
            const int32_t n = userFieldNumber(piece);
            mask |= 1u << ((n - 1) % 32);
            userFields.push_back(std::to_string(n));
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    setGnReportSet(static_cast<int32_t>(mask));
}

void ReportOptions::writeToFile(LPCSTR section, LPCSTR file)
{
    // A null key deletes the whole section first, so keys that do not apply now, such as the
    // limitation lists outside scope Limited, do not survive from an earlier write.
    WritePrivateProfileString(section, nullptr, nullptr, file);
    WritePrivateProfileString(section, "Title", title.c_str(), file);
    WritePrivateProfileString(section, "Note1", note1.c_str(), file);
    WritePrivateProfileString(section, "Note2", note2.c_str(), file);
    WritePrivateProfileString(section, "Output", OUTPUT_WORDS[output], file);
    WritePrivateProfileString(section, "Scope", SCOPE_WORDS[scope], file);
    if (scope == REPORT_SCOPE_LIMITED) {
        // The counts come from the last filling of the lists; formatLimitList needs them to tell a
        // full choice from a partial one.
        const ReportOptionsState& state = reportOptions_state();
        for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
            WritePrivateProfileString(
                section, REPORT_LIMIT_KINDS[kind].key,
                formatLimitList(notLimited[kind], limitNames[kind], state.listCount[kind]).c_str(), file);
    }
    for (const ReportSwitchInfo& report : REPORT_SWITCHES)
        WritePrivateProfileString(section, report.key, this->*report.flag ? "Y" : "N", file);
    if (reportOptions_diagramsApply(output, scope))
        for (const ReportSwitchInfo& diagram : REPORT_DIAGRAMS)
            WritePrivateProfileString(section, diagram.key, this->*diagram.flag ? "Y" : "N", file);
    rebuildUserFields();
    writeUserFields(section, file);
}

// Replaces the strings by what the global bit set holds, in ascending order: mask 5 gives 1 and 3.
void ReportOptions::rebuildUserFields()
{
    const uint32_t mask = static_cast<uint32_t>(getGnReportSet());
    userFields.clear();
    for (int32_t n = 1; n <= OBJ_USER_FIELD_COUNT; ++n)
        if (mask & (1u << (n - 1)))
            userFields.push_back(std::to_string(n));
}

void ReportOptions::writeUserFields(LPCSTR section, LPCSTR file) const
{
    std::string joined;
    for (const std::string& field : userFields)
        joined += (joined.empty() ? "" : ", ") + field;
    WritePrivateProfileString(section, "UserFields", joined.c_str(), file);
}

// The counterpart of readLimitList. Names A and B"C become "A","B""C"; nextListItem turns the
// doubled quote back into one.
std::string ReportOptions::formatLimitList(bool notLimited, const std::vector<std::string>& names, int32_t total)
{
    // Tested before the empty case: a limited kind with 0 names out of 0 listed objects gives "*",
    // not "-".
    if (!notLimited && static_cast<int32_t>(names.size()) == total)
        return "*";
    if (notLimited || names.empty())
        return "-";
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty())
            list += ',';
        list += '"';
        for (char c : name) {
            if (c == '"')
                list += '"';
            list += c;
        }
        list += '"';
    }
    return list;
}
