// Timed notes of a developer's profiling run.
#include "objs/thorntree.h"

#include "objs/oglobals.h"

namespace {

constexpr LPCSTR PROFILER_FILE = "Profiler.txt";

DWORD g_start = 0;

void writeText(HFILE file, LPCSTR text)
{
    _lwrite(file, text, static_cast<UINT>(lstrlen(text)));
}

} // namespace

void profiler_pushMessage(LPCSTR text)
{
    if (!getInHouse())
        return;
    if (text == nullptr)
        text = "";
    HFILE file;
    if (text[0] == '\0') {
        file = _lcreat(PROFILER_FILE, 0);
        g_start = timeGetTime();
    } else {
        file = _lopen(PROFILER_FILE, OF_WRITE);
        if (file != HFILE_ERROR)
            _llseek(file, 0, FILE_END);
    }
    if (file == HFILE_ERROR)
        return;
    char stamp[16];
    wsprintf(stamp, "%02d: ", static_cast<int>((timeGetTime() - g_start) / 1000));
    writeText(file, stamp);
    writeText(file, text);
    writeText(file, "\r\n");
    _lclose(file);
}
