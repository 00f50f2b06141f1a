/*
 * Checks that linked records agree with the lists their owners keep of them, and mends CUINTCU
 * links where it can. A check walks the records of one type, writes its findings through
 * obuCheckPrintf and returns the number of broken records. The CUINTCU check and its repair share
 * the table kEnds and one scheme of failure codes, by which the repair tells what to mend. Output
 * goes to the check file while one is open and to standard error otherwise, so the file has to be
 * opened before a check whose report is to land in it.
 */
#include "objs/obucheck.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "objs/obuname.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "obuvla.h"

namespace {

// Null while no check file is open; obuCheckPrintf goes by this to choose where a line ends up.
FILE* g_checkFile = nullptr;
// Kept from the opening so that a failed close can still name the file.
std::string g_checkFileName;

// The report of a check file that cannot be opened or closed: a stop box
// captioned with the program's name. Until message boxes exist it goes
// where a box without a display goes, to standard error.
void showCheckFileBox(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

// A check line without a check file goes to the in-memory trace; until that
// exists, to standard error.
void recordInTrace(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

uintptr_t addressOf(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// Reads the pointer stored at a byte offset in a record. Copying the bytes lets one routine read
// fields of different pointer types.
tagHEADER* pointerAt(const void* record, size_t offset)
{
    tagHEADER* p;
    std::memcpy(&p, static_cast<const uint8_t*>(record) + offset, sizeof p);
    return p;
}

// The three ends of a CUINTCU link: the record that keeps a list of the
// links, and that list.
struct LinkEnd {
    // `owner` and `list` are the field paths as the report prints them; the offsets below are what
    // the code follows.
    const char* owner;
    const char* list;
    OBJTYPEID type;
    size_t ownerAt; // in the CUINTCU record
    size_t listAt;  // in the owner
    int32_t code;   // the end's failure codes follow this one
};
// A failure code is the end's code minus the number of the test: a missing list at the first end
// is -1 - 3 = -4. The ends cover -2 to -7, -8 to -13 and -14 to -18. The last would start at -13
// too, but a missing source owner is not a failure, so -13 stands for a duplicate at the second
// end alone.
const LinkEnd kEnds[] = {
    {"lpCuIntCu->lpCuInt", "lpCuIntCu->lpCuInt->vlaCuIntCuLinks", TYPE_CUINT, offsetof(tagCUINTCU, lpCuInt),
     offsetof(tagCUINT, vlaCuIntCuLinks), -1},
    {"lpCuIntCu->lpCtrlunit", "lpCuIntCu->lpCtrlunit->vlaCuCuIntLinks", TYPE_CTRLUNIT, offsetof(tagCUINTCU, lpCtrlunit),
     offsetof(tagCTRLUNIT, vlaCuCuIntLinks), -7},
    {"lpCuIntCu->lpCtrlunitSrc", "lpCuIntCu->lpCtrlunitSrc->vlaCuCuIntLinksSrc", TYPE_CTRLUNIT,
     offsetof(tagCUINTCU, lpCtrlunitSrc), offsetof(tagCTRLUNIT, vlaCuCuIntLinksSrc), -12},
};
// Lies above the codes of the first end, which begin at -2, so the two cannot be confused.
constexpr int32_t CUINTCU_NOT_VALID = -1;
// The index of the optional end in kEnds. It has to stay the last entry, because the check stops
// there when a link has no source.
constexpr size_t SOURCE_END = 2;

// The tests of one end, in order; their failure codes count down from the end's code.
enum EndTest : int32_t {
    // The numbers are part of the failure codes, and END_IN_LIST_TWICE has to stay the highest,
    // since repairStep uses it as the lower bound of an end's range.
    END_GOOD = 0,
    END_NO_OWNER = 1,
    END_OWNER_NOT_VALID,
    END_NO_LIST,
    END_LIST_NOT_VALID,
    END_NOT_IN_LIST,
    END_IN_LIST_TWICE,
};

// Each test relies on the ones before it: the list pointer is read only from a valid owner, and
// the entries are counted only in a block that holds pointers. The order must therefore stay as it
// is.
EndTest checkEnd(const tagCUINTCU* link, const LinkEnd& end)
{
    const tagHEADER* owner = pointerAt(link, end.ownerAt);
    if (owner == nullptr)
        return END_NO_OWNER;
    if (!obuIsValidObject(owner, end.type))
        return END_OWNER_NOT_VALID;
    auto* list = reinterpret_cast<const tagVLA*>(pointerAt(owner, end.listAt));
    if (list == nullptr)
        return END_NO_LIST;
    const tagPSC* block = obuvla_block(list);
    if (block == nullptr || !obuvla_holdsPointers(block))
        return END_LIST_NOT_VALID;
    uint32_t n = obuvla_occurrences(block, link);
    return n == 0 ? END_NOT_IN_LIST : n > 1 ? END_IN_LIST_TWICE : END_GOOD;
}

const char* const FN_CHECK_CUINTCUS = "obuCheckCUINTCUs";
const char* const FN_REPAIR_CUINTCUS = "obuRepairCUINTCUs";

void printLinkRecord(const char* fn, const tagCUINTCU* link)
{
    char name[OBU_NAME_MAX];
    // The length is bounded by the field's size, so a description that fills its array without a
    // terminator is printed correctly.
    obuCheckPrintf("%s: CUINTCU at lpCuIntCu=%08" PRIxPTR ": \"%.*s\"", fn, addressOf(link),
                   static_cast<int>(strnlen(link->szDescription, sizeof link->szDescription)), link->szDescription);
    for (const LinkEnd& end : kEnds) {
        const tagHEADER* owner = pointerAt(link, end.ownerAt);
        if (owner != nullptr)
            obuCheckPrintf("%s:   %s=%08" PRIxPTR " %s", fn, end.owner, addressOf(owner),
                           obuGetObjectName(name, owner));
        // The owner's own lpHCu is followed only after the owner has proved to be a valid
        // CTRLUNIT.
        if (owner != nullptr && end.type == TYPE_CTRLUNIT && obuIsValidObject(owner, TYPE_CTRLUNIT))
            obuCheckPrintf("%s:   %s->lpHCu %s", fn, end.owner,
                           obuGetObjectName(name, reinterpret_cast<const tagCTRLUNIT*>(owner)->lpHCu));
    }
}

// One repair step for a failed check; false when the failure cannot be mended.
bool repairStep(tagCUINTCU* link, int32_t rc)
{
    const char* fn = FN_REPAIR_CUINTCUS;
    if (rc == CUINTCU_NOT_VALID) {
        obuCheckPrintf("%s: lpCuIntCu is not a valid CUINTCU, can't fix.", fn);
        return false;
    }
    size_t e = 0;
    // Finds the end whose range holds the code. The lowest codes are -7, -13 and -18, so -13 stops
    // at the second end and gives test -7 + 13 = 6, a duplicate, while -14 goes on to the third
    // and gives test 2, an owner that is not valid.
    while (rc < kEnds[e].code - END_IN_LIST_TWICE)
        ++e;
    const LinkEnd& end = kEnds[e];
    auto test = static_cast<EndTest>(end.code - rc);
    tagHEADER* owner = pointerAt(link, end.ownerAt);
    auto* listAt = reinterpret_cast<tagVLA**>(reinterpret_cast<uint8_t*>(owner) + end.listAt);
    switch (test) {
    case END_NO_LIST:
        // The owner is saved for undo before its list pointer changes. The new list does not hold
        // the link yet, so the next check reports it as not in the list and the next step inserts
        // it: -4, then -6, then 0 if nothing else is wrong.
        undo_save(owner);
        *listAt = vla_saveNew(4);
        obuCheckPrintf("%s: created %s (was NULL)", fn, end.list);
        return true;
    case END_NOT_IN_LIST:
        vla_append(*listAt, reinterpret_cast<intptr_t>(link));
        obuCheckPrintf("%s: lpCuIntCu was not in VLA %s: inserted", fn, end.list);
        return true;
    case END_IN_LIST_TWICE: {
        tagVLA* list = *listAt;
        // Counted before the removal, since the report gives the number found.
        uint32_t n = obuvla_occurrences(list->lpPsc, link);
        bool seen = false;
        // The count is read again on each turn because removals shorten the list. With entries L,
        // A, L, L the first L is kept, the one at index 2 is removed, and index 2 is then looked
        // at again for the next L.
        for (uint32_t i = 0; i < list->lpPsc->count;) {
            if (obuvla_pointerAt(list->lpPsc, i) == &link->hdr) {
                if (seen) {
                    vla_remove(list, static_cast<int32_t>(i));
                    continue;
                }
                seen = true;
            }
            ++i;
        }
        obuCheckPrintf("%s: %u %s", fn, n,
                       (std::string("occurrences in ") + end.list + ", removed all but one").c_str());
        return true;
    }
    case END_NO_OWNER:
        obuCheckPrintf("%s: %s is NULL, can't fix.", fn, end.owner);
        return false;
    case END_OWNER_NOT_VALID:
        obuCheckPrintf("%s: %s is not a valid %s, can't fix.", fn, end.owner, obuTypeName(end.type));
        return false;
    case END_LIST_NOT_VALID:
    case END_GOOD:
        break;
    }
    // Reached when the list is there but its block is missing or does not hold pointers. The list
    // is left as it is, because its entries cannot be relied on.
    obuCheckPrintf("%s: %s is not a valid VLA, can't fix.", fn, end.list);
    return false;
}

void printSummary(const char* fn, const char* what, uint32_t good, uint32_t broken)
{
    obuCheckPrintf("%s", ""); // an empty line
    obuCheckPrintf("%s: %s found good  : %u", fn, what, good);
    obuCheckPrintf("%s: %s found broken: %u", fn, what, broken);
}

} // namespace

// Closes a file still open, then creates or empties the named one. Returns 0, or -1 after
// reporting the failure; then no file is open and the check lines go to standard error.
int32_t obuCheckOpenOutputFile(const char* name)
{
    obuCheckCloseOutputFile();
    g_checkFile = plat_fopen(name, "w");
    if (g_checkFile != nullptr) {
        g_checkFileName = name;
        return 0;
    }
    char text[300];
    showCheckFileBox(obuCheckFileErrorText(text, sizeof text, false, name));
    return -1;
}

void obuCheckCloseOutputFile()
{
    if (g_checkFile == nullptr)
        return;
    FILE* file = g_checkFile;
    // Cleared before the close, because the stream may not be used again even when closing fails.
    // Buffered lines are written out at this point, so a full disk may show up only here.
    g_checkFile = nullptr;
    if (std::fclose(file) != 0) {
        char text[300];
        showCheckFileBox(obuCheckFileErrorText(text, sizeof text, true, g_checkFileName.c_str()));
    }
}

// Writes one line, formatted in two passes: the first measures, the second fills a string of that
// size, so the length has no fixed limit. A format that cannot be processed gives an empty line.
void obuCheckPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up the argument list, so the second pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, again);
    va_end(again);
    size_t length = std::strlen(format);
    // The format decides, not the finished text: "a" and "a\n" both give one line, but a line
    // break at the end of an argument does not count and is followed by another.
    bool ended = length > 0 && format[length - 1] == '\n';
    if (g_checkFile == nullptr) {
        // recordInTrace adds a line break itself, so the one from the format is taken off.
        recordInTrace(ended ? line.substr(0, line.size() - 1) : line);
        return;
    }
    std::fputs(line.c_str(), g_checkFile);
    if (!ended)
        std::fputc('\n', g_checkFile);
}

// Returns the caller's buffer so that the call can stand as an argument. A long name is cut: in
// 300 bytes the closing text leaves room for 282 characters of it.
char* obuCheckFileErrorText(char* out, size_t size, bool closing, const char* name)
{
    std::snprintf(out, size, closing ? "can't close file %s" : "can't open file %s", name);
    return out;
}

void obuPrintAccessFailure(const void* address, size_t bytes)
{
    obuCheckPrintf("pointer %08" PRIxPTR ", access check for %zu bytes failed", addressOf(address), bytes);
}

// Returns 0 for a sound link, otherwise the code of the first failure found. Later ends are not
// looked at then, so a link with several faults shows them one after another as they are mended.
int32_t obuCheckCUINTCU(const tagCUINTCU* record)
{
    if (!obuIsValidObject(record, TYPE_CUINTCU))
        return CUINTCU_NOT_VALID;
    for (size_t e = 0; e < std::size(kEnds); ++e) {
        // A link may have no source; its two other ends have been checked by now, so it counts as
        // sound.
        if (e == SOURCE_END && record->lpCtrlunitSrc == nullptr)
            break;
        EndTest test = checkEnd(record, kEnds[e]);
        if (test != END_GOOD)
            return kEnds[e].code - test;
    }
    return 0;
}

// Reports on each link and changes nothing. The result is the number of broken links, so 0 means
// that all are sound.
int32_t obuCheckCUINTCUs()
{
    const char* fn = FN_CHECK_CUINTCUS;
    uint32_t good = 0;
    uint32_t broken = 0;
    for (tagHEADER* rec : op_recordsOf(TYPE_CUINTCU)) {
        obuCheckPrintf("%s", ""); // an empty line
        obuCheckPrintf("%s: checking CUINTCU at lpCuIntCu=%08" PRIxPTR, fn, addressOf(rec));
        int32_t rc = obuCheckCUINTCU(reinterpret_cast<tagCUINTCU*>(rec));
        obuCheckPrintf("%s: CUINTCU at lpCuIntCu=%08" PRIxPTR ": rc=%d", fn, addressOf(rec), rc);
        ++(rc == 0 ? good : broken);
    }
    printSummary(fn, "CUINTCUs", good, broken);
    return static_cast<int32_t>(broken);
}

// Works only when the profile switch is on; with it off, the result 0 does not mean that the links
// were checked. Otherwise 0 means that no link is left broken, and -1 that at least one is.
int32_t obuRepairCUINTCUs()
{
    if (!GetProfileBoolean(PROFILE_TRACE_SECTION, "checkCUINTCU"))
        return 0;
    const char* fn = FN_REPAIR_CUINTCUS;
    uint32_t good = 0;
    uint32_t repaired = 0;
    uint32_t stillBroken = 0;
    for (tagHEADER* rec : op_recordsOf(TYPE_CUINTCU)) {
        auto* link = reinterpret_cast<tagCUINTCU*>(rec);
        int32_t rc = obuCheckCUINTCU(link);
        obuCheckPrintf("%s: CUINTCU at lpCuIntCu=%08" PRIxPTR ": rc=%d", fn, addressOf(rec), rc);
        if (rc == 0) {
            ++good;
            continue;
        }
        printLinkRecord(fn, link);
        // Each step mends one fault and the whole link is then checked again, since one repair can
        // uncover the next. The loop ends when the link is sound or a step says it cannot help.
        while (rc != 0 && repairStep(link, rc))
            rc = obuCheckCUINTCU(link);
        ++(rc == 0 ? repaired : stillBroken);
    }
    // The first figures tell how the links were found, the next two what became of them. Of 10
    // links with 2 mended and 1 beyond repair it prints 7 good, 3 broken, 2 repaired and 1 still
    // broken.
    printSummary(fn, "CUINTCUs", good, repaired + stillBroken);
    obuCheckPrintf("%s: CUINTCUs repaired    : %u", fn, repaired);
    obuCheckPrintf("%s: CUINTCUs still broken: %u", fn, stillBroken);
    return stillBroken != 0 ? -1 : 0;
}

// Looks from the device to its links: each entry of its list has to be a valid HDEVOS that points
// back to the device. Links that the list lacks are found by obuCheckHDEVOS_HDEV, so the two
// checks complete each other.
int32_t obuCheckHDEV_HDEVOS()
{
    const char* fn = "obuCheckHDEV_HDEVOS";
    char devName[OBU_NAME_MAX];
    // A second buffer, because one report line can carry both the device's name and the link's.
    char linkName[OBU_NAME_MAX];
    uint32_t good = 0;
    uint32_t broken = 0;
    for (tagHEADER* rec : op_recordsOf(TYPE_HDEV)) {
        auto* dev = reinterpret_cast<tagHDEV*>(rec);
        obuGetObjectName(devName, dev);
        bool sound = true;
        const tagPSC* block = obuvla_block(dev->vlaDevOpsysLinks);
        if (block == nullptr || !obuvla_holdsPointers(block)) {
            obuCheckPrintf("%s: %s: lpHDev->vlaDevOpsysLinks is not a valid VLA", fn, devName);
            sound = false;
        }
        // `sound` is tested first, so a block that failed above is not touched. The walk also ends
        // at the first bad entry, and the summary counts devices, not bad links.
        for (uint32_t i = 0; sound && i < block->count; ++i) {
            auto* link = reinterpret_cast<const tagHDEVOS*>(obuvla_pointerAt(block, i));
            if (!obuIsValidObject(link, TYPE_HDEVOS)) {
                obuCheckPrintf("%s: %s: lpHDev->vlaDevOpsysLinks[%u] is not a valid HDEVOS", fn, devName, i);
                sound = false;
            } else if (link->lpHDev != dev) {
                obuCheckPrintf("%s: %s: bad device-OS link found: %s", fn, devName, obuGetObjectName(linkName, link));
                sound = false;
            }
        }
        ++(sound ? good : broken);
    }
    printSummary(fn, "HDEVs", good, broken);
    return static_cast<int32_t>(broken);
}

// Looks from the link to its device: the device has to be valid and its list has to contain the
// link. A link listed more than once passes, as the test is only for none at all.
int32_t obuCheckHDEVOS_HDEV()
{
    const char* fn = "obuCheckHDEVOS_HDEV";
    char name[OBU_NAME_MAX];
    uint32_t good = 0;
    uint32_t broken = 0;
    for (tagHEADER* rec : op_recordsOf(TYPE_HDEVOS)) {
        auto* link = reinterpret_cast<tagHDEVOS*>(rec);
        const tagHDEV* dev = link->lpHDev;
        const tagPSC* block = nullptr;
        // Each branch depends on the one before: the device's list is read only from a valid
        // device and searched only when it holds pointers. The first failure is the one reported.
        if (!obuIsValidObject(dev, TYPE_HDEV))
            obuCheckPrintf("%s: lpHDevOS->lpHDev: %s", fn, obuGetObjectName(name, link));
        else if ((block = obuvla_block(dev->vlaDevOpsysLinks)) == nullptr || !obuvla_holdsPointers(block))
            obuCheckPrintf("%s: lpHDevOS->lpHDev->vlaDevOpsysLinks: %s", fn, obuGetObjectName(name, dev));
        else if (obuvla_occurrences(block, link) == 0)
            obuCheckPrintf("%s: %s: lpHDevOS not in lpHDevOS->lpHDev->vlaDevOpsysLinks", fn,
                           obuGetObjectName(name, link));
        else {
            ++good;
            continue;
        }
        ++broken;
    }
    printSummary(fn, "HDEVOSs", good, broken);
    return static_cast<int32_t>(broken);
}
