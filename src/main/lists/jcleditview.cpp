// The job control edit views: the edit control in its fixed-pitch font, its
// lines, and the nine profile lines of the transmit view.
#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/ini.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/jcledit.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/profile.h"

namespace {

constexpr char kJclSample[] = "=-+;:,./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!?";
constexpr int kJclProfileValue = 1536;

// The line as the profile keeps it: the value of every PASSWORD= operand
// (in any case) emptied, up to the next comma or blank, or a parenthesised
// list (old and new password) as a whole; the profile is a plain file.
std::string jclWithoutPasswords(std::string line)
{
    static const std::string keyword = "PASSWORD=";
    std::string upper(line);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (size_t at = upper.find(keyword); at != std::string::npos; at = upper.find(keyword, at)) {
        at += keyword.size();
        size_t end = at;
        if (end < line.size() && line[end] == '(') {
            const size_t close = line.find(')', end);
            end = close == std::string::npos ? line.size() : close + 1;
        } else {
            end = std::min(line.find_first_of(", ", at), line.size());
        }
        line.erase(at, end - at);
        upper.erase(at, end - at);
    }
    return line;
}

HFONT jclMakeFont()
{
    LOGFONT font{};
    font.lfHeight = HIWORD(GetMenuCheckMarkDimensions());
    font.lfWeight = 400;
    font.lfPitchAndFamily = FIXED_PITCH;
    std::strcpy(font.lfFaceName, GetSystemMetrics(SM_DBCSENABLED) ? "System" : "Courier New");
    return CreateFontIndirect(&font);
}

} // namespace

WinControl* JCLEditView::create(HWND hwnd)
{
    return new JCLEditView(hwnd);
}

JCLEditView* JCLEditView::fromDlgItem(HWND dialog, int id)
{
    return dynamic_cast<JCLEditView*>(WinControl::fromHwnd(GetDlgItem(dialog, id)));
}

JCLEditView::JCLEditView(HWND hwnd) : WinControl(hwnd)
{
    createEdit();
    font_ = jclMakeFont();
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, font_);
    SIZE size{};
    GetTextExtentPoint32(hdc, kJclSample, static_cast<int>(std::strlen(kJclSample)), &size);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    lineWidth_ = size.cx;
    lineHeight_ = size.cy;
    SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    addMouseLeaveWatch(hwnd);
}

JCLEditView::~JCLEditView()
{
    DeleteObject(font_);
    removeMouseLeaveWatch(hwnd);
}

void JCLEditView::createEdit()
{
    RECT client{};
    GetClientRect(hwnd, &client);
    edit_ = CreateWindowEx(0, "edit", "", editStyle_, client.left, client.top, client.right - client.left,
                           client.bottom - client.top, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(JCL_EDIT_ID)),
                           main_getModule(), nullptr);
    LOCALASSERT(edit_ != nullptr);
    if (font_)
        SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

LRESULT JCLEditView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SIZE)
        return WinControl::handleMessage(message, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    MoveWindow(edit_, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
    setFormatRect();
    return 0;
}

void JCLEditView::setFormatRect()
{
    // Lines wrap after 72 characters however wide the view is.
    RECT format = getClientRect();
    format.right = std::min<LONG>(format.right, format.left + getBorderWidth() + lineWidth_);
    SendMessage(edit_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

RECT JCLEditView::getClientRect() const
{
    RECT rect{};
    GetClientRect(edit_, &rect);
    return rect;
}

void JCLEditView::setStyleBits(DWORD bits, bool on)
{
    if (edit_)
        DestroyWindow(edit_);
    editStyle_ = on ? (editStyle_ | bits) : (editStyle_ & ~bits);
    createEdit();
    setFormatRect();
}

int JCLEditView::getBorderWidth() const
{
    return (editStyle_ & WS_BORDER) ? 2 * GetSystemMetrics(SM_CXDLGFRAME) : 0;
}

bool JCLEditView::validLine(int line) const
{
    const bool valid = line >= 0 && (maxLines_ < 0 || line < maxLines_);
    LOCALASSERT(valid);
    return valid;
}

void JCLEditView::getLine(int line, LPSTR buffer, int size) const
{
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    if (!validLine(line) || size < 2)
        return;
    // EM_GETLINE reads its room from the buffer's first word.
    const WORD room = static_cast<WORD>(std::min(size - 1, 0xFFFF));
    std::memcpy(buffer, &room, sizeof room);
    const auto copied = SendMessage(edit_, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    buffer[std::clamp<LRESULT>(copied, 0, room)] = '\0';
}

void JCLEditView::setLine(int line, LPCSTR text)
{
    if (!validLine(line))
        return;
    // A line past the last is reached through empty lines.
    for (int lines = static_cast<int>(SendMessage(edit_, EM_GETLINECOUNT, 0, 0)); lines <= line; ++lines) {
        const int end = GetWindowTextLength(edit_);
        SendMessage(edit_, EM_SETSEL, end, end);
        SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
    }
    const auto start = SendMessage(edit_, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    const auto length = SendMessage(edit_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(start), start + length);
    SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text ? text : ""));
}

void JCLEditView::setText(LPCSTR text)
{
    SetWindowText(edit_, text ? text : "");
}

WinControl* JCLTransmitEditView::create(HWND hwnd)
{
    return new JCLTransmitEditView(hwnd);
}

void JCLTransmitEditView::registerClass()
{
    registerWindowClass("JCLTransmitEditView", create);
}

JCLTransmitEditView::JCLTransmitEditView(HWND hwnd) : JCLEditView(hwnd)
{
    maxLines_ = JCL_TRANSMIT_LINES;
    // Without vertical scrolling the edit takes no more lines than it shows.
    setStyleBits(ES_AUTOVSCROLL, false);
}

void JCLTransmitEditView::setProfileKey(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    keyName_ = name ? name : "";
}

std::string JCLTransmitEditView::lineKey(int line) const
{
    char key[160];
    std::snprintf(key, sizeof key, "%s - %d", keyName_.c_str(), line);
    return key;
}

void JCLTransmitEditView::setDefaultLines(LPCSTR text)
{
    LOCALASSERT(text != nullptr);
    // Every call starts afresh: a shorter text keeps no line of a longer one.
    defaultLines_.assign(static_cast<size_t>(JCL_TRANSMIT_LINES), JCL_EMPTY_LINE);
    if (!text)
        return;
    const char* p = text;
    for (int line = 0; *p; ++line) {
        const char* end = std::strchr(p, '\n');
        size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        std::string value(p, length);
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        if (value.size() > static_cast<size_t>(JCL_LINE_LENGTH))
            return;
        LOCALASSERT(line < JCL_TRANSMIT_LINES);
        if (line >= JCL_TRANSMIT_LINES)
            return;
        // An empty line is what the profile keeps as "//*".
        if (!value.empty())
            defaultLines_[static_cast<size_t>(line)] = value;
        p = end ? end + 1 : p + length;
    }
}

void JCLTransmitEditView::saveToProfile() const
{
    LOCALASSERT(!keyName_.empty());
    if (keyName_.empty())
        return;
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line) {
        char value[JCL_LINE_LENGTH + 1];
        getLine(line, value, sizeof value);
        WritePrivateProfileString(JCL_PROFILE_SECTION, lineKey(line).c_str(),
                                  value[0] ? jclWithoutPasswords(value).c_str() : JCL_EMPTY_LINE, getProfileName());
    }
}

void JCLTransmitEditView::loadFromProfile()
{
    LOCALASSERT(!keyName_.empty() && defaultLines_.size() == static_cast<size_t>(JCL_TRANSMIT_LINES));
    if (keyName_.empty() || defaultLines_.size() != static_cast<size_t>(JCL_TRANSMIT_LINES))
        return;
    std::string text;
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line) {
        const std::string& fallback = defaultLines_[static_cast<size_t>(line)];
        LOCALASSERT(!fallback.empty());
        char value[kJclProfileValue];
        GetPrivateProfileString(JCL_PROFILE_SECTION, lineKey(line).c_str(), fallback.c_str(), value, sizeof value,
                                getProfileName());
        if (line > 0)
            text += "\r\n";
        text += value;
    }
    setText(text.c_str());
}
