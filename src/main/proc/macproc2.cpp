#include "main/macproc2.h"

#include <plat/kernel.h>
#include <plat/registry.h>

#include <cstring>

#include "hi/rhtxti.h"
#include "main/actlog.h"
#include "objs/op.h"
#include "objs/util.h"

namespace {

// A deck's total length must fit the text header's 32 bits; no real deck
// comes near this, so a larger file is refused rather than grown without end.
constexpr uint32_t CARD_BUFFER_LIMIT = 0x40000000u;
constexpr DWORD TOOL_VALUE_SIZE = 256;

bool growCardBuffer(uint8_t** buffer, uint32_t position, uint32_t* capacity)
{
    uint64_t wanted = *capacity == 0 ? MACPROC_CARD_COLUMNS : static_cast<uint64_t>(*capacity) * 2;
    while (wanted < static_cast<uint64_t>(position) + MACPROC_CARD_COLUMNS)
        wanted *= 2;
    if (wanted > CARD_BUFFER_LIMIT)
        return false;
    auto* grown = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(wanted)));
    if (*buffer != nullptr)
        std::memcpy(grown, *buffer, position);
    op_freeMem(*buffer);
    *buffer = grown;
    *capacity = static_cast<uint32_t>(wanted);
    return true;
}

const LHTXTI* header(const uint8_t* text)
{
    return reinterpret_cast<const LHTXTI*>(text);
}

bool readValue(HKEY key, const char* name, std::string& value)
{
    char data[TOOL_VALUE_SIZE] = {};
    DWORD type = 0;
    DWORD size = sizeof data - 1;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value.assign(data, strnlen(data, size));
    return true;
}

// The tool's key of one hive, opened a level at a time.
bool openToolKey(HKEY hive, const char* tool, HKEY* key)
{
    const char* levels[] = {"SOFTWARE", "Corvell", tool};
    HKEY current = hive;
    for (const char* level : levels) {
        HKEY next = nullptr;
        const LONG rc = RegOpenKeyEx(current, level, 0, KEY_READ, &next);
        if (current != hive)
            RegCloseKey(current);
        if (rc != ERROR_SUCCESS)
            return false;
        current = next;
    }
    *key = current;
    return true;
}

} // namespace

int32_t macproc_readCardImage(FILE* file, uint8_t** buffer, uint32_t* position, uint32_t* capacity)
{
    if (static_cast<uint64_t>(*position) + MACPROC_CARD_COLUMNS > *capacity &&
        !growCardBuffer(buffer, *position, capacity))
        return -2;
    uint8_t* card = *buffer + *position;
    uint32_t column = 0;
    bool read = false;
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            if (std::ferror(file))
                return -2;
            if (!read)
                return -1;
            break;
        }
        read = true;
        if (c == '\r') {
            // The line feed (or whatever follows) is the line end's.
            std::fgetc(file);
            if (std::ferror(file))
                return -2;
            break;
        }
        if (column < MACPROC_CARD_COLUMNS)
            card[column++] = static_cast<uint8_t>(c);
    }
    std::memset(card + column, ' ', MACPROC_CARD_COLUMNS - column);
    *position += MACPROC_CARD_COLUMNS;
    return 0;
}

uint8_t* macproc_buildDeck(const uint8_t* cards, uint32_t count)
{
    const uint32_t bytes = count * MACPROC_CARD_COLUMNS;
    auto* deck = static_cast<uint8_t*>(op_allocMem(TXTI_HEADER + bytes));
    auto* head = reinterpret_cast<LHTXTI*>(deck);
    head->ulLength = TXTI_HEADER + bytes;
    head->cRecFormat = 'F';
    head->ulLineLen = MACPROC_CARD_COLUMNS;
    head->ulLines = count;
    if (bytes != 0)
        std::memcpy(deck + TXTI_HEADER, cards, bytes);
    return deck;
}

uint32_t macproc_textRecords(const uint8_t* text)
{
    const LHTXTI* head = header(text);
    const uint64_t needed = TXTI_HEADER + static_cast<uint64_t>(head->ulLineLen) * head->ulLines;
    return head->ulLength < TXTI_HEADER || needed > head->ulLength ? 0 : head->ulLines;
}

std::string macproc_listingLine(const uint8_t* text, uint32_t index)
{
    const LHTXTI* head = header(text);
    const char* record =
        reinterpret_cast<const char*>(text) + TXTI_HEADER + static_cast<size_t>(index) * head->ulLineLen;
    std::string line(head->ulLineLen + 1, '\0'); // and the terminator the copy writes
    line.resize(filedlg_copyLogField(line.data(), record, head->ulLineLen, head->cAsa == 'Y'));
    return line;
}

std::string macproc_listingText(const uint8_t* text, uint32_t maxLines)
{
    const uint32_t records = macproc_textRecords(text);
    std::string shown;
    for (uint32_t i = 0; i < records && i < maxLines; ++i) {
        if (i != 0)
            shown += "\r\n";
        shown += macproc_listingLine(text, i);
    }
    if (records >= maxLines)
        shown += "\r\n...";
    return shown;
}

std::string macproc_placeInFolder(const std::string& path, const std::string& folder)
{
    if (*extractPathParts(path.c_str(), EPP_DRIVE | EPP_DIR) != '\0')
        return path;
    if (!folder.empty())
        return util_addFileToDir(folder.c_str(), path.c_str());
    char current[MAX_PATH + 1] = {};
    const DWORD n = GetCurrentDirectory(sizeof current, current);
    if (n == 0 || n >= sizeof current)
        return path;
    return util_addFileToDir(current, path.c_str());
}

std::string macproc_makeAbsolutePath(const std::string& path)
{
    return macproc_placeInFolder(path, std::string());
}

bool macproc_readToolStart(MacprocTool tool, std::string& startUp, std::string& startIn)
{
    HKEY key = nullptr;
    const bool opened = tool == MacprocTool::Tolvar ? openToolKey(HKEY_LOCAL_MACHINE, "Tolvar", &key) ||
                                                          openToolKey(HKEY_CURRENT_USER, "Tolvar", &key)
                                                    : openToolKey(HKEY_CURRENT_USER, "Porvane", &key);
    if (!opened)
        return false;
    const bool read = readValue(key, "StartUp", startUp) && readValue(key, "StartIn", startIn);
    RegCloseKey(key);
    return read;
}

bool macproc_startTool(const std::string& startUp, const std::string& startIn, const std::vector<std::string>& files,
                       DWORD* error)
{
    std::vector<std::string> argv = plat_splitCommandLine(startUp.c_str());
    if (argv.empty()) {
        *error = ERROR_FILE_NOT_FOUND;
        return false;
    }
    argv.insert(argv.end(), files.begin(), files.end());
    PROCESS_INFORMATION info = {};
    if (!plat_startProcess(argv, startIn.empty() ? nullptr : startIn.c_str(), &info)) {
        *error = GetLastError();
        return false;
    }
    // The tool runs on by itself; nothing here waits for it.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}
