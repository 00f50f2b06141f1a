/*
 * Fetches the activity log from the host, lets the user edit it in a dialog and sends the edited
 * lines back. The host's fixed-length records become one text with CR LF line ends, which fills a
 * rich-edit control; on OK the control's lines are written over the same block as slots of
 * ACTLOG_SLOT characters. That block may be replaced by a larger one on the way, so it is passed
 * as a pointer to the caller's pointer. The dialog procedure reaches it through one global state,
 * which allows a single edit at a time.
 */
#include "main/actlog.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/richedit.h>

#include "di/dierror.h"
#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/rhali.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhtxti.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/boundedread.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t ACTLOG_LEVEL = 22;
// Compared with the low 16 bits of the return code; this answer counts as an empty log and not as
// an error.
constexpr uint32_t ACTLOG_NO_LOG = 8;
constexpr int32_t ACTLOG_TRACE = 50000;
// A line of the log ends in CR LF; an entry line takes a slot and a NUL.
constexpr uint64_t LOG_LINE_END = 2;
constexpr uint64_t ENTRY_STRIDE = ACTLOG_SLOT + 1;
// Sizes up to this bound also fit the 32-bit length that allocBlock passes on.
constexpr uint64_t BLOCK_MAX = std::numeric_limits<int32_t>::max();
// The control's place and size in pixels, and its text limit.
constexpr int EDIT_LEFT = 5;
constexpr int EDIT_GAP = 10;
constexpr int EDIT_WIDTH = 500;
constexpr LPARAM EDIT_LIMIT = std::numeric_limits<int32_t>::max();

// NUL counts as a blank because host fields may be padded with either.
bool blankOrNul(char c)
{
    return c == ' ' || c == '\t' || c == 0;
}

char* allocBlock(uint64_t size)
{
    return static_cast<char*>(op_allocMem(static_cast<uint32_t>(size)));
}

struct ActLogDialog {
    // Points to the caller's own pointer, so a block exchanged in actlogReadLines is the one the
    // caller later sends and frees.
    char** text = nullptr;
    // What the caller's block holds: its text, or all of an empty block.
    uint64_t capacity = 0;
    HMODULE richEdit = nullptr;
};
ActLogDialog g_actLog;

// The control under the label, reaching down to the Help button.
HWND actlogCreateControl(HWND dialog)
{
    RECT label = {};
    RECT help = {};
    GetWindowRect(GetDlgItem(dialog, ACTLOG_IDC_LABEL), &label);
    GetWindowRect(GetDlgItem(dialog, ACTLOG_IDC_HELP), &help);
    POINT top = {0, label.bottom};
    POINT bottom = {0, help.top};
    ScreenToClient(dialog, &top);
    ScreenToClient(dialog, &bottom);
    // With the label ending at 30 and the Help button starting at 300, the control starts at 40
    // and is 250 high, which leaves a gap of 10 on both sides.
    const int y = top.y + EDIT_GAP;
    const int height = bottom.y - EDIT_GAP - y;
    return CreateWindowEx(WS_EX_CLIENTEDGE, RICHEDIT_CLASS, "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_BORDER | ES_MULTILINE |
                              ES_NOHIDESEL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          EDIT_LEFT, y, EDIT_WIDTH, height > 0 ? height : 0, dialog,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(ACTLOG_IDC_EDIT)), main_getModule(), nullptr);
}

// GetWindowRect answers in screen coordinates while SetWindowPos expects a child's place in its
// parent, hence the conversion. A negative distance moves the control to the left.
void moveRight(HWND dialog, int id, int by)
{
    HWND control = GetDlgItem(dialog, id);
    RECT r = {};
    GetWindowRect(control, &r);
    POINT at = {r.left, r.top};
    ScreenToClient(dialog, &at);
    SetWindowPos(control, nullptr, at.x + by, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Seventy-two characters wide less twelve: what the host keeps of a line,
// with room for the scroll bar.
void actlogFitWidth(HWND dialog, HWND edit)
{
    const int width =
        filedlg_textWidth(edit, std::string(ACTLOG_SLOT, 'w').c_str()) - filedlg_textWidth(edit, "wwwwwwwwwwww");
    RECT r = {};
    GetWindowRect(edit, &r);
    // The dialog and both buttons take over the same change, so the right-hand margins stay as
    // they were. If the control is 500 wide and 560 is needed, all of them shift or grow by 60.
    const int change = width - (r.right - r.left);
    // SWP_NOZORDER is left out on purpose: placing the control right behind the label makes it
    // next in tab order, so the label's access key leads to it.
    SetWindowPos(edit, GetDlgItem(dialog, ACTLOG_IDC_LABEL), 0, 0, width, r.bottom - r.top, SWP_NOMOVE);
    GetWindowRect(dialog, &r);
    SetWindowPos(dialog, nullptr, 0, 0, r.right - r.left + change, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    moveRight(dialog, ACTLOG_IDC_HELP, change);
    moveRight(dialog, IDOK, change);
}

BOOL actlogInit(HWND dialog)
{
    // Loading the library registers the rich-edit window class, so it has to come before the
    // control is created.
    g_actLog.richEdit = LoadLibrary("RICHED32.DLL");
    HWND edit = g_actLog.richEdit != nullptr ? actlogCreateControl(dialog) : nullptr;
    if (edit == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "can't create rich-edit control, GetLastError = %ld",
                      static_cast<long>(GetLastError()));
        MessageBox(dialog, text, oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
        // The dialog stays open without the control; OK then finds no edit window and returns 0
        // lines.
        return TRUE;
    }
    // The control's default limit is far smaller and would stop typing in a long log.
    SendMessage(edit, EM_EXLIMITTEXT, 0, EDIT_LIMIT);
    // The font must be set before the width is fitted, because filedlg_textWidth measures with the
    // font the control reports.
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    actlogFitWidth(dialog, edit);
    ShowScrollBar(edit, SB_VERT, TRUE);
    // For an empty log, TRUE leaves the focus to the system, which gives it to the first tab stop.
    // With text, the focus is set to OK below, and FALSE keeps the system from moving it.
    if ((*g_actLog.text)[0] == 0)
        return TRUE;
    SetWindowText(edit, *g_actLog.text);
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    SetFocus(GetDlgItem(dialog, IDOK));
    return FALSE;
}

// The control's lines into slots of the caller's block, grown first when
// they need more room than it has.
int32_t actlogReadLines(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, ACTLOG_IDC_EDIT);
    if (edit == nullptr)
        return 0;
    const LRESULT counted = SendMessage(edit, EM_GETLINECOUNT, 0, 0);
    const uint32_t lines = counted > 0 ? static_cast<uint32_t>(counted) : 0;
    const uint32_t needed = filedlg_entryBlockSize(lines);
    // Zero means the lines would need more than BLOCK_MAX, and the caller's block is then left
    // untouched.
    if (needed == 0)
        return 0;
    // The old text can be freed before the new block is allocated, since the control holds its own
    // copy.
    if (needed > g_actLog.capacity) {
        op_freeMem(*g_actLog.text);
        *g_actLog.text = allocBlock(needed);
        g_actLog.capacity = needed;
    }
    for (uint32_t i = 0; i < lines; ++i) {
        // The first word tells the control how much the buffer takes.
        char line[ACTLOG_SLOT + 1] = {};
        *reinterpret_cast<WORD*>(line) = ACTLOG_SLOT;
        LRESULT n = SendMessage(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(line));
        // EM_GETLINE adds no terminating NUL, so the count alone tells where the line ends;
        // holding it between 0 and ACTLOG_SLOT keeps the copy below inside both buffers.
        n = n < 0 ? 0 : (n > static_cast<LRESULT>(ACTLOG_SLOT) ? ACTLOG_SLOT : n);
        // LF is removed before CR because it comes last: a count of 4 for "ab" with CR LF drops to
        // 3 and then to 2.
        if (n > 0 && line[n - 1] == '\n')
            --n;
        if (n > 0 && line[n - 1] == '\r')
            --n;
        // Slots follow each other without a gap. A line that fills its slot has no NUL after it,
        // so a reader has to stop at the slot's width.
        char* slot = *g_actLog.text + static_cast<size_t>(i) * ACTLOG_SLOT;
        std::memcpy(slot, line, static_cast<size_t>(n));
        if (n < static_cast<LRESULT>(ACTLOG_SLOT))
            slot[n] = 0;
    }
    return static_cast<int32_t>(lines);
}

INT_PTR actlogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        return actlogInit(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The number of lines becomes the result of DialogBoxParam; Cancel returns 0 and
            // leaves the text as it was.
            EndDialog(dialog, actlogReadLines(dialog));
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case ACTLOG_IDC_HELP:
            main_showHelp(0, ACTLOG_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The edit control is missing from the list because its class exists only once the library is
// loaded; actlogInit creates it between the label and the Help button.
PlatDialog actlogTemplate()
{
    return PlatDialog{
        ACTLOG_DIALOG,
        0,
        "Activity Log",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        340,
        200,
        {
            DlgLText("&Log Entry:", ACTLOG_IDC_LABEL, 4, 6, 100, 10),
            DlgDefPushButton("OK", IDOK, 230, 180, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", ACTLOG_IDC_HELP, 286, 180, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

// Counts backwards from the end and never past the start, so a field of nothing but blanks gives
// its full length. The field needs no terminating NUL.
uint32_t filedlg_countTrailingBlanks(const char* field, uint32_t length)
{
    uint32_t n = 0;
    while (n < length && blankOrNul(field[length - 1 - n]))
        ++n;
    return n;
}

// The output needs room for the field and a NUL. A flagged field loses its first character, and
// NULs inside the text become spaces so that the text does not end early: "1ab", NUL, "c" and two
// spaces gives "ab c" and returns 4.
uint32_t filedlg_copyLogField(char* out, const char* field, uint32_t length, bool flagged)
{
    if (flagged && length > 0) {
        ++field;
        --length;
    }
    const uint32_t n = length - filedlg_countTrailingBlanks(field, length);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = field[i] == 0 ? ' ' : field[i];
    out[n] = 0;
    return n;
}

// Returns a new block that the caller frees with op_freeMem, or null if the counts and lengths do
// not fit the data received.
char* filedlg_logFromRecords(const ActLogRecords& log)
{
    if (log.count < 0 || log.fieldLength > log.recordLength)
        return nullptr;
    const auto count = static_cast<uint64_t>(log.count);
    // Both products stay far inside 64 bits: a count and a length of 32 bits.
    if (count > std::numeric_limits<uint32_t>::max() || count * log.recordLength > log.size)
        return nullptr;
    if (count == 0) {
        char* empty = allocBlock(ACTLOG_EMPTY_BLOCK);
        return empty;
    }
    // Sized for untrimmed lines, so the copies cannot outgrow it: 3 records of 80 take 3 * 82 + 1
    // = 247 bytes.
    const uint64_t size = count * (log.recordLength + LOG_LINE_END) + 1;
    if (size > BLOCK_MAX)
        return nullptr;
    char* block = allocBlock(size);
    char* at = block;
    BoundedReader reader(log.records, log.size);
    std::vector<char> field(log.fieldLength);
    for (uint64_t i = 0; i < count; ++i) {
        if (!reader.bytes(i * log.recordLength, field.data(), log.fieldLength)) {
            op_freeMem(block);
            return nullptr;
        }
        // The NUL written after the field is overwritten by the CR, as the position moves only by
        // the characters copied.
        at += filedlg_copyLogField(at, field.data(), log.fieldLength, log.flagged);
        *at++ = '\r';
        *at++ = '\n';
    }
    *at = 0;
    return block;
}

char* filedlg_logFromTXTI(const uint8_t* txti, uint64_t size)
{
    const BoundedReader reader(txti, size);
    if (size < TXTI_HEADER)
        return nullptr;
    // A line count above the range of int32_t turns negative in the cast below and is refused by
    // filedlg_logFromRecords.
    uint32_t lines = 0;
    uint32_t width = 0;
    uint8_t asa = 0;
    if (!reader.u32(TXTI_NORECS, &lines) || !reader.u32(TXTI_RECL, &width) || !reader.bytes(TXTI_ASA, &asa, 1))
        return nullptr;
    // The record's text is the whole line.
    return filedlg_logFromRecords(
        ActLogRecords{txti + TXTI_HEADER, size - TXTI_HEADER, static_cast<int32_t>(lines), width, width, asa == 'Y'});
}

// A null result with a host code of 0 means there is nothing to report, as with an unsupported
// level or a missing reply. A null result with another code is a failure for the caller to
// display.
char* filedlg_getActivityLog(uint32_t* hostCode)
{
    *hostCode = 0;
    if (hi_rhomSupports(ACTLOG_LEVEL) != 0)
        return nullptr;
    uow_commitMenuUOW();
    uint8_t* reply = nullptr;
    const uint32_t rc = rhALI_getActlog(&reply);
    if ((rc & 0xFFFF) == ACTLOG_NO_LOG) {
        obuTrace(ACTLOG_TRACE, __FILE__, __LINE__, "rhALI_getActlog returned %08lx", static_cast<unsigned long>(rc));
        if (reply != nullptr)
            op_freeMem(reply);
        return allocBlock(ACTLOG_EMPTY_BLOCK);
    }
    // Only the low 16 bits decide, but the whole code goes back to the caller. A reply can come
    // with an error too and is freed here.
    if ((rc & 0xFFFF) != 0) {
        if (reply != nullptr)
            op_freeMem(reply);
        *hostCode = rc;
        return nullptr;
    }
    if (reply == nullptr)
        return nullptr;
    // The host request library has checked that the record lies inside
    // what was received, so its own length bounds every read.
    const uint8_t* txti = reply + IOBUF_RECORDS_OFFSET;
    // The text is a separate block, so the reply can be freed whether or not the conversion
    // worked.
    char* text = filedlg_logFromTXTI(txti, rhHOMRecLength(txti));
    op_freeMem(reply);
    if (text == nullptr)
        *hostCode = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    return text;
}

// The product is formed in 64 bits, so a 32-bit line count cannot wrap it. If ACTLOG_SLOT is 72,
// then 10 lines give 73 * 10 + 1 = 731 bytes.
uint32_t filedlg_entryBlockSize(uint32_t lines)
{
    const uint64_t size = ENTRY_STRIDE * lines + 1;
    return size > BLOCK_MAX ? 0 : static_cast<uint32_t>(size);
}

// The text must not be null, as its first character is read at once. After the call the caller has
// to use the pointer as it stands now, since the block may have been exchanged.
int32_t filedlg_editActivityLog(HWND owner, char** text)
{
    g_actLog.text = text;
    // A log with text was given a block that holds at least its text.
    g_actLog.capacity = (*text)[0] == 0 ? ACTLOG_EMPTY_BLOCK : std::strlen(*text) + 1;
    // The library is freed only after this returns, when the dialog and its control are gone. A
    // result of 0 or -1 for a dialog that could not be shown counts as no lines.
    const INT_PTR lines = DialogBoxParam(main_getModule(), ACTLOG_DIALOG, owner, actlogProc, 0);
    if (g_actLog.richEdit != nullptr) {
        FreeLibrary(g_actLog.richEdit);
        g_actLog.richEdit = nullptr;
    }
    g_actLog = {};
    return lines > 0 ? static_cast<int32_t>(lines) : 0;
}

int32_t filmain_addActivityLogEntry(HWND owner)
{
    if (!hiIsActLoggingEnabled())
        return 0;
    uint32_t code = 0;
    char* text = filedlg_getActivityLog(&code);
    if (text == nullptr) {
        if (code != 0)
            diDisplayHIError(owner, code);
        return 0;
    }
    // On return the block holds slots and no longer a CR LF text, so it is passed on together with
    // the line count.
    const int32_t lines = filedlg_editActivityLog(owner, &text);
    // An entry without lines adds nothing to the log.
    const BOOL added = lines > 0 && di_hiAddActLog(static_cast<uint32_t>(lines), text);
    op_freeMem(text);
    return added;
}

// A fresh device context has the system font, so the window's own font is selected for the
// measurement and the previous one put back before the release. A window that reports no font is
// measured with the default.
int32_t filedlg_textWidth(HWND window, const char* text)
{
    HDC dc = GetDC(window);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(window, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE size = {};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size.cx;
}

// Registered under ACTLOG_DIALOG, the ID that filedlg_editActivityLog opens.
void actlog_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, actlogTemplate());
}
