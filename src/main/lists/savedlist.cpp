// Writing an object list, or the device-to-operating-system list, to a
// delimited text file. Every write and the close are checked: a failure is
// reported with the path and the system's text, and the partial file goes.
#include "main/savedlist.h"

#include <plat/comdlg.h>
#include <plat/kernel.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/gen.h"
#include "hi/hdev.h"
#include "main/headerlistview.h"
#include "main/syserr.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/status.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t MSG_ERROR_OPENING = 3084;
constexpr int32_t MSG_ERROR_WRITING = 3082;
constexpr int32_t MSG_CFG_NAME = 4739;
constexpr int32_t MSG_UPKO_NAME = 4740;
constexpr int32_t MSG_CREATED = 4741;
constexpr int32_t MSG_DESCRIPTION = 4742;
constexpr int32_t MSG_SELECT = 4743;
constexpr int32_t MSG_ALL_LISTED = 4744;
constexpr int32_t MSG_SAVE_TITLE = 4800;
constexpr int32_t MSG_SAVING = 4801;
constexpr int32_t WAIT_CURSOR = 32514;
constexpr int32_t HEADER_CONDITION_LINES = 8;
constexpr const char* kIndent = "    ";

std::string formatted(int32_t messageId, const char* value)
{
    const char* format = RingString(messageId);
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

// The catalogue's filter with its '|' as the separators of the pairs.
std::string fileFilter(int32_t messageId)
{
    std::string filter = RingString(messageId);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    filter += '\0';
    return filter;
}

std::string hex(const char* format, unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string createdStamp()
{
    char date[32] = {};
    util_getDateStamp(date);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char time[16];
    std::snprintf(time, sizeof time, " %02u:%02u", static_cast<unsigned>(now.wHour) % 100u,
                  static_cast<unsigned>(now.wMinute) % 100u);
    return std::string(date) + time;
}

const char* orFallback(const char* value, const char* fallback)
{
    return value != nullptr && value[0] != '\0' ? value : fallback != nullptr ? fallback : "";
}

// A record's text member up to its terminator, without trailing blanks.
template <size_t N> std::string memberText(const char (&field)[N])
{
    return getHOMText(field, static_cast<int32_t>(strnlen(field, N)));
}

} // namespace

SavedListRun& savedListRun()
{
    static SavedListRun run;
    return run;
}

TextFileOptions& savedlist_options()
{
    return savedListRun().options;
}

void savedlist_resetRun()
{
    savedListRun() = SavedListRun{};
}

SavedFilteredList::SavedFilteredList(FilterContext& context, ListCache& cache)
    : context_(context), cache_(cache), options_(savedlist_options())
{
}

SavedFilteredList::~SavedFilteredList()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
}

template <class Writer> bool SavedFilteredList::saveWith(HWND parent, Writer writeBody)
{
    ScopedCursor wait(WAIT_CURSOR);
    msgstack_pushMessage(RingString(MSG_SAVING));
    bool saved = false;
    FilteredListTextFileOptionsDialog options;
    if (options.run(parent, &savedlist_options()) &&
        chooseFile(parent, FilteredListTextFileOptionsDialog::isCommaSeparated()) && openFile(parent)) {
        error_ = 0;
        if (writeBody())
            saved = closeFile(parent);
        else {
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
            DeleteFile(path_);
            reportFailure(parent, MSG_ERROR_WRITING, error_);
        }
    }
    msgstack_popMessage();
    return saved;
}

bool SavedFilteredList::saveToTextFile(HWND parent)
{
    return saveWith(parent, [this] { return write(); });
}

bool SavedFilteredList::saveDeviceOsList(HWND parent, OCL records, const char* const* names, int32_t nameCount,
                                         const char* listText)
{
    return saveWith(parent, [&] { return writeOSDeviceList(records, names, nameCount, listText); });
}

bool SavedFilteredList::chooseFile(HWND parent, bool commas)
{
    SavedListRun& run = savedListRun();
    if (!run.folderRead) {
        run.folder = util_getPrivateProfileString(SAVESFLIST_KEY, "?");
        run.folderRead = true;
    }
    char current[MAX_PATH] = {};
    if (run.folder == "?")
        GetCurrentDirectory(sizeof current, current);
    const std::string filter = fileFilter(commas ? MSGID_FILTER_CSV_FIRST : MSGID_FILTER_TXT_FIRST);
    const std::string extension = RingString(commas ? MSGID_EXT_CSV : MSGID_EXT_TXT);
    const std::string title = RingString(MSG_SAVE_TITLE);
    path_[0] = '\0';
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = parent;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path_;
    ofn.nMaxFile = sizeof path_;
    ofn.lpstrInitialDir = run.folder == "?" ? current : run.folder.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = extension.c_str();
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_NOCHANGEDIR;
    return GetSaveFileName(&ofn) != FALSE;
}

bool SavedFilteredList::openFile(HWND parent)
{
    file_ = CreateFile(path_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE)
        return true;
    reportFailure(parent, MSG_ERROR_OPENING, GetLastError());
    return false;
}

bool SavedFilteredList::closeFile(HWND parent)
{
    const BOOL closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!closed) {
        const DWORD error = GetLastError();
        DeleteFile(path_);
        reportFailure(parent, MSG_ERROR_WRITING, error);
        return false;
    }
    SavedListRun& run = savedListRun();
    run.folder = extractPathParts(path_, EPP_DRIVE | EPP_DIR);
    util_setPrivateProfileString(SAVESFLIST_KEY, run.folder.c_str());
    return true;
}

void SavedFilteredList::reportFailure(HWND /*parent*/, int32_t messageId, DWORD error)
{
    gen_messageInfo(
        (formatted(messageId, path_) + "\n" + filmain_systemErrorText(static_cast<int32_t>(error))).c_str());
}

bool SavedFilteredList::put(const std::string& text)
{
    // Written as a text file: each line ends in CR LF.
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    DWORD written = 0;
    if (!WriteFile(file_, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) || written != out.size()) {
        error_ = GetLastError();
        return false;
    }
    return true;
}

std::string SavedFilteredList::quoted(const char* text) const
{
    // A double quote inside a value is doubled, so that readers split the
    // row where the separators are.
    std::string out = "\"";
    for (const char* p = text != nullptr ? text : ""; *p; ++p) {
        if (*p == '"')
            out += '"';
        out += *p;
    }
    out += '"';
    return out;
}

std::string SavedFilteredList::joined(const std::string* values, size_t count) const
{
    std::string line;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            line += options_.separator;
        line += quoted(values[i].c_str());
    }
    return line + "\n";
}

bool SavedFilteredList::write()
{
    ScopedCursor wait(WAIT_CURSOR);
    return (!options_.header || writeHeader()) && (!options_.columnNames || writeColumnNames()) && writeRows();
}

bool SavedFilteredList::writeHeader()
{
    const RecordType* type = context_.getRecordType();
    std::string text = formatted(MSG_CFG_NAME, orFallback(fMgmt_getCFGName(), getMCFCFGName())) +
                       formatted(MSG_UPKO_NAME, orFallback(fMgmt_getUPKOName(), getMCFUPKO())) +
                       formatted(MSG_CREATED, createdStamp().c_str()) +
                       formatted(MSG_DESCRIPTION, options_.description.c_str()) + "\n" +
                       formatted(MSG_SELECT, type->getName());
    int32_t lines = 0;
    if (context_.getUseFilter()) {
        const QueryDefinition& query = context_.getQuery();
        const int32_t count = std::min(query.getConditionCount(), HEADER_CONDITION_LINES);
        for (int32_t i = 0; i < count; ++i, ++lines) {
            const QueryCondition* c = query.getCondition(i);
            text += std::string(kIndent) + c->getField()->getName() + " " +
                    QueryCondition::operatorText(c->getOperator()) + " \"" + c->getText() + "\"";
            if (i + 1 < count)
                text += std::string(" ") + QueryCondition::connectorText(c->getConnector());
            text += "\n";
        }
    } else {
        text += std::string(kIndent) + RingString(MSG_ALL_LISTED);
        lines = 1;
    }
    for (; lines < HEADER_CONDITION_LINES; ++lines)
        text += std::string(kIndent) + "\n";
    return put(text + "\n");
}

bool SavedFilteredList::writeColumnNames()
{
    std::vector<std::string> names;
    for (int32_t c = 0; c < context_.getColumnCount(); ++c)
        names.emplace_back(context_.getRecordType()->getField(context_.getColumn(c))->getName());
    return put(joined(names.data(), names.size()));
}

bool SavedFilteredList::writeObjectRow(const void* object)
{
    const RecordType* type = context_.getRecordType();
    const bool freed = listedObjectFreed(type, object);
    std::vector<std::string> values;
    for (int32_t c = 0; c < context_.getColumnCount(); ++c)
        values.emplace_back(freed ? "" : type->getField(context_.getColumn(c))->getTextValue(object));
    return put(joined(values.data(), values.size()));
}

bool SavedFilteredList::writeRows()
{
    for (int32_t i = 0; i < cache_.getCount(); ++i)
        if (!writeObjectRow(cache_.getObject(i)))
            return false;
    return put("\n");
}

SavedDeviceFilteredList::SavedDeviceFilteredList(FilterContext& context, DeviceListCache& cache)
    : SavedFilteredList(context, cache), devices_(cache)
{
}

bool SavedDeviceFilteredList::writeRows()
{
    for (int32_t i = 0; i < devices_.getCount(); ++i)
        for (int32_t d = 0; d < devices_.getGroupSize(i); ++d)
            if (!writeObjectRow(devices_.getGroupDevice(i, d)))
                return false;
    return put("\n");
}

bool SavedFilteredList::writeOSDeviceList(OCL records, const char* const* names, int32_t nameCount,
                                          const char* listText)
{
    const int32_t count = records != nullptr ? ocl_size(records) : 0;
    std::string osName;
    if (count > 0) {
        const auto* link = reinterpret_cast<const tagHDEVOS*>(ocl_at(records, 0));
        if (link->lpHOpsys != nullptr)
            osName = memberText(link->lpHOpsys->szId);
    }
    ScopedCursor wait(WAIT_CURSOR);
    if (options_.header && !writeOSDeviceHeader(listText, osName.c_str()))
        return false;
    if (options_.columnNames && !writeNames(names, nameCount))
        return false;
    return count == 0 || writeOSDeviceRows(records, names, nameCount);
}

bool SavedFilteredList::writeOSDeviceHeader(const char* listText, const char* osName)
{
    std::string text = formatted(MSG_CFG_NAME, orFallback(fMgmt_getCFGName(), "")) +
                       formatted(MSG_UPKO_NAME, orFallback(fMgmt_getUPKOName(), "")) +
                       formatted(MSG_CREATED, createdStamp().c_str()) +
                       formatted(MSG_DESCRIPTION, options_.description.c_str()) + "\n" +
                       formatted(MSG_SELECT, listText != nullptr ? listText : "") + kIndent +
                       "All devices for operating system " + osName + " are listed\n";
    for (int32_t line = 1; line < HEADER_CONDITION_LINES; ++line)
        text += std::string(kIndent) + "\n";
    return put(text + "\n");
}

bool SavedFilteredList::writeNames(const char* const* names, int32_t nameCount)
{
    // The data rows carry the subchannel set as their fourth value: its name
    // stands fourth here too, so that names and values line up.
    std::vector<std::string> row;
    for (int32_t i = 0; i < nameCount; ++i) {
        if (i == 3)
            row.emplace_back("SCHS");
        row.emplace_back(names[i] != nullptr ? names[i] : "");
    }
    return put(joined(row.data(), row.size()));
}

bool SavedFilteredList::writeOSDeviceRows(OCL records, const char* const* names, int32_t nameCount)
{
    const RecordType* devices = RecordType::find("Device");
    const RecordField* volser = devices->getField(devices->indexOfField("VOLSER"));
    for (int32_t r = 0; r < ocl_size(records); ++r) {
        const auto* link = reinterpret_cast<const tagHDEVOS*>(ocl_at(records, r));
        const tagHDEV* dev = link->lpHDev;
        const tagHDEVOSTEMP* temp = link->lpHDevOSTemp;
        LOCALASSERT(dev != nullptr);
        std::vector<std::string> row;
        row.emplace_back("DEVICE<->OS");
        row.push_back(hex("%04.4lX", dev->ulDevId >> 16));
        const std::string unit = memberText(dev->szDevUnit);
        const std::string model = memberText(dev->szDevModel);
        row.push_back(model.empty() ? unit : unit + "-" + model);
        row.push_back(temp == nullptr || temp->ulSCHS == 255 ? "" : hex("%0.1lX", temp->ulSCHS));
        OCL units = ocl_new(8);
        hiHDev_HCuSet(dev, &units);
        std::string cus;
        for (int32_t u = 0; u < ocl_size(units); ++u)
            cus += (u > 0 ? "," : "") + hex("%04.4lX", reinterpret_cast<const tagHCU*>(ocl_at(units, u))->ulCuNumber);
        ocl_del(units);
        row.push_back(cus);
        row.push_back(memberText(dev->szSerial));
        row.emplace_back(volser->getTextValue(dev));
        row.push_back(memberText(dev->szLocation));
        row.push_back(link->lpHOpsys != nullptr ? memberText(link->lpHOpsys->szId) : "");
        for (int32_t n = 8; n < nameCount; ++n) {
            std::string value;
            const int32_t parms = temp != nullptr ? vla_size(temp->vlaHDevOSParms) : 0;
            for (int32_t p = 0; p < parms; ++p) {
                const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, p));
                if (names[n] != nullptr && memberText(parm->szParmName) == names[n]) {
                    value = memberText(parm->szParmValue);
                    break;
                }
            }
            row.push_back(value);
        }
        if (!put(joined(row.data(), row.size())))
            return false;
    }
    return put("\n");
}
