#include "undoreg.h"

#include <plat/windows.h>

#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undocheck.h"
#include "objsbox.h"
#include "objsmsg.h"

namespace {

struct RegEntry {
    const UndoLog* log;
    char creator[UNDOREG_CREATOR_SIZE];
    int32_t active;
};
static_assert(sizeof(RegEntry) == 280, "registry entry must have no padding");

RegEntry* g_entries = nullptr;
int32_t g_lastWritten = UNDOREG_ENTRIES - 1;
int32_t g_active = 0;

// Entries from the one written last backwards over the whole registry, as
// long as visit returns true.
template <typename Visit> void newestFirst(Visit visit)
{
    if (g_entries == nullptr)
        return;
    for (int32_t n = 0; n < UNDOREG_ENTRIES; ++n) {
        RegEntry& e = g_entries[(g_lastWritten - n + UNDOREG_ENTRIES) % UNDOREG_ENTRIES];
        if (!visit(e))
            return;
    }
}

RegEntry* newestActive()
{
    RegEntry* found = nullptr;
    newestFirst([&](RegEntry& e) {
        if (e.active)
            found = &e;
        return found == nullptr;
    });
    return found;
}

// The active entry of the log; addresses of freed logs are used again, so
// inactive entries do not count.
RegEntry* entryOf(const UndoLog* log)
{
    RegEntry* found = nullptr;
    newestFirst([&](RegEntry& e) {
        if (e.active && e.log == log)
            found = &e;
        return found == nullptr;
    });
    return found;
}

LPCSTR creatorOf(const UndoLog* log)
{
    RegEntry* e = entryOf(log);
    return e != nullptr ? e->creator : "";
}

// An OK and Cancel box; Cancel turns the automatic check off. True for OK.
bool askOrTurnOff(LPCSTR text, bool beep)
{
    if (objsbox_show(nullptr, text, nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL)
        return true;
    setAutoUndoCheck(0);
    if (beep)
        MessageBeep(0xFFFFFFFF);
    objsbox_show(nullptr, objsmsg_text(2605), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void listActive()
{
    newestFirst([](RegEntry& e) { return !e.active || askOrTurnOff(objsmsg_text(2603, e.creator), false); });
}

} // namespace

void undoreg_register(const UndoLog* log, const char* creatorFile, int32_t creatorLine)
{
    if (g_entries == nullptr)
        g_entries = static_cast<RegEntry*>(op_allocMem(sizeof(RegEntry) * UNDOREG_ENTRIES));
    int32_t next = (g_lastWritten + 1) % UNDOREG_ENTRIES;
    RegEntry& e = g_entries[next];
    if (e.active) {
        if (getAutoUndoCheck()) {
            objsbox_warn(nullptr, "Undo log buffer wrap");
            listActive();
        }
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    e.log = log;
    LPSTR creator = RingString(0);
    wsprintf(creator, "%s\\%d", creatorFile, creatorLine);
    lstrcpyn(e.creator, creator, UNDOREG_CREATOR_SIZE);
    e.active = 1;
    g_lastWritten = next;
    ++g_active;
}

void undoreg_unregister(const UndoLog* log)
{
    RegEntry* found = entryOf(log);
    LOCALASSERT(found != nullptr);
    found->active = 0;
    --g_active;
}

int32_t undoreg_activeCount()
{
    return g_active;
}

void undoreg_failCount(LPCSTR text, const char* file, int line)
{
    if (getAutoUndoCheck()) {
        objsbox_warn(nullptr, text);
        listActive();
    }
    LocalAssertFail(file, line);
}

void undoreg_checkSequence(const UndoLog* writing)
{
    RegEntry* newest = newestActive();
    if (newest == nullptr || newest->log == writing)
        return;
    // The entries stay: clearing them would make the next unregistration fail.
    askOrTurnOff(objsmsg_text(2604, creatorOf(writing), newest->creator), true);
}

void undoreg_checkNullUse(const UndoLog* nullLog, const UndoLog* menuLog, const UndoLog* redoLog)
{
    if (g_active < 2)
        return;
    LPCSTR nullCreator = creatorOf(nullLog);
    newestFirst([&](RegEntry& e) {
        if (!e.active || e.log == nullLog || e.log == menuLog || e.log == redoLog)
            return true;
        return askOrTurnOff(objsmsg_text(2607, nullCreator, e.creator), false);
    });
}

void undoreg_free()
{
    op_freeMem(g_entries);
    g_entries = nullptr;
    g_lastWritten = UNDOREG_ENTRIES - 1;
    g_active = 0;
}
