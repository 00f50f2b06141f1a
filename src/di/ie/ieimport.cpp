#include "di/ieimport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <plat/kernel.h>

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/import.h"
#include "di/tmgr.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;

} // namespace

void ImportInit()
{
    ScopedCursor wait(WAIT_CURSOR);
    tmgrInitTables();
    ieLoadCatalogue();
    ieErrMgr_init();
    ieHashTbl_init();
    import_init();
}

void ImportTerm()
{
    tmgrFreeTables();
    ieErrMgr_term();
    ieHashTbl_terminate();
    import_terminate();
}

namespace {

// Reads one file's lines as bytes: LF ends a line (a CR before it is left
// for ieSetLine), 0x1A and a lone CR are data, a last line without line end
// is a line too (which a cut file leaves: no data record is taken from it).
// A line that lies whole in the chunk read is handed out where it lies; one
// that runs over the chunk's end is joined in a buffer of its own.
class LineFile {
public:
    explicit LineFile(HANDLE file) : file_(file) {}
    // Next line with its end into `line`, which lasts until the next call:
    // 1, 0 at the end, -1 on a read error, 2 when the line reaches
    // IE_LINE_LIMIT.
    int32_t next(std::string_view& line)
    {
        joined_.clear();
        for (;;) {
            if (at_ == used_) {
                DWORD got = 0;
                if (!ReadFile(file_, chunk_, sizeof chunk_, &got, nullptr))
                    return -1;
                if (got == 0) {
                    line = joined_;
                    return line.empty() ? 0 : (tooLong(line) ? 2 : 1);
                }
                at_ = 0;
                used_ = got;
            }
            const char* start = chunk_ + at_;
            const char* lf = static_cast<const char*>(std::memchr(start, '\n', used_ - at_));
            const size_t take = lf != nullptr ? static_cast<size_t>(lf - start) + 1 : used_ - at_;
            at_ += take;
            if (lf != nullptr && joined_.empty()) {
                line = std::string_view(start, take);
                return tooLong(line) ? 2 : 1;
            }
            joined_.append(start, take);
            if (joined_.size() > static_cast<size_t>(IE_LINE_BUFFER))
                return 2;
            if (lf != nullptr) {
                line = joined_;
                return tooLong(line) ? 2 : 1;
            }
        }
    }

private:
    // Counted with its LF (a last line as if it had one), without a CR.
    static bool tooLong(std::string_view line)
    {
        size_t length = line.size();
        if (line.back() != '\n')
            ++length;
        else if (line.size() >= 2 && line[line.size() - 2] == '\r')
            --length;
        return length >= static_cast<size_t>(IE_LINE_LIMIT);
    }

    HANDLE file_;
    char chunk_[65536];
    size_t at_ = 0;
    size_t used_ = 0;
    std::string joined_;
};

int32_t terminate(const char* format, LPCSTR name, int32_t fileIndex, int32_t line)
{
    const std::string text = std::string(format) + name + ".";
    ieErrMgr_lineSevere(text.c_str(), fileIndex, line);
    return IE_IMPORT_TERMINATED;
}

// "Reading (N lines)..." made without the heap: it is shown every ten lines.
void showCount(long counted)
{
    constexpr std::string_view kBefore = "Reading (";
    constexpr std::string_view kAfter = " lines)...";
    char text[kBefore.size() + 20 + kAfter.size() + 1];
    char* at = std::copy(kBefore.begin(), kBefore.end(), text);
    at = std::to_chars(at, text + sizeof text, counted).ptr;
    at = std::copy(kAfter.begin(), kAfter.end(), at);
    *at = '\0';
    msgstack_replaceTopMessage(text);
}

// One file into the stores; counts the lines taken for the status line.
int32_t readFile(int32_t fileIndex, int32_t& result, long& counted)
{
    LPCSTR name = ieGetFileName(fileIndex);
    HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return terminate("Error opening ", name, fileIndex, 0);
    auto reader = std::make_unique<LineFile>(file);
    std::string_view line;
    int32_t number = 0;
    int32_t state = IE_RECORD_READ;
    for (;;) {
        const int32_t got = reader->next(line);
        if (got == 0)
            break;
        ++number;
        if (got < 0) {
            state = terminate("Error reading ", name, fileIndex, number);
            break;
        }
        if (got == 2) {
            const std::string text = "Record length exceeds " + std::to_string(IE_LINE_BUFFER) + " characters.";
            ieErrMgr_lineSevere(text.c_str(), fileIndex, number);
            state = IE_IMPORT_TERMINATED;
            break;
        }
        // Most spreadsheets begin a "CSV UTF-8" file with a byte-order mark.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        ieTakeLine(line, !line.empty() && line.back() == '\n');
        result = ieProcessRecord(fileIndex, number);
        if (result == IE_IMPORT_TERMINATED) {
            state = result;
            break;
        }
        if (++counted % 10 == 0)
            showCount(counted);
    }
    if (!CloseHandle(file) && state != IE_IMPORT_TERMINATED)
        state = terminate("Error reading ", name, fileIndex, number);
    return state;
}

} // namespace

int32_t CreateTablesFromInput(OCL filter)
{
    msgstack_pushMessage("");
    ieSetTableFilter(filter);
    ieStartReading();
    int32_t result = IE_RECORD_READ;
    long counted = 0;
    for (int32_t fileIndex = 0; fileIndex < ieCountFileNames(); ++fileIndex) {
        if (readFile(fileIndex, result, counted) == IE_IMPORT_TERMINATED) {
            result = IE_IMPORT_TERMINATED;
            break;
        }
    }
    ieSetTableFilter(nullptr);
    msgstack_popMessage();
    tmgrEndLoading();
    return result;
}
