/*
 * Supplies file, registry and dialog helpers around text buffers made of an LHTXTI header and
 * fixed-length records. Deck files are read line by line into blank-padded cards, which are then
 * copied behind a header; listings go the other way, from records to dialog text or a saved file.
 * The launch functions take a tool's command from the registry, store the chosen file names in the
 * profile and start the tool without waiting for it. Loops over records take their count from
 * macproc_textRecords, so a header that contradicts its own length yields no lines.
 */
#include "main/macproc2.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/registry.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "hi/hproc.h"
#include "hi/rhtxti.h"
#include "main/actlog.h"
#include "main/filedlg.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records.h"
#include "objs/records_host.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

// A deck's total length must fit the text header's 32 bits; no real deck
// comes near this, so a larger file is refused rather than grown without end.
constexpr uint32_t CARD_BUFFER_LIMIT = 0x40000000u;
constexpr DWORD TOOL_VALUE_SIZE = 256;
constexpr DWORD LISTING_HELP_ID = 5956;
// A deck file is read into a buffer of this size to start with.
constexpr uint32_t DECK_BUFFER_START = 65536;

// The listing the open listing dialog shows.
const uint8_t* g_listing = nullptr;

// Doubles the capacity until one more card fits, then moves the bytes before position into the new
// block. From 65536 the sizes run 131072, 262144 and so on up to exactly CARD_BUFFER_LIMIT; the
// next doubling is refused, leaving the old buffer and capacity untouched. On success the old
// block is freed, so pointers into it must be taken again.
bool growCardBuffer(uint8_t** buffer, uint32_t position, uint32_t* capacity)
{
    // A capacity of 0 starts from one card, because doubling 0 would never end. The 64-bit type
    // keeps the doubling from wrapping before the limit is tested.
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

// Fails for a missing value, a type other than REG_SZ, or data over 255 bytes, and then leaves the
// caller's string unchanged.
bool readValue(HKEY key, const char* name, std::string& value)
{
    char data[TOOL_VALUE_SIZE] = {};
    DWORD type = 0;
    DWORD size = sizeof data - 1;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Registry data may or may not include its terminating zero, so the length is searched for
    // within the bytes returned.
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
        // The parent key is closed as soon as the child has been tried, whether or not that
        // worked. The hive is the caller's and is not closed here; on success the caller must
        // close the returned key.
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

// The format must contain exactly one %s, for the name. A text longer than WSPRINTF_MAX is cut.
void errorBox(const char* format, const std::string& name)
{
    char text[WSPRINTF_MAX];
    std::snprintf(text, sizeof text, format, name.c_str());
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

// Every line of the listing, not only those shown, one per text line.
void listingSaveAs()
{
    char name[FILEDLG_NAME_SIZE] = {};
    if (filedlg_chooseFile(name, MACPROC_IDC_LISTING_SAVE_AS, 0) != 1)
        return;
    FILE* file = plat_fopen(name, "w");
    if (file == nullptr) {
        errorBox("can't open file %s", name);
        return;
    }
    const uint32_t records = macproc_textRecords(g_listing);
    for (uint32_t i = 0; i < records; ++i) {
        const std::string line = macproc_listingLine(g_listing, i) + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    // A write that failed must not pass for a saved listing.
    const bool written = !std::ferror(file);
    // fclose stands first in the condition so that the file is closed even after a failed write.
    // It can also fail itself when it writes out what is still buffered.
    if (std::fclose(file) != 0 || !written)
        errorBox("can't close file %s", name);
}

INT_PTR listingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG: {
        HWND field = GetDlgItem(dialog, MACPROC_IDC_LISTING_TEXT);
        // Fixed-width characters keep the columns of the listing aligned.
        SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        SetWindowText(field, macproc_listingText(g_listing, MACPROC_LISTING_MAX_LINES).c_str());
        // The listing is read from its top, nothing of it selected.
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move
        // the focus to the first control.
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case MACPROC_IDC_LISTING_SAVE_AS:
            listingSaveAs();
            return TRUE;
        case MACPROC_IDC_LISTING_HELP:
            main_showHelp(MAIN_HELP_TOPIC, LISTING_HELP_ID);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

// Returns 0 for a card stored, -1 when the file ends before another line begins, and -2 for a read
// error or a full buffer. The position moves on success alone, so the bytes of an abandoned line
// are not counted. An empty line still makes a card, all blanks.
int32_t macproc_readCardImage(FILE* file, uint8_t** buffer, uint32_t* position, uint32_t* capacity)
{
    if (static_cast<uint64_t>(*position) + MACPROC_CARD_COLUMNS > *capacity &&
        !growCardBuffer(buffer, *position, capacity))
        return -2;
    // Taken after the growth step, which may have moved the buffer.
    uint8_t* card = *buffer + *position;
    uint32_t column = 0;
    bool read = false;
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            if (std::ferror(file))
                return -2;
            // End of file after some characters means a last line without a line end, which still
            // counts as a card. The next call then returns -1.
            if (!read)
                return -1;
            break;
        }
        read = true;
        if (c == '\n')
            break;
        if (c == '\r') {
            // CR LF is one line end; after a lone CR the next line begins.
            const int next = std::fgetc(file);
            if (std::ferror(file))
                return -2;
            if (next != '\n' && next != EOF)
                std::ungetc(next, file);
            break;
        }
        // Characters beyond the card's columns are read and dropped, so a long line makes one cut
        // card and does not spill into the next.
        if (column < MACPROC_CARD_COLUMNS)
            card[column++] = static_cast<uint8_t>(c);
    }
    // A line ABC fills three columns, and the remaining MACPROC_CARD_COLUMNS - 3 become blanks.
    std::memset(card + column, ' ', MACPROC_CARD_COLUMNS - column);
    *position += MACPROC_CARD_COLUMNS;
    return 0;
}

// Returns a separate block that the caller must free; the cards are copied and stay the caller's.
// With a count of 0 the deck is a header alone.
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

// Gives the header's line count only if the header and its lines fit within ulLength, else 0,
// which keeps the callers' loops inside the buffer. The product is taken in 64 bits: 65536 lines
// of 65536 bytes would wrap to 0 in 32 bits and pass the test.
uint32_t macproc_textRecords(const uint8_t* text)
{
    const LHTXTI* head = header(text);
    const uint64_t needed = TXTI_HEADER + static_cast<uint64_t>(head->ulLineLen) * head->ulLines;
    return head->ulLength < TXTI_HEADER || needed > head->ulLength ? 0 : head->ulLines;
}

// The index must be below macproc_textRecords, since it is not tested here.
std::string macproc_listingLine(const uint8_t* text, uint32_t index)
{
    const LHTXTI* head = header(text);
    const char* record =
        reinterpret_cast<const char*>(text) + TXTI_HEADER + static_cast<size_t>(index) * head->ulLineLen;
    std::string line(head->ulLineLen + 1, '\0'); // and the terminator the copy writes
    // The copy returns the length it produced, which cuts the string down from its full record
    // width.
    line.resize(filedlg_copyLogField(line.data(), record, head->ulLineLen, head->cAsa == 'Y'));
    return line;
}

std::string macproc_listingText(const uint8_t* text, uint32_t maxLines)
{
    const uint32_t records = macproc_textRecords(text);
    std::string shown;
    for (uint32_t i = 0; i < records && i < maxLines; ++i) {
        // Multiline edit controls break lines at CR LF, not at a bare LF.
        if (i != 0)
            shown += "\r\n";
        shown += macproc_listingLine(text, i);
    }
    if (records >= maxLines)
        shown += "\r\n...";
    return shown;
}

// A path with a drive or directory part comes back as given, so sub\deck.txt is not moved into the
// folder, while deck.txt is. An empty folder stands for the current directory.
std::string macproc_placeInFolder(const std::string& path, const std::string& folder)
{
    if (*extractPathParts(path.c_str(), EPP_DRIVE | EPP_DIR) != '\0')
        return path;
    if (!folder.empty())
        return util_addFileToDir(folder.c_str(), path.c_str());
    char current[MAX_PATH + 1] = {};
    const DWORD n = GetCurrentDirectory(sizeof current, current);
    // GetCurrentDirectory returns 0 on failure and the size it needs when the buffer is too small.
    // Both leave the name without a directory.
    if (n == 0 || n >= sizeof current)
        return path;
    return util_addFileToDir(current, path.c_str());
}

std::string macproc_makeAbsolutePath(const std::string& path)
{
    return macproc_placeInFolder(path, std::string());
}

// Tests by opening the file. Append mode leaves the contents of an existing file alone, and a file
// that was created just for the test is deleted again.
bool macproc_checkWritable(const std::string& path)
{
    const bool existed = GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    FILE* file = plat_fopen(path.c_str(), existed ? "ab" : "wb");
    if (file == nullptr) {
        errorBox("can't open file %s", path);
        return false;
    }
    if (std::fclose(file) != 0) {
        errorBox("error closing file %s", path);
        return false;
    }
    if (!existed && !DeleteFile(path.c_str())) {
        errorBox("error removing zero-length file %s", path);
        return false;
    }
    return true;
}

bool macproc_writeRecords(const std::string& path, const uint8_t* text)
{
    // The records go to a temporary file beside the name, which takes the
    // name only once written whole and flushed: a failed write leaves the
    // old file as it was.
    const std::string folder = extractPathParts(path.c_str(), EPP_DRIVE | EPP_DIR);
    char temporary[MAX_PATH] = {};
    HFILE file = HFILE_ERROR;
    // GetTempFileName with 0 creates the file itself, and _lcreat then opens it for writing. A
    // bare name has no folder part, so the current directory is used.
    if (GetTempFileName(folder.empty() ? "." : folder.c_str(), main_getProgName(), 0, temporary) != 0)
        file = _lcreat(temporary, 0);
    if (file == HFILE_ERROR) {
        if (temporary[0] != '\0')
            DeleteFile(temporary);
        errorBox("can't open file %s", path);
        return false;
    }
    const uint32_t records = macproc_textRecords(text);
    const uint32_t width = header(text)->ulLineLen;
    bool written = true;
    for (uint32_t i = 0; i < records && written; ++i) {
        const char* record = reinterpret_cast<const char*>(text) + TXTI_HEADER + static_cast<size_t>(i) * width;
        const UINT n = _lwrite(file, record, width);
        if (n != width) {
            char message[WSPRINTF_MAX];
            // HFILE_ERROR is a failure code and not a length, so it is shown as 0 bytes written.
            std::snprintf(message, sizeof message, "error (fwrite==%u) writing to file %s",
                          static_cast<unsigned>(n == static_cast<UINT>(HFILE_ERROR) ? 0 : n), path.c_str());
            util_appMessageBox(message, MB_OK | MB_ICONSTOP);
            written = false;
        } else if (_lwrite(file, "\r\n", 2) != 2) {
            errorBox("error (fputs(\"\\r\\n\")) writing to file %s", path);
            written = false;
        }
    }
    const bool flushed = written && FlushFileBuffers(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file)));
    // The handle is closed on failure too, since an open file could not be deleted or renamed
    // below. Testing written afterwards avoids a second message for a write error already shown.
    const bool closed = _lclose(file) == 0;
    if (written && (!flushed || !closed)) {
        errorBox("error closing file %s", path);
        written = false;
    }
    if (written && !MoveFileEx(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        errorBox("can't open file %s", path);
        written = false;
    }
    if (!written)
        DeleteFile(temporary);
    return written;
}

// Returns a deck the caller must free, or null after a message. An empty file gives a deck of no
// lines, not null.
uint8_t* macproc_readDeckFile(const std::string& path)
{
    // Binary mode hands CR and LF through unchanged, as macproc_readCardImage sorts out the line
    // ends itself.
    FILE* file = plat_fopen(path.c_str(), "rb");
    if (file == nullptr) {
        errorBox("can't open file %s", path);
        return nullptr;
    }
    uint32_t capacity = DECK_BUFFER_START;
    auto* cards = static_cast<uint8_t*>(op_allocMem(capacity));
    uint32_t position = 0;
    int32_t rc = 0;
    while ((rc = macproc_readCardImage(file, &cards, &position, &capacity)) == 0) {
    }
    const bool closed = std::fclose(file) == 0;
    uint8_t* deck = nullptr;
    // The loop ends on a nonzero code, and -1 is the normal end of file. The card buffer is freed
    // in all three cases because the deck has its own copy.
    if (rc != -1) {
        char message[WSPRINTF_MAX];
        std::snprintf(message, sizeof message, "error (%d) reading from file %s", rc, path.c_str());
        util_appMessageBox(message, MB_OK | MB_ICONSTOP);
    } else if (!closed) {
        errorBox("error closing file %s", path);
    } else {
        deck = macproc_buildDeck(cards, position / MACPROC_CARD_COLUMNS);
    }
    op_freeMem(cards);
    return deck;
}

bool macproc_readToolStart(MacprocTool tool, std::string& startUp, std::string& startIn)
{
    HKEY key = nullptr;
    // Tolvar is looked up for the machine first and for the user only if that key does not open;
    // Porvane is looked up for the user alone.
    const bool opened = tool == MacprocTool::Tolvar ? openToolKey(HKEY_LOCAL_MACHINE, "Tolvar", &key) ||
                                                          openToolKey(HKEY_CURRENT_USER, "Tolvar", &key)
                                                    : openToolKey(HKEY_CURRENT_USER, "Porvane", &key);
    if (!opened)
        return false;
    const bool read = readValue(key, "StartUp", startUp) && readValue(key, "StartIn", startIn);
    RegCloseKey(key);
    return read;
}

// The files follow the arguments already in the command line. The error is written on failure
// only, so the caller must not read it after a true return.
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
    // Closing the handles does not end the process; it only gives up this side's hold on it.
    CloseHandle(info.hProcess);
    return true;
}

// The listing is borrowed and must stay valid until the dialog closes, since both the display and
// Save As read it through g_listing.
int32_t macproc_showListing(HWND owner, const uint8_t* listing)
{
    g_listing = listing;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_LISTING_DIALOG, owner, listingProc, 0);
    g_listing = nullptr;
    return result == 1 ? 1 : 0;
}

void macproc_registerListingTemplate(HINSTANCE module)
{
    plat_registerDialog(module,
                        PlatDialog{
                            MACPROC_LISTING_DIALOG,
                            0,
                            "Assembler Listing",
                            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            0,
                            0,
                            420,
                            240,
                            {
                                DlgEditText(MACPROC_IDC_LISTING_TEXT, 4, 4, 412, 212,
                                            ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                                WS_HSCROLL | WS_TABSTOP),
                                DlgPushButton("Save &As...", MACPROC_IDC_LISTING_SAVE_AS, 254, 222, 50, 14, WS_TABSTOP),
                                DlgPushButton("&Help", MACPROC_IDC_LISTING_HELP, 310, 222, 50, 14, WS_TABSTOP),
                                DlgDefPushButton("Close", IDCANCEL, 366, 222, 50, 14, WS_TABSTOP),
                            },
                            "MS Sans Serif",
                            8,
                        });
}

// Asks only when the file exists. Cancel is the default button, so pressing Enter does not agree
// to a replacement.
bool macproc_mayReplace(const std::string& path)
{
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    char question[WSPRINTF_MAX];
    std::snprintf(question, sizeof question, "%s already exists.\nDo you want to replace it? ", path.c_str());
    return util_appMessageBox(question, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDOK;
}

namespace {

// The tool started on its files; `name` is how its failure names it.
bool launchTool(MacprocTool tool, const char* name, const std::vector<std::string>& files)
{
    std::string startUp, startIn;
    if (!macproc_readToolStart(tool, startUp, startIn))
        return false;
    if (tool == MacprocTool::Tolvar) {
        util_setPrivateProfileString("tolvarloadfile", files[0].c_str());
        util_setPrivateProfileString("tolvarsavefile", files[1].c_str());
    } else {
        util_setPrivateProfileString("wwpnloadfile", files[0].c_str());
    }
    DWORD error = 0;
    if (macproc_startTool(startUp, startIn, files, &error))
        return true;
    char message[WSPRINTF_MAX];
    std::snprintf(message, sizeof message, "launching %s via CreateProcess failed with error code %lu", name,
                  static_cast<unsigned long>(error));
    util_appMessageBox(message, MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

// The output is taken by value because an empty one is replaced by the input. With input a.dat and
// no output both become a.dat, which exists, so the user is asked before it may be overwritten.
bool macproc_launchTolvar(const std::string& input, std::string output)
{
    if (input.empty()) {
        util_appMessageBox("Please provide an input filename for the Tolvar", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (output.empty())
        output = input;
    if (GetFileAttributes(input.c_str()) == INVALID_FILE_ATTRIBUTES) {
        errorBox("can't open Input RUSK File for Tolvar: %s", input);
        return false;
    }
    return macproc_mayReplace(output) && launchTool(MacprocTool::Tolvar, "Tolvar", {input, output});
}

bool macproc_launchPorvane(const std::string& input)
{
    if (GetFileAttributes(input.c_str()) == INVALID_FILE_ATTRIBUTES) {
        errorBox("can't open Input FCP Data File for WWPN: %s", input);
        return false;
    }
    return launchTool(MacprocTool::Porvane, "WWPN", {input});
}

// A given processor becomes the sole entry and the box is disabled. Otherwise the processors are
// listed, XMP ones alone if asked, and the one last stored under key is chosen; if it is not in
// the list, entry 0 is.
void macproc_fillProcessorList(HWND dialog, int id, tagHPROC* given, bool xmpOnly, const char* key)
{
    HWND list = GetDlgItem(dialog, id);
    if (given != nullptr) {
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(given->szProcId));
        SendMessage(list, CB_SETCURSEL, 0, 0);
        EnableWindow(list, FALSE);
        return;
    }
    const std::string last = util_getPrivateProfileString(key, "");
    int32_t chosen = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        if (xmpOnly && !HProc_isXMP(proc))
            continue;
        const auto at =
            static_cast<int32_t>(SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(proc->szProcId)));
        if (at >= 0 && last == proc->szProcId)
            chosen = at;
    }
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

std::string macproc_chosenProcessor(HWND dialog, int id)
{
    const LRESULT at = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (at < 0)
        return std::string();
    char name[sizeof(tagHPROC::szProcId) + 1] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is tested first. A length equal to the
    // buffer size is refused too, because the terminating zero needs a byte.
    if (SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >=
        static_cast<LRESULT>(sizeof name))
        return std::string();
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
    return name;
}

std::string macproc_fieldText(HWND dialog, int id, int capacity)
{
    // The extra byte holds the terminating zero, so up to capacity characters are returned; the
    // resize then drops what was not filled.
    std::string text(static_cast<size_t>(capacity) + 1, '\0');
    text.resize(GetDlgItemText(dialog, id, text.data(), capacity + 1));
    return text;
}

void macproc_enableControls(HWND dialog, std::initializer_list<int> ids, bool on)
{
    for (const int id : ids)
        EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The text of one field seeds the file dialog and the chosen name goes to another, which may be
// the same. Unless a file is chosen, the target keeps its text.
void macproc_browse(HWND dialog, int from, int to, uint32_t purpose)
{
    char name[FILEDLG_NAME_SIZE] = {};
    GetDlgItemText(dialog, from, name, sizeof name);
    if (filedlg_chooseFile(name, purpose, 0) == 1)
        SetDlgItemText(dialog, to, name);
}

bool macproc_exportFileReady(HWND dialog, int field, const std::string& folder, std::string& path)
{
    const std::string name = macproc_fieldText(dialog, field, MACPROC_EXPORT_NAME_MAX);
    if (name.empty()) {
        util_appMessageBox(RingString(MSGID_PLEASE_ENTER_VALID_FILE_NAME), MB_OK | MB_ICONSTOP);
        return false;
    }
    path = macproc_placeInFolder(name, folder);
    // The question comes first, so a refusal ends the check before the file is opened. By then
    // path has already been set, whatever is returned.
    return macproc_mayReplace(path) && macproc_checkWritable(path);
}
