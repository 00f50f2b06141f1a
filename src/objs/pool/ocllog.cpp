/*
 * Keeps a ring of entries, one for each OCL added and not yet removed, with the file and line it
 * was obtained at. An add writes to the next free entry after the one written last; moves,
 * removals and creator lookups search backwards from there. The ring is allocated by the first add
 * and given back by oclLog_free. An add to a full ring asks for the report and then ends the
 * program.
 */
#include "objs/ocllog.h"

#include <cinttypes>
#include <cstdio>

#include <plat/kernel.h>
#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objsbox.h"

namespace {

struct OclLogEntry {
    OCL list;
    char creator[OCLLOG_CREATOR_MAX + 1];
    int32_t inUse;
};
static_assert(sizeof(OclLogEntry) == 128, "log entry must have no padding");

OclLogEntry* g_log = nullptr;
// Starts at the last index, so that the first add wraps round to entry 0.
int32_t g_lastWritten = OCLLOG_ENTRIES - 1;
int32_t g_inUse = 0;

int32_t nextIndex(int32_t i)
{
    return i == OCLLOG_ENTRIES - 1 ? 0 : i + 1;
}

int32_t previousIndex(int32_t i)
{
    return i == 0 ? OCLLOG_ENTRIES - 1 : i - 1;
}

// The entry of a live list, searched backwards from the one written last
// (recent lists die first); null when it has none.
OclLogEntry* entryOf(OCL list)
{
    if (!g_log)
        return nullptr;
    int32_t i = g_lastWritten;
    // The count n limits the search to one round: from entry 0 it goes on at OCLLOG_ENTRIES - 1
    // and ends at entry 1.
    for (int32_t n = 0; n < OCLLOG_ENTRIES; ++n, i = previousIndex(i)) {
        if (g_log[i].inUse && g_log[i].list == list)
            return &g_log[i];
    }
    return nullptr;
}

[[noreturn]] void overflow()
{
    objsbox_warn(nullptr,
                 "ocl log buffer overflow - ocl report will be dumped to file OCLRPT.TXT and prog will terminate");
    oclLog_reportOnOutstandingOCLs();
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

bool reportFailed(FILE* file, LPCSTR text)
{
    objsbox_warn(nullptr, text);
    if (file)
        std::fclose(file);
    return false;
}

bool writeReport(FILE* file)
{
    // Must come before the loop: until the first add g_log is null, and only a count above 0 shows
    // that it is allocated.
    if (g_inUse == 0) {
        if (std::fputs("No ocls outstanding.", file) < 0)
            return reportFailed(file, "warning: oclLog_reportOnOutstandingOCLs/fprintf- could not write single line "
                                      "to output file");
        return true;
    }
    for (int32_t i = 0; i < OCLLOG_ENTRIES; ++i) {
        const OclLogEntry& e = g_log[i];
        if (e.inUse && std::fprintf(file, "An OCL (addr %" PRIXPTR ") obtained at %s is active.\n",
                                    reinterpret_cast<uintptr_t>(e.list), e.creator) < 0)
            return reportFailed(file, "warning: oclLog_reportOnOutstandingOCLs/fprintf- could not write to output "
                                      "file");
    }
    return true;
}

} // namespace

void oclLog_add(OCL list, const char* creatorFile, int32_t creatorLine)
{
    if (!g_log)
        g_log = static_cast<OclLogEntry*>(op_allocMem(OCLLOG_ENTRIES * sizeof(OclLogEntry)));
    int32_t start = nextIndex(g_lastWritten);
    int32_t i = start;
    if (g_log[i].inUse) {
        if (g_inUse == OCLLOG_ENTRIES)
            overflow();
        // Fewer than OCLLOG_ENTRIES are in use here, so a free entry turns up before the search is
        // back at start.
        do {
            i = nextIndex(i);
            LOCALASSERT(i != start);
        } while (g_log[i].inUse);
    }
    OclLogEntry& e = g_log[i];
    e.list = list;
    e.inUse = 1;
    ++g_inUse;
    char creator[WSPRINTF_MAX];
    wsprintf(creator, "%s\\%lu", creatorFile ? creatorFile : "", static_cast<DWORD>(creatorLine));
    // Cuts the text to OCLLOG_CREATOR_MAX characters plus the terminator; a long path loses its
    // end, line number included.
    lstrcpyn(e.creator, creator, OCLLOG_CREATOR_MAX + 1);
    g_lastWritten = i;
}

void oclLog_move(OCL from, OCL to)
{
    OclLogEntry* e = entryOf(from);
    LOCALASSERT(e != nullptr);
    e->list = to;
}

void oclLog_remove(OCL list)
{
    // A list without an entry is ignored, so the count falls only for an entry that was in use.
    if (OclLogEntry* e = entryOf(list)) {
        e->inUse = 0;
        --g_inUse;
    }
}

void oclLog_free()
{
    op_freeMem(g_log);
    g_log = nullptr;
    g_lastWritten = OCLLOG_ENTRIES - 1;
    g_inUse = 0;
}

int32_t oclLog_entriesInUse()
{
    return g_inUse;
}

// The text returned lies in the log itself: it holds until the entry is written again or
// oclLog_free is called.
const char* oclLog_creatorOf(OCL list)
{
    const OclLogEntry* e = entryOf(list);
    return e ? e->creator : nullptr;
}

void oclLog_reportOnOutstandingOCLs()
{
    if (!getInHouse())
        return;
    FILE* file = plat_fopen("OCLRPT.TXT", "w");
    if (!file) {
        reportFailed(nullptr, "warning: oclLog_reportOnOutstandingOCLs- could not open file to dump report to");
        return;
    }
    // On failure the file is closed already, by reportFailed, and must not be closed again here.
    if (!writeReport(file))
        return;
    if (std::fclose(file) != 0)
        objsbox_warn(nullptr, "warning: oclLog_reportOnOutstandingOCLs/fclose- could not close output file");
}
