/*
 * Appends a short report on the program's state to the dump file. The path is built in a static
 * buffer, the file is checked for the marker line, and only then is the report added. The path
 * comes back even if nothing was written, and is empty if no folder was found or it grew too long.
 */
#include <cstdio>
#include <cstring>
#include <ctime>

#include "dumpstack.h"

#include <plat/windows.h>

#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

// Written as the first line of a dump and looked for by dumpStack_mayWrite, so both must use the
// same text.
constexpr char DUMP_START[] = "STARTDUMP";

char g_dumpPath[MAX_PATH];

// "X:\folder\" with both a drive and a folder part.
bool hasDriveAndFolder(LPCSTR folder)
{
    // The order of the tests stops at the first NUL, so a short text is not read past its end.
    return folder[0] && folder[1] == ':' && folder[2] != '\0';
}

// The folder of the dump, ending in a separator: the user's own folder
// when "ERRLOGDIR" names none, since the program's folder may be shared or
// read-only; false when there is no folder at all.
bool dumpFolder(char* folder, int size)
{
    LPCSTR errLogDir = getOverRiddenStackDumpPath();
    if (lstrlen(errLogDir) < MAX_PATH && hasDriveAndFolder(errLogDir)) {
        lstrcpyn(folder, errLogDir, size);
        return true;
    }
    char own[MAX_PATH];
    // A folder that does not fit is refused, since a cut path would name another place.
    if (!getUserSpecificApplicationDirectory(own, TRUE) || lstrlen(own) >= size)
        return false;
    lstrcpyn(folder, own, size);
    return true;
}

LPCSTR orEmpty(LPCSTR text)
{
    return text ? text : "";
}

void writeDump(FILE* out, LPCSTR text)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%a %b %e %H:%M:%S %Y", &local);
    std::fprintf(out, "%s\n;STACK TRACE DUMP\n", DUMP_START);
    if (text && *text)
        std::fprintf(out, ";%s\n", text);
    std::fprintf(out, ";Revision/feature set designation %s\n", getFullNameCurrentVersion());
    std::fprintf(out, "APPNAME=%s PROGNAME=%s\n", oglobals_getAppName(), oglobals_getProgName());
    std::fprintf(out, "VERSION=%d.%d TIME='%s'\n", static_cast<int>(getCurrentVersion()),
                 static_cast<int>(getCurrentMinorVersion()), when);
    std::fprintf(out, "EXECUTIONMODE=%d\n", static_cast<int>(getKWBMode()));
    std::fprintf(out, "UPKONAME=%s PWSFILE=%s\n", orEmpty(fMgmt_getUPKOName()), orEmpty(fMgmt_getCFGName()));
    std::fprintf(out, "ENDDUMP\n\n\n");
}

} // namespace

bool dumpStack_mayWrite(LPCSTR path)
{
    FILE* in = plat_fopen(path, "r");
    // A file that cannot be opened for reading counts as absent.
    if (!in)
        return true;
    // Room for the marker, a CR LF and the NUL. A longer first line such as "STARTDUMPS" still
    // shows its extra letter and fails the comparison.
    char first[sizeof DUMP_START + 2] = "";
    bool empty = !std::fgets(first, sizeof first, in);
    std::fclose(in);
    first[std::strcspn(first, "\r\n")] = '\0';
    return empty || std::strcmp(first, DUMP_START) == 0;
}

LPCSTR dumpStack(LPCSTR text)
{
    g_dumpPath[0] = '\0';
    // Both lengths are checked before lstrcat, which knows no limit.
    if (!dumpFolder(g_dumpPath, MAX_PATH) || lstrlen(g_dumpPath) + lstrlen(FATAL_DUMP_FILE) >= MAX_PATH) {
        g_dumpPath[0] = '\0';
        return g_dumpPath;
    }
    lstrcat(g_dumpPath, FATAL_DUMP_FILE);
    if (!dumpStack_mayWrite(g_dumpPath))
        return g_dumpPath;
    // Append mode keeps the earlier dumps in the file.
    if (FILE* out = plat_fopen(g_dumpPath, "a")) {
        writeDump(out, text);
        std::fclose(out);
    }
    return g_dumpPath;
}
