#include "main/status/skeldalog.h"

#include <plat/controls.h>
#include <plat/wm.h>

namespace {

std::vector<std::string> g_history;
std::vector<std::string> g_lines;

// Drops the oldest entries beyond `most`.
void keepNewest(std::vector<std::string>& list, size_t most)
{
    if (list.size() > most)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - most));
}

} // namespace

const std::vector<std::string>& skeldaLog_history()
{
    return g_history;
}

const std::vector<std::string>& skeldaLog_lines()
{
    return g_lines;
}

void skeldaLog_addCommand(const std::string& command)
{
    g_history.push_back(command);
    keepNewest(g_history, SKELDALOG_MAX_HISTORY);
}

void skeldaLog_addSend(const std::string& command, const std::string& timeStamp,
                       const std::vector<std::string>& replies)
{
    g_lines.push_back(command);
    g_lines.push_back(timeStamp);
    g_lines.insert(g_lines.end(), replies.begin(), replies.end());
    g_lines.emplace_back(" ");
    keepNewest(g_lines, SKELDALOG_MAX_LINES);
}

std::string skeldaLog_text()
{
    size_t size = 0;
    for (const std::string& line : g_lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : g_lines)
        text.append(line).append("\r\n");
    return text;
}

void skeldaLog_clearLines()
{
    g_lines.clear();
}

void skeldaLog_showIn(HWND edit)
{
    const std::string text = skeldaLog_text();
    SetWindowText(edit, text.c_str());
    // The newest lines in view: the caret at the end, scrolled to it.
    const auto end = static_cast<WPARAM>(text.size());
    SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
}

void skeldaLog_reset()
{
    g_history.clear();
    g_lines.clear();
}
