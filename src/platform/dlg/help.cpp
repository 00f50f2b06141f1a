// HTML Help requests, recorded.
#include "plat/help.h"

#include <cstdio>
#include <string>

#include "plat/driver.h"
#include "transcript.h"

namespace {

constexpr int kMaxPairs = 64;

std::string dataText(UINT command, DWORD_PTR data)
{
    if (command == HH_HELP_CONTEXT)
        return std::to_string(data);
    if (command == HH_TP_HELP_WM_HELP || command == HH_TP_HELP_CONTEXTMENU) {
        if (!data)
            return "none";
        const auto* ids = reinterpret_cast<const DWORD*>(data);
        std::string s;
        for (int i = 0; i < kMaxPairs && (ids[2 * i] || ids[2 * i + 1]); ++i)
            s += (s.empty() ? "" : ", ") + std::to_string(ids[2 * i]) + "=" + std::to_string(ids[2 * i + 1]);
        return s;
    }
    if (command == HH_CLOSE_ALL)
        return "none";
    return data ? "\"" + std::string(reinterpret_cast<const char*>(data)) + "\"" : "none";
}

} // namespace

HWND HtmlHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data)
{
    std::string line = "help \"" + std::string(file ? file : "") + "\" command " + std::to_string(command) + " data " +
                       dataText(command, data);
    plat::transcript_line("help " + std::to_string(command) + " " + dataText(command, data));
    if (plat_hasUser())
        plat_logUser(PlatLogKind::Help, line);
    else
        std::fprintf(stderr, "kwbplat: %s\n", line.c_str());
    return nullptr;
}
